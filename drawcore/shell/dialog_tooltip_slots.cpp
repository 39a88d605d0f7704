// The tooltips of the dialogs of the layers below the shell: one tooltip record per
// open dialog, kept here until the dialog is destroyed, fed by the dialog's messages.
#include <map>

#include "../base/context.h"
#include "../command/command_upper_hooks.h"
#include "dialog_tooltips.h"

namespace drawshell {
namespace {

std::map<HWND, DlgToolTipSet>& Tips() {
  static std::map<HWND, DlgToolTipSet> tips;
  return tips;
}

void DialogToolTipAdd(HWND dialog, int32_t controlId, int32_t textId) {
  if (!dialog) return;
  DlgToolTipSetInstance(static_cast<HINSTANCE>(drawdb::Host()->BaseResourceInstance));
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
      DlgToolTipFree(tips, dialog);
      Tips().erase(found);
      return;
    default: return;
  }
}

bool Install() {
  drawcmd::CommandUpperHooks& c = drawcmd::UpperHooks();
  c.dialogToolTipAdd.fn = DialogToolTipAdd;
  c.dialogToolTipMessage.fn = DialogToolTipMessage;
  return true;
}

[[maybe_unused]] const bool kInstalled = Install();

}  // namespace
}  // namespace drawshell
