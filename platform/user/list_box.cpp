// List boxes and combo boxes over one item list: strings with item data, sorted or
// in insertion order, owner-drawn items (measured, drawn, compared and deleted by the
// parent), single, multiple and extended selection, and the LBN_*/CBN_* notifications
// a user's choice sends. A combo box keeps its edit text as its window text.
#include <algorithm>
#include <cstring>
#include <vector>

#include "controls.h"
#include "cp1250.h"
#include "display.h"
#include "win32_string.h"

namespace platform::user {
namespace {

// `selected` is read only for multiple and extended selection boxes; a single-selection box and a
// combo box go by `current` in their own state instead.
struct ListItem {
  std::string text;  // CP1250; empty for owner-drawn items without strings
  ULONG_PTR data = 0;
  bool selected = false;
  // Filled in by Measure once the item is in the list. It equals the list's itemHeight unless the
  // box has variable heights; a dropped combo list spaces its rows by itemHeight alone.
  UINT height = 0;
};

// What list boxes and combo boxes share: the items and how they are kept.
struct ItemList {
  std::vector<ListItem> items;
  UINT itemHeight = 16;
  // The first item shown. ItemRect and ItemAt count their pixels from it, and a combo's dropped
  // list scrolls by changing it.
  int top = 0;

  int Count() const { return static_cast<int>(items.size()); }
  // The cast to int turns a WPARAM of -1 into a negative number, so "no item" fails the first test
  // instead of passing as a huge index.
  bool Valid(WPARAM index) const { return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(); }
};

// Both window procedures build this from the window style on each message and never store it, so a
// changed style counts from the next message on.
struct ListKind {
  UINT ctlType;        // ODT_LISTBOX or ODT_COMBOBOX
  bool sorted;
  bool ownerDraw;
  bool variable;
  bool hasStrings;
};

// List boxes and combo boxes use different style bits for the same properties, so `combo` picks
// the set to test; everything below this function can then ignore which control it serves.
ListKind KindOf(HWND hwnd, bool combo) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  ListKind k{};
  k.ctlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
  k.sorted = (style & (combo ? CBS_SORT : LBS_SORT)) != 0;
  k.ownerDraw = (style & (combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)
                                : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) != 0;
  k.variable = (style & (combo ? CBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWVARIABLE)) != 0;
  // Plain items always hold strings. Owner-drawn ones do so only with the HASSTRINGS style;
  // otherwise an item is nothing but its 32 or 64 bits of data.
  k.hasStrings = !k.ownerDraw || (style & (combo ? CBS_HASSTRINGS : LBS_HASSTRINGS));
  return k;
}

// Negative when `a` sorts before `b`. Strings are compared here without regard to case; without
// strings only the parent knows what the item data means, so it is asked with WM_COMPAREITEM. An
// index of -1 marks an item that is not in the list yet.
int Compare(HWND hwnd, const ListKind& k, const ListItem& a, int indexA, const ListItem& b,
            int indexB) {
  if (k.hasStrings) return lstrcmpiA(a.text.c_str(), b.text.c_str());
  COMPAREITEMSTRUCT c{k.ctlType, static_cast<UINT>(GetDlgCtrlID(hwnd)), hwnd,
                      static_cast<UINT>(indexA), a.data, static_cast<UINT>(indexB), b.data, 0};
  return static_cast<int>(SendMessageA(GetParent(hwnd), WM_COMPAREITEM, c.CtlID,
                                       reinterpret_cast<LPARAM>(&c)));
}

// Fixed-height items copy the list's height without asking. For variable heights the parent is
// asked per item, and the height is preset to the list's, so a parent that leaves the structure
// alone gets the default.
void Measure(HWND hwnd, const ListKind& k, ItemList& list, ListItem& item, int index) {
  if (!k.variable) {
    item.height = list.itemHeight;
    return;
  }
  MEASUREITEMSTRUCT m{k.ctlType, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index),
                      0, list.itemHeight, item.data};
  SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  item.height = m.itemHeight;
}

// The same lParam is a string pointer or the item data itself, depending on the kind of list. A
// null string pointer becomes an empty text; an item with text starts with data 0 until a
// SETITEMDATA message sets it.
ListItem MakeItem(const ListKind& k, LPARAM lParam) {
  ListItem item;
  if (k.hasStrings) {
    item.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  return item;
}

int Insert(HWND hwnd, const ListKind& k, ItemList& list, int index, ListItem item) {
  // An index out of range means append: with three items, -1 and 4 both become 3. The index really
  // used is returned, and callers must go on with that one.
  if (index < 0 || index > list.Count()) index = list.Count();
  list.items.insert(list.items.begin() + index, std::move(item));
  // Measured only after the insertion, so that the index the parent is told is already the item's
  // place in the list.
  Measure(hwnd, k, list, list.items[static_cast<size_t>(index)], index);
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// The search runs only for sorted boxes; others append. INSERTSTRING messages go to Insert
// directly and so place an item where they are told, even in a sorted box.
int Add(HWND hwnd, const ListKind& k, ItemList& list, ListItem item) {
  int index = list.Count();
  if (k.sorted) {
    // Upper bound: equal items keep the order they came in.
    int lo = 0, hi = list.Count();
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      // With a, b, b, c in the list and B coming in, mid 2 compares equal and moves lo to 3, then
      // mid 3 (c) compares less and sets hi to 3: B lands at 3, behind both equal items.
      if (Compare(hwnd, k, item, -1, list.items[static_cast<size_t>(mid)], mid) < 0) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    index = lo;
  }
  return Insert(hwnd, k, list, index, std::move(item));
}

// Tells the parent of an owner-drawn box that an item is gone, so it can free what the item data
// refers to. Both callers take the item out of the list first and pass one held outside it.
void Deleted(HWND hwnd, const ListKind& k, const ListItem& item, int index) {
  if (!k.ownerDraw) return;
  DELETEITEMSTRUCT d{k.ctlType, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index),
                     hwnd, item.data};
  SendMessageA(GetParent(hwnd), WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// LB_INSERTSTRING and CB_INSERTSTRING: the selection stays on its item.
LRESULT InsertMessage(HWND hwnd, const ListKind& k, ItemList& list, int& current, WPARAM wParam,
                      LPARAM lParam) {
  // Only an index beyond the end is refused. The index equal to the count appends, and so does -1,
  // which Insert turns into the count.
  if (static_cast<int>(wParam) > list.Count()) return -1;
  const int index = Insert(hwnd, k, list, static_cast<int>(wParam), MakeItem(k, lParam));
  // With item 2 selected, an insertion at 1 or 2 pushes it to 3, while one at 3 leaves it alone.
  // No selection (-1) is below any index and stays -1.
  if (current >= index) current++;
  return index;
}

// LB_DELETESTRING and CB_DELETESTRING: the count left, or -1.
LRESULT DeleteMessage(HWND hwnd, const ListKind& k, ItemList& list, int& current, WPARAM wParam) {
  if (!list.Valid(wParam)) return -1;
  // A copy, not a reference: the erase below destroys the element, yet its data still has to go
  // out in WM_DELETEITEM.
  const ListItem item = list.items[wParam];
  list.items.erase(list.items.begin() + static_cast<ptrdiff_t>(wParam));
  // Deleting the selected item leaves nothing selected; deleting one before it shifts the
  // selection down. With current 4, deleting 4 gives -1, deleting 1 gives 3, deleting 6 changes
  // nothing.
  if (current == static_cast<int>(wParam)) {
    current = -1;
  } else if (current > static_cast<int>(wParam)) {
    current--;
  }
  // Sent after the list and selection are up to date, so a parent that queries the box from its
  // handler sees the item already gone. The index is the one it had before the deletion.
  Deleted(hwnd, k, item, static_cast<int>(wParam));
  InvalidateRect(hwnd, nullptr, TRUE);
  return list.Count();
}

// LB_RESETCONTENT and CB_RESETCONTENT.
void ResetItems(HWND hwnd, const ListKind& k, ItemList& list, int& current) {
  std::vector<ListItem> old;
  // The items are moved out first, so while the parent handles the WM_DELETEITEM messages below
  // the box already counts as empty, with no selection and scrolled to the top.
  old.swap(list.items);
  current = -1;
  list.top = 0;
  for (size_t i = 0; i < old.size(); ++i) Deleted(hwnd, k, old[i], static_cast<int>(i));
  InvalidateRect(hwnd, nullptr, TRUE);
}

// LB_FINDSTRING and its kin: a case-insensitive prefix (or whole text) match from
// the item after `start`, wrapping round; owner-drawn items without strings match
// their item data.
int Find(const ListKind& k, const ItemList& list, int start, LPARAM lParam, bool exact) {
  const int n = list.Count();
  if (n == 0) return -1;
  // A start outside the list, as well as -1, searches from the first item, since step 1 then gives
  // index 0.
  if (start < -1 || start >= n) start = -1;
  const std::string wanted = k.hasStrings && lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  for (int step = 1; step <= n; ++step) {
    // Each item is tried once and the start item last: with four items and start 2 the order is 3,
    // 0, 1, 2. A lone match at the start is therefore still found.
    const int i = (start + step) % n;
    const ListItem& item = list.items[static_cast<size_t>(i)];
    // Without strings, lParam is the value to look for, not a pointer, and `exact` makes no
    // difference.
    if (!k.hasStrings) {
      if (item.data == static_cast<ULONG_PTR>(lParam)) return i;
      continue;
    }
    if (exact ? cp1250::EqualNoCase(item.text, wanted)
              : item.text.size() >= wanted.size() &&
                    cp1250::EqualNoCase(std::string_view(item.text).substr(0, wanted.size()), wanted))
      return i;
  }
  return -1;
}

// The message carries no buffer size, so the caller must make room beforehand, from the matching
// text length message: that length plus one byte for the terminator with strings, or the size of
// the item data without them.
LRESULT GetText(const ListKind& k, const ItemList& list, WPARAM index, LPARAM buffer) {
  if (!list.Valid(index) || !buffer) return -1;
  const ListItem& item = list.items[index];
  if (!k.hasStrings) {
    std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof item.data);
    return sizeof item.data;
  }
  // The terminator is copied but not counted: for "abc" four bytes are written and 3 is returned.
  std::memcpy(reinterpret_cast<char*>(buffer), item.text.c_str(), item.text.size() + 1);
  return static_cast<LRESULT>(item.text.size());
}

// Client coordinates relative to the top item, so items scrolled off above get negative ones. With
// 16-pixel items and top 2, item 4 starts at 32 and item 1 at -16. At most one of the two loops
// runs.
RECT ItemRect(HWND hwnd, const ItemList& list, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int y = 0;
  for (int i = list.top; i < index && i < list.Count(); ++i) y += static_cast<int>(list.items[static_cast<size_t>(i)].height);
  for (int i = index; i < list.top; ++i) y -= static_cast<int>(list.items[static_cast<size_t>(i)].height);
  // An index without an item, such as 0 in an empty box, gets a rectangle of the default height.
  const int h = list.Valid(static_cast<WPARAM>(index)) ? static_cast<int>(list.items[static_cast<size_t>(index)].height)
                                                       : static_cast<int>(list.itemHeight);
  return {0, y, client.right, y + h};
}

// The item under a client y, adding up heights from the top item as ItemRect does. With heights 16
// and 24, y 20 hits the second item. A y above the client area or below the last item gives -1.
int ItemAt(HWND hwnd, const ItemList& list, int y) {
  RECT client;
  GetClientRect(hwnd, &client);
  int top = 0;
  for (int i = list.top; i < list.Count(); ++i) {
    const int h = static_cast<int>(list.items[static_cast<size_t>(i)].height);
    if (y >= top && y < top + h) return i;
    top += h;
  }
  return -1;
}

// Draws one item for list boxes, the combo field and the dropped list. `hwnd` is the control the
// parent knows, which need not be the window `dc` paints on: for a dropped list it is the combo
// box.
void DrawItem(HWND hwnd, HDC dc, const ListKind& k, const ListItem& item, int index, RECT r,
              bool selected, bool focus, UINT extraState) {
  // The parent draws an owner-drawn item completely, highlight and disabled look included, from
  // the state bits it is given; `extraState` lets the combo field mark itself with
  // ODS_COMBOBOXEDIT.
  if (k.ownerDraw) {
    DRAWITEMSTRUCT di{k.ctlType, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index),
                      ODA_DRAWENTIRE,
                      static_cast<UINT>((selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                                        (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED)) | extraState,
                      hwnd, dc, r, item.data};
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    return;
  }
  if (selected) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    // The colour has to be set for unselected items too: the device context keeps its text colour,
    // so the row after the highlighted one would otherwise come out in the highlight colour.
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
  // Indented only after the fill above, so the highlight covers the full width of the row.
  r.left += 2;
  DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
}

// List boxes ------------------------------------------------------------------

struct ListBoxState : ControlData {
  ItemList list;
  int current = -1;  // the selection of a single-selection box; the caret otherwise
  // Follows the item the user last chose or the value of LB_SETANCHORINDEX; LB_RESETCONTENT puts
  // it back to -1.
  int anchor = -1;
};

bool MultiSelect(HWND hwnd) {
  return (GetWindowLongA(hwnd, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// A list box reports to its parent only if it was given LBS_NOTIFY; combo boxes have no such style
// and call NotifyCommand directly.
void NotifyList(HWND hwnd, WORD code) {
  if (GetWindowLongA(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyCommand(hwnd, code);
}

// A user's choice of an item: the selection moves and the parent hears of it.
void UserSelect(HWND hwnd, ListBoxState& s, int index) {
  // ItemAt's -1 for a click on empty space ends here, without a change or a notification.
  if (!s.list.Valid(static_cast<WPARAM>(index)) || (GetWindowLongA(hwnd, GWL_STYLE) & LBS_NOSEL)) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  // A multiple selection box toggles the one item and keeps the rest. Extended and single
  // selection make the item the only one selected.
  if (style & LBS_MULTIPLESEL) {
    s.list.items[static_cast<size_t>(index)].selected = !s.list.items[static_cast<size_t>(index)].selected;
  } else {
    for (auto& item : s.list.items) item.selected = false;
    s.list.items[static_cast<size_t>(index)].selected = true;
  }
  s.current = index;
  s.anchor = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Last of all, so a parent that asks for the selection from its handler gets the new one, and
  // nothing here touches the state after the parent has run. Selection set by messages sends no
  // notification.
  NotifyList(hwnd, LBN_SELCHANGE);
}

void PaintList(HWND hwnd, ListBoxState& s, const ListKind& k) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  PrepareControlDc(hwnd, dc, WM_CTLCOLORLISTBOX);
  RECT client;
  GetClientRect(hwnd, &client);
  const bool multi = MultiSelect(hwnd);
  for (int i = s.list.top; i < s.list.Count(); ++i) {
    const RECT r = ItemRect(hwnd, s.list, i);
    // Rows only go downwards from the top item, so the first one that starts below the client area
    // ends the painting.
    if (r.top >= client.bottom) break;
    // `current` is only the caret in a multiple or extended box, so there the item's own flag
    // decides, and the caret shows as focus instead.
    const bool selected = multi ? s.list.items[static_cast<size_t>(i)].selected : i == s.current;
    DrawItem(hwnd, dc, k, s.list.items[static_cast<size_t>(i)], i, r, selected,
             GetFocus() == hwnd && i == s.current, 0);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

// ControlLifetime goes first and may finish a message by itself; without a state, messages go to
// the default procedure. The kind and the selection mode are then read afresh, and the cases hand
// over to the helpers shared with ComboBoxProc.
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<ListBoxState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ListBoxState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const ListKind k = KindOf(hwnd, false);
  ItemList& list = s->list;
  const bool multi = MultiSelect(hwnd);
  switch (msg) {
    case WM_CREATE:
      // A fixed-height box asks its parent once, here, before there are items; a variable one asks
      // for each item in Measure. An answer of 0 keeps the default height.
      if (k.ownerDraw && !k.variable) {
        MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0,
                            list.itemHeight, 0};
        SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
        if (m.itemHeight > 0) list.itemHeight = m.itemHeight;
      }
      return 0;
    case LB_ADDSTRING:
      return Add(hwnd, k, list, MakeItem(k, lParam));
    case LB_INSERTSTRING:
      return InsertMessage(hwnd, k, list, s->current, wParam, lParam);
    case LB_DELETESTRING:
      return DeleteMessage(hwnd, k, list, s->current, wParam);
    case LB_RESETCONTENT:
      ResetItems(hwnd, k, list, s->current);
      s->anchor = -1;
      return 0;
    case WM_DESTROY:
      // The owner hears of every item of an owner-drawn list going away.
      ResetItems(hwnd, k, list, s->current);
      return 0;
    case LB_INITSTORAGE:
      // Reserves room only: the count stays the same, and adding more items than announced still
      // works.
      list.items.reserve(list.items.size() + wParam);
      return list.Count() + static_cast<LRESULT>(wParam);
    case LB_GETCOUNT:
      return list.Count();
    case LB_GETTEXT:
      return GetText(k, list, wParam, lParam);
    case LB_GETTEXTLEN:
      if (!list.Valid(wParam)) return LB_ERR;
      // Without strings the length is that of the item data, matching the bytes GetText copies.
      return k.hasStrings ? static_cast<LRESULT>(list.items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
      return list.Valid(wParam) ? static_cast<LRESULT>(list.items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!list.Valid(wParam)) return LB_ERR;
      list.items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_SETCURSEL:
      if (multi) return LB_ERR;
      // An index of -1, or any other without an item, clears the selection and still answers
      // LB_ERR below, so that answer does not mean nothing changed.
      s->current = list.Valid(wParam) ? static_cast<int>(wParam) : -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return list.Valid(wParam) ? static_cast<LRESULT>(wParam) : LB_ERR;
    case LB_GETCURSEL:
      return s->current;
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      // The item is in lParam and the new state in wParam, the other way round from most list box
      // messages. An index of -1 sets all items at once and leaves the caret where it is.
      const int index = static_cast<int>(lParam);
      if (index == -1) {
        for (auto& item : list.items) item.selected = wParam != 0;
      } else if (list.Valid(static_cast<WPARAM>(index))) {
        list.items[static_cast<size_t>(index)].selected = wParam != 0;
        s->current = index;
      } else {
        return LB_ERR;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_SELITEMRANGE: {
      if (!multi) return LB_ERR;
      // Both ends are included and arrive as 16-bit halves: first 2 and last 5 set four items. A
      // range reaching past the last item is cut off there.
      const int first = LOWORD(lParam), last = HIWORD(lParam);
      for (int i = std::max(0, first); i <= last && i < list.Count(); ++i)
        list.items[static_cast<size_t>(i)].selected = wParam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!list.Valid(wParam)) return LB_ERR;
      return multi ? list.items[wParam].selected : static_cast<int>(wParam) == s->current;
    case LB_GETSELCOUNT:
      if (!multi) return LB_ERR;
      return std::count_if(list.items.begin(), list.items.end(), [](const ListItem& i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!multi) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // wParam is the caller's room in ints. The indexes come out in ascending order and stop when
      // the room is used up; a null buffer gives 0.
      for (int i = 0; i < list.Count() && n < static_cast<int>(wParam) && out; ++i)
        if (list.items[static_cast<size_t>(i)].selected) out[n++] = i;
      return n;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(k, list, static_cast<int>(wParam), lParam, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      if (multi) return LB_ERR;
      // A prefix match, starting after the item in wParam. When nothing matches, the selection is
      // left as it was.
      const int found = Find(k, list, static_cast<int>(wParam), lParam, false);
      if (found >= 0) {
        s->current = found;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return found;
    }
    case LB_SETTOPINDEX:
      if (!list.Valid(wParam)) return LB_ERR;
      list.top = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETTOPINDEX:
      return list.top;
    case LB_SETCARETINDEX:
      if (!list.Valid(wParam)) return LB_ERR;
      s->current = static_cast<int>(wParam);
      return 0;
    case LB_GETCARETINDEX:
      return s->current;
    case LB_SETANCHORINDEX:
      s->anchor = static_cast<int>(wParam);
      return 0;
    case LB_GETANCHORINDEX:
      return s->anchor;
    case LB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      // Only a variable-height box can change a single item. Otherwise the new height goes to all
      // present items and becomes the default for those added later.
      if (k.variable && list.Valid(wParam)) {
        list.items[wParam].height = LOWORD(lParam);
      } else {
        list.itemHeight = LOWORD(lParam);
        for (auto& item : list.items) item.height = list.itemHeight;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT:
      return k.variable && list.Valid(wParam) ? list.items[wParam].height : list.itemHeight;
    case LB_GETITEMRECT:
      // Item 0 is let through even when the box is empty; ItemRect then answers with a row of the
      // default height.
      if (!lParam || (!list.Valid(wParam) && wParam != 0)) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, list, static_cast<int>(wParam));
      return TRUE;
    case LB_ITEMFROMPOINT: {
      const int index = ItemAt(hwnd, list, static_cast<SHORT>(HIWORD(lParam)));
      // The high word says whether the point missed the items, the low word still names one. With
      // five items, a point below them gives item 4 with 1; an empty box gives 0 with 1.
      return index < 0 ? MAKELRESULT(std::max(0, list.Count() - 1), 1) : MAKELRESULT(index, 0);
    }
    case LB_SETTABSTOPS:
    case LB_SETCOLUMNWIDTH:
      return TRUE;
    case LB_SETHORIZONTALEXTENT:
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return 0;
    case WM_LBUTTONDOWN: {
      // The focus is taken before the choice, so a parent hears LBN_SETFOCUS ahead of
      // LBN_SELCHANGE.
      SetFocus(hwnd);
      UserSelect(hwnd, *s, ItemAt(hwnd, list, static_cast<SHORT>(HIWORD(lParam))));
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      NotifyList(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: {
      int next = s->current;
      switch (wParam) {
        // With nothing selected (-1), up and down both lead to item 0. In an empty box home still
        // gives 0, which UserSelect turns down as no item.
        case VK_UP: next = std::max(0, s->current - 1); break;
        case VK_DOWN: next = std::min(list.Count() - 1, s->current + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = list.Count() - 1; break;
        default: return 0;
      }
      // At either end of the list the arrows give the same index again; without this test each
      // further key press would notify the parent of a change that did not happen.
      if (next != s->current) UserSelect(hwnd, *s, next);
      return 0;
    }
    case WM_GETDLGCODE:
      // Inside a dialog this keeps the arrow keys and characters here instead of letting them move
      // between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      NotifyList(hwnd, LBN_SETFOCUS);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      NotifyList(hwnd, LBN_KILLFOCUS);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintList(hwnd, *s, k);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Combo boxes -------------------------------------------------------------------

namespace {

// The field's text is not kept here but as the window text. `dropped` is the state the parent sees
// and can be true with no `dropList`: without a display, with an empty list, or if the window
// could not be made.
struct ComboState : ControlData {
  ItemList list;
  int current = -1;
  bool dropped = false;
  HWND dropList = nullptr;  // the list shown below the field on a display
  int listHeight = 0;       // the height the creator gave: the dropped list's
  // The row drawn highlighted in the dropped list. Moving the mouse changes only this; `current`
  // follows when a row is picked.
  int hot = -1;             // the item under the mouse in the dropped list
  bool extendedUi = false;
  // The length up to which WM_CHAR lets the text grow. CB_LIMITTEXT with 0 restores this value and
  // does not shorten text already there.
  DWORD limit = 0x7FFFFFFE;
  // Offsets into the window text, equal when there is only a caret. CB_SETEDITSEL may store them
  // in reverse order, so WM_CHAR sorts them before use.
  DWORD selStart = 0, selEnd = 0;
  // 0 until set; the dropped list is then as wide as the field. A value below the field's width
  // has no effect either.
  int droppedWidth = 0;
};

bool IsDropList(HWND hwnd) {
  // The low two style bits are a number, not flags: simple is 1, drop-down 2, drop-down list 3.
  // Testing for a set bit would confuse 3 with the other two, hence the comparison.
  return (GetWindowLongA(hwnd, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
}

// A drop-down combo box is as tall as its selection field; the height its creator or
// a move gives it is that of the list it drops down.
bool HasDropDown(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & 3) != CBS_SIMPLE; }
// Three pixels above and below a row: an item height of 16 makes a field of 22. Creation and
// WM_WINDOWPOSCHANGING force the window to this height, so both depend on itemHeight being known.
int FieldHeight(const ItemList& list) { return static_cast<int>(list.itemHeight) + 6; }

void ShowSelection(HWND hwnd, ComboState& s, const ListKind& k) {
  const std::string text = s.list.Valid(static_cast<WPARAM>(s.current)) && k.hasStrings
                               ? s.list.items[static_cast<size_t>(s.current)].text
                               : std::string();
  // Straight to the default procedure: sent as a message, WM_SETTEXT would in a drop-down list
  // find the item and call this function again, without end.
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // The whole text is selected, so in a field that takes typing the next character replaces it.
  s.selStart = 0;
  s.selEnd = static_cast<DWORD>(text.size());
  InvalidateRect(hwnd, nullptr, TRUE);
}

void PaintCombo(HWND hwnd, ComboState& s, const ListKind& k) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  PrepareControlDc(hwnd, dc, IsDropList(hwnd) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT r;
  GetClientRect(hwnd, &r);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  // In a client area 100 pixels wide the field runs from 1 to 82 and the button from 83 to 99.
  // WM_LBUTTONDOWN uses the same boundary, right minus 17, so the two must change together.
  RECT field{r.left + 1, r.top + 1, r.right - 18, r.bottom - 1};
  // Without a valid selection there is no item for the parent to draw, so even an owner-drawn box
  // falls back to its window text.
  if (k.ownerDraw && s.list.Valid(static_cast<WPARAM>(s.current))) {
    DrawItem(hwnd, dc, k, s.list.items[static_cast<size_t>(s.current)], s.current, field, false,
             false, ODS_COMBOBOXEDIT);
  } else {
    // The window text and not the selected item's: what was typed need not match any item.
    const std::string text = WindowText(hwnd);
    field.left += 2;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), -1, &field, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  RECT button{r.right - 17, r.top + 1, r.right - 1, r.bottom - 1};
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  // Raised while up, pressed in while its list is down.
  const int light = s.dropped ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
  const int dark = s.dropped ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
  const RECT edges[4] = {{button.left, button.top, button.right, button.top + 1},
                         {button.left, button.top, button.left + 1, button.bottom},
                         {button.left, button.bottom - 1, button.right, button.bottom},
                         {button.right - 1, button.top, button.right, button.bottom}};
  // The first two edges are the top and left ones, which take the light colour while the button is
  // up; the other two take the dark one.
  for (int e = 0; e < 4; ++e) FillRect(dc, &edges[e], GetSysColorBrush(e < 2 ? light : dark));
  // The arrow that says the field drops a list down: seven pixels wide, four high.
  HBRUSH arrow = GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  for (int row = 0; row < 4; ++row) {
    // Each row loses one pixel on either side: with cx 91 the first spans 88 to 95, seven pixels,
    // and the fourth 91 to 92, just one.
    RECT line{cx - 3 + row, cy + row, cx + 4 - row, cy + row + 1};
    FillRect(dc, &line, arrow);
  }
  EndPaint(hwnd, &ps);
}

constexpr char kDropListClass[] = "TarvoComboDropList";

// Rows the dropped list shows. With a creator's height of 120 and 16-pixel items, the field takes
// 22 and the remaining 98 hold 6 rows. If not even one fits, 8 is used. There are never more rows
// than items, but at least one, so the result is usable as a height.
int DropRows(const ComboState& s) {
  const int room = s.listHeight - FieldHeight(s.list);
  const int rows = room >= static_cast<int>(s.list.itemHeight) ? room / static_cast<int>(s.list.itemHeight) : 8;
  return std::max(1, std::min(s.list.Count(), rows));
}

// The dropped list's row under a client point of it, or -1 outside its rows.
int DropRowAt(HWND list, const ComboState& s, LPARAM point) {
  // Read as signed: the list holds the mouse, so points left of it or above it arrive as negative
  // coordinates.
  const int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
  RECT r;
  GetClientRect(list, &r);
  if (x < 0 || x >= r.right || y < 1 || y >= r.bottom - 1) return -1;
  // The 1 is the frame line above the first row. With top 5 and 16-pixel rows, y 40 gives 39 / 16
  // = 2 and so item 7.
  const int row = s.list.top + (y - 1) / static_cast<int>(s.list.itemHeight);
  return s.list.Valid(static_cast<WPARAM>(row)) ? row : -1;
}

// The top row that keeps the item in the dropped list's rows.
void DropScrollTo(ComboState& s, int item) {
  const int rows = DropRows(s);
  if (item < 0) return;
  if (item < s.list.top) s.list.top = item;
  // Scrolls just far enough to make the item the last visible row: with 6 rows, item 9 moves the
  // top from 0 to 4.
  if (item >= s.list.top + rows) s.list.top = item - rows + 1;
  // Keeps the rows filled at the end of the list. For an empty list the count minus rows is -1,
  // which the outer max brings back to 0.
  s.list.top = std::max(0, std::min(s.list.top, s.list.Count() - rows));
}

// Paints on the list window but takes kind, colours and item drawing from the combo box, since
// that is the control its parent deals with. Rows are spaced by itemHeight exactly as DropRowAt
// reads them back.
void PaintDropList(HWND list, HWND combo, ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (!dc) return;
  PrepareControlDc(combo, dc, WM_CTLCOLORLISTBOX);
  RECT client;
  GetClientRect(list, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const ListKind k = KindOf(combo, true);
  const int rows = DropRows(s);
  for (int i = s.list.top; i < s.list.top + rows && i < s.list.Count(); ++i) {
    const int top = 1 + (i - s.list.top) * static_cast<int>(s.list.itemHeight);
    const RECT r{1, top, client.right - 1, top + static_cast<int>(s.list.itemHeight)};
    DrawItem(combo, dc, k, s.list.items[static_cast<size_t>(i)], i, r, i == s.hot, false, 0);
  }
  // The frame goes on last, so it stays whole whatever the rows have painted.
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  EndPaint(list, &ps);
}

// Declared ahead because DropListProc picks items, while the definition needs SetDropped, which in
// turn creates the window that DropListProc serves.
void PickFromList(HWND combo, int index, bool close);

// The dropped list: it holds the mouse while it is open; a press outside it closes it,
// a release on a row picks that row.
LRESULT CALLBACK DropListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Not set yet while CreateWindowExA is running, so the messages of the creation itself go to the
  // default procedure, as do those that come when the combo box is gone.
  HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrA(list, GWLP_USERDATA));
  auto* s = combo && IsWindow(combo) ? StateOf<ComboState>(combo) : nullptr;
  if (!s) return DefWindowProcA(list, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      PaintDropList(list, combo, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      // A click must not activate the list: the combo box would lose the focus, and its
      // WM_KILLFOCUS closes the list before a row could be picked.
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
      const int row = DropRowAt(list, *s, lParam);
      // Off the rows the last highlight stays, and a move within one row does not repaint.
      if (row >= 0 && row != s->hot) {
        s->hot = row;
        InvalidateRect(list, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The frame counts as outside too. Going through the message lets the combo box notify its
      // parent of the closing.
      if (DropRowAt(list, *s, lParam) < 0) SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
      return 0;
    case WM_LBUTTONUP: {
      const int row = DropRowAt(list, *s, lParam);
      // A release off the rows does nothing. That matters for the click that opened the list: its
      // release arrives here too, over the field above the rows, and must not close it again.
      if (row >= 0) PickFromList(combo, row, true);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // One row per wheel message, whatever the distance turned; a positive value is a turn away
      // from the user and scrolls up.
      const int step = static_cast<short>(HIWORD(wParam)) > 0 ? -1 : 1;
      s->list.top = std::max(0, std::min(s->list.top + step, s->list.Count() - DropRows(*s)));
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message box): the list closes.
      if (reinterpret_cast<HWND>(lParam) != list && s->dropList == list) PostMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
      return 0;
  }
  return DefWindowProcA(list, msg, wParam, lParam);
}

void DropListShow(HWND combo, ComboState& s) {
  // The class is registered once, on the first drop-down, and the outcome is kept: after a failure
  // no list window is tried again, though the state and notifications still work.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DropListProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kDropListClass;
    return RegisterClassA(&wc) != 0;
  }();
  if (!registered) return;
  RECT field;
  GetWindowRect(combo, &field);
  const int width = std::max<int>(s.droppedWidth, field.right - field.left);
  // The two extra pixels are the frame's top and bottom lines: six rows of 16 make 98.
  const int height = DropRows(s) * static_cast<int>(s.list.itemHeight) + 2;
  s.hot = s.current;
  DropScrollTo(s, s.current);
  // A popup owned by the top-level window, not a child of it, so it can reach beyond that window's
  // edges. It is created hidden, which leaves time to store the combo handle before the first
  // painting.
  s.dropList = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDropListClass, "", WS_POPUP, field.left,
                               field.bottom, width, height, GetAncestor(combo, GA_ROOT), nullptr, nullptr, nullptr);
  if (!s.dropList) return;
  SetWindowLongPtrA(s.dropList, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(combo));
  ShowWindow(s.dropList, SW_SHOWNOACTIVATE);
  // Brings mouse presses outside the list to DropListProc, which is how a click elsewhere closes
  // it.
  SetCapture(s.dropList);
}

void DropListHide(ComboState& s) {
  HWND list = s.dropList;
  if (!list) return;
  // Cleared before the two calls below, since both can send messages to DropListProc, whose
  // WM_CAPTURECHANGED must see that the closing is already under way.
  s.dropList = nullptr;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
}

// Drops the list down or closes it; the user at a display sees it as a window of its
// own below the field, headless runs keep only the state and the notifications.
void SetDropped(HWND combo, ComboState& s, bool dropped) {
  // Asking for the state it already has sends nothing, so CBN_DROPDOWN and CBN_CLOSEUP alternate
  // however many paths ask for a closing.
  if (dropped == s.dropped) return;
  s.dropped = dropped;
  if (dropped) {
    NotifyCommand(combo, CBN_DROPDOWN);
    // Looked at only after CBN_DROPDOWN: a parent may fill the list in that handler, or close it
    // again.
    if (DisplayTakesInput() && s.dropped && s.list.Count() > 0) DropListShow(combo, s);
  } else {
    DropListHide(s);
    NotifyCommand(combo, CBN_CLOSEUP);
  }
  InvalidateRect(combo, nullptr, FALSE);
}

// A user's choice of an item: shown in the field with the notifications of a choice;
// with `close` the list closes, as a click or Enter closes it.
void PickFromList(HWND combo, int index, bool close) {
  auto* s = StateOf<ComboState>(combo);
  if (!s) return;
  // Picking the item already selected sends no CBN_SELCHANGE, but with `close` it still goes
  // through CBN_SELENDOK and the closing.
  if (s->list.Valid(static_cast<WPARAM>(index)) && index != s->current) {
    s->current = index;
    ShowSelection(combo, *s, KindOf(combo, true));
    NotifyCommand(combo, CBN_SELCHANGE);
  }
  // The owner may take the box down on a choice (an in-place editor ends with it): the
  // box goes on only while it is there.
  s = StateOf<ComboState>(combo);
  if (!s) return;
  // After a choice by key the highlight and the visible rows have to follow the selection, as the
  // mouse did not move them.
  s->hot = s->current;
  DropScrollTo(*s, s->current);
  if (s->dropList) InvalidateRect(s->dropList, nullptr, FALSE);
  if (!close) return;
  NotifyCommand(combo, CBN_SELENDOK);
  if ((s = StateOf<ComboState>(combo)) != nullptr) SetDropped(combo, *s, false);
}

}  // namespace

// A user's choice of an item in the drop-down list.
void ComboUserSelect(HWND hwnd, int index) {
  // Unlike PickFromList this notifies even if the item was selected already, and it always ends
  // the choice. Keys and typed letters use it while the list is up; SetDropped then has nothing to
  // do.
  auto* s = StateOf<ComboState>(hwnd);
  if (!s || !s->list.Valid(static_cast<WPARAM>(index))) return;
  s->current = index;
  ShowSelection(hwnd, *s, KindOf(hwnd, true));
  // The owner may take the box down on either notification.
  NotifyCommand(hwnd, CBN_SELCHANGE);
  if (!StateOf<ComboState>(hwnd)) return;
  NotifyCommand(hwnd, CBN_SELENDOK);
  if ((s = StateOf<ComboState>(hwnd)) != nullptr) SetDropped(hwnd, *s, false);
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<ComboState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ComboState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const ListKind k = KindOf(hwnd, true);
  ItemList& list = s->list;
  switch (msg) {
    case WM_CREATE:
      // A drop-down list shows only its selection: the creation text is not shown.
      if (IsDropList(hwnd)) DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      if (k.ownerDraw) {
        // The selection field is measured as item -1, the list items as item 0.
        for (UINT item : {static_cast<UINT>(-1), 0u}) {
          MEASUREITEMSTRUCT m{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), item, 0,
                              list.itemHeight, 0};
          SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
          // Only the answer for item 0 is kept; the field's own height is worked out from it by
          // FieldHeight.
          if (item == 0 && m.itemHeight > 0) list.itemHeight = m.itemHeight;
        }
      }
      if (HasDropDown(hwnd)) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // After the measuring, because FieldHeight needs the final item height, and before the
        // resize, because afterwards the creator's height is gone.
        s->listHeight = r.bottom - r.top;
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, FieldHeight(list),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // With SWP_NOSIZE the height in the structure means nothing and must not be taken for the
      // list's.
      if (pos && !(pos->flags & SWP_NOSIZE) && HasDropDown(hwnd)) {
        // With 16-pixel items a resize to 120 stores 120 for the list and makes the window 22
        // high. A later one to 22, such as the one during creation, keeps the stored height.
        if (pos->cy > FieldHeight(list)) s->listHeight = pos->cy;
        pos->cy = FieldHeight(list);
      }
      return 0;
    }
    case CB_ADDSTRING:
      return Add(hwnd, k, list, MakeItem(k, lParam));
    case CB_INSERTSTRING:
      return InsertMessage(hwnd, k, list, s->current, wParam, lParam);
    case CB_DELETESTRING:
      return DeleteMessage(hwnd, k, list, s->current, wParam);
    case CB_RESETCONTENT:
      ResetItems(hwnd, k, list, s->current);
      // A drop-down list can show only an item, so its field is emptied with the list; a field
      // that takes typing keeps its text.
      if (IsDropList(hwnd)) ShowSelection(hwnd, *s, k);
      return CB_OKAY;
    case WM_DESTROY:
      // The list window goes first, while the state it paints from still has its items. No
      // CBN_CLOSEUP is sent on this path.
      DropListHide(*s);
      ResetItems(hwnd, k, list, s->current);
      return 0;
    case CB_INITSTORAGE:
      list.items.reserve(list.items.size() + wParam);
      return list.Count() + static_cast<LRESULT>(wParam);
    case CB_GETCOUNT:
      return list.Count();
    case CB_GETCURSEL:
      return s->current;
    case CB_SETCURSEL:
      // Any index without an item clears both the selection and the field, and CB_ERR is returned;
      // no notification is sent.
      s->current = list.Valid(wParam) ? static_cast<int>(wParam) : -1;
      ShowSelection(hwnd, *s, k);
      return list.Valid(wParam) ? static_cast<LRESULT>(wParam) : CB_ERR;
    case CB_GETLBTEXT:
      return GetText(k, list, wParam, lParam);
    case CB_GETLBTEXTLEN:
      if (!list.Valid(wParam)) return CB_ERR;
      return k.hasStrings ? static_cast<LRESULT>(list.items[wParam].text.size()) : sizeof(ULONG_PTR);
    case CB_GETITEMDATA:
      return list.Valid(wParam) ? static_cast<LRESULT>(list.items[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!list.Valid(wParam)) return CB_ERR;
      list.items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return Find(k, list, static_cast<int>(wParam), lParam, msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      const int found = Find(k, list, static_cast<int>(wParam), lParam, false);
      if (found >= 0) {
        s->current = found;
        ShowSelection(hwnd, *s, k);
      }
      return found;
    }
    case CB_SHOWDROPDOWN:
      SetDropped(hwnd, *s, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s->dropped;
    case CB_SETEXTENDEDUI:
      s->extendedUi = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return s->extendedUi;
    case CB_LIMITTEXT:
      if (IsDropList(hwnd)) return CB_ERR;
      s->limit = wParam ? static_cast<DWORD>(wParam) : 0x7FFFFFFE;
      return TRUE;
    case CB_GETEDITSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = s->selStart;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = s->selEnd;
      // The return value has 16 bits for each offset; longer ones come whole only through the two
      // pointers.
      return MAKELRESULT(s->selStart, s->selEnd);
    case CB_SETEDITSEL: {
      if (IsDropList(hwnd)) return CB_ERR;
      const DWORD size = static_cast<DWORD>(WindowText(hwnd).size());
      const int start = static_cast<SHORT>(LOWORD(lParam)), end = static_cast<SHORT>(HIWORD(lParam));
      // Offsets are cut to the text. With five characters, 0 and -1 select 0 to 5, and 2 and 9
      // select 2 to 5.
      s->selStart = start < 0 ? 0 : std::min<DWORD>(static_cast<DWORD>(start), size);
      s->selEnd = end < 0 ? size : std::min<DWORD>(static_cast<DWORD>(end), size);
      return TRUE;
    }
    case CB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0) return CB_ERR;
      // An index of -1 names the selection field; it is accepted but changes nothing, as the
      // field's height follows from the items'.
      if (static_cast<int>(wParam) >= 0) list.itemHeight = LOWORD(lParam);
      return 0;
    case CB_GETITEMHEIGHT:
      return list.itemHeight;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT r;
      GetWindowRect(hwnd, &r);
      r.bottom += static_cast<LONG>(list.itemHeight) * std::min(list.Count(), 8);
      *reinterpret_cast<RECT*>(lParam) = r;
      return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
      s->droppedWidth = static_cast<int>(wParam);
      return s->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(hwnd, &r);
      return std::max<LRESULT>(s->droppedWidth, r.right - r.left);
    }
    case CB_GETTOPINDEX:
      return list.top;
    case CB_SETTOPINDEX:
      if (!list.Valid(wParam)) return CB_ERR;
      list.top = static_cast<int>(wParam);
      return 0;
    case WM_SETTEXT: {
      if (!IsDropList(hwnd)) {
        // The field shows the new text at once, the caret before it, as an edit does.
        const LRESULT set = DefWindowProcA(hwnd, WM_SETTEXT, wParam, lParam);
        s->selStart = s->selEnd = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return set;
      }
      // A drop-down list shows only its items: the text selects the one it names.
      const int found = Find(k, list, -1, lParam, true);
      if (found < 0) return CB_ERR;
      s->current = found;
      ShowSelection(hwnd, *s, k);
      return TRUE;
    }
    case WM_CHAR: {
      if (IsDropList(hwnd)) {
        // Typing picks the next item that starts with the letter.
        const char prefix[2] = {static_cast<char>(wParam), 0};
        // Starting after the selection makes a repeated letter step through its items: with Adam,
        // Alma, Bea and Adam selected, "a" picks Alma, and "a" again wraps round to Adam.
        const int found = Find(k, list, s->current, reinterpret_cast<LPARAM>(prefix), false);
        if (found >= 0) ComboUserSelect(hwnd, found);
        return 0;
      }
      std::string text = WindowText(hwnd);
      const DWORD a = std::min(s->selStart, s->selEnd), b = std::max(s->selStart, s->selEnd);
      if (wParam == 8) {
        // Backspace without a selection takes the character before the caret: "abcd" with the
        // caret at 2 becomes "acd" with the caret at 1. At the start of the text the other branch
        // erases nothing.
        if (a == b && a > 0) text.erase(a - 1, 1), s->selStart = s->selEnd = a - 1;
        else text.erase(a, b - a), s->selStart = s->selEnd = a;
      } else if (static_cast<uint8_t>(wParam) >= 0x20) {
        // The selected part is about to be replaced and does not count: at a limit of 5, a full
        // text with two characters selected still takes a new one.
        if (text.size() - (b - a) >= s->limit) return 0;
        text.replace(a, b - a, 1, static_cast<char>(wParam));
        s->selStart = s->selEnd = a + 1;
      } else {
        return 0;
      }
      // Past this window's own WM_SETTEXT, which would set the caret back to the start after each
      // character.
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyCommand(hwnd, CBN_EDITUPDATE);
      NotifyCommand(hwnd, CBN_EDITCHANGE);
      return 0;
    }
    case WM_KEYDOWN: {
      // F4 drops the list down or closes it; while it is down, Enter takes the row and
      // Escape closes it.
      if (wParam == VK_F4 || (s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE))) {
        // Arrow keys have already moved `current` while the list was down, so this pick only
        // confirms it: CBN_SELENDOK and CBN_CLOSEUP, with no second CBN_SELCHANGE.
        if (s->dropped && wParam != VK_ESCAPE) PickFromList(hwnd, s->current, true);
        else SetDropped(hwnd, *s, !s->dropped);
        return 0;
      }
      int next = s->current;
      if (wParam == VK_UP) next = std::max(0, s->current - 1);
      if (wParam == VK_DOWN) next = std::min(list.Count() - 1, s->current + 1);
      // Other keys end here, as do arrows at the ends of the list.
      if (next == s->current) return 0;
      // While the list is down an arrow moves the selection and leaves it open; otherwise each
      // arrow is a finished choice.
      if (s->dropped) PickFromList(hwnd, next, false);
      else ComboUserSelect(hwnd, next);
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt with an arrow up or down, as F4.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        SetDropped(hwnd, *s, !s->dropped);
        return 0;
      }
      // Other Alt combinations must reach the default procedure, which turns them into menu and
      // system commands.
      break;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      // A field that takes typing drops its list from the arrow only.
      RECT r;
      GetClientRect(hwnd, &r);
      if (IsDropList(hwnd) || static_cast<short>(LOWORD(lParam)) >= r.right - 17)
        SendMessageA(hwnd, CB_SHOWDROPDOWN, !s->dropped, 0);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (IsDropList(hwnd) ? 0 : DLGC_HASSETSEL) |
             (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      NotifyCommand(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Closed before the parent hears of the lost focus, so CBN_CLOSEUP comes ahead of
      // CBN_KILLFOCUS.
      if (s->dropped) SendMessageA(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
      NotifyCommand(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      PaintCombo(hwnd, *s, k);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user
