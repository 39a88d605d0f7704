// Keys during a point input: the quick keys that switch the point mode, the typed
// distance (a digit, plus or minus opens the distance box; the point lies that far
// along the direction towards the cursor) and the re-sync of the rubber band after
// the work area was repainted.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

namespace drawcmd {
// The typed distance; the distance box's modal loop reads and sets it too.
struct TypedDistanceState {
  double DistDir[2];        // unit vector from the last point towards the rubber point
  double DistBase[2];       // the distance is measured from here
  char DistText[128];       // initial text of the edit
  int32_t DistSel[2];       // initial selection: start, end
  double DistPoint[2];      // taken by Enter as the computed point
  int32_t DistEdited;       // the edit got the focus: changes move the preview
  int32_t DistBoxOpen;      // the distance box's modal loop runs
};
}  // namespace drawcmd

extern "C" {
// 1 the key was used here; 0 the caller goes on with its own key handling.
TARVO_EXPORT int32_t PointInputKey(int32_t key);
// Sets the distance box up for the key; -1 when the rubber point lies on the last
// point (no direction), else 1.
TARVO_EXPORT int32_t TypedDistanceInit(int32_t key);
// The point of a typed distance into out (when given), shown with the typed-point
// echo in mode (2 first show, 6 move, 4 erase).
TARVO_EXPORT void TypedDistancePoint(const char* text, int32_t mode, double* out);
// Window procedure of the distance box "PtTavEditTextWnd".
TARVO_EXPORT LRESULT CALLBACK DistanceEditWndProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
// Shows the rubber band, the cross or a dialog's preview again after a repaint.
TARVO_EXPORT int32_t RubberResync(void);
}

// The typed distance, for the distance box and the tools that work on it.
extern "C" TARVO_EXPORT drawcmd::TypedDistanceState* TypedDistanceStateRecord(void);
