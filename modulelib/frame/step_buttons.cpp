#include "frame/step_buttons.h"

#include "spin_buttons.h"

namespace modulekit {

int StepButtonKind(const StepButtonIds& ids, int controlId) {
  if (ids.upFirst && controlId >= ids.upFirst && controlId <= ids.upLast) return 1;
  if (ids.downFirst && controlId >= ids.downFirst && controlId <= ids.downLast) return 2;
  return 0;
}

bool StepButtonsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const StepButtonIds& ids) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int kind = item ? StepButtonKind(ids, static_cast<int>(item->CtlID)) : 0;
      if (!kind) return false;
      CheckIncrementButton(item, kind, dialog);
      return true;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return false;
      IncrementButtonTimer(nullptr, dialog);
      return true;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return false;
    default: return false;
  }
}

}  // namespace modulekit
