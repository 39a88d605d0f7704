// The sizing bar of the documentation module's resizable windows.
#include "sizing_bar.h"

namespace {

constexpr char kSizingBarClass[] = "TarvoSizeingWnd";
HWND* g_barSlot = nullptr;
bool g_registered = false;

void DragEnd(HWND bar) {
  if (SizingBarDragging() && GetCapture() == bar) ReleaseCapture();
  SizingBarDragging() = false;
}

bool Register() {
  if (g_registered) return true;
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SizingBarWndProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_SIZEWE);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kSizingBarClass;
  if (RegisterClassA(&wc) != 0) return g_registered = true;
  // A class left by an earlier load of the module names its unloaded procedure.
  UnregisterClassA(kSizingBarClass, nullptr);
  return g_registered = RegisterClassA(&wc) != 0;
}

}  // namespace

bool& SizingBarDragging() {
  static bool dragging = false;
  return dragging;
}

void CreateSizingBarWindow(HWND dialog, HWND* bar) {
  if (bar) *bar = nullptr;
  if (!Register()) {
    MessageBoxA(dialog, "Dlg ERROR!!!", "Create SizeIngWindow", MB_OK | MB_ICONSTOP);
    return;
  }
  HWND made = CreateWindowExA(0, kSizingBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, dialog, nullptr, nullptr,
                              nullptr);
  g_barSlot = bar;
  if (bar) *bar = made;
}

LRESULT CALLBACK SizingBarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SizingBarDragging() = true;
      SetCapture(bar);
      return 0;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) {
        DragEnd(bar);
        return 0;
      }
      // The dialog follows the drag as it does over its own client area.
      if (SizingBarDragging())
        SendMessageA(GetParent(bar), WM_SETCURSOR, reinterpret_cast<WPARAM>(bar), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      DragEnd(bar);
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(bar, &paint);
      RECT r{};
      GetClientRect(bar, &r);
      HBRUSH grey = CreateSolidBrush(RGB(164, 164, 164));
      FillRect(dc, &r, grey);
      DeleteObject(grey);
      EndPaint(bar, &paint);
      return 0;
    }
    case WM_DESTROY:
      if (g_barSlot && *g_barSlot == bar) *g_barSlot = nullptr;
      g_barSlot = nullptr;
      break;
    default: break;
  }
  return DefWindowProcA(bar, message, wParam, lParam);
}
