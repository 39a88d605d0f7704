// A dialog's step button held as a user holds it: pressed, one tick of its repeat timer
// handled, let go; with what the dialog showed in the button's edit before and after.
#pragma once

#include <string>

#include "spin_buttons.h"
#include "win32.h"
#include "win32_automation.h"

struct StepButtonHold {
  bool ownerDrawn = false;  // the button is drawn by its dialog
  bool repeating = false;   // the repeat timer ran while it was held
  bool stopped = false;     // and stopped when it was let go
  std::string before, after;
};

inline StepButtonHold HoldStepButton(HWND dialog, int button, int edit) {
  StepButtonHold h;
  HWND b = AutomationControl(dialog, button);
  if (!b) return h;
  HWND owner = GetParent(b);
  auto text = [dialog, edit] {
    char t[64] = "";
    AutomationGetText(dialog, edit, t, sizeof t);
    return std::string(t);
  };
  h.ownerDrawn = (GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
  h.before = text();
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  h.repeating = AutomationTimerInterval(owner, INCREMENT_BUTTON_TIMER) != 0;
  SendMessageA(owner, WM_TIMER, INCREMENT_BUTTON_TIMER, 0);
  MSG m;
  while (PeekMessageA(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageA(&m);
  h.after = text();
  SendMessageA(b, BM_SETSTATE, FALSE, 0);
  h.stopped = AutomationTimerInterval(owner, INCREMENT_BUTTON_TIMER) == 0;
  return h;
}
