// The register settings sheet "GeneralasBeallitBox": eight tab pages that edit the
// register settings in place (orientation, content switches, columns, texts and
// distances, plan kinds, volume breaks, contents options, templates), with a copy of the
// whole block put back on cancel; the owner-drawn column and plan kind lists and their
// order dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int kSettingsTabs = 8;

INT_PTR RegisterSettingsSheet(HWND owner);
INT_PTR CALLBACK PlanSettingsSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The modeless page of a tab index under the sheet's tab control; null for another index.
HWND CreatePlanSettingsPages(HWND tab, int index);
INT_PTR CALLBACK ColumnOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlanTypeOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ColumnRowDraw(const DRAWITEMSTRUCT* item);
void PlanTypeRowDraw(const DRAWITEMSTRUCT* item);

// The entry at position `from` of the order fields moved to position `to`, those between
// shifted by one; false (a beep) for a position outside the list.
bool ColumnMove(int from, int to);
bool PlanTypeMove(int from, int to);
// The volume heading the preview shows: the texts before and after around x, with the
// separator and y while the volume count is shown.
std::string VolumePreviewText();
// The index of the tab page shown last (kept while the module is loaded).
int& SettingsSheetTab();
