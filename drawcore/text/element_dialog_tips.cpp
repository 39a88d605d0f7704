// The tooltips of the text services' element dialog: one record, set up when the
// dialog opens and fed by its messages.
#include "element_edit.h"

#include "../base/context.h"
#include "dialog_tooltips.h"

namespace drawtext {
namespace {

DlgToolTipSet g_Tips;

}  // namespace

void ElementDialogTipsAttach(HWND dialog, const int32_t* controls, const int32_t* texts, int32_t count) {
  g_Tips = DlgToolTipSet{};
  DlgToolTipSetInstance(drawbase::Host()->BaseResourceInstance);
  for (int32_t i = 0; i < count; ++i) DlgToolTipAdd(&g_Tips, dialog, controls[i], texts[i]);
}

void ElementDialogTipsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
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

}  // namespace drawtext
