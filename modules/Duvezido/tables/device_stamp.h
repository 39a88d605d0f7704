// The device stamp (command 13704): the device data sheet of the current mounting place
// shaped in its settings dialog "KeszulekBelyegBox" (kept in the user settings,
// section "KeszulekBelyeg") and put onto the layout pages as the named group
// "ApparatStamp", which carries its settings, its part and its devices, so that a later
// run finds, compares and updates it where it lies.
#pragma once

#include <cstdint>

#include "tables/device_sheet.h"
#include "volmarkmain.h"
#include "win32.h"

// The user's settings read once a run of the module, and written where they changed.
void DeviceStampSettingsRead();
void DeviceStampSettingsSave();
// The dialog's position and size kept in the user settings, read once a run of the
// module and written when it closes.
void DeviceStampWindowRead();
void DeviceStampWindowSave();
// The current settings shown in the dialog's controls.
void DeviceStampControlsFill(HWND dialog);
// The sheet built and painted into the preview control.
void DeviceStampPreview(HWND dialog, int32_t control);
// The state of the placed sheets against the data and the settings: text, picture and
// the tooltips of the preview and the picture.

void DeviceStampStatusShow(HWND dialog, ToolTipList* tips);
// One line of the part combo: state picture, part, page and the first and last device.
void DeviceStampPartDrawItem(const DRAWITEMSTRUCT* item);
// The sheets placed on the plan's pages (loaded into memory) read.
void DeviceStampScanSheets(HWND dialog);
// The remembered sheet, when it stands on the page open in the editor, drawn highlighted
// (`on`) or in its own colours again, the highlight then forgotten.
void RememberedSheetHighlight(bool on);
INT_PTR CALLBACK DeviceStampSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The work drawing made the sheet's group and pasted into the current page.
void DeviceStampWrite(int32_t layer, double x, double y, double angle, int32_t draw);
// Command 13704.
void PlaceDeviceStamp();
// The step after the sheet's point, the highlight of the sheet chosen in the dialog
// cleared first, and the rubber band the sheet follows the cursor with.
int32_t DeviceStampPlaceStep();
void DeviceStampRubber(int32_t flags);
