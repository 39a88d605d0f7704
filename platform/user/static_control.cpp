// Static controls: text aligned as the style says, bitmaps and icons, frames and
// rectangles, owner-drawn statics; SS_NOTIFY ones report clicks.
#include "controls.h"

namespace platform::user {
namespace {

struct StaticState : ControlData {
  HANDLE image = nullptr;
};

UINT Kind(HWND hwnd) { return static_cast<UINT>(GetWindowLongA(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

void Paint(HWND hwnd, StaticState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const UINT kind = Kind(hwnd);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (kind == SS_OWNERDRAW) {
    DRAWITEMSTRUCT di{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE,
                      IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED), hwnd, dc, r, 0};
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    EndPaint(hwnd, &ps);
    return;
  }
  PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  switch (kind) {
    case SS_BITMAP:
      if (s.image) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s.image);
        BITMAP bm{};
        GetObjectA(s.image, sizeof bm, &bm);
        const int x = (style & SS_CENTERIMAGE) ? (r.right - bm.bmWidth) / 2 : 0;
        const int y = (style & SS_CENTERIMAGE) ? (r.bottom - bm.bmHeight) / 2 : 0;
        BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
      }
      break;
    case SS_BLACKRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: case SS_ETCHEDFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_ETCHEDHORZ: {
      RECT line{r.left, r.top, r.right, r.top + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      break;
    }
    case SS_ETCHEDVERT: {
      RECT line{r.left, r.top, r.left + 1, r.bottom};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      break;
    }
    case SS_ICON:
      if (s.image) DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(s.image), 0, 0, 0, nullptr, DI_NORMAL);
      break;
    default: {
      const std::string text = WindowText(hwnd);
      UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
      format |= (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) ? DT_SINGLELINE : DT_WORDBREAK;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
      DrawTextA(dc, text.c_str(), -1, &r, format);
    }
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<StaticState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<StaticState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const bool notify = (GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY) != 0;
  switch (msg) {
    case STM_SETIMAGE:
    case STM_SETICON: {
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(s->image);
    case WM_NCHITTEST:
      return notify ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (notify) NotifyCommand(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (notify) NotifyCommand(hwnd, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (notify) NotifyCommand(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user
