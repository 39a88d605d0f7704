// The tab control: tabs with texts, images and data in one row, the current tab, the
// rectangles of the tabs and of the page area under them. A click or an arrow key
// asks the parent with TCN_SELCHANGING and tells it TCN_SELCHANGE; TCM_SETCURSEL
// changes the tab silently, as on Windows. With TCS_OWNERDRAWFIXED the parent draws each
// tab's face (WM_DRAWITEM, ODT_TAB). With TCS_TOOLTIPS it keeps a tooltip with one
// tool per tab, whose texts the parent gives (TTN_GETDISPINFO with the tab as idFrom).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

// Keeps the tabs as a vector in a TabState bound to the window, and answers the TCM messages, the
// mouse, the keys and painting from it. Tab rectangles aren't stored: TabRect works them out again
// from the texts, images and style whenever painting, hit testing or the tooltip needs one.
// Clicks, arrow keys and TCM_SETCURFOCUS go through UserSelect, which asks the parent, while
// TCM_SETCURSEL writes the state directly. Code that adds or removes tabs calls SyncTools
// afterwards, so that the tooltip's tools match the tab count.
constexpr int kTabHeight = 20;
constexpr int kPadding = 6;  // on each side of a tab's text
constexpr int kImageWidth = 16;

struct Tab {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

struct TabState : ControlData {
  std::vector<Tab> tabs;
  int current = -1;
  // Moves together with current on every path here, so the two are equal between messages.
  int focus = -1;
  HIMAGELIST images = nullptr;
  int fixedWidth = 96;
  int height = kTabHeight;
  HWND tooltip = nullptr;
  // SyncTools compares this with the tab count to tell which tools to add, move or remove.
  size_t tools = 0;  // the tabs the tooltip has tools for
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// An index of -1 cast to the unsigned WPARAM becomes the largest value, so this one comparison
// also refuses negative indexes.
bool Valid(const TabState& s, WPARAM index) { return index < s.tabs.size(); }

int TextWidth(HWND hwnd, const TabState& s, const std::string& text) {
  HDC dc = GetDC(hwnd);
  // Without a device context the width is estimated at 6 pixels a character, so the layout still
  // gets a number to work with.
  if (!dc) return static_cast<int>(text.size()) * 6;
  HGDIOBJ old = s.font ? SelectObject(dc, s.font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

// Adds up the widths from the left edge at 2, since a tab's place depends on the tabs before it.
// Fixed tabs of 96 put tab 1 at 98 to 194; a measured tab with a 30 pixel text and an image takes
// 12 + 30 + 18 = 60. With no tabs the result is an empty rectangle, and an index past the end
// gives the last tab's.
RECT TabRect(HWND hwnd, const TabState& s, size_t index) {
  int left = 2;
  RECT r{};
  for (size_t i = 0; i <= index && i < s.tabs.size(); ++i) {
    int width = s.fixedWidth;
    if (!(Style(hwnd) & TCS_FIXEDWIDTH)) {
      width = 2 * kPadding + TextWidth(hwnd, s, s.tabs[i].text);
      if (s.images && s.tabs[i].image >= 0) width += kImageWidth + 2;
    }
    r = RECT{left, 2, left + width, 2 + s.height};
    left += width;
  }
  return r;
}

// The page area inside the control's rectangle, and back.
void AdjustRect(const TabState& s, BOOL larger, RECT& r) {
  // The strip takes the tab height plus the 2 pixels above it. With the default 20, a control
  // rectangle of 0, 0, 300, 200 gives the page 4, 26, 296, 196, and the larger direction takes
  // exactly that back. Without tabs only the 4 pixel border counts.
  const int top = s.tabs.empty() ? 0 : s.height + 2;
  if (larger) {
    r.left -= 4;
    r.right += 4;
    r.top -= top + 4;
    r.bottom += 4;
  } else {
    r.left += 4;
    r.right -= 4;
    r.top += top + 4;
    r.bottom -= 4;
  }
}

// A hit is reported as TCHT_ONITEMLABEL even over the tab's image. A miss returns -1 and leaves
// TCHT_NOWHERE.
int HitTest(HWND hwnd, const TabState& s, TCHITTESTINFO& info) {
  info.flags = TCHT_NOWHERE;
  for (size_t i = 0; i < s.tabs.size(); ++i)
    if (Contains(TabRect(hwnd, s, i), info.pt)) {
      info.flags = TCHT_ONITEMLABEL;
      return static_cast<int>(i);
    }
  return -1;
}

// A user's change of tab, with the parent's say.
bool UserSelect(HWND hwnd, TabState& s, int index) {
  if (!Valid(s, static_cast<WPARAM>(index))) return false;
  // Choosing the current tab again succeeds without a word to the parent.
  if (index == s.current) return true;
  NMHDR nm{};
  if (NotifyParent(hwnd, nm, TCN_SELCHANGING)) return false;
  if (!Valid(s, static_cast<WPARAM>(index))) return false;  // the parent removed tabs meanwhile
  // The state changes before TCN_SELCHANGE goes out, so a parent that asks for the current tab in
  // its handler gets the new one.
  s.current = s.focus = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  NMHDR changed{};
  NotifyParent(hwnd, changed, TCN_SELCHANGE);
  return true;
}

// Touches only the fields named in the mask, so the same code fills a new tab and edits an old
// one. State bits outside dwStateMask stay: state 1 with mask 2 and dwState 3 becomes 3, its low
// bit being the old one.
void ApplyItem(Tab& tab, const TCITEMA& in) {
  if ((in.mask & TCIF_TEXT) && in.pszText) tab.text = in.pszText;
  if (in.mask & TCIF_IMAGE) tab.image = in.iImage;
  if (in.mask & TCIF_PARAM) tab.param = in.lParam;
  if (in.mask & TCIF_STATE) tab.state = (tab.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

int Insert(HWND hwnd, TabState& s, WPARAM at, const TCITEMA* in) {
  if (!in || static_cast<int>(at) < 0) return -1;
  Tab tab;
  ApplyItem(tab, *in);
  // A place past the end appends: 99 with one tab present gives 1.
  const size_t index = std::min(static_cast<size_t>(at), s.tabs.size());
  s.tabs.insert(s.tabs.begin() + static_cast<ptrdiff_t>(index), std::move(tab));
  // The first tab becomes the current one; later ones keep the current tab current.
  if (s.current < 0) s.current = 0;
  else if (static_cast<int>(index) <= s.current) s.current++;
  // Focus is settled after current because it may copy it. With both at 1, an insert at 0 moves
  // both to 2, still on the same tab.
  if (s.focus < 0) s.focus = s.current;
  else if (static_cast<int>(index) <= s.focus) s.focus++;
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<int>(index);
}

BOOL Delete(HWND hwnd, TabState& s, WPARAM index) {
  if (!Valid(s, index)) return FALSE;
  const int at = static_cast<int>(index);
  s.tabs.erase(s.tabs.begin() + at);
  // Indexes after the removed tab slide down: with current at 2, deleting tab 0 gives 1. Deleting
  // the current tab picks no neighbour and leaves -1.
  if (s.current == at) s.current = -1;
  else if (s.current > at) s.current--;
  // Must follow the correction of current, since it may copy the result.
  if (s.focus == at) s.focus = s.current;
  else if (s.focus > at) s.focus--;
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// The tooltip's tools follow the tabs: tool i covers tab i.
void SyncTools(HWND hwnd, TabState& s) {
  if (!s.tooltip) return;
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = hwnd;
  // Tools go by index, so the surplus ones at the end are dropped whichever tab was removed. From
  // three tabs to two, tool 2 goes, and tools 0 and 1 get new rectangles in the next loop.
  for (size_t i = s.tabs.size(); i < s.tools; ++i) {
    info.uId = i;
    SendMessageA(s.tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
  for (size_t i = 0; i < s.tabs.size(); ++i) {
    info.uId = i;
    info.rect = TabRect(hwnd, s, i);
    if (i < s.tools) {
      SendMessageA(s.tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
      continue;
    }
    info.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(s.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
  s.tools = s.tabs.size();
}

void Paint(HWND hwnd, const TabState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  PrepareControlDc(hwnd, dc, WM_CTLCOLORSTATIC);
  RECT page;
  GetClientRect(hwnd, &page);
  page.top = s.tabs.empty() ? 0 : s.height + 2;
  FrameRect(dc, &page, GetSysColorBrush(COLOR_BTNSHADOW));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < s.tabs.size(); ++i) {
    RECT r = TabRect(hwnd, s, i);
    // The current tab stands 2 pixels taller, starting at 0 instead of 2.
    if (static_cast<int>(i) == s.current) r.top -= 2;
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    if (Style(hwnd) & TCS_OWNERDRAWFIXED) {
      // The parent draws the tab's face inside its frame.
      DRAWITEMSTRUCT di{};
      di.CtlType = ODT_TAB;
      di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
      di.itemID = static_cast<UINT>(i);
      di.itemAction = ODA_DRAWENTIRE;
      di.itemState = static_cast<int>(i) == s.current ? ODS_SELECTED : 0;
      di.hwndItem = hwnd;
      di.hDC = dc;
      di.rcItem = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      di.itemData = static_cast<ULONG_PTR>(s.tabs[i].param);
      SendMessageA(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
      continue;
    }
    RECT text{r.left + kPadding, r.top, r.right - kPadding, r.bottom};
    if (s.images && s.tabs[i].image >= 0) {
      ImageList_Draw(s.images, s.tabs[i].image, dc, text.left, r.top + 2, ILD_TRANSPARENT);
      text.left += kImageWidth + 2;
    }
    DrawTextA(dc, s.tabs[i].text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

bool TabUserSelect(HWND tab, int index) {
  auto* s = StateOf<TabState>(tab);
  return s && UserSelect(tab, *s, index);
}

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<TabState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<TabState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      if (Style(hwnd) & TCS_TOOLTIPS)
        s->tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd,
                                     nullptr, nullptr, nullptr);
      break;
    case WM_DESTROY:
      if (s->tooltip) DestroyWindow(s->tooltip);
      s->tooltip = nullptr;
      break;
    case TCM_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(s->tooltip);
    case TCM_SETTOOLTIPS:
      s->tooltip = reinterpret_cast<HWND>(wParam);
      // The new tooltip has none of this control's tools yet, so counting from zero makes
      // SyncTools add one for each tab.
      s->tools = 0;
      SyncTools(hwnd, *s);
      return 0;
    case WM_NOTIFY: {
      // The tooltip asks its tool, the tab control; the parent knows the texts.
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // Only the control's own tooltip is passed on. The structure goes through unchanged, so the
      // parent writes its text where the tooltip reads it.
      if (hdr && s->tooltip && hdr->hwndFrom == s->tooltip && GetParent(hwnd))
        return SendMessageA(GetParent(hwnd), WM_NOTIFY, wParam, lParam);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tooltip) {
        // The tools are added without TTF_SUBCLASS, so the tooltip depends on this relay to learn
        // of the mouse.
        MSG m{hwnd, msg, wParam, lParam, 0, {}};
        SendMessageA(s->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
      }
      return 0;
    case TCM_INSERTITEMA: {
      const int at = Insert(hwnd, *s, wParam, reinterpret_cast<const TCITEMA*>(lParam));
      SyncTools(hwnd, *s);
      return at;
    }
    case TCM_DELETEITEM: {
      const BOOL done = Delete(hwnd, *s, wParam);
      SyncTools(hwnd, *s);
      return done;
    }
    case TCM_DELETEALLITEMS:
      s->tabs.clear();
      s->current = s->focus = -1;
      SyncTools(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(s->tabs.size());
    case TCM_GETITEMA: {
      auto* out = reinterpret_cast<TCITEMA*>(lParam);
      if (!out || !Valid(*s, wParam)) return FALSE;
      const Tab& tab = s->tabs[wParam];
      if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
        // One place is kept for the terminator, so a buffer of 1 gets an empty string.
        const size_t n = std::min(tab.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::memcpy(out->pszText, tab.text.data(), n);
        out->pszText[n] = 0;
      }
      if (out->mask & TCIF_IMAGE) out->iImage = tab.image;
      if (out->mask & TCIF_PARAM) out->lParam = tab.param;
      if (out->mask & TCIF_STATE) out->dwState = tab.state & out->dwStateMask;
      return TRUE;
    }
    case TCM_SETITEMA: {
      const auto* in = reinterpret_cast<const TCITEMA*>(lParam);
      if (!in || !Valid(*s, wParam)) return FALSE;
      ApplyItem(s->tabs[wParam], *in);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETCURSEL:
      return s->current;
    case TCM_SETCURSEL: {
      if (!Valid(*s, wParam)) return -1;
      const int old = s->current;
      s->current = s->focus = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS:
      return s->focus;
    case TCM_SETCURFOCUS:
      if (Valid(*s, wParam)) UserSelect(hwnd, *s, static_cast<int>(wParam));
      return 0;
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !Valid(*s, wParam)) return FALSE;
      *r = TabRect(hwnd, *s, wParam);
      return TRUE;
    }
    case TCM_ADJUSTRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) AdjustRect(*s, static_cast<BOOL>(wParam), *r);
      return 0;
    case TCM_HITTEST:
      return lParam ? HitTest(hwnd, *s, *reinterpret_cast<TCHITTESTINFO*>(lParam)) : -1;
    case TCM_SETITEMSIZE: {
      const LRESULT old = MAKELONG(s->fixedWidth, s->height);
      // A zero word leaves that size as it was. The reply packs the old width and height.
      if (LOWORD(lParam)) s->fixedWidth = LOWORD(lParam);
      if (HIWORD(lParam)) s->height = HIWORD(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_GETROWCOUNT:
      return 1;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = s->images;
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(s->images);
    case WM_LBUTTONDOWN: {
      TCHITTESTINFO hit{MousePoint(lParam), 0};
      const int index = HitTest(hwnd, *s, hit);
      if (index >= 0) {
        if (!(Style(hwnd) & TCS_FOCUSNEVER)) SetFocus(hwnd);
        UserSelect(hwnd, *s, index);
      }
      NMHDR nm{};
      // Sent for a click anywhere in the control, after any change of tab.
      NotifyParent(hwnd, nm, NM_CLICK);
      return 0;
    }
    case WM_RBUTTONDOWN: {
      NMHDR nm{};
      NotifyParent(hwnd, nm, NM_RCLICK);
      return 0;
    }
    case WM_KEYDOWN: {
      // The structure is packed, so it is aligned by hand before its header is handed over as an
      // NMHDR.
      alignas(NMHDR) NMTCKEYDOWN kd{};
      kd.wVKey = static_cast<WORD>(wParam);
      kd.flags = static_cast<UINT>(lParam);
      NotifyParent(hwnd, PackedHeader(kd), TCN_KEYDOWN);
      if (wParam == VK_LEFT && s->current > 0) UserSelect(hwnd, *s, s->current - 1);
      // The ends don't wrap. With no current tab, -1 + 1 is 0, so the right arrow picks the first
      // tab while the left one does nothing.
      if (wParam == VK_RIGHT && s->current + 1 < static_cast<int>(s->tabs.size())) UserSelect(hwnd, *s, s->current + 1);
      return 0;
    }
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between its controls.
      return DLGC_WANTARROWS;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area through PrepareControlDc, so there is nothing to erase
      // beforehand.
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user
