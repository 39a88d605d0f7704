// Menus on a display: the menu bar band of a top-level window (drawn by the display
// above the client area) and the menu loop that opens drop-down and floating menus as
// popup windows of their own, answered with the mouse or the keyboard as on Windows
// (the arrows, Enter, Escape, the & mnemonics; a click outside closes them). Headless
// nothing here runs: the band has no height and menus are answered by automation.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "display.h"
#include "menus.h"
#include "win32.h"

namespace platform::user {
namespace {

// Open creates its windows by this name, so it must be the name that RegisterPopupClass registers.
constexpr char kPopupClass[] = "TarvoMenuPopup";
constexpr int kBarPadding = 7;     // each side of a menu bar item's text
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kCheckWidth = 20;    // the column of check marks
constexpr int kArrowWidth = 18;    // the column of sub-menu arrows
constexpr int kAccelGap = 24;      // between an item's text and its shortcut

// A copy of one menu item's settings, taken by ItemsOf. Painting and hit testing work from the
// copy, so a change to the menu after that does not show in a popup already open.
struct Item {
  UINT id = 0;
  UINT type = 0;
  UINT state = 0;
  HMENU submenu = nullptr;
  std::string text;
  ULONG_PTR data = 0;
};

std::vector<Item> ItemsOf(HMENU menu) {
  std::vector<Item> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
    info.dwTypeData = text;
    // GetMenuItemInfoA overwrites cch with the text length, so the structure is set up afresh for
    // each item. The buffer holds up to 255 characters and the terminator.
    info.cch = sizeof text;
    if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &info)) continue;
    items.push_back({info.wID, info.fType, info.fState, info.hSubMenu, text, info.dwItemData});
  }
  return items;
}

// The right and bottom edges are outside, so neighbours that share an edge never both match: with
// rows 0..20 and 20..40, y = 20 belongs to the second only.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool Separator(const Item& item) { return (item.type & MFT_SEPARATOR) != 0; }
bool Grayed(const Item& item) { return (item.state & (MFS_GRAYED | MF_DISABLED)) != 0; }

// The item's mnemonic (upper case, CP1250), 0 for none.
char Mnemonic(const std::string& text) {
  // Comparing i + 1 with the size keeps an empty text from wrapping round and leaves a trailing &
  // without a mnemonic.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // A doubled & stands for a literal ampersand and both are skipped, so "A&&B &C" gives C.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    char c[2] = {text[i + 1], 0};
    CharUpperA(c);
    return c[0];
  }
  return 0;
}

// Upper-cases a typed character by the same call as Mnemonic, so the two results can be compared
// directly.
char Upper(char c) {
  char s[2] = {c, 0};
  CharUpperA(s);
  return s[0];
}

// DT_CALCRECT draws nothing and only grows the rectangle to fit. A & prefix is taken as an
// underline mark and adds no width.
SIZE TextSize(HDC dc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
  return {r.right - r.left, r.bottom - r.top};
}

// The width a string item needs: the check mark column, the text and its shortcut.
int OwnStringWidth(HDC dc, const std::string& text) {
  if (text.empty()) return 0;
  const size_t tab = text.find('\t');
  int width = kCheckWidth + TextSize(dc, text.substr(0, tab)).cx;
  // With a label 30 wide and a shortcut 40 wide this gives 20 + 30 + 24 + 40 = 114. Without a tab,
  // substr(0, npos) above has already measured the whole text.
  if (tab != std::string::npos) width += kAccelGap + TextSize(dc, text.substr(tab + 1)).cx;
  return width;
}

// Selects the font that the painting code uses, so measured widths fit the drawn text. The caller
// gives the DC back with ReleaseDC(nullptr, dc).
HDC MeasuringDc() {
  HDC dc = GetDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  return dc;
}

// The menu bar items' places in the band (band coordinates).
std::vector<RECT> BarItemRects(HMENU bar, const std::vector<Item>& items) {
  std::vector<RECT> rects;
  HDC dc = MeasuringDc();
  int x = 0;
  const int height = GetSystemMetrics(SM_CYMENU);
  for (const Item& item : items) {
    // Items lie edge to edge: texts 30 and 40 wide give 0..44 and 44..98. MenuBarImage and
    // MenuBarTrack both use these places, so a click lands on the item that was drawn there.
    const int width = TextSize(dc, item.text).cx + 2 * kBarPadding;
    rects.push_back({x, 0, x + width, height});
    x += width;
  }
  ReleaseDC(nullptr, dc);
  (void)bar;
  return rects;
}

// The hot item of each menu bar whose menu is open.
std::mutex g_barLock;
// Holds only windows with a highlighted bar item; a missing entry reads as -1 in BarHot. Access
// goes through g_barLock.
std::unordered_map<HWND, int> g_barHot;

int BarHot(HWND window) {
  std::lock_guard<std::mutex> guard(g_barLock);
  auto it = g_barHot.find(window);
  return it == g_barHot.end() ? -1 : it->second;
}

// A negative index removes the entry, so the map does not keep windows whose menu has closed.
void SetBarHot(HWND window, int hot) {
  {
    std::lock_guard<std::mutex> guard(g_barLock);
    if (hot < 0)
      g_barHot.erase(window);
    else
      g_barHot[window] = hot;
  }
  // Called after the lock is released: the mutex is not recursive, and a repaint that came back to
  // BarHot on this thread would block on it.
  DisplayWindowPainted(window);
}

// One open popup of the menu loop.
struct Level {
  HWND owner = nullptr;  // measures and draws the owner-drawn items
  HMENU menu = nullptr;
  HWND window = nullptr;
  // Runs parallel to rects: the same index means the same item in both, and hot is an index into
  // them, or -1 for none.
  std::vector<Item> items;
  std::vector<RECT> rects;  // client coordinates
  // Width of the label column alone, without check marks, shortcuts and arrows; PaintPopup places
  // the shortcuts to the right of it.
  int textWidth = 0;
  int hot = -1;
};

// State of one run of the menu loop. It lives on the stack of MenuBarTrack or MenuPopupTrack,
// which read the result from it once Run returns.
struct Tracker {
  HWND owner = nullptr;
  HMENU bar = nullptr;  // null for a floating menu
  std::vector<Item> barItems;
  std::vector<RECT> barRects;  // on the screen
  int barHot = -1;
  // Outermost popup first, deepest last. The levels are owned here and freed by CloseFrom. They
  // are allocated singly because each window keeps its level's address and OpenSub holds a
  // reference while Open appends another; growing the vector must not move them.
  std::vector<Level*> levels;
  UINT flags = 0;
  // Id of the command taken; 0 means the menus closed without one.
  UINT chosen = 0;
  bool done = false;
};

void PaintPopup(HWND window, HDC dc, const Level& level) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Text is drawn without a background of its own, so the highlight behind it stays visible.
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < level.items.size(); ++i) {
    const Item& item = level.items[i];
    const RECT& r = level.rects[i];
    if (Separator(item)) {
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
      HGDIOBJ old = SelectObject(dc, pen);
      const int y = (r.top + r.bottom) / 2;
      MoveToEx(dc, r.left + 2, y, nullptr);
      LineTo(dc, r.right - 2, y);
      // The pen has to leave the DC before it is deleted, as GDI does not delete an object that is
      // still selected.
      SelectObject(dc, old);
      DeleteObject(pen);
      continue;
    }
    const bool hot = int(i) == level.hot;
    if (item.type & MFT_OWNERDRAW) {
      UINT state = (hot ? UINT(ODS_SELECTED) : 0u) | (Grayed(item) ? UINT(ODS_GRAYED) : 0u) |
                   ((item.state & MFS_CHECKED) ? UINT(ODS_CHECKED) : 0u);
      // For a menu, the window field of the structure carries the menu handle, hence the cast. The
      // structure may live on the stack because SendMessageA returns only after the owner has
      // drawn.
      DRAWITEMSTRUCT di{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(level.menu), dc, r,
                        item.data};
      SendMessageA(level.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
      continue;
    }
    if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Gray wins over the highlight: a grayed item under the pointer gets the highlighted
    // background but keeps its gray text.
    const COLORREF ink = Grayed(item) ? GetSysColor(COLOR_GRAYTEXT)
                         : hot        ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                      : GetSysColor(COLOR_MENUTEXT);
    SetTextColor(dc, ink);
    if (item.state & MFS_CHECKED) {
      // A check mark drawn as two strokes (radio items get a dot).
      HPEN pen = CreatePen(PS_SOLID, 2, ink);
      HGDIOBJ old = SelectObject(dc, pen);
      const int cy = (r.top + r.bottom) / 2;
      if (item.type & MFT_RADIOCHECK) {
        MoveToEx(dc, r.left + 8, cy, nullptr);
        LineTo(dc, r.left + 12, cy);
        MoveToEx(dc, r.left + 8, cy + 1, nullptr);
        LineTo(dc, r.left + 12, cy + 1);
      } else {
        // In a row from 0 to 20 at the left edge, cy is 10 and the strokes run (5,10), (8,13),
        // (14,6).
        MoveToEx(dc, r.left + 5, cy, nullptr);
        LineTo(dc, r.left + 8, cy + 3);
        LineTo(dc, r.left + 14, cy - 4);
      }
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    const size_t tab = item.text.find('\t');
    const std::string label = item.text.substr(0, tab);
    RECT text{r.left + kCheckWidth, r.top, r.left + kCheckWidth + level.textWidth, r.bottom};
    DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos) {
      RECT accel{text.right, r.top, r.right - kArrowWidth, r.bottom};
      // The shortcut is right-aligned against the arrow column, and DT_NOPREFIX draws an & in it
      // as it is.
      DrawTextA(dc, item.text.c_str() + tab + 1, -1, &accel, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (item.submenu) {
      HBRUSH brush = CreateSolidBrush(ink);
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      const int cx = r.right - kArrowWidth / 2, cy = (r.top + r.bottom) / 2;
      // For a row 0..20 ending at x = 150, cx is 141 and cy is 10, so the triangle is (139,6),
      // (143,10), (139,14), pointing right.
      POINT arrow[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
      Polygon(dc, arrow, 3);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
    }
  }
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until Open stores the level, so messages sent while the window is being created must not
  // rely on it.
  auto* level = reinterpret_cast<Level*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (level) PaintPopup(window, dc, *level);
      EndPaint(window, &ps);
      return 0;
    }
    // A click on a popup leaves the activation where it was instead of moving it to the menu.
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterPopupClass() {
  // The static's initializer runs once per process, even with several threads, so both callers may
  // call this freely.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PopupProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

// UpdateWindow paints at once rather than when the queue is next empty, so the highlight keeps up
// with the input. No erase is asked for because PaintPopup fills the whole client area.
void Redraw(const Level& level) {
  InvalidateRect(level.window, nullptr, FALSE);
  UpdateWindow(level.window);
}

// Only separators are passed over; a grayed item can be returned, and Take then refuses it. The
// result is -1 for a menu that is empty or has only separators.
int FirstEnabled(const Level& level) {
  for (size_t i = 0; i < level.items.size(); ++i)
    if (!Separator(level.items[i])) return int(i);
  return -1;
}

// Opens a popup with its top left corner at the point (kept on the screen); `index` is
// its place in the menu that holds it, for WM_INITMENUPOPUP.
void Open(Tracker& t, HMENU menu, POINT at, int index, int alignRight = -1) {
  // Sent before the items are read, because an owner may fill or update the menu in answer to this
  // message.
  if (!(t.flags & TPM_NONOTIFY))
    SendMessageA(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
  auto* level = new Level;
  level->owner = t.owner;
  level->menu = menu;
  level->items = ItemsOf(menu);
  HDC dc = MeasuringDc();
  int accelWidth = 0, height = 0;
  // Heights are collected first, since every row spans the full width and that is known only after
  // all items are measured.
  std::vector<int> heights;
  for (const Item& item : level->items) {
    if (item.type & MFT_OWNERDRAW) {
      // The owner tells the item's size; the width its own string needs is given in
      // advance, so that an owner that tells the height only (as the shell does for a
      // pull-down) still gets room for the text beside the check mark and the arrow.
      MEASUREITEMSTRUCT mi{ODT_MENU, 0, item.id, UINT(OwnStringWidth(dc, item.text)), 0, item.data};
      SendMessageA(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
      const int h = mi.itemHeight ? int(mi.itemHeight) : kItemHeight;
      // The check column was counted in the width offered to the owner and is added again to the
      // total below, so it is taken off here: 114 becomes a text width of 94.
      level->textWidth = std::max<int>(level->textWidth, int(mi.itemWidth) - kCheckWidth);
      heights.push_back(h);
      height += h;
      continue;
    }
    if (Separator(item)) {
      heights.push_back(kSeparatorHeight);
      height += kSeparatorHeight;
      continue;
    }
    const size_t tab = item.text.find('\t');
    level->textWidth = std::max<int>(level->textWidth, TextSize(dc, item.text.substr(0, tab)).cx);
    if (tab != std::string::npos)
      accelWidth = std::max<int>(accelWidth, TextSize(dc, item.text.substr(tab + 1)).cx + kAccelGap);
    heights.push_back(kItemHeight);
    height += kItemHeight;
  }
  ReleaseDC(nullptr, dc);
  // A label 60 wide with a shortcut 40 wide gives 20 + 60 + (40 + 24) + 18 = 162.
  const int width = kCheckWidth + level->textWidth + accelWidth + kArrowWidth;
  int y = 0;
  for (const int h : heights) {
    level->rects.push_back({0, y, width, y + h});
    y += h;
  }
  // The minimum height leaves an empty menu with a visible window. The styles given next must
  // match those of CreateWindowExA, or the client area would not fit the rows.
  RECT frame{0, 0, width, std::max(height, 4)};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
  const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // A sub-menu that would cross the right edge flips to the left of its parent. On a screen 800
  // wide, with a parent at 550..702, a popup 150 wide would start at 700 and end at 850;
  // alignRight is 552, so it goes to 402..552. Other popups are pushed back against the edge.
  if (at.x + fw > screenW) at.x = alignRight >= 0 ? alignRight - fw : screenW - fw;
  if (at.y + fh > screenH) at.y = screenH - fh;
  // Applied last, so a popup larger than the screen still shows its top left corner.
  at.x = std::max<LONG>(at.x, 0);
  at.y = std::max<LONG>(at.y, 0);
  RegisterPopupClass();
  level->window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP | WS_BORDER,
                                  at.x, at.y, fw, fh, t.owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Must come before the window is shown, because PopupProc paints nothing without the level.
  SetWindowLongPtrA(level->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(level));
  t.levels.push_back(level);
  ShowWindow(level->window, SW_SHOWNOACTIVATE);
  UpdateWindow(level->window);
  // Only the outermost popup captures the mouse. It then receives the input for all levels, clicks
  // outside included, and Mouse works out which level is meant.
  if (t.levels.size() == 1) SetCapture(level->window);
}

// Closes the deepest popups until keep of them are left; 0 closes all.
void CloseFrom(Tracker& t, size_t keep) {
  while (t.levels.size() > keep) {
    Level* level = t.levels.back();
    t.levels.pop_back();
    if (GetCapture() == level->window) ReleaseCapture();
    // The window goes before its level, since PopupProc reads the level for any message that
    // arrives during destruction.
    DestroyWindow(level->window);
    delete level;
  }
  // The outermost popup takes the capture back if it was lost, so a click outside still reaches
  // the loop.
  if (!t.levels.empty() && GetCapture() != t.levels.front()->window) SetCapture(t.levels.front()->window);
}

// Opens the sub-menu of the hot item of the level, beside it.
void OpenSub(Tracker& t, size_t levelIndex, bool selectFirst) {
  // The level must have a hot item with a sub-menu; the callers check this, and the index is used
  // here without a test.
  Level& level = *t.levels[levelIndex];
  const Item& item = level.items[size_t(level.hot)];
  RECT window;
  GetWindowRect(level.window, &window);
  // The sub-menu overlaps its parent by two pixels, so the pointer can cross without passing a
  // gap.
  POINT at{window.right - 2, window.top + level.rects[size_t(level.hot)].top};
  Open(t, item.submenu, at, level.hot, window.left + 2);
  if (selectFirst) {
    t.levels.back()->hot = FirstEnabled(*t.levels.back());
    Redraw(*t.levels.back());
  }
}

void OpenBarItem(Tracker& t, int index, bool selectFirst) {
  // The open popups belong to the previous bar item, and Open takes the capture only for the first
  // level, so the list must be empty.
  CloseFrom(t, 0);
  t.barHot = index;
  SetBarHot(t.owner, index);
  const Item& item = t.barItems[size_t(index)];
  if (!item.submenu || Grayed(item)) {
    // With no popup to hold the capture, the owner takes it, so that mouse input keeps coming to
    // the loop while the highlight rests on this item.
    if (GetCapture() != t.owner) SetCapture(t.owner);
    return;
  }
  const RECT& r = t.barRects[size_t(index)];
  Open(t, item.submenu, {r.left, r.bottom}, index);
  if (selectFirst) {
    t.levels.back()->hot = FirstEnabled(*t.levels.back());
    Redraw(*t.levels.back());
  }
}

// An item of the level is taken: a command ends the loop, a sub-menu opens.
void Take(Tracker& t, size_t levelIndex, int index, bool byKeyboard) {
  Level& level = *t.levels[levelIndex];
  // Enter with nothing highlighted arrives here as -1 and is ignored.
  if (index < 0 || size_t(index) >= level.items.size()) return;
  const Item& item = level.items[size_t(index)];
  if (Separator(item) || Grayed(item)) return;
  level.hot = index;
  Redraw(level);
  if (item.submenu) {
    // Opens the sub-menu only when this level is the deepest, so that a second one is never
    // stacked on one already open.
    if (t.levels.size() == levelIndex + 1) OpenSub(t, levelIndex, byKeyboard);
    return;
  }
  t.chosen = item.id;
  t.done = true;
}

// Where a screen point falls: the level and its item (or -1 when between items), or
// the bar item; false outside every menu.
bool HitTest(const Tracker& t, POINT p, int& level, int& item, int& barItem) {
  level = item = barItem = -1;
  // Searched from the deepest level, because a sub-menu lies over the edge of its parent and must
  // win there.
  for (int i = int(t.levels.size()) - 1; i >= 0; --i) {
    RECT r;
    GetWindowRect(t.levels[size_t(i)]->window, &r);
    if (!Inside(r, p)) continue;
    level = i;
    POINT c = p;
    ScreenToClient(t.levels[size_t(i)]->window, &c);
    const auto& rects = t.levels[size_t(i)]->rects;
    for (size_t k = 0; k < rects.size(); ++k)
      if (Inside(rects[k], c)) item = int(k);
    // A point on the border or a gap still counts as inside with item -1, so clicking there does
    // not close the menus.
    return true;
  }
  for (size_t k = 0; k < t.barRects.size(); ++k)
    if (Inside(t.barRects[k], p)) {
      barItem = int(k);
      return true;
    }
  return false;
}

void Mouse(Tracker& t, const MSG& m) {
  // The casts to short keep the sign: a low word of 0xFFFB is x = -5, which occurs when the
  // captured pointer is left of the window.
  POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  const bool screenPoint = m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK;
  // Non-client messages already carry screen coordinates; the others are relative to the window
  // that received them.
  if (!screenPoint && m.hwnd) ClientToScreen(m.hwnd, &p);
  int level, item, barItem;
  const bool inside = HitTest(t, p, level, item, barItem);
  const bool down = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN ||
                    m.message == WM_NCLBUTTONDOWN || m.message == WM_NCRBUTTONDOWN;
  const bool up = m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP || m.message == WM_NCLBUTTONUP;
  if (!inside) {
    if (down) t.done = true;  // a click outside closes the menus
    return;
  }
  if (barItem >= 0) {
    if (down && barItem == t.barHot) {
      t.done = true;  // a second click on the open item closes it
    } else if (barItem != t.barHot) {
      // Reached by mere movement as well as by a click, so sliding along the bar switches from one
      // open menu to the next.
      OpenBarItem(t, barItem, false);
    }
    return;
  }
  Level& l = *t.levels[size_t(level)];
  if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
    // Staying on the same item changes nothing, which keeps its open sub-menu from closing and
    // reopening with every move.
    if (item == l.hot) return;
    // Deeper popups belong to the item just left. Moving onto a gap sets hot to -1 and clears the
    // highlight.
    CloseFrom(t, size_t(level) + 1);
    l.hot = item;
    Redraw(l);
    if (item >= 0 && l.items[size_t(item)].submenu && !Grayed(l.items[size_t(item)]))
      OpenSub(t, size_t(level), false);
    return;
  }
  // A command is taken on release, not on press, so the button can be held down, dragged to an
  // item and let go.
  if (up && item >= 0 && !l.items[size_t(item)].submenu) Take(t, size_t(level), item, false);
}

void MoveHot(Level& level, int step) {
  const int n = int(level.items.size());
  if (n == 0) return;
  int at = level.hot;
  for (int tries = 0; tries < n; ++tries) {
    // Wraps at both ends: in a menu of four, up from 0 gives (0 - 1 + 4) % 4 = 3. With nothing
    // highlighted, down starts at the first item and up at the last. Counting the tries ends the
    // search even when all items are separators.
    at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    if (!Separator(level.items[size_t(at)])) break;
  }
  level.hot = at;
  Redraw(level);
}

void Key(Tracker& t, const MSG& m) {
  Level* last = t.levels.empty() ? nullptr : t.levels.back();
  // With no popup open this wraps to a huge value, so it may be used only after last has been
  // found non-null.
  const size_t lastIndex = t.levels.size() - 1;
  switch (m.wParam) {
    case VK_ESCAPE:
      // Escape closes one level at a time and ends the loop at the outermost.
      if (t.levels.size() > 1)
        CloseFrom(t, t.levels.size() - 1);
      else
        t.done = true;
      break;
    case VK_MENU:
    case VK_F10:
      t.done = true;
      break;
    case VK_UP:
    case VK_DOWN:
      if (last) MoveHot(*last, m.wParam == VK_DOWN ? 1 : -1);
      break;
    case VK_RIGHT:
      if (last && last->hot >= 0 && last->items[size_t(last->hot)].submenu && !Grayed(last->items[size_t(last->hot)]))
        OpenSub(t, lastIndex, true);
      else if (t.bar && !t.barItems.empty())
        OpenBarItem(t, (t.barHot + 1) % int(t.barItems.size()), true);
      break;
    case VK_LEFT:
      if (t.levels.size() > 1)
        CloseFrom(t, t.levels.size() - 1);
      else if (t.bar && !t.barItems.empty())
        OpenBarItem(t, (t.barHot + int(t.barItems.size()) - 1) % int(t.barItems.size()), true);
      break;
    case VK_RETURN:
      if (last) Take(t, lastIndex, last->hot, true);
      break;
  }
}

void Character(Tracker& t, char c) {
  const char wanted = Upper(c);
  // No popup is open when the highlighted bar item has no menu to show or is grayed; letters then
  // choose among the bar items instead.
  if (t.levels.empty()) {
    for (size_t i = 0; i < t.barItems.size(); ++i)
      if (Mnemonic(t.barItems[i].text) == wanted) {
        OpenBarItem(t, int(i), true);
        return;
      }
    return;
  }
  Level& last = *t.levels.back();
  for (size_t i = 0; i < last.items.size(); ++i)
    if (!Separator(last.items[i]) && Mnemonic(last.items[i].text) == wanted) {
      // The first match ends the search, even if it is grayed and Take refuses it.
      Take(t, t.levels.size() - 1, int(i), true);
      return;
    }
}

bool MouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// The loop: the thread's messages are read here until a command is taken or the menus
// close; input goes to the menus, everything else (painting, timers) on as usual.
void Run(Tracker& t) {
  MSG m;
  // The owner can be destroyed by a message dispatched below, so it is checked before each wait.
  while (!t.done && IsWindow(t.owner)) {
    const BOOL got = GetMessageA(&m, nullptr, 0, 0);
    if (got <= 0) {
      // This loop has swallowed WM_QUIT, so it is posted again with its exit code for the caller's
      // own loop to end on.
      if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (MouseMessage(m.message)) {
      Mouse(t, m);
    } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      // Posts the WM_CHAR that Character handles on a later pass. The key message itself is not
      // dispatched, so the focused window does not act on it.
      TranslateMessage(&m);
      Key(t, m);
    } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
      Character(t, static_cast<char>(m.wParam));
    } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) {
      // Taken by the menus.
    } else {
      DispatchMessageA(&m);
    }
  }
  // Each way out of the loop passes here, so the popups and their levels are freed even after
  // WM_QUIT or the loss of the owner.
  CloseFrom(t, 0);
  // Covers the capture that OpenBarItem gives the owner when a bar item opens no popup.
  if (GetCapture() == t.owner) ReleaseCapture();
}

// Goes from any window up to its top-level window, so a call for a child control finds the bar
// above it; null when there is none.
HWND BarWindow(HWND window) {
  HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
  return top && GetMenu(top) ? top : nullptr;
}

}  // namespace

int MenuBarBandHeight(HWND window) {
  // Child windows are ruled out by style before GetMenu is asked, because its result is undefined
  // for them.
  if (!DisplayTakesInput() || (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) || !GetMenu(window)) return 0;
  return GetSystemMetrics(SM_CYMENU);
}

bool MenuBarImage(HWND window, int width, std::vector<uint32_t>& pixels) {
  const int height = MenuBarBandHeight(window);
  if (height <= 0 || width <= 0) return false;
  HMENU bar = GetMenu(window);
  const std::vector<Item> items = ItemsOf(bar);
  const std::vector<RECT> rects = BarItemRects(bar, items);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height stores the rows from the top down, so the first pixel copied out is the top
  // left one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so the whole image is width * height consecutive values and
  // can be copied in one piece below.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Any of the three may have failed alone, so each is released only if it exists.
  if (!dc || !bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT band{0, 0, width, height};
  FillRect(dc, &band, GetSysColorBrush(COLOR_MENU));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const int hot = BarHot(window);
  for (size_t i = 0; i < items.size(); ++i) {
    RECT r = rects[i];
    if (int(i) == hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, Grayed(items[i])    ? GetSysColor(COLOR_GRAYTEXT)
                     : int(i) == hot     ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : GetSysColor(COLOR_MENUTEXT));
    DrawTextA(dc, items[i].text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  // GDI may batch its drawing; it has to be finished before the bitmap's memory is read directly.
  GdiFlush();
  // Copied before the bitmap is deleted, since the memory behind bits goes with it.
  pixels.assign(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + size_t(width) * size_t(height));
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return true;
}

// Returns false when no bar item matches, so nothing was opened, and true once the loop has run,
// even if no command was chosen. A nonzero mnemonic takes the place of the screen point.
bool MenuBarTrack(HWND window, POINT screen, char mnemonic) {
  HWND top = BarWindow(window);
  if (!top || !DisplayTakesInput()) return false;
  Tracker t;
  t.owner = top;
  t.bar = GetMenu(top);
  t.barItems = ItemsOf(t.bar);
  t.barRects = BarItemRects(t.bar, t.barItems);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  const int band = MenuBarBandHeight(top);
  for (RECT& r : t.barRects) {
    r.left += origin.x;
    r.right += origin.x;
    // The band ends where the client area begins: with the client origin at (100,150) and a band
    // 20 high, an item at 0..44 lands on x 100..144 and y 130..150.
    r.top += origin.y - band;
    r.bottom += origin.y - band;
  }
  int start = -1;
  if (mnemonic) {
    // The first item of the mnemonic, as Windows takes it.
    for (size_t i = 0; i < t.barItems.size() && start < 0; ++i)
      if (Mnemonic(t.barItems[i].text) == Upper(mnemonic)) start = int(i);
  } else {
    for (size_t i = 0; i < t.barRects.size(); ++i)
      if (Inside(t.barRects[i], screen)) start = int(i);
  }
  if (start < 0) return false;
  SendMessageA(top, WM_ENTERMENULOOP, FALSE, 0);
  SendMessageA(top, WM_INITMENU, reinterpret_cast<WPARAM>(t.bar), 0);
  // Opened by a mnemonic, the menu starts with its first item highlighted; opened by the mouse,
  // with none.
  OpenBarItem(t, start, mnemonic != 0);
  Run(t);
  SetBarHot(top, -1);
  SendMessageA(top, WM_EXITMENULOOP, FALSE, 0);
  // Posted rather than sent, so the owner handles the command from its message loop, after the
  // popups are gone and WM_EXITMENULOOP has been handled.
  if (t.chosen) PostMessageA(top, WM_COMMAND, MAKEWPARAM(t.chosen, 0), 0);
  return true;
}

// Returns the id of the chosen command, or 0 if none was taken, and posts no WM_COMMAND itself.
UINT MenuPopupTrack(HWND owner, HMENU menu, UINT flags, POINT at) {
  Tracker t;
  t.owner = owner;
  t.flags = flags;
  RegisterPopupClass();
  Open(t, menu, at, 0);
  // The alignment flags place the menu against the point.
  if (!t.levels.empty() && (flags & (TPM_RIGHTALIGN | TPM_CENTERALIGN | TPM_BOTTOMALIGN | TPM_VCENTERALIGN))) {
    RECT r;
    // The popup's size is known only once Open has measured the items, so it is opened at the
    // point first and moved afterwards.
    GetWindowRect(t.levels[0]->window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = at.x, y = at.y;
    // For a point at x = 300 and a popup 120 wide, right alignment gives 180 and centring 240.
    if (flags & TPM_RIGHTALIGN) x -= w;
    else if (flags & TPM_CENTERALIGN) x -= w / 2;
    if (flags & TPM_BOTTOMALIGN) y -= h;
    else if (flags & TPM_VCENTERALIGN) y -= h / 2;
    SetWindowPos(t.levels[0]->window, nullptr, std::max(x, 0), std::max(y, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Run(t);
  return t.chosen;
}

}  // namespace platform::user
