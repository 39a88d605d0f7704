// The tooltips of the text services' element dialog, kept by the shell's dialog tooltip
// routines and reached through the text services' upper hooks.
#include "../base/context.h"
#include "../text/text_upper_hooks.h"
#include "dialog_tooltips.h"

namespace {

DlgToolTipSet g_Tips;

void TipsAttach(HWND dialog, const int32_t* controls, const int32_t* texts, int32_t count) {
  g_Tips = DlgToolTipSet{};
  DlgToolTipSetInstance(drawdb::Host()->BaseResourceInstance);
  for (int32_t i = 0; i < count; ++i) DlgToolTipAdd(&g_Tips, dialog, controls[i], texts[i]);
}

void TipsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      DlgToolTipMouseMove(&g_Tips, dialog, reinterpret_cast<HWND>(wParam), lParam);
      break;
    case WM_MOUSEACTIVATE:
      DlgToolTipCancel(&g_Tips, dialog);
      break;
    case WM_TIMER:
      if (wParam == DLG_TOOLTIP_TIMER) DlgToolTipHide(&g_Tips, dialog);
      break;
    case WM_DESTROY:
      DlgToolTipFree(&g_Tips, dialog);
      break;
    default:
      break;
  }
}

bool Install() {
  drawtext::TextUpperHooks& h = drawtext::UpperHooks();
  h.dialogTipsAttach.fn = TipsAttach;
  h.dialogTipsMessage.fn = TipsMessage;
  return true;
}

[[maybe_unused]] const bool kInstalled = Install();

}  // namespace
