#include "updater_tooltips.h"

#include <cstring>

#include "dialog_tooltips.h"
#include "refresh_connection.h"

namespace {

constexpr UINT kDelay = 750;
constexpr COLORREF kTipBack = RGB(248, 252, 232);
constexpr COLORREF kTipText = RGB(166, 0, 0);
char g_Text[256] = "";

LRESULT CALLBACK TipWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DlgToolTipWindowMessage(window, message, wParam, lParam);
  ToolTipPaint(window, kTipBack, kTipText, nullptr, g_Text, 0);
  return 0;
}

// The tip class once a process; a class that cannot be registered shows no tips, and
// says nothing: the updater works as well without them.
bool ClassReady() {
  static int state = 0;  // 0 not tried, 1 registered, -1 refused
  if (state == 0) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TipWndProc;
    wc.hInstance = g_RefreshInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "TarvoToolTipWnd";
    state = RegisterClassA(&wc) ? 1 : -1;
  }
  return state == 1;
}

void Show(UpdaterTips& tips, HWND dialog) {
  if (tips.tipWindow || tips.current < 1 || tips.current > tips.count || !ClassReady()) return;
  g_Text[0] = '\0';
  LoadStringA(g_RefreshInstance, tips.textIds[tips.current - 1], g_Text, sizeof g_Text);
  if (!g_Text[0]) return;
  tips.tipWindow = DlgToolTipOpen(dialog, g_RefreshInstance, nullptr, g_Text);
}

}  // namespace

void UpdaterTipAdd(UpdaterTips& tips, HWND dialog, int controlId, UINT textId) {
  if (tips.count >= kUpdaterTipsMax) return;
  tips.controls[tips.count] = GetDlgItem(dialog, controlId);
  tips.textIds[tips.count] = textId;
  ++tips.count;
}

bool UpdaterTipsMessage(UpdaterTips& tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      DlgToolTipTrack(dialog, tips.controls, tips.count, &tips.current, &tips.tipWindow,
                      reinterpret_cast<HWND>(wParam), lParam, kDelay);
      return false;
    case WM_MOUSEACTIVATE:
      DlgToolTipClose(dialog, &tips.tipWindow);
      tips.current = 0;
      return false;
    case WM_DESTROY:
      DlgToolTipClose(dialog, &tips.tipWindow);
      std::memset(&tips, 0, sizeof tips);
      return false;
    case WM_TIMER:
      if (wParam != DLG_TOOLTIP_TIMER) return false;
      DlgToolTipClose(dialog, &tips.tipWindow);
      Show(tips, dialog);
      return true;
    default:
      return false;
  }
}
