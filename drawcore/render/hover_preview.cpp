// The preview popups of the dialogs that magnify what the mouse rests on.
#include "hover_preview.h"

#include <cstdio>

namespace drawrender {
namespace {

bool ClassRegister(const HoverPreviewClass& cls) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = cls.procedure;
  if (cls.backgroundStock >= 0) wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(cls.backgroundStock));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = cls.name;
  return RegisterClassA(&wc) != 0;
}

// The mouse left the source rectangle, or moves with a button held.
bool MoveCloses(WPARAM keys, const RECT& source) {
  if (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return true;
  POINT p{};
  GetCursorPos(&p);
  return p.x < source.left || p.x >= source.right || p.y < source.top || p.y >= source.bottom;
}

}  // namespace

bool HoverPreviewClassReady(HoverPreviewClass& cls, HWND owner) {
  if (cls.registered) return true;
  if (!ClassRegister(cls)) {
    UnregisterClassA(cls.name, nullptr);
    if (!ClassRegister(cls)) {
      char caption[64];
      std::snprintf(caption, sizeof caption, "Create %s", cls.name);
      MessageBoxA(owner, "Dlg ERROR!!!", caption, MB_OK);
      return false;
    }
  }
  cls.registered = true;
  return true;
}

HWND HoverPreviewCreate(const HoverPreviewClass& cls, HWND owner, const RECT& source, int side, DWORD style) {
  const int cx = (source.left + source.right) / 2, cy = (source.top + source.bottom) / 2;
  return CreateWindowExA(0, cls.name, "", style, cx - side / 2, cy - side / 2, side, side, owner, nullptr, nullptr,
                         nullptr);
}

void HoverPreviewBackground(HDC dc, const RECT& client, COLORREF background) {
  HBRUSH frame = CreateSolidBrush(0x808080);
  HBRUSH back = CreateSolidBrush(background);
  FillRect(dc, &client, frame);
  const RECT inside{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
  FillRect(dc, &inside, back);
  DeleteObject(frame);
  DeleteObject(back);
}

void HoverPreviewClose(HWND* preview) {
  if (*preview) DestroyWindow(*preview);
  *preview = nullptr;
}

void HoverPreviewEnd(HWND dialog, UINT_PTR timer, HWND* preview, int32_t* hover) {
  KillTimer(dialog, timer);
  HoverPreviewClose(preview);
  *hover = 0;
}

bool HoverPreviewMessage(HWND window, UINT message, WPARAM wParam, HWND dialog, const RECT& source, HWND* preview,
                         int32_t* hover) {
  switch (message) {
    case WM_LBUTTONDBLCLK:
      DestroyWindow(window);
      if (dialog) SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      return true;
    case WM_MOUSEMOVE:
      if (MoveCloses(wParam, source)) DestroyWindow(window);
      return true;
    case WM_DESTROY:
      if (*preview == window) {
        *preview = nullptr;
        *hover = 0;
      }
      return true;
  }
  return false;
}

int HoverControlId(HWND dialog, HWND under, LPARAM lParam) {
  if (LOWORD(lParam) != HTCLIENT || HIWORD(lParam) != WM_MOUSEMOVE) return -1;
  return under && GetParent(under) == dialog ? GetDlgCtrlID(under) : 0;
}

}  // namespace drawrender
