// The settings sheet of the cable list tables: eleven modeless pages on a tab control,
// each editing fields of the working settings block directly; Cancel gives the block
// back as it was, and the host's current line and text attributes are put back either
// way. The last page saves and loads list form templates ("*.Cable").
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kSettingsPageCount = 11;
constexpr int kSettingsTab = 1651;

INT_PTR CALLBACK CableListSettingsSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the sheet over the owner; IDOK or IDCANCEL.
INT_PTR CableListSettingsSheet(HWND owner);
// The page of a tab (0-10) in the tab control's parent; null for any other index.
HWND CreateCableListPages(HWND tab, int index);
// The step of a real-valued field: the edit read (6 characters) and clamped, the
// step added and clamped again, written back with "%.2f" ("%.1f" on the optical page).
double SettingStep(double value, double low, double high, double step);
// Saves (1831) or loads (1830) the settings as a list form template.
void CableListTemplateFile(HWND owner, int32_t textId);
