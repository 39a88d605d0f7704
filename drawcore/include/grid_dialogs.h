// The dialogs that set up grid input and orthogonal input: the grid dialog with its
// lists of favourite spacings, the orthogonal-point dialog of point mode 8 with its axis
// symbol, the step settings of the spin buttons, and the value-list combo boxes that
// these share with the snap settings dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

namespace drawcmd {
// The segment of orthogonal input and the chaining of its points.
struct OrtoInputState {
  double OrtoBase[2];
  double OrtoDir[2];
  double OrtoLength;
  int32_t OrtoDirect;     // the next mode-8 point reuses the segment
  int32_t AxisShown;
  POINT CursorOffset;     // inside the dialog when it last closed
};
}  // namespace drawcmd

extern "C" {
TARVO_EXPORT INT_PTR CALLBACK GridInputModBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Refuses a second opening with message 121 (result 0); after OK switches point input to
// grid mode unless the main direction on the grid is chosen.
TARVO_EXPORT int32_t GridInputModOpen(HWND owner);
TARVO_EXPORT INT_PTR CALLBACK OrtoPontMegadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK OrtoPontBeallitDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Draws (show 1) or removes (show 0) the axis symbol at the orthogonal base point; a
// removal with refresh 1 copies the work area from the virtual display.
TARVO_EXPORT void OrtoAxisSymbol(int32_t show, int32_t refresh);
}

// The orthogonal input's state, for the tools and tests that look at it.
TARVO_EXPORT drawcmd::OrtoInputState* OrtoInputStateRecord(void);
