// The tooltips of the base's own dialogs: one tooltip record per open dialog, kept here
// until the dialog is destroyed, fed by the dialog's messages.
#include "dialog_tooltip_slots.h"

#include <map>

#include "../base/context.h"
#include "dialog_tooltips.h"

namespace drawrender {
namespace {

// Maps each dialog window to its tooltip record and turns the dialog's messages into calls on that
// record. The first tip added for a dialog creates its record, and messages for a dialog without
// one are dropped. Only WM_DESTROY removes a record.
std::map<HWND, DlgToolTipSet>& Tips() {
  static std::map<HWND, DlgToolTipSet> tips;
  return tips;
}

}  // namespace

void DialogToolTipAdd(HWND dialog, int32_t controlId, int32_t textId) {
  if (!dialog) return;
  DlgToolTipSetInstance(static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance));
  DlgToolTipAdd(&Tips()[dialog], dialog, controlId, textId);
}

void DialogToolTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Tips().find(dialog);
  if (found == Tips().end()) return;
  DlgToolTipSet* tips = &found->second;
  switch (message) {
    case WM_SETCURSOR: DlgToolTipMouseMove(tips, dialog, reinterpret_cast<HWND>(wParam), lParam); return;
    case WM_MOUSEACTIVATE: DlgToolTipCancel(tips, dialog); return;
    case WM_TIMER:
      if (wParam == DLG_TOOLTIP_TIMER) DlgToolTipHide(tips, dialog);
      return;
    case WM_DESTROY:
      // Runs before the erase, because `tips` points into the map entry and is invalid once that
      // is gone.
      DlgToolTipFree(tips, dialog);
      Tips().erase(found);
      return;
    default: return;
  }
}

bool DialogToolTipRelay(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  // FALSE from a dialog procedure leaves the message to the default handling, so the cursor is
  // still set and the click still activates the window.
  if (message == WM_SETCURSOR || message == WM_MOUSEACTIVATE) {
    *result = FALSE;
  } else if (message == WM_TIMER && wParam == DLG_TOOLTIP_TIMER) {
    *result = TRUE;
  } else {
    return false;
  }
  DialogToolTipMessage(dialog, message, wParam, lParam);
  return true;
}

}  // namespace drawrender
