// Buttons: push, default push, check boxes (two and three states), radio buttons
// with their groups, group boxes, owner-drawn and image (bitmap and icon) buttons. A click changes the
// state as Windows does and tells the parent BN_CLICKED.
#include <algorithm>

#include "controls.h"
#include "window_surfaces.h"

namespace platform::user {
namespace {

struct ButtonState : ControlData {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focus = false;
  HANDLE image = nullptr;
  WPARAM imageType = IMAGE_BITMAP;
};

UINT Kind(HWND hwnd) { return static_cast<UINT>(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK; }

bool IsCheckable(UINT kind) {
  switch (kind) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_RADIOBUTTON: case BS_3STATE:
    case BS_AUTO3STATE: case BS_AUTORADIOBUTTON:
      return true;
  }
  return false;
}

bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The radio buttons of a group: from the WS_GROUP control at or before it to the
// next WS_GROUP control.
void UncheckGroupRadios(HWND button) {
  HWND first = button;
  for (HWND h = button; h; h = GetWindow(h, GW_HWNDPREV)) {
    first = h;
    if (GetWindowLongA(h, GWL_STYLE) & WS_GROUP) break;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    if (h != button && Kind(h) == BS_AUTORADIOBUTTON && StateOf<ButtonState>(h))
      SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void Click(HWND hwnd) {
  auto* s = StateOf<ButtonState>(hwnd);
  if (!s || !IsWindowEnabled(hwnd)) return;
  switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX:
      SendMessageA(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      SendMessageA(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      UncheckGroupRadios(hwnd);
      break;
  }
  NotifyCommand(hwnd, BN_CLICKED);
}

void OwnerDraw(HWND hwnd, const ButtonState& s, HDC dc, UINT action) {
  RECT r;
  GetClientRect(hwnd, &r);
  DRAWITEMSTRUCT di{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, action,
                    static_cast<UINT>((s.pushed ? ODS_SELECTED : 0) | (s.focus ? ODS_FOCUS : 0) |
                                      (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED)),
                    hwnd, dc, r, 0};
  SendMessageA(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

// A press or release repaints the button. The owner of an owner-drawn button is told
// at once with ODA_SELECT, as on Windows, so that it can tell the change of the pressed
// state from an ordinary repaint (repeating buttons start and stop on it).
void PushedSet(HWND hwnd, ButtonState& s, bool pushed) {
  const bool changed = s.pushed != pushed;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (!changed || Kind(hwnd) != BS_OWNERDRAW) return;
  if (HDC dc = GetDC(hwnd)) {
    OwnerDraw(hwnd, s, dc, ODA_SELECT);
    ReleaseDC(hwnd, dc);
  }
}

// The picture in the middle of the button; an icon larger than the button is shrunk
// to fit, keeping its proportions.
void ImagePaint(HDC dc, const RECT& r, const ButtonState& s) {
  if (s.imageType == IMAGE_ICON) {
    HICON icon = static_cast<HICON>(s.image);
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return;
    BITMAP bm{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    int w = bm.bmWidth, h = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    const int roomW = r.right - r.left - 4, roomH = r.bottom - r.top - 4;
    if (w <= 0 || h <= 0 || roomW <= 0 || roomH <= 0) return;
    if (w > roomW || h > roomH) {
      const double f = std::min(double(roomW) / w, double(roomH) / h);
      w = std::max(1, int(w * f));
      h = std::max(1, int(h * f));
    }
    DrawIconEx(dc, (r.right - r.left - w) / 2, (r.bottom - r.top - h) / 2, icon, w, h, 0, nullptr, DI_NORMAL);
    return;
  }
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, s.image);
  BITMAP bm{};
  GetObjectA(s.image, sizeof bm, &bm);
  BitBlt(dc, (r.right - bm.bmWidth) / 2, (r.bottom - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0,
         SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void Paint(HWND hwnd, ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const UINT kind = Kind(hwnd);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  const bool enabled = IsWindowEnabled(hwnd);
  if (kind == BS_OWNERDRAW) {
    OwnerDraw(hwnd, s, dc, ODA_DRAWENTIRE);
    EndPaint(hwnd, &ps);
    return;
  }
  PrepareControlDc(hwnd, dc, WM_CTLCOLORBTN);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const std::string text = WindowText(hwnd);
  RECT textRect = r;
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
    FrameRect(dc, &r, GetSysColorBrush(kind == BS_DEFPUSHBUTTON ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    // An image button shows its picture and never its caption, which in a template
    // only names the image.
    if (style & (BS_BITMAP | BS_ICON)) {
      if (s.image) ImagePaint(dc, r, s);
    } else {
      DrawTextA(dc, text.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  } else if (kind == BS_GROUPBOX) {
    RECT frame{r.left, r.top + 6, r.right, r.bottom};
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    textRect.left += 8;
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_TOP | DT_SINGLELINE);
    // Inside its frame and under its caption it shows what lies beneath it.
    RECT caption = textRect;
    DrawTextA(dc, text.c_str(), -1, &caption, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_CALCRECT);
    const RECT inside{r.left + 1, std::max<LONG>(frame.top + 1, text.empty() ? 0 : caption.bottom), r.right - 1,
                      r.bottom - 1};
    platform::gdi::WindowSurfaceHollowSet(hwnd, &inside);
  } else {
    const int box = 13;
    const int top = (r.bottom - box) / 2;
    RECT mark{r.left, top, r.left + box, top + box};
    FillRect(dc, &mark, GetSysColorBrush(COLOR_WINDOW));
    if (IsRadio(kind)) {
      Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
      if (s.check) Ellipse(dc, mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
    } else {
      FrameRect(dc, &mark, GetSysColorBrush(COLOR_WINDOWTEXT));
      if (s.check == BST_CHECKED) {
        MoveToEx(dc, mark.left + 3, mark.top + 6, nullptr);
        LineTo(dc, mark.left + 5, mark.top + 9);
        LineTo(dc, mark.left + 10, mark.top + 3);
      } else if (s.check == BST_INDETERMINATE) {
        RECT inner{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3};
        FillRect(dc, &inner, GetSysColorBrush(COLOR_GRAYTEXT));
      }
    }
    textRect.left += box + 4;
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<ButtonState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ButtonState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const UINT kind = Kind(hwnd);
  switch (msg) {
    case BM_GETCHECK:
      return IsCheckable(kind) ? s->check : BST_UNCHECKED;
    case BM_SETCHECK: {
      if (!IsCheckable(kind)) return 0;
      UINT check = static_cast<UINT>(wParam) & 3;
      // Two-state boxes have no third state.
      if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = BST_CHECKED;
      if (check > BST_INDETERMINATE) check = BST_UNCHECKED;
      if (check != s->check) {
        s->check = check;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      // A checked radio button is where Tab lands in its group.
      if (IsRadio(kind)) {
        const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
        SetWindowLongA(hwnd, GWL_STYLE, check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
      }
      return 0;
    }
    case BM_GETSTATE:
      return (IsCheckable(kind) ? s->check : 0) | (s->pushed ? BST_PUSHED : 0) |
             (s->focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
      PushedSet(hwnd, *s, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE, (style & ~0xFFFF) | (static_cast<LONG>(wParam) & 0xFFFF));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      Click(hwnd);
      return 0;
    case BM_SETIMAGE: {
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(lParam);
      s->imageType = wParam;
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->image);
    case WM_NCHITTEST:
      // A group box takes no mouse: the point belongs to what it frames.
      if (kind == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE:
      if (kind == BS_GROUPBOX) return DLGC_STATIC;
      if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      SetCapture(hwnd);
      PushedSet(hwnd, *s, true);
      if (msg == WM_LBUTTONDBLCLK && (kind == BS_OWNERDRAW || IsRadio(kind) ||
                                      (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY)))
        NotifyCommand(hwnd, BN_DOUBLECLICKED);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      if (s->pushed) {
        PushedSet(hwnd, *s, false);
        Click(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) PushedSet(hwnd, *s, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s->pushed) {
        PushedSet(hwnd, *s, false);
        Click(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
      s->focus = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) NotifyCommand(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focus = false;
      PushedSet(hwnd, *s, false);
      if (GetWindowLongA(hwnd, GWL_STYLE) & BS_NOTIFY) NotifyCommand(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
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
