// The toolbar: a row of buttons and separators with images from its image list,
// button states (enabled, checked, pressed, hidden, indeterminate), check buttons and
// check groups; a click sends the button's command to the parent as WM_COMMAND. With
// TBSTYLE_TOOLTIPS it keeps a tooltip whose texts the parent gives (TTN_GETDISPINFO
// / TTN_NEEDTEXT, with the command id as idFrom).
#include <algorithm>
#include <vector>

#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

// Used when a separator's own image field is zero or negative; a positive one gives the width in
// pixels instead.
constexpr int kSeparatorWidth = 8;
constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);  // the button face of toolbar bitmaps

// The toolbar's own copy of what a caller passes in a TBBUTTON. For a separator, image is a width
// and not an index into the image list.
struct Button {
  int image = 0;
  int command = 0;
  BYTE state = 0;
  BYTE style = 0;
  DWORD_PTR data = 0;
  INT_PTR string = 0;
};

// Lives as long as the control. The destructor frees ownImages alone: a list set with
// TB_SETIMAGELIST sits in images and stays the caller's to destroy.
struct ToolbarState : ControlData {
  ~ToolbarState() override {
    if (ownImages) ImageList_Destroy(ownImages);
  }
  std::vector<Button> buttons;
  HIMAGELIST images = nullptr;
  HIMAGELIST ownImages = nullptr;  // made by TB_ADDBITMAP
  // Size of one image. AddBitmap reads it when it creates the list, so a later TB_SETBITMAPSIZE
  // moves where images are drawn but does not rebuild an existing list.
  SIZE bitmap{16, 15};
  SIZE button{24, 22};
  UINT structSize = sizeof(TBBUTTON);
  HWND notify = nullptr;  // TB_SETPARENT, else the parent
  HWND tooltip = nullptr;
  std::vector<UINT_PTR> tools;  // the tools this toolbar gave its tooltip
  // Index of the button the mouse went down on, -1 when no press is under way. It stays set while
  // the mouse is dragged off the button, when TBSTATE_PRESSED is cleared.
  int pressed = -1;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

HWND Target(HWND hwnd, const ToolbarState& s) { return s.notify ? s.notify : GetParent(hwnd); }

// The first button with the command wins, in button order. Separators are searched too, so a
// separator whose command is 0 is what command 0 finds if it comes first.
int IndexOf(const ToolbarState& s, WPARAM command) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].command == static_cast<int>(command)) return static_cast<int>(i);
  return -1;
}

// Places are not stored but added up from the left on each call, so a change of state or size
// shows at once. With the default sizes a button, a plain separator and a button span x 0-24,
// 24-32 and 32-56, all at y 2-24. A hidden button has zero width and takes no room. An index past
// the end gives the last button's place, and an empty toolbar gives an empty rectangle.
RECT ButtonRect(const ToolbarState& s, size_t index) {
  int x = 0;
  RECT r{};
  for (size_t i = 0; i <= index && i < s.buttons.size(); ++i) {
    const Button& b = s.buttons[i];
    const int width = (b.state & TBSTATE_HIDDEN) ? 0
                      : (b.style & TBSTYLE_SEP) ? (b.image > 0 ? b.image : kSeparatorWidth)
                                                : s.button.cx;
    r = RECT{x, 2, x + width, 2 + s.button.cy};
    x += width;
  }
  return r;
}

// The tooltip's tools follow the buttons: one per shown button, its text asked of the
// parent unless the toolbar's owner gave it one (TTM_UPDATETIPTEXT); a tool that stays
// keeps its text and only follows its button's place.
void SyncTools(HWND hwnd, ToolbarState& s) {
  if (!s.tooltip) return;
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = hwnd;
  // wanted and places run in parallel: entry k of both belongs to the same shown button.
  std::vector<UINT_PTR> wanted;
  std::vector<RECT> places;
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const Button& b = s.buttons[i];
    if ((b.style & TBSTYLE_SEP) || (b.state & TBSTATE_HIDDEN)) continue;
    wanted.push_back(static_cast<UINT_PTR>(b.command));
    places.push_back(ButtonRect(s, i));
  }
  // Tools are known by command id, so a deleted or hidden button's tool goes here, while a button
  // that merely moved keeps its tool.
  for (UINT_PTR id : s.tools) {
    if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) continue;
    info.uId = id;
    SendMessageA(s.tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
  for (size_t k = 0; k < wanted.size(); ++k) {
    info.uId = wanted[k];
    info.rect = places[k];
    // Adding the tool again would reset its text to the callback, so a known one is given its new
    // rectangle and nothing more.
    if (std::find(s.tools.begin(), s.tools.end(), wanted[k]) != s.tools.end()) {
      SendMessageA(s.tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
      continue;
    }
    // With the callback text the tooltip sends its question to info.hwnd, the toolbar, whose
    // WM_NOTIFY case passes it on to the target window.
    info.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(s.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
  s.tools = wanted;
}

// For changes that can move, add or hide buttons. Press handling calls InvalidateRect directly,
// since drawing a button down moves no rectangle.
void Changed(HWND hwnd, ToolbarState& s) {
  SyncTools(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

Button FromCaller(const TBBUTTON& in) {
  Button b;
  b.image = in.iBitmap;
  b.command = in.idCommand;
  b.state = in.fsState;
  b.style = in.fsStyle;
  b.data = in.dwData;
  b.string = in.iString;
  return b;
}

// The buttons of a check group: the run of TBSTYLE_GROUP buttons around `index`.
void UncheckGroup(ToolbarState& s, size_t index) {
  // TBSTYLE_CHECKGROUP is made of two bits, the group and the check style, so both must be
  // present; a plain nonzero test would also take in ordinary check buttons.
  auto inGroup = [&](size_t i) {
    return (s.buttons[i].style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
  };
  // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. With a
  // separator at 0 and group buttons at 1 to 3, index 2 clears 1, stops at the separator, then
  // clears 3; button 2 itself is left alone.
  for (size_t i = index; i-- > 0 && inGroup(i);) s.buttons[i].state &= ~TBSTATE_CHECKED;
  for (size_t i = index + 1; i < s.buttons.size() && inGroup(i); ++i) s.buttons[i].state &= ~TBSTATE_CHECKED;
}

// The index must be valid; callers check it first. Checking a group button unchecks its
// neighbours, while unchecking one leaves the rest of the group as it is, so a group may end with
// none checked.
void SetBit(ToolbarState& s, int index, BYTE bit, bool on) {
  Button& b = s.buttons[static_cast<size_t>(index)];
  if (on) b.state |= bit;
  else b.state &= static_cast<BYTE>(~bit);
  if (bit == TBSTATE_CHECKED && on && (b.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
    UncheckGroup(s, static_cast<size_t>(index));
}

// Returns the index of the first image added, which callers use as the base for their buttons'
// image numbers, or -1 on failure. The list is made on first need; if the caller has set one, the
// images are appended to that.
int AddBitmap(HWND hwnd, ToolbarState& s, int count, const TBADDBITMAP* add) {
  if (!add || count <= 0) return -1;
  if (!s.images) {
    s.ownImages = ImageList_Create(s.bitmap.cx, s.bitmap.cy, ILC_COLOR32 | ILC_MASK, count, 4);
    s.images = s.ownImages;
  }
  if (!s.images) return -1;
  // Counted before adding: with 5 images present, a bitmap of 3 more returns 5.
  const int first = ImageList_GetImageCount(s.images);
  if (add->hInst == HINST_COMMCTRL) {
    // The system's standard button images are not drawn here: their places are kept,
    // clear, so that the indices the caller counts on stay right.
    HBITMAP blank = CreateBitmap(count * s.bitmap.cx, s.bitmap.cy, 1, 32, nullptr);
    const int added = ImageList_AddMasked(s.images, blank, RGB(0, 0, 0));
    DeleteObject(blank);
    return added < 0 ? -1 : first;
  }
  // With an instance, nID names a resource that is loaded here and must be deleted here. Without
  // one, nID is itself a bitmap handle that belongs to the caller and is left alone.
  const bool ownBitmap = add->hInst != nullptr;
  HBITMAP bitmap = ownBitmap ? LoadBitmapA(add->hInst, MAKEINTRESOURCEA(add->nID)) : reinterpret_cast<HBITMAP>(add->nID);
  if (!bitmap) return -1;
  // Pixels of the transparent grey become the mask, so the button face shows through them. The
  // list copies the pixels, which is why the bitmap can be deleted right after.
  const int added = ImageList_AddMasked(s.images, bitmap, kTransparentGrey);
  if (ownBitmap) DeleteObject(bitmap);
  InvalidateRect(hwnd, nullptr, TRUE);
  return added < 0 ? -1 : first;
}

// Spans the parent's client width. The height is the button height plus 2 pixels above and below,
// matching the y of 2 in ButtonRect: 22 gives 26, so at the bottom of a 300-pixel client area the
// bar starts at 274.
void AutoSize(HWND hwnd, const ToolbarState& s) {
  if (Style(hwnd) & CCS_NORESIZE) return;
  RECT parent{};
  GetClientRect(GetParent(hwnd), &parent);
  const int height = s.button.cy + 4;
  // CCS_BOTTOM shares its bits with CCS_TOP and CCS_NOMOVEY, so the whole value is compared; a
  // nonzero test would send a top toolbar to the bottom.
  const bool bottom = (Style(hwnd) & CCS_BOTTOM) == CCS_BOTTOM;
  MoveWindow(hwnd, 0, bottom ? parent.bottom - height : 0, parent.right, height, TRUE);
}

// Separators and disabled buttons are found as well, so callers that act on a click also ask
// Clickable.
int ButtonAt(const ToolbarState& s, POINT pt) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (Contains(ButtonRect(s, i), pt)) return static_cast<int>(i);
  return -1;
}

bool Clickable(const Button& b) {
  return !(b.style & TBSTYLE_SEP) && (b.state & TBSTATE_ENABLED) && !(b.state & TBSTATE_HIDDEN);
}

// The tooltip window does not get the toolbar's mouse messages itself, so each one it needs for
// timing and hiding is wrapped in a MSG and handed over.
void Relay(HWND hwnd, const ToolbarState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!s.tooltip) return;
  MSG m{hwnd, msg, wParam, lParam, 0, {}};
  SendMessageA(s.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

// The press under way ends: its button is drawn up again. The index of the button
// that was pressed, or -1.
int PressEnd(HWND hwnd, ToolbarState& s) {
  // pressed is cleared first, so a second call for the same press returns -1 and does nothing.
  // ButtonUp relies on this: ReleaseCapture brings WM_CAPTURECHANGED, which calls here again.
  const int index = s.pressed;
  s.pressed = -1;
  if (index < 0 || index >= static_cast<int>(s.buttons.size())) return -1;
  s.buttons[static_cast<size_t>(index)].state &= static_cast<BYTE>(~TBSTATE_PRESSED);
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// While the mouse is held, the pressed button is drawn down only while the mouse is
// over it, as a desktop toolbar shows that a release there will not click it.
void PressFollow(HWND hwnd, ToolbarState& s, POINT pt) {
  if (s.pressed < 0 || s.pressed >= static_cast<int>(s.buttons.size())) return;
  Button& b = s.buttons[static_cast<size_t>(s.pressed)];
  const bool over = ButtonAt(s, pt) == s.pressed;
  // Most mouse moves do not cross the button's edge; leaving here spares a repaint for each of
  // them.
  if (over == ((b.state & TBSTATE_PRESSED) != 0)) return;
  if (over) b.state |= TBSTATE_PRESSED;
  else b.state &= static_cast<BYTE>(~TBSTATE_PRESSED);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A click counts only when the release lands on the button that was pressed. The check state
// changes before the parent is told, so a handler that asks TB_ISBUTTONCHECKED sees the new state.
void ButtonUp(HWND hwnd, ToolbarState& s, POINT pt) {
  // The press ends before the capture goes, so that losing the capture to nobody
  // cancels nothing.
  const int index = PressEnd(hwnd, s);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (index < 0) return;
  Button& b = s.buttons[static_cast<size_t>(index)];
  // Clickable is asked again because the parent may have disabled or hidden the button since the
  // mouse went down.
  if (ButtonAt(s, pt) != index || !Clickable(b)) return;
  if (b.style & TBSTYLE_CHECK) {
    const bool group = (b.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
    // A plain check button toggles. A group button is set even if already checked, so clicking it
    // again cannot leave the group empty.
    SetBit(s, index, TBSTATE_CHECKED, group || !(b.state & TBSTATE_CHECKED));
  }
  // Copied because b refers into s.buttons: a parent that adds or deletes buttons while handling
  // NM_CLICK would leave b dangling before WM_COMMAND is sent.
  const int command = b.command;
  NMMOUSE nm{};
  nm.dwItemSpec = static_cast<DWORD_PTR>(command);
  nm.dwItemData = b.data;
  nm.pt = pt;
  nm.hdr.hwndFrom = hwnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  nm.hdr.code = NM_CLICK;
  const HWND target = Target(hwnd, s);
  if (!target) return;
  SendMessageA(target, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  SendMessageA(target, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd, const ToolbarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    const Button& b = s.buttons[i];
    if (b.state & TBSTATE_HIDDEN) continue;
    const RECT r = ButtonRect(s, i);
    if (b.style & TBSTYLE_SEP) {
      // One pixel wide in the middle of the separator, 2 pixels short at both ends: for a place of
      // 24-32 by 2-24 the line is at x 28, from y 4 to 22.
      RECT line{(r.left + r.right) / 2, r.top + 2, (r.left + r.right) / 2 + 1, r.bottom - 2};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      continue;
    }
    if (b.state & (TBSTATE_PRESSED | TBSTATE_CHECKED)) {
      if (b.state & TBSTATE_CHECKED) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    if (s.images) {
      // A pressed button's image moves one pixel right and down. Otherwise it is centred: 16 by 15
      // in a 24 by 22 button starts 4 from the left and 3 from the top.
      const int shift = (b.state & TBSTATE_PRESSED) ? 1 : 0;
      const int x = r.left + (s.button.cx - s.bitmap.cx) / 2 + shift;
      const int y = r.top + (s.button.cy - s.bitmap.cy) / 2 + shift;
      if (b.state & TBSTATE_ENABLED) ImageList_Draw(s.images, b.image, dc, x, y, ILD_TRANSPARENT);
      else ImageListDrawDisabled(s.images, b.image, dc, x, y);
    }
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

// ControlLifetime gets the first look at each message and may answer it. Until the window has its
// state, messages go to the default procedure. index is worked out for every message but means
// something only where wParam is a command id; elsewhere it is ignored.
LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<ToolbarState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ToolbarState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const int index = IndexOf(*s, wParam);  // for the messages that name a command
  switch (msg) {
    case WM_CREATE:
      if (Style(hwnd) & TBSTYLE_TOOLTIPS)
        s->tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd,
                                     nullptr, nullptr, nullptr);
      break;
    case WM_DESTROY:
      if (s->tooltip) DestroyWindow(s->tooltip);
      // Cleared so that Relay and SyncTools do not send to a destroyed window.
      s->tooltip = nullptr;
      break;
    case TB_BUTTONSTRUCTSIZE:
      // Callers are built against this TBBUTTON, whatever size they announce.
      s->structSize = static_cast<UINT>(wParam);
      return 0;
    case TB_ADDBITMAP:
      return AddBitmap(hwnd, *s, static_cast<int>(wParam), reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSA:
    case TB_INSERTBUTTONA: {
      const auto* in = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!in) return FALSE;
      if (msg == TB_ADDBUTTONSA) {
        for (WPARAM i = 0; i < wParam; ++i) s->buttons.push_back(FromCaller(in[i]));
      } else {
        // The cast to int brings out a negative position, which means the end, as does one past
        // it: with 3 buttons, -1 and 10 both insert at 3, while 1 inserts before the second
        // button.
        const size_t at = std::min(static_cast<size_t>(static_cast<int>(wParam) < 0 ? s->buttons.size() : wParam),
                                   s->buttons.size());
        s->buttons.insert(s->buttons.begin() + static_cast<ptrdiff_t>(at), FromCaller(*in));
      }
      Changed(hwnd, *s);
      return TRUE;
    }
    case TB_DELETEBUTTON:
      if (wParam >= s->buttons.size()) return FALSE;
      s->buttons.erase(s->buttons.begin() + static_cast<ptrdiff_t>(wParam));
      // Erasing shifts the later indices down, so a kept index could name another button. Dropping
      // it means the coming release clicks nothing.
      s->pressed = -1;
      Changed(hwnd, *s);
      return TRUE;
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      if (!out || wParam >= s->buttons.size()) return FALSE;
      const Button& b = s->buttons[wParam];
      *out = TBBUTTON{b.image, b.command, b.state, b.style, {}, b.data, b.string};
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(s->buttons.size());
    case TB_COMMANDTOINDEX:
      return index;
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_INDETERMINATE:
    case TB_MARKBUTTON: {
      if (index < 0) return FALSE;
      // Indexed by distance from TB_ENABLEBUTTON, so the order must follow the consecutive message
      // numbers: TB_HIDEBUTTON is 3 further on and picks TBSTATE_HIDDEN.
      static const BYTE kBits[] = {TBSTATE_ENABLED, TBSTATE_CHECKED, TBSTATE_PRESSED,
                                   TBSTATE_HIDDEN, TBSTATE_INDETERMINATE, TBSTATE_MARKED};
      SetBit(*s, index, kBits[msg - TB_ENABLEBUTTON], LOWORD(lParam) != 0);
      Changed(hwnd, *s);
      return TRUE;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN:
    case TB_ISBUTTONINDETERMINATE: {
      // -1 tells an unknown command apart from a button whose bit is clear, which answers 0.
      if (index < 0) return -1;
      static const BYTE kBits[] = {TBSTATE_ENABLED, TBSTATE_CHECKED, TBSTATE_PRESSED,
                                   TBSTATE_HIDDEN, TBSTATE_INDETERMINATE};
      return (s->buttons[static_cast<size_t>(index)].state & kBits[msg - TB_ISBUTTONENABLED]) != 0;
    }
    case TB_SETSTATE:
      if (index < 0) return FALSE;
      // Replaces all the state bits at once: a value without TBSTATE_ENABLED disables the button.
      s->buttons[static_cast<size_t>(index)].state = static_cast<BYTE>(LOWORD(lParam));
      Changed(hwnd, *s);
      return TRUE;
    case TB_GETSTATE:
      return index < 0 ? -1 : s->buttons[static_cast<size_t>(index)].state;
    case TB_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || wParam >= s->buttons.size() || (s->buttons[wParam].state & TBSTATE_HIDDEN)) return FALSE;
      *r = ButtonRect(*s, wParam);
      return TRUE;
    }
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE: {
      // A zero half leaves that dimension as it was. The window keeps its height until TB_AUTOSIZE
      // is sent.
      SIZE& size = msg == TB_SETBUTTONSIZE ? s->button : s->bitmap;
      if (LOWORD(lParam)) size.cx = LOWORD(lParam);
      if (HIWORD(lParam)) size.cy = HIWORD(lParam);
      Changed(hwnd, *s);
      return TRUE;
    }
    case TB_GETBUTTONSIZE:
      return MAKELONG(s->button.cx, s->button.cy);
    case TB_AUTOSIZE:
      AutoSize(hwnd, *s);
      return 0;
    case TB_SETTOOLTIPS:
      s->tooltip = reinterpret_cast<HWND>(wParam);
      // The new tooltip knows none of the tools, so the list is emptied to make SyncTools add each
      // one instead of just moving it.
      s->tools.clear();
      SyncTools(hwnd, *s);
      return 0;
    case TB_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(s->tooltip);
    case TB_SETPARENT: {
      const HWND old = Target(hwnd, *s);
      // Null goes back to the real parent, since Target falls back to it.
      s->notify = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_SETIMAGELIST: {
      // If the old list is one the toolbar made, ownImages still holds it and the destructor frees
      // it, so the caller must not.
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(s->images);
    case WM_NOTIFY: {
      // The tooltip asks its tool, the toolbar; the parent knows the texts.
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // The same lParam is passed on, so the text the parent writes into the structure reaches the
      // tooltip directly.
      if (hdr && hdr->hwndFrom == s->tooltip && Target(hwnd, *s))
        return SendMessageA(Target(hwnd, *s), WM_NOTIFY, wParam, lParam);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      Relay(hwnd, *s, msg, wParam, lParam);
      const int at = ButtonAt(*s, MousePoint(lParam));
      if (at >= 0 && Clickable(s->buttons[static_cast<size_t>(at)])) {
        // With the capture, moves and the release arrive even when the mouse has left the toolbar,
        // so the press gets its end.
        SetCapture(hwnd);
        s->pressed = at;
        s->buttons[static_cast<size_t>(at)].state |= TBSTATE_PRESSED;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      Relay(hwnd, *s, msg, wParam, lParam);
      ButtonUp(hwnd, *s, MousePoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      Relay(hwnd, *s, msg, wParam, lParam);
      PressFollow(hwnd, *s, MousePoint(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse before the release: the press is over, with no
      // click, and the button is not left drawn down.
      if (reinterpret_cast<HWND>(lParam) != hwnd) PressEnd(hwnd, *s);
      return 0;
    // Button places do not depend on the window's size, so there is nothing to lay out again.
    case WM_SIZE:
      return 0;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only add flicker.
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user

// The order of messages matters: the bitmap size goes before the bitmap, because the image list is
// created with it, and TB_AUTOSIZE goes last, because it takes its height from the button size.
// The 100 by 30 given at creation lasts only if CCS_NORESIZE is set.
TARVO_EXPORT HWND CreateToolbarEx(HWND hwnd, DWORD ws, UINT wID, int nBitmaps, HINSTANCE hBMInst, UINT_PTR wBMID,
                                  LPCTBBUTTON lpButtons, int iNumButtons, int dxButton, int dyButton, int dxBitmap,
                                  int dyBitmap, UINT uStructSize) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
  HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | ws, 0, 0, 100, 30, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(wID)), instance, nullptr);
  if (!toolbar) return nullptr;
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, uStructSize, 0);
  // One positive dimension is enough to send; a zero one keeps its default, so 0 by 20 gives
  // images 16 by 20.
  if (dxBitmap > 0 || dyBitmap > 0) SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(dxBitmap, dyBitmap));
  if (dxButton > 0 || dyButton > 0) SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(dxButton, dyButton));
  if (nBitmaps > 0) {
    TBADDBITMAP add{hBMInst, wBMID};
    SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(nBitmaps), reinterpret_cast<LPARAM>(&add));
  }
  if (lpButtons && iNumButtons > 0)
    SendMessageA(toolbar, TB_ADDBUTTONSA, static_cast<WPARAM>(iNumButtons), reinterpret_cast<LPARAM>(lpButtons));
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  return toolbar;
}
