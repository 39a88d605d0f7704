// The IEC 61850 single-line dialog (commands 14620 and 14660 at the project level with
// the IEC 61850 option): the four tab pages (the voltage levels, the check of the
// single-line pages, the eight IEC single-line layers with the IEC single-line word, and
// the defaults) over the settings and layers of elements/iec_layers.h.
#pragma once

#include <cstdint>

#include "elements/iec_layers.h"
#include "win32.h"

void IecSingleLineBox(HWND owner);
// The tab page 0-3 of the dialog (the voltage levels, the check, the layers, the
// defaults), made modeless in the tab control's display area.
HWND IecSingleLinePageCreate(HWND tabControl, int32_t selection);
INT_PTR CALLBACK IecSingleLineCheckDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IecLayersPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IecDefaultsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The layers page shows which IEC layers the drawing has and offers to make the others.
void IecLayersPageRefresh(HWND page);
INT_PTR CALLBACK IecSingleLineBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
