// The list view in report mode: columns, items with sub-items, texts given by the
// parent on demand (LVN_GETDISPINFO), item states with the ITEMCHANGING/ITEMCHANGED
// exchange, single or multiple selection, check boxes, sorting through the caller's
// compare function, in-place label editing, hit tests, and the clicks, keys and
// column clicks a user makes. Lists of a quarter of a million rows are common.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "controls.h"
#include "cp1250.h"
#include "win32_string.h"

namespace platform::user {
namespace {

// The key flags of LVN_KEYDOWN as a keyboard gives them: the key's scan code (set 1)
// with bit 8 for the keys of the extended block. The key messages here carry the
// display's own key codes, so the code is found from the virtual key.
UINT KeyDownFlags(WPARAM vk) {
  // Keys whose scan codes follow no pattern are looked up here; letters and digits are worked out
  // further down from their place in a keyboard row. A key found nowhere gives 0, and its
  // LVN_KEYDOWN still goes out.
  struct Key { WORD vk; WORD flags; };
  static const Key kKeys[] = {
      {VK_BACK, 0x0E},     {VK_TAB, 0x0F},      {VK_RETURN, 0x1C},   {VK_ESCAPE, 0x01},
      {VK_SPACE, 0x39},    {VK_PRIOR, 0x149},   {VK_NEXT, 0x151},    {VK_END, 0x14F},
      {VK_HOME, 0x147},    {VK_LEFT, 0x14B},    {VK_UP, 0x148},      {VK_RIGHT, 0x14D},
      {VK_DOWN, 0x150},    {VK_INSERT, 0x152},  {VK_DELETE, 0x153},  {VK_F1, 0x3B},
      {VK_F2, 0x3C},       {VK_F3, 0x3D},       {VK_F4, 0x3E},       {VK_F5, 0x3F},
      {VK_F6, 0x40},       {VK_F7, 0x41},       {VK_F8, 0x42},       {VK_F9, 0x43},
      {VK_F10, 0x44},      {VK_F11, 0x57},      {VK_F12, 0x58},
  };
  for (const Key& k : kKeys)
    if (k.vk == vk) return k.flags;
  // The letter and digit rows of the main block.
  static const char kRows[3][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // Scan codes run without gaps along a letter row, so the start plus the position gives the code:
  // 'D' is at position 2 of the second row, 0x1E + 2 = 0x20. The comparison works because a
  // letter's virtual key is its capital's character code.
  static const UINT kRowStart[3] = {0x10, 0x1E, 0x2C};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; kRows[row][i]; ++i)
      if (static_cast<WPARAM>(kRows[row][i]) == vk) return kRowStart[row] + static_cast<UINT>(i);
  // The digit row is ordered 1 to 9 and then 0, so '1' to '9' give 0x02 to 0x0A and '0' needs its
  // own case.
  if (vk >= '1' && vk <= '9') return 0x02 + static_cast<UINT>(vk - '1');
  if (vk == '0') return 0x0B;
  return 0;
}

// All three sizes are in pixels. The row height is a default that an owner-drawn list's parent may
// replace through RowHeight; the header height pushes the first row down to y = 20 when there is a
// header.
constexpr int kRowHeight = 17;
constexpr int kHeaderHeight = 20;
constexpr int kStateIconWidth = 16;

// One row of the list. `state` holds the LVIS_ flags and, from bit 12 up, the state image number
// that serves as the check box: 1 is unchecked, 2 is checked. `param` is the caller's own value,
// handed back in notifications and to the sort function and not interpreted here.
struct LvItem {
  std::string text;
  bool textCallback = false;
  int image = 0;
  LPARAM param = 0;
  UINT state = 0;
  int indent = 0;
  // This vector and `subCallback` are resized together in StoreText and keep the same length. They
  // may be shorter than the column count; TextOf reads a cell beyond their end as empty.
  std::vector<std::string> subTexts;  // sub-item 1 at [0]
  std::vector<uint8_t> subCallback;  // bytes: a row gets its flags one by one
};

// A column's place in the vector decides where it stands, while `subItem` decides which text of
// the row it shows. The two may differ, so geometry takes the position and text lookups take
// `subItem`.
struct LvColumn {
  int fmt = LVCFMT_LEFT;
  int cx = 60;
  std::string text;
  int subItem = 0;
  int image = 0;
  int order = 0;
};

// Everything one list window keeps between messages. ListViewProc fetches it by window handle and
// passes it on to the helpers, which work on this one object.
struct ListViewState : ControlData {
  std::vector<LvItem> items;
  std::vector<LvColumn> columns;
  DWORD exStyle = 0;
  // Index of the first row shown. Scrolling goes by whole rows, so positions on the screen follow
  // from this index and the row height alone.
  int top = 0;
  // -1 means no mark. Insertions and deletions above the mark shift it so that it stays with its
  // row.
  int selectionMark = -1;
  COLORREF bk = 0xFFFFFF, text = 0, textBk = 0xFFFFFF;
  HIMAGELIST images[3] = {};
  // Not null while a label is being edited. EndEdit clears it before doing anything else, and
  // LabelEditProc relies on that to tell a real loss of focus from the one that destroying the
  // edit window causes.
  HWND edit = nullptr;
  int editItem = -1;
  // The edit control's procedure from before BeginEdit put LabelEditProc in its place; messages
  // not handled there are passed on to it.
  WNDPROC editProc = nullptr;
  // The rows' height: an owner-drawn list asks its parent (WM_MEASUREITEM) the first
  // time it needs it and again after each change of its size; 0 until then.
  mutable int rowHeight = 0;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Marks the whole list for painting. A fill changes rows by the thousand between two
// paints: while the whole client area already waits for one, nothing more is marked.
void Repaint(HWND hwnd) {
  RECT pending{};
  RECT client{};
  if (GetUpdateRect(hwnd, &pending, FALSE) && GetClientRect(hwnd, &client) &&
      pending.left <= client.left && pending.top <= client.top && pending.right >= client.right &&
      pending.bottom >= client.bottom)
    return;
  InvalidateRect(hwnd, nullptr, FALSE);
}

void RepaintRows(HWND hwnd, const ListViewState& s, int first, int last);

// The index is narrowed to int before the test, so a -1 that arrives as a huge WPARAM is refused
// as negative.
bool Valid(const ListViewState& s, WPARAM index) {
  return static_cast<int>(index) >= 0 && static_cast<int>(index) < static_cast<int>(s.items.size());
}

// The parent's answer is passed back. ChangeState takes a nonzero answer to LVN_ITEMCHANGING as a
// refusal, and the delete-all path reads it to decide whether to announce single rows.
LRESULT NotifyList(HWND hwnd, UINT code, int item, int subItem, UINT newState, UINT oldState,
                   UINT changed, LPARAM param) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.lParam = param;
  return NotifyParent(hwnd, nm.hdr, code);
}

// The text of an item or sub-item, asked of the parent when it keeps it.
std::string TextOf(HWND hwnd, ListViewState& s, int index, int subItem) {
  // `index` must be a valid row; callers check it first. `subItem` may lie outside the stored
  // ones: a negative one turns into a huge size_t, fails the size tests and gives an empty string.
  LvItem& item = s.items[static_cast<size_t>(index)];
  const bool callback = subItem == 0 ? item.textCallback
                                     : (static_cast<size_t>(subItem - 1) < item.subCallback.size() &&
                                        item.subCallback[static_cast<size_t>(subItem - 1)] != 0);
  if (!callback) {
    if (subItem == 0) return item.text;
    const size_t at = static_cast<size_t>(subItem - 1);
    return at < item.subTexts.size() ? item.subTexts[at] : std::string();
  }
  // The parent may either fill this buffer or point pszText at a string of its own. The buffer
  // starts out empty, so a parent that does not answer yields an empty text.
  char buffer[1024] = "";
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = index;
  di.item.iSubItem = subItem;
  di.item.pszText = buffer;
  di.item.cchTextMax = sizeof buffer;
  di.item.lParam = item.param;
  NotifyParent(hwnd, di.hdr, LVN_GETDISPINFOA);
  // LPSTR_TEXTCALLBACKA is a marker and not an address, so it must not be read as a string when
  // the parent leaves it in the answer.
  if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACKA) return std::string();
  // The text is copied at once, since a string of the parent's may change after this call. The
  // length is bounded: 1023 characters in the buffer here, 65535 in the parent's own string.
  return std::string(di.item.pszText, strnlen(di.item.pszText, di.item.pszText == buffer ? sizeof buffer - 1 : 65535));
}

// Stores a text, or notes that the parent keeps it. Text and callback flag change together here,
// so a cell that gets a real text after having been a callback stops asking the parent.
void StoreText(LvItem& item, int subItem, LPCSTR text, size_t columns) {
  const bool callback = text == LPSTR_TEXTCALLBACKA;
  std::string* target = &item.text;
  if (subItem == 0) {
    item.textCallback = callback;
  } else {
    const size_t at = static_cast<size_t>(subItem - 1);
    // With six columns, storing sub-item 1 reserves max(1, 5) = 5 places, and sub-items 2 to 5
    // then fit without another allocation. The vectors grow in length just as far as the sub-item
    // stored.
    if (item.subTexts.size() <= at) {
      // Rows get their sub-items one after the other: room for every column at once.
      item.subTexts.reserve(std::max(at + 1, columns > 0 ? columns - 1 : 0));
      item.subCallback.reserve(item.subTexts.capacity());
      item.subTexts.resize(at + 1);
      item.subCallback.resize(at + 1);
    }
    item.subCallback[at] = callback ? 1 : 0;
    target = &item.subTexts[at];
  }
  // A callback or null text clears the stored string, so no earlier text stays behind the flag.
  // The string is also what a sorted insertion compares, and there a callback row counts as empty.
  if (callback || !text)
    target->clear();
  else
    target->assign(text);
}

// Changes the masked state bits of one item with the exchange Windows makes; false
// when the parent refused.
bool ChangeState(HWND hwnd, ListViewState& s, int index, UINT state, UINT mask) {
  LvItem& item = s.items[static_cast<size_t>(index)];
  const UINT old = item.state;
  // Bits outside the mask keep their value. A row both focused and selected (3) that is given
  // state 0 with mask LVIS_SELECTED (2) becomes 3 & ~2 = 1, focused alone.
  const UINT now = (old & ~mask) | (state & mask);
  // A change that changes nothing succeeds without a notification, so selecting a row that is
  // already selected does not disturb the parent.
  if (now == old) return true;
  if (NotifyList(hwnd, LVN_ITEMCHANGING, index, 0, now, old, LVIF_STATE, item.param)) return false;
  // The row is looked up again instead of going through `item`: the parent's handler has just run,
  // and a row inserted there may have moved the vector's storage and left the reference dangling.
  s.items[static_cast<size_t>(index)].state = now;
  NotifyList(hwnd, LVN_ITEMCHANGED, index, 0, now, old, LVIF_STATE, s.items[static_cast<size_t>(index)].param);
  RepaintRows(hwnd, s, index, index);
  return true;
}

void SetState(HWND hwnd, ListViewState& s, int index, UINT state, UINT mask) {
  // Index -1 stands for the whole list. Every row goes through its own exchange with the parent,
  // and the selection mark stays where it was.
  if (index == -1) {
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) ChangeState(hwnd, s, i, state, mask);
    return;
  }
  // From here on one row is meant. Rows that must give up the focus or the selection are changed
  // first and the target last, so the parent hears of the loss before the gain. These loops read
  // the whole list, which tells in long lists.
  if (!Valid(s, static_cast<WPARAM>(index))) return;
  // One item at most is focused; one at most is selected in a single-selection list.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
      if (i != index && (s.items[static_cast<size_t>(i)].state & LVIS_FOCUSED))
        ChangeState(hwnd, s, i, 0, LVIS_FOCUSED);
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (Style(hwnd) & LVS_SINGLESEL))
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
      if (i != index && (s.items[static_cast<size_t>(i)].state & LVIS_SELECTED))
        ChangeState(hwnd, s, i, 0, LVIS_SELECTED);
  ChangeState(hwnd, s, index, state, mask);
  // The mark follows a selection made by index; clearing a selection leaves it alone.
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) s.selectionMark = index;
}

// Returns the place the row really got, which in a sorted list may differ from the one asked for,
// or -1. A row is created through sub-item 0; the other texts are set afterwards.
int Insert(HWND hwnd, ListViewState& s, const LVITEMA& in) {
  if (in.iSubItem != 0 || in.iItem < 0) return -1;
  LvItem item;
  if (in.mask & LVIF_TEXT) StoreText(item, 0, in.pszText, s.columns.size());
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.param = in.lParam;
  if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
  // State image 1 is the empty check box. State passed in by the caller is merged further down and
  // may replace it.
  if (s.exStyle & LVS_EX_CHECKBOXES) item.state = INDEXTOSTATEIMAGEMASK(1);
  // An index past the end appends: row 1000 asked for in a list of three becomes row 3.
  int index = std::min(in.iItem, static_cast<int>(s.items.size()));
  const DWORD style = Style(hwnd);
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    const bool descending = (style & LVS_SORTDESCENDING) != 0;
    // The binary search needs rows already in text order, and it ignores the index asked for. A
    // new row goes behind those with an equal text: "b" put into a, b, b, c lands at index 3. For
    // a descending list the comparison is turned round.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item, [&](const LvItem& a, const LvItem& b) {
      const int c = lstrcmpiA(a.text.c_str(), b.text.c_str());
      return descending ? c > 0 : c < 0;
    });
    index = static_cast<int>(at - s.items.begin());
  }
  s.items.insert(s.items.begin() + index, std::move(item));
  // The row under the mark has moved down by one if the new row went in at or above it. A mark of
  // -1 is below any index and stays -1.
  if (s.selectionMark >= index) s.selectionMark++;
  if (in.mask & LVIF_STATE) {
    // Focus and selection are held back here, since they involve other rows and the parent's
    // consent. The remaining bits, such as the check state, are written directly without a
    // notification.
    const UINT mask = in.stateMask & ~static_cast<UINT>(LVIS_FOCUSED | LVIS_SELECTED);
    LvItem& added = s.items[static_cast<size_t>(index)];
    added.state = (added.state & ~mask) | (in.state & mask);
  }
  NotifyList(hwnd, LVN_INSERTITEM, index, 0, 0, 0, 0, s.items[static_cast<size_t>(index)].param);
  // This comes after LVN_INSERTITEM, so the parent knows of the row before it hears that the row
  // was selected or focused.
  if ((in.mask & LVIF_STATE) && (in.stateMask & (LVIS_FOCUSED | LVIS_SELECTED)))
    SetState(hwnd, s, index, in.state, in.stateMask & (LVIS_FOCUSED | LVIS_SELECTED));
  // The rows from the new one down move.
  RepaintRows(hwnd, s, index, -1);
  return index;
}

void CopyOut(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  // Cuts the text to fit and always ends it with a zero: "Hello" into a buffer of 4 gives "Hel".
  // Without a buffer or with a size of 0 nothing is written.
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

BOOL GetItem(HWND hwnd, ListViewState& s, LVITEMA& out) {
  if (!Valid(s, static_cast<WPARAM>(out.iItem))) return FALSE;
  const LvItem& item = s.items[static_cast<size_t>(out.iItem)];
  if (out.mask & LVIF_TEXT) CopyOut(TextOf(hwnd, s, out.iItem, out.iSubItem), out.pszText, out.cchTextMax);
  // Image, data, state and indent exist once per row, so for a sub-item the text is the one thing
  // to fetch.
  if (out.iSubItem != 0) return TRUE;
  if (out.mask & LVIF_IMAGE) out.iImage = item.image;
  if (out.mask & LVIF_PARAM) out.lParam = item.param;
  if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
  if (out.mask & LVIF_INDENT) out.iIndent = item.indent;
  return TRUE;
}

BOOL SetItem(HWND hwnd, ListViewState& s, const LVITEMA& in) {
  if (!Valid(s, static_cast<WPARAM>(in.iItem))) return FALSE;
  LvItem& item = s.items[static_cast<size_t>(in.iItem)];
  if (in.mask & LVIF_TEXT) StoreText(item, in.iSubItem, in.pszText, s.columns.size());
  if (in.iSubItem == 0) {
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
    if (in.mask & LVIF_PARAM) item.param = in.lParam;
    if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
    // State goes through SetState with its notifications and its rules on single focus and
    // selection; the other fields are simply overwritten.
    if (in.mask & LVIF_STATE) SetState(hwnd, s, in.iItem, in.state, in.stateMask);
  }
  RepaintRows(hwnd, s, in.iItem, in.iItem);
  return TRUE;
}

bool Deleting(HWND hwnd, ListViewState& s, int index) {
  if (!Valid(s, static_cast<WPARAM>(index))) return false;
  // Announces the deletion while the row is still there, so the parent receives its item data and
  // can free what it points at. The index is tested again afterwards, since the handler may itself
  // have shortened the list.
  NotifyList(hwnd, LVN_DELETEITEM, index, 0, 0, 0, 0, s.items[static_cast<size_t>(index)].param);
  return Valid(s, static_cast<WPARAM>(index));
}

// Finds the nearest row that has all the wanted states at once. With none asked for every row
// fits, so a start of -1 gives row 0. The start row itself is left out in both directions.
int Next(HWND hwnd, ListViewState& s, int start, UINT flags) {
  const int n = static_cast<int>(s.items.size());
  UINT wanted = 0;
  if (flags & LVNI_FOCUSED) wanted |= LVIS_FOCUSED;
  if (flags & LVNI_SELECTED) wanted |= LVIS_SELECTED;
  if (flags & LVNI_CUT) wanted |= LVIS_CUT;
  if (flags & LVNI_DROPHILITED) wanted |= LVIS_DROPHILITED;
  (void)hwnd;
  if (flags & LVNI_ABOVE) {
    // The start is capped at the row count: from 10 in a list of four the walk begins at row 3.
    for (int i = std::min(start, n) - 1; i >= 0; --i)
      if ((s.items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
    return -1;
  }
  for (int i = std::max(start + 1, 0); i < n; ++i)
    if ((s.items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

int Find(HWND hwnd, ListViewState& s, int start, const LVFINDINFOA& f) {
  const int n = static_cast<int>(s.items.size());
  // An empty list has to leave here, because the positions below are taken modulo `n`.
  if (n == 0) return -1;
  const bool wrap = (f.flags & LVFI_WRAP) != 0;
  const int after = std::max(start + 1, 0);
  // With wrapping, the search begins behind `start`, visits each row once and ends with `start`
  // itself: five rows from 3 are read as 4, 0, 1, 2, 3. Without wrapping it stops at the last row,
  // here after row 4 alone.
  const int first = wrap ? after % n : after;
  const int count = wrap ? n : std::max(0, n - first);
  const std::string wanted = f.psz ? f.psz : "";
  for (int step = 0; step < count; ++step) {
    const int i = (first + step) % n;
    // A search by item data takes precedence over the text and asks the parent for none, so it
    // stays cheap in a list of callback rows.
    if (f.flags & LVFI_PARAM) {
      if (s.items[static_cast<size_t>(i)].param == f.lParam) return i;
      continue;
    }
    const std::string text = TextOf(hwnd, s, i, 0);
    // A partial match compares the beginning of the row's text, once that is known to be long
    // enough; otherwise the whole texts are compared.
    if ((f.flags & LVFI_PARTIAL) ? text.size() >= wanted.size() &&
                                        cp1250::EqualNoCase(std::string_view(text).substr(0, wanted.size()), wanted)
                                  : cp1250::EqualNoCase(text, wanted))
      return i;
  }
  return -1;
}

bool HasHeader(HWND hwnd) { return !(Style(hwnd) & LVS_NOCOLUMNHEADER); }

int RowHeight(HWND hwnd, const ListViewState& s) {
  // The height is asked for once and kept. It is always at least 1, which PerPage, HitTest, Paint
  // and scrolling need because they divide by it.
  if (s.rowHeight > 0) return s.rowHeight;
  // The default is stored before the parent is asked. If its handler sends this list a message
  // that needs the height, the call returns at the test above instead of sending WM_MEASUREITEM
  // again.
  s.rowHeight = kRowHeight;
  if (!(Style(hwnd) & LVS_OWNERDRAWFIXED) || !GetParent(hwnd)) return s.rowHeight;
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_LISTVIEW;
  m.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  // Preset, so a parent that does not touch the structure leaves the default in force.
  m.itemHeight = kRowHeight;
  SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  // A height the parent did not set or cannot mean keeps the default.
  if (m.itemHeight >= 1 && m.itemHeight <= 4096) s.rowHeight = static_cast<int>(m.itemHeight);
  return s.rowHeight;
}

int RowTop(HWND hwnd, const ListViewState& s, int index) {
  // With a header, top row 10 and a height of 17, row 12 starts at 20 + 2 * 17 = 54. A row above
  // the top one gets a position before the first visible row.
  return (HasHeader(hwnd) ? kHeaderHeight : 0) + (index - s.top) * RowHeight(hwnd, s);
}

// Sums the widths to the left. Columns of 60, 80 and 100 put column 2 at 140, and asking for
// column 3, one past the end, gives 240, which is how TotalWidth gets its result.
int ColumnLeft(const ListViewState& s, int column) {
  int x = 0;
  for (int i = 0; i < column && i < static_cast<int>(s.columns.size()); ++i) x += s.columns[static_cast<size_t>(i)].cx;
  return x;
}

int TotalWidth(const ListViewState& s) { return ColumnLeft(s, static_cast<int>(s.columns.size())); }

int PerPage(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  const auto* s = StateOf<ListViewState>(hwnd);
  const int height = s ? RowHeight(hwnd, *s) : kRowHeight;
  // Counts the rows that fit completely: 200 pixels with a header hold (200 - 20) / 17 = 10. A row
  // cut off at the bottom is not counted, so the painting code allows for one more. The minimum of
  // 1 keeps the sums in EnsureVisible sound in a tiny window.
  return std::max(1, static_cast<int>((r.bottom - (HasHeader(hwnd) ? kHeaderHeight : 0)) / height));
}

// Marks the rows from `first` to `last` (-1: to the end of the list) for painting,
// where they show. A row that changes out of sight paints nothing, as the control's own
// does: a fill of a thousand rows paints the list once, not once per row.
void RepaintRows(HWND hwnd, const ListViewState& s, int first, int last) {
  // A range that starts above the first visible row may reach into view, so the whole list is
  // marked instead of working out the part that shows.
  if (first < s.top) {
    Repaint(hwnd);
    return;
  }
  const int page = PerPage(hwnd);
  // The row at `top + page` may show in part at the bottom edge, so rows count as out of sight
  // only beyond it.
  if (first > s.top + page) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT rows{client.left, RowTop(hwnd, s, first), client.right, client.bottom};
  // Row 3 alone, with a header and the top at 0, gives 20 + 3 * 17 = 71 to 88. A range that runs
  // on past the page keeps the client area's bottom.
  if (last >= 0 && last < s.top + page) rows.bottom = std::min(client.bottom, static_cast<LONG>(RowTop(hwnd, s, last + 1)));
  if (rows.bottom <= rows.top) return;
  InvalidateRect(hwnd, &rows, FALSE);
}

// The rectangle of a row, a part of it or one cell, in client coordinates. A `subItem` above 0 is
// taken as a column position and gives the whole cell whatever `code` says; a code not listed in
// the switch gives the full row.
RECT ItemRect(HWND hwnd, const ListViewState& s, int index, int code, int subItem) {
  const int top = RowTop(hwnd, s, index);
  const bool stateIcon = (s.exStyle & LVS_EX_CHECKBOXES) != 0;
  const int iconWidth = s.images[LVSIL_SMALL] ? 16 : 0;
  RECT r{0, top, std::max(TotalWidth(s), 1), top + RowHeight(hwnd, s)};
  if (subItem > 0) {
    r.left = ColumnLeft(s, subItem);
    r.right = r.left + (subItem < static_cast<int>(s.columns.size()) ? s.columns[static_cast<size_t>(subItem)].cx : 0);
    return r;
  }
  // Without columns the row's own width stands in for the first column's.
  const int first = s.columns.empty() ? r.right : s.columns[0].cx;
  switch (code) {
    case LVIR_ICON:
      r.left = stateIcon ? kStateIconWidth : 0;
      r.right = r.left + iconWidth;
      break;
    case LVIR_LABEL:
      // The label follows the check box and the icon: with both, in a first column of 120, it runs
      // from 32 to 120. If the column is narrower than that start, the width becomes 0 instead of
      // negative.
      r.left = (stateIcon ? kStateIconWidth : 0) + iconWidth;
      r.right = std::max(r.left, static_cast<LONG>(first));
      break;
    case LVIR_SELECTBOUNDS:
      // The highlight leaves the check box free. It covers the first column, or the entire row
      // when full-row selection is on.
      r.left = stateIcon ? kStateIconWidth : 0;
      if (!(s.exStyle & LVS_EX_FULLROWSELECT)) r.right = first;
      break;
  }
  return r;
}

int HitTest(HWND hwnd, const ListViewState& s, LVHITTESTINFO& info, bool subItems) {
  info.iItem = -1;
  info.iSubItem = 0;
  info.flags = LVHT_NOWHERE;
  const int headerBottom = HasHeader(hwnd) ? kHeaderHeight : 0;
  // Points in the header must be turned away before the division below, which would round a small
  // negative offset to 0 and report the top row.
  if (info.pt.y < headerBottom) {
    info.flags = LVHT_ABOVE;
    return -1;
  }
  // With a header, top row 10 and a height of 17, y = 75 gives 10 + 55 / 17 = 13. A point below
  // the last row or to the right of the last column hits nothing.
  const int index = s.top + (info.pt.y - headerBottom) / RowHeight(hwnd, s);
  if (index >= static_cast<int>(s.items.size()) || info.pt.x >= TotalWidth(s)) {
    if (index >= static_cast<int>(s.items.size())) info.flags = LVHT_NOWHERE;
    return -1;
  }
  info.iItem = index;
  if ((s.exStyle & LVS_EX_CHECKBOXES) && info.pt.x < kStateIconWidth) {
    info.flags = LVHT_ONITEMSTATEICON;
  } else {
    info.flags = LVHT_ONITEMLABEL;
  }
  // The columns are tried from the right, so the first whose left edge is not beyond the point is
  // the one hit. The result is the column's position, not the sub-item number it shows.
  if (subItems)
    for (int c = static_cast<int>(s.columns.size()) - 1; c >= 0; --c)
      if (info.pt.x >= ColumnLeft(s, c)) {
        info.iSubItem = c;
        break;
      }
  return index;
}

void EnsureVisible(HWND hwnd, ListViewState& s, int index) {
  const int page = PerPage(hwnd);
  if (index < s.top) s.top = index;
  // Moves the top no further than needed: with ten rows to a page and the top at 0, row 12 makes
  // the top 3, so rows 3 to 12 show.
  if (index >= s.top + page) s.top = index - page + 1;
  s.top = std::max(0, s.top);
}

// The notification of a click, a double click or Enter: the row, and for the mouse the
// column under it and the point, as the parent reads them to tell the columns apart.
void Activate(HWND hwnd, ListViewState& s, int index, UINT code, const LVHITTESTINFO* hit = nullptr) {
  NMITEMACTIVATE nm{};
  nm.iItem = index;
  // Without a hit, as for Enter or ListViewUserSelect, sub-item and point stay 0. An index of -1,
  // a click beside the rows, is sent as it is, with no item data.
  if (hit) {
    nm.iSubItem = hit->iSubItem;
    nm.ptAction = hit->pt;
  }
  if (index >= 0 && Valid(s, static_cast<WPARAM>(index))) nm.lParam = s.items[static_cast<size_t>(index)].param;
  NotifyParent(hwnd, nm.hdr, code);
}

void ClickItem(HWND hwnd, ListViewState& s, int index, bool onStateIcon) {
  if (onStateIcon && (s.exStyle & LVS_EX_CHECKBOXES)) {
    // The state image number sits in bits 12 to 15. A checked row, 0x2000, gives 2 and is set to
    // 1; any other value becomes 2. The mask keeps selection and focus out of this change, and the
    // click goes on to select the row as usual.
    const UINT image = (s.items[static_cast<size_t>(index)].state & LVIS_STATEIMAGEMASK) >> 12;
    SetState(hwnd, s, index, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
  }
  // A plain click makes the row the only selected one, and the focused one.
  for (int i = 0; i < static_cast<int>(s.items.size()); ++i)
    if (i != index && (s.items[static_cast<size_t>(i)].state & LVIS_SELECTED))
      ChangeState(hwnd, s, i, 0, LVIS_SELECTED);
  SetState(hwnd, s, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void EndEdit(HWND hwnd, ListViewState& s, bool accept);

LRESULT CALLBACK LabelEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND list = GetParent(edit);
  auto* s = StateOf<ListViewState>(list);
  if (!s) return DefWindowProcA(edit, msg, wParam, lParam);
  // Inside a dialog, Enter and Escape would otherwise go to the default and cancel buttons and not
  // end the edit.
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
  if (msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    // Enter accepts and Escape discards. EndEdit destroys this very window, so the message must
    // not be passed on afterwards.
    EndEdit(list, *s, wParam == VK_RETURN);
    return 0;
  }
  // The characters that belong to Enter and Escape are swallowed, as a single-line edit control
  // answers them with a beep.
  if (msg == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;
  const WNDPROC base = s->editProc;
  // Losing the focus accepts the text. When EndEdit itself destroys the window, `s->edit` is
  // already null and the message goes the ordinary way, so the edit is not ended twice. The edit
  // control handles the loss first, since its window is gone after EndEdit.
  if (msg == WM_KILLFOCUS && s->edit == edit) {
    const LRESULT r = CallWindowProcA(base, edit, msg, wParam, lParam);
    EndEdit(list, *s, true);
    return r;
  }
  return CallWindowProcA(base, edit, msg, wParam, lParam);
}

HWND BeginEdit(HWND hwnd, ListViewState& s, int index) {
  // One label is edited at a time. The open edit is accepted before the index is checked and the
  // text read, because the parent's handler may change the rows.
  if (s.edit) EndEdit(hwnd, s, true);
  if (!Valid(s, static_cast<WPARAM>(index))) return nullptr;
  std::string text = TextOf(hwnd, s, index, 0);
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM;
  di.item.iItem = index;
  di.item.pszText = text.data();
  di.item.lParam = s.items[static_cast<size_t>(index)].param;
  // A nonzero answer from the parent forbids the edit, and no window has been created yet.
  if (NotifyParent(hwnd, di.hdr, LVN_BEGINLABELEDITA)) return nullptr;
  const RECT r = ItemRect(hwnd, s, index, LVIR_LABEL, 0);
  s.edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd, nullptr, nullptr,
                           nullptr);
  if (!s.edit) return nullptr;
  s.editItem = index;
  if (s.font) SendMessageA(s.edit, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
  // The replaced procedure is kept for LabelEditProc to call. This comes before the focus is set,
  // so keys and the loss of focus go through LabelEditProc from the start.
  s.editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelEditProc)));
  // From 0 to -1 selects the whole text, so typing replaces it.
  SendMessageA(s.edit, EM_SETSEL, 0, -1);
  SetFocus(s.edit);
  return s.edit;
}

void EndEdit(HWND hwnd, ListViewState& s, bool accept) {
  HWND edit = s.edit;
  if (!edit) return;
  const int index = s.editItem;
  // Cleared before the parent is told and the window destroyed: both can bring a loss of focus
  // back to this function, which then finds no edit and returns.
  s.edit = nullptr;
  s.editItem = -1;
  std::string text = WindowText(edit);
  NMLVDISPINFOA di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = index;
  // A null text tells the parent that the edit was cancelled; it still gets LVN_ENDLABELEDIT
  // either way.
  di.item.pszText = accept ? text.data() : nullptr;
  di.item.cchTextMax = static_cast<int>(text.size() + 1);
  if (Valid(s, static_cast<WPARAM>(index))) di.item.lParam = s.items[static_cast<size_t>(index)].param;
  const LRESULT keep = NotifyParent(hwnd, di.hdr, LVN_ENDLABELEDITA);
  // The new text is stored if the edit was accepted and the parent agreed with a nonzero answer.
  // The row is checked again, since the handler may have removed it.
  if (accept && keep && Valid(s, static_cast<WPARAM>(index))) StoreText(s.items[static_cast<size_t>(index)], 0, text.c_str(), s.columns.size());
  DestroyWindow(edit);
  Repaint(hwnd);
}

// An owner-drawn report list leaves each visible row to its parent, whole rows across
// all columns, with the row's item data.
void PaintOwnerDrawn(HWND hwnd, const ListViewState& s, HDC dc, int first, int last) {
  const bool hasFocus = GetFocus() == hwnd;
  for (int i = first; i < last; ++i) {
    const LvItem& item = s.items[static_cast<size_t>(i)];
    UINT state = 0;
    if (item.state & LVIS_SELECTED) state |= ODS_SELECTED;
    // The focus mark is passed on just while the list has the keyboard focus, whereas the
    // selection is passed on regardless.
    if ((item.state & LVIS_FOCUSED) && hasFocus) state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    // The parent draws into the same device context, with the list's font and the transparent
    // background mode that Paint has set, over a background already filled.
    DRAWITEMSTRUCT di{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(i),
                      ODA_DRAWENTIRE, state, hwnd, dc, ItemRect(hwnd, s, i, LVIR_BOUNDS, 0),
                      static_cast<ULONG_PTR>(item.param)};
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
  }
}

void Paint(HWND hwnd, ListViewState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH bk = CreateSolidBrush(s.bk);
  // WM_ERASEBKGND erases nothing, so the background is laid here, before the header and the rows.
  FillRect(dc, &client, bk);
  DeleteObject(bk);
  if (s.font) SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  if (HasHeader(hwnd)) {
    for (size_t c = 0; c < s.columns.size(); ++c) {
      RECT h{ColumnLeft(s, static_cast<int>(c)), 0, ColumnLeft(s, static_cast<int>(c + 1)), kHeaderHeight};
      FillRect(dc, &h, GetSysColorBrush(COLOR_BTNFACE));
      FrameRect(dc, &h, GetSysColorBrush(COLOR_BTNSHADOW));
      h.left += 4;
      h.right -= 4;
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      // A title stands as its column's cells do.
      const int fmt = s.columns[c].fmt & 3;
      DrawTextA(dc, s.columns[c].text.c_str(), -1, &h,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                    (fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT));
    }
  }
  // Only the rows in the area to paint are drawn: a changed row paints itself alone.
  const int headerBottom = HasHeader(hwnd) ? kHeaderHeight : 0;
  const int height = RowHeight(hwnd, s);
  // For the rectangle from 71 to 88 that RepaintRows marks for row 3, (71 - 20) / 17 gives 3 as
  // the first row. A rectangle that begins in the header counts from the top row.
  const int first = s.top + std::max(0, static_cast<int>(ps.rcPaint.top - headerBottom) / height);
  // The end is exclusive and rounded up: (88 - 20 + 16) / 17 = 4, so row 3 alone is drawn. It is
  // also held to the row count and to one row more than a page, for the row cut off at the bottom.
  const int last = std::min({static_cast<int>(s.items.size()), s.top + PerPage(hwnd) + 1,
                             s.top + std::max(0, static_cast<int>(ps.rcPaint.bottom - headerBottom) + height - 1) / height});
  if (Style(hwnd) & LVS_OWNERDRAWFIXED) {
    PaintOwnerDrawn(hwnd, s, dc, first, last);
    EndPaint(hwnd, &ps);
    return;
  }
  for (int i = first; i < last; ++i) {
    const LvItem& item = s.items[static_cast<size_t>(i)];
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    if (selected) {
      RECT sel = ItemRect(hwnd, s, i, LVIR_SELECTBOUNDS, 0);
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    if (s.exStyle & LVS_EX_CHECKBOXES) {
      const int top = RowTop(hwnd, s, i);
      RECT box{2, top + 2, 15, top + 15};
      FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
      FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
      // State image 2 means checked; the three points make the tick.
      if (((item.state & LVIS_STATEIMAGEMASK) >> 12) == 2) {
        MoveToEx(dc, box.left + 3, box.top + 6, nullptr);
        LineTo(dc, box.left + 5, box.top + 9);
        LineTo(dc, box.left + 10, box.top + 3);
      }
    }
    // A list without columns still makes one pass, so the item texts show. The first cell is the
    // label area beside the check box and icon; the others fill their column.
    for (size_t c = 0; c < std::max<size_t>(s.columns.size(), 1); ++c) {
      const int sub = s.columns.empty() ? 0 : s.columns[c].subItem;
      RECT cell = c == 0 ? ItemRect(hwnd, s, i, LVIR_LABEL, 0) : ItemRect(hwnd, s, i, LVIR_BOUNDS, static_cast<int>(c));
      cell.left += 2;
      cell.right -= 2;
      // The highlight text colour is used just where the highlight lies underneath; a cell outside
      // it keeps the normal colour.
      SetTextColor(dc, selected && (c == 0 || (s.exStyle & LVS_EX_FULLROWSELECT)) ? GetSysColor(COLOR_HIGHLIGHTTEXT) : s.text);
      const std::string text = TextOf(hwnd, s, i, sub);
      const int fmt = s.columns.empty() ? LVCFMT_LEFT : s.columns[c].fmt & 3;
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                    (fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT));
    }
    if (s.exStyle & LVS_EX_GRIDLINES) {
      // The grid line takes the row's own lowest pixel row, so it is redrawn whenever that row is.
      const int bottom = RowTop(hwnd, s, i) + RowHeight(hwnd, s) - 1;
      RECT line{0, bottom, TotalWidth(s), bottom + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

// Lets other code act as a user clicking a row: the row is scrolled into view, the list takes the
// focus, the selection moves with its notifications, and NM_CLICK comes last, when the parent can
// already read the new selection. A bad index does nothing.
void ListViewUserSelect(HWND hwnd, int index) {
  auto* s = StateOf<ListViewState>(hwnd);
  if (!s || !Valid(*s, static_cast<WPARAM>(index))) return;
  EnsureVisible(hwnd, *s, index);
  SetFocus(hwnd);
  ClickItem(hwnd, *s, index, false);
  Activate(hwnd, *s, index, NM_CLICK);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The shared control code goes first. A message it has dealt with ends here, and the state is
  // looked up only afterwards.
  if (ControlLifetime<ListViewState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<ListViewState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(s->items.size());
    case LVM_SETITEMCOUNT:
      if (Style(hwnd) & LVS_OWNERDATA) {
        // A virtual list: the parent gives every text.
        LvItem blank;
        blank.textCallback = true;
        s->items.resize(wParam, blank);
        Repaint(hwnd);
      } else {
        // For an ordinary list the number is a hint about rows to come: memory is reserved and the
        // count stays as it was.
        s->items.reserve(wParam);
      }
      return TRUE;
    case LVM_INSERTITEMA:
      return lParam ? Insert(hwnd, *s, *reinterpret_cast<const LVITEMA*>(lParam)) : -1;
    case LVM_GETITEMA:
      return lParam ? GetItem(hwnd, *s, *reinterpret_cast<LVITEMA*>(lParam)) : FALSE;
    case LVM_SETITEMA:
      return lParam ? SetItem(hwnd, *s, *reinterpret_cast<const LVITEMA*>(lParam)) : FALSE;
    case LVM_GETITEMTEXTA: {
      auto* item = reinterpret_cast<LVITEMA*>(lParam);
      if (!item || !Valid(*s, wParam)) return 0;
      const std::string text = TextOf(hwnd, *s, static_cast<int>(wParam), item->iSubItem);
      CopyOut(text, item->pszText, item->cchTextMax);
      // Returns the length really copied: ten characters into a buffer of 5 give 4.
      return item->pszText && item->cchTextMax > 0
                 ? static_cast<LRESULT>(std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1)))
                 : 0;
    }
    case LVM_SETITEMTEXTA: {
      const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      if (!item || !Valid(*s, wParam) || item->iSubItem < 0) return FALSE;
      StoreText(s->items[wParam], item->iSubItem, item->pszText, s->columns.size());
      RepaintRows(hwnd, *s, static_cast<int>(wParam), static_cast<int>(wParam));
      return TRUE;
    }
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      if (!item || (static_cast<int>(wParam) != -1 && !Valid(*s, wParam))) return FALSE;
      SetState(hwnd, *s, static_cast<int>(wParam), item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return Valid(*s, wParam) ? static_cast<LRESULT>(s->items[wParam].state & static_cast<UINT>(lParam)) : 0;
    case LVM_DELETEITEM: {
      const int index = static_cast<int>(wParam);
      if (!Deleting(hwnd, *s, index)) return FALSE;
      // An edit open on this row is discarded before the row goes, so that its text is not stored
      // in the row that takes over the index.
      if (s->edit && s->editItem == index) EndEdit(hwnd, *s, false);
      s->items.erase(s->items.begin() + index);
      // Deleting the marked row leaves no mark; deleting one above it moves the mark up, from 7 to
      // 6 when row 3 goes.
      if (s->selectionMark == index) s->selectionMark = -1;
      else if (s->selectionMark > index) s->selectionMark--;
      const int top = s->top;
      // The top must stay a real row: with ten rows and the top at 9, deleting one brings it to 8.
      // An empty list has its top at 0.
      s->top = std::min(s->top, std::max(0, static_cast<int>(s->items.size()) - 1));
      // The rows from the deleted one down move up, or all of them when the top did.
      if (s->top != top) Repaint(hwnd);
      else RepaintRows(hwnd, *s, index, -1);
      return TRUE;
    }
    case WM_DESTROY:
      // The parent frees what its items' data point at, as when all are deleted.
      if (s->items.empty()) return 0;
      [[fallthrough]];
    case LVM_DELETEALLITEMS: {
      // The edit is closed while its row still exists, since the parent is told of the row's item
      // data.
      if (s->edit) EndEdit(hwnd, *s, false);
      // A parent that answers LVN_DELETEALLITEMS with TRUE wants no LVN_DELETEITEM.
      if (!NotifyList(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0))
        for (int i = 0; i < static_cast<int>(s->items.size()); ++i)
          NotifyList(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s->items[static_cast<size_t>(i)].param);
      // The rows go after the notifications, which read each row's item data.
      s->items.clear();
      s->top = 0;
      s->selectionMark = -1;
      Repaint(hwnd);
      return TRUE;
    }
    case LVM_GETNEXTITEM:
      return Next(hwnd, *s, static_cast<int>(wParam), LOWORD(lParam));
    case LVM_FINDITEMA:
      return lParam ? Find(hwnd, *s, static_cast<int>(wParam), *reinterpret_cast<const LVFINDINFOA*>(lParam)) : -1;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s->items.begin(), s->items.end(), [](const LvItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
      return s->selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int old = s->selectionMark;
      s->selectionMark = static_cast<int>(lParam);
      return old;
    }
    case LVM_INSERTCOLUMNA: {
      const auto* col = reinterpret_cast<const LVCOLUMNA*>(lParam);
      if (!col || static_cast<int>(wParam) < 0) return -1;
      LvColumn c;
      if (col->mask & LVCF_FMT) c.fmt = col->fmt;
      if (col->mask & LVCF_WIDTH) c.cx = col->cx;
      if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
      // Without a sub-item given, the column shows the one numbered after the columns so far: the
      // third column added shows sub-item 2, even when it is put in front.
      c.subItem = (col->mask & LVCF_SUBITEM) ? col->iSubItem : static_cast<int>(s->columns.size());
      if (col->mask & LVCF_IMAGE) c.image = col->iImage;
      const size_t at = std::min(static_cast<size_t>(wParam), s->columns.size());
      c.order = static_cast<int>(at);
      // The rows' texts are not moved, because columns refer to them by sub-item number; deleting
      // a column leaves the texts alone too.
      s->columns.insert(s->columns.begin() + static_cast<ptrdiff_t>(at), c);
      Repaint(hwnd);
      return static_cast<LRESULT>(at);
    }
    case LVM_GETCOLUMNA: {
      auto* col = reinterpret_cast<LVCOLUMNA*>(lParam);
      if (!col || wParam >= s->columns.size()) return FALSE;
      const LvColumn& c = s->columns[wParam];
      if (col->mask & LVCF_FMT) col->fmt = c.fmt;
      if (col->mask & LVCF_WIDTH) col->cx = c.cx;
      if (col->mask & LVCF_TEXT) CopyOut(c.text, col->pszText, col->cchTextMax);
      if (col->mask & LVCF_SUBITEM) col->iSubItem = c.subItem;
      if (col->mask & LVCF_IMAGE) col->iImage = c.image;
      if (col->mask & LVCF_ORDER) col->iOrder = c.order;
      return TRUE;
    }
    case LVM_SETCOLUMNA: {
      const auto* col = reinterpret_cast<const LVCOLUMNA*>(lParam);
      if (!col || wParam >= s->columns.size()) return FALSE;
      LvColumn& c = s->columns[wParam];
      if (col->mask & LVCF_FMT) c.fmt = col->fmt;
      if (col->mask & LVCF_WIDTH) c.cx = col->cx;
      if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
      if (col->mask & LVCF_SUBITEM) c.subItem = col->iSubItem;
      if (col->mask & LVCF_IMAGE) c.image = col->iImage;
      Repaint(hwnd);
      return TRUE;
    }
    case LVM_DELETECOLUMN:
      if (wParam >= s->columns.size()) return FALSE;
      s->columns.erase(s->columns.begin() + static_cast<ptrdiff_t>(wParam));
      Repaint(hwnd);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      return wParam < s->columns.size() ? s->columns[wParam].cx : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (wParam >= s->columns.size()) return FALSE;
      // The low word is read as signed, so 0xFFFF becomes -1 and the two automatic widths, which
      // are negative, can be recognised.
      int cx = static_cast<SHORT>(LOWORD(lParam));
      if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // As wide as the widest text, at the dialog font's average character width.
        size_t widest = cx == LVSCW_AUTOSIZE_USEHEADER ? s->columns[wParam].text.size() : 0;
        // A callback column is asked of the parent once per row here, which takes time in a long
        // list.
        for (int i = 0; i < static_cast<int>(s->items.size()); ++i)
          widest = std::max(widest, TextOf(hwnd, *s, i, s->columns[wParam].subItem).size());
        // Counts 6 pixels a character and 12 for the margins: a widest text of ten characters
        // gives 72.
        cx = static_cast<int>(widest) * 6 + 12;
      }
      s->columns[wParam].cx = std::max(0, cx);
      Repaint(hwnd);
      return TRUE;
    }
    case LVM_GETHEADER:
      return 0;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare) return FALSE;
      // Row numbers are sorted, not the rows. The rows stay in place until the order is settled,
      // so a compare function that reads them from the list by their old index finds the right
      // ones.
      std::vector<size_t> order(s->items.size());
      std::iota(order.begin(), order.end(), 0);
      // LVM_SORTITEMS compares item data, LVM_SORTITEMSEX the rows' places before the sort.
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const LPARAM x = msg == LVM_SORTITEMS ? s->items[a].param : static_cast<LPARAM>(a);
        const LPARAM y = msg == LVM_SORTITEMS ? s->items[b].param : static_cast<LPARAM>(b);
        // A negative result puts the first row ahead. Rows that compare equal keep their present
        // order, as the sort is stable.
        return compare(x, y, static_cast<LPARAM>(wParam)) < 0;
      });
      std::vector<LvItem> sorted;
      sorted.reserve(order.size());
      // An order of 2, 0, 1 makes the old row 2 the first. Texts, state and item data move along
      // with the row, so selection and check marks stay with their contents.
      for (size_t i : order) sorted.push_back(std::move(s->items[i]));
      s->items.swap(sorted);
      Repaint(hwnd);
      return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = s->exStyle;
      // A mask of 0 means that all styles are replaced; otherwise those outside the mask stay as
      // they are.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      s->exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // Check boxes appear unchecked on every row.
      if ((s->exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (auto& item : s->items)
          if (!(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1);
      Repaint(hwnd);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return s->exStyle;
    case LVM_SETIMAGELIST: {
      if (wParam > LVSIL_STATE) return 0;
      // Nothing here destroys an image list: the handle replaced is returned, and the caller
      // decides what becomes of it.
      HIMAGELIST old = s->images[wParam];
      s->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(s->images[wParam]) : 0;
    case LVM_SETBKCOLOR: s->bk = static_cast<COLORREF>(lParam); return TRUE;
    case LVM_GETBKCOLOR: return s->bk;
    case LVM_SETTEXTCOLOR: s->text = static_cast<COLORREF>(lParam); return TRUE;
    case LVM_GETTEXTCOLOR: return s->text;
    case LVM_SETTEXTBKCOLOR: s->textBk = static_cast<COLORREF>(lParam); return TRUE;
    case LVM_GETTEXTBKCOLOR: return s->textBk;
    case LVM_GETTOPINDEX:
      return s->top;
    case LVM_GETCOUNTPERPAGE:
      return PerPage(hwnd);
    case LVM_ENSUREVISIBLE:
      if (!Valid(*s, wParam)) return FALSE;
      EnsureVisible(hwnd, *s, static_cast<int>(wParam));
      Repaint(hwnd);
      return TRUE;
    case LVM_SCROLL:
      // The distance is in pixels and is cut to whole rows: 40 at a height of 17 moves two rows,
      // 10 moves none. The top stays between the first row and the last.
      s->top = std::clamp(s->top + static_cast<int>(lParam) / RowHeight(hwnd, *s), 0,
                          std::max(0, static_cast<int>(s->items.size()) - 1));
      Repaint(hwnd);
      return TRUE;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
    case LVM_ARRANGE:
      Repaint(hwnd);
      return TRUE;
    case LVM_GETITEMRECT: {
      // The rectangle is input as well: its `left` carries the LVIR_ code and is read before the
      // result overwrites it.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !Valid(*s, wParam)) return FALSE;
      *r = ItemRect(hwnd, *s, static_cast<int>(wParam), r->left, 0);
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      // Here `left` carries the LVIR_ code and `top` the column. A list without columns accepts 0.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !Valid(*s, wParam) || r->top < 0 || r->top >= std::max<LONG>(1, static_cast<LONG>(s->columns.size())))
        return FALSE;
      *r = ItemRect(hwnd, *s, static_cast<int>(wParam), r->left, r->top);
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      return lParam ? HitTest(hwnd, *s, *reinterpret_cast<LVHITTESTINFO*>(lParam), msg == LVM_SUBITEMHITTEST) : -1;
    case LVM_GETSTRINGWIDTHA:
      // The same 6 pixels a character as in the automatic column width.
      return lParam ? static_cast<LRESULT>(std::strlen(reinterpret_cast<LPCSTR>(lParam)) * 6) : 0;
    case LVM_EDITLABELA:
      // An index of -1 cancels the open edit and returns null.
      return reinterpret_cast<LRESULT>(static_cast<int>(wParam) == -1 ? (EndEdit(hwnd, *s, false), nullptr)
                                                                      : BeginEdit(hwnd, *s, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(s->edit);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      // The coordinates are taken as signed, since a point may lie left of or above the client
      // area.
      LVHITTESTINFO hit{{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}, 0, -1, 0};
      if (hit.pt.y < (HasHeader(hwnd) ? kHeaderHeight : 0) && msg == WM_LBUTTONDOWN) {
        // The header is drawn by the list itself, so its clicks are worked out here. A click to
        // the right of the last column is ignored.
        for (int c = static_cast<int>(s->columns.size()) - 1; c >= 0; --c)
          if (hit.pt.x >= ColumnLeft(*s, c)) {
            if (hit.pt.x < ColumnLeft(*s, c + 1)) NotifyList(hwnd, LVN_COLUMNCLICK, -1, c, 0, 0, 0, 0);
            break;
          }
        return 0;
      }
      const int index = HitTest(hwnd, *s, hit, true);
      // The first press of a double click has already selected the row, so the second does not
      // repeat it, and a check box does not toggle again. The right button selects but leaves the
      // check box alone.
      if (index >= 0 && msg != WM_LBUTTONDBLCLK)
        ClickItem(hwnd, *s, index, hit.flags == LVHT_ONITEMSTATEICON && msg == WM_LBUTTONDOWN);
      Activate(hwnd, *s, index, msg == WM_LBUTTONDOWN ? NM_CLICK : msg == WM_RBUTTONDOWN ? NM_RCLICK : NM_DBLCLK,
               &hit);
      // The activation follows NM_DBLCLK and is sent just for a real row, while the click
      // notifications also go out with -1.
      if (msg == WM_LBUTTONDBLCLK && index >= 0) Activate(hwnd, *s, index, LVN_ITEMACTIVATE, &hit);
      return 0;
    }
    case WM_KEYDOWN: {
      // NMLVKEYDOWN is a packed structure without alignment of its own; the header in front of it
      // has to be aligned to be used as an NMHDR.
      alignas(NMHDR) NMLVKEYDOWN kd{};
      kd.wVKey = static_cast<WORD>(wParam);
      kd.flags = KeyDownFlags(wParam);
      NotifyParent(hwnd, PackedHeader(kd), LVN_KEYDOWN);
      // Focus and count are read after the parent has seen the key, because its handler may have
      // deleted or added rows.
      const int focused = Next(hwnd, *s, -1, LVNI_FOCUSED);
      const int count = static_cast<int>(s->items.size());
      int target = -1;
      switch (wParam) {
        // With no focused row, -1, both Up and Down lead to row 0. In an empty list Down gives -1
        // and Up gives 0, and the range test below turns both away.
        case VK_UP: target = std::max(0, focused - 1); break;
        case VK_DOWN: target = std::min(count - 1, focused + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        case VK_SPACE:
          // Space counts as a click on the check box: it toggles the box and also makes the row
          // the only selected one.
          if (focused >= 0 && (s->exStyle & LVS_EX_CHECKBOXES)) ClickItem(hwnd, *s, focused, true);
          return 0;
        case VK_RETURN:
          Activate(hwnd, *s, focused, NM_RETURN);
          return 0;
      }
      if (target >= 0 && target < count) {
        EnsureVisible(hwnd, *s, target);
        ClickItem(hwnd, *s, target, false);
      }
      return 0;
    }
    case WM_GETDLGCODE:
      // In a dialog the arrow keys and characters come to the list, while Tab stays with the
      // dialog for moving between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      NMHDR nm{};
      NotifyParent(hwnd, nm, NM_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      NMHDR nm{};
      NotifyParent(hwnd, nm, NM_KILLFOCUS);
      return 0;
    }
    case WM_NCDESTROY:
      break;
    case WM_SIZE:
      // A new size is when an owner-drawn list measures its rows again.
      if (Style(hwnd) & LVS_OWNERDRAWFIXED) {
        // Zero makes the next call to RowHeight ask the parent again.
        s->rowHeight = 0;
        Repaint(hwnd);
      }
      break;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased. Paint fills it itself, which avoids a flash between
      // erasing and drawing.
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user
