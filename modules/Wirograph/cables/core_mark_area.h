// The core mark area command (13033, also 10113): the sign letter and the cable field
// of every core mark inside a window of the page, set at once in "KabelTerModBox". A
// mark whose cable or core number was not fixed by hand loses it, to be assigned anew.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

struct CoreMarkAreaState {
  int32_t sign = 0;          // 0..63
  int32_t cableField = 0;
  bool setSign = false, setField = false;
  int32_t lastField = 0;     // of the last area dialog; 0 before the first
};
CoreMarkAreaState& CoreMarkArea();

void CoreMarkAreaCommand();
int32_t CoreMarkAreaStep();
// 0 when the dialog was cancelled, else nonzero (1 with a beep when the window holds
// no core mark).
int32_t CoreMarkAreaModify(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
// The chosen sign and field written into the marks of the window.
void CoreMarkAreaApply(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
INT_PTR CALLBACK CoreMarkAreaDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CoreMarkAreaDlgFill(HWND dialog);

}  // namespace circuit
