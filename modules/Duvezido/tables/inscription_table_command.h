// The device inscription table command (14651), with its settings dialog
// "KeszulekFeliratiTabla": the table updated where it lies or placed part after part.
#pragma once

#include <cstdint>

#include "win32.h"

void PlaceDeviceInscriptionTable();

// The settings dialog: 1 places or updates the table with the working settings.
INT_PTR CALLBACK TableSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Every value of the working settings in its control, the marks and enabled states.
void TableSettingsControlsFill(HWND dialog);
// The one-time start, once the dialog was moved, painted and sized: the pages read into
// memory and the placed table found.
void TableSettingsFirstShow(HWND dialog);
// The selected part rendered into the paste buffer (and the page button updated), then
// painted into the preview control.
void TablePreviewRefresh(HWND dialog);
void TablePreviewPaint(HWND dialog, int32_t control);
// The state of the placed table: its text, picture and tooltips.
void TableSettingsStatusShow(HWND dialog);
// One item of the part selector.
void TablePageComboItemDraw(const DRAWITEMSTRUCT* item);

// The placed tables of a page held in memory (the page loader's function): their
// settings, part and rows taken, the page marked.
void ReadPlacedInscriptionTables(HWND dialog, void* context, int32_t pageIndex);
// The table of the paste buffer made a table group and placed in the current drawing.
void WriteInscriptionTableGroup(uint8_t layer, double x, double y, double angle, int32_t onScreen);
// The placing step after the point and the rubber band of the point (bit 1 draw, bit 2
// refresh).
int32_t InscriptionTablePlaceStep();
void InscriptionTableRubber(int32_t flags);
