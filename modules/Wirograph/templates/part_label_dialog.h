// The part label dialog "MultiSymbolPictureSet": the label work area of a part edited in
// place (on, the device's type text instead of its own, the type label's attribute,
// position, direction, text) with the reusable device names of "TerminalsName.Ini".
#pragma once

#include <cstdint>

#include "win32.h"

constexpr uint8_t kLabelOn = 1, kLabelTypeText = 2, kLabelSecondAttribute = 4;

INT_PTR CALLBACK PartLabelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The enabled states and checks from the work area's flags.
void PartLabelControlsUpdate(HWND dialog);
