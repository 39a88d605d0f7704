// The step (increment) buttons beside a dialog's numeric edits: owner-drawn push
// buttons that step their value once per press and again and again while held. A
// dialog hands its messages to StepButtonsMessage, which draws its buttons (an up
// button with an up arrow, a down button with a down arrow), keeps the repeat of the
// held one on timer 32000 and kills that timer when the dialog goes.
#pragma once

#include "win32.h"

namespace modulekit {

// A dialog's step buttons: the up buttons upFirst..upLast and the down buttons
// downFirst..downLast (a single button: first = last; none: 0, 0).
struct StepButtonIds {
  int upFirst, upLast, downFirst, downLast;
};

// 1 for an up button, 2 for a down button, 0 for another control.
int StepButtonKind(const StepButtonIds& ids, int controlId);

// Handles WM_DRAWITEM of the step buttons and WM_TIMER of the repeat (true: the dialog
// procedure returns TRUE), and kills the repeat timer on WM_DESTROY (false: the dialog
// goes on with its own end). Every other message is left to the dialog (false).
bool StepButtonsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const StepButtonIds& ids);

}  // namespace modulekit
