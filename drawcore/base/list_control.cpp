// The list-control toolkit: one descriptor per owner-drawn report list and the column,
// row, painting, notification, drag and in-place editing functions around it. The
// bottom layer holds it so that every layer's dialogs and every module use one copy.
#include "list_control.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base.h"
#include "context.h"
#include "message_box.h"

namespace {

constexpr uint32_t kUserStateChanged = 0x200;  // of the user option word
constexpr int kTextBuffer = 260;

ApplDllVezMu* HostRecord() { return drawbase::Host(); }

void MarkUserStateChanged() {
  if (ApplDllVezMu* host = HostRecord()) host->MouseModeBits |= kUserStateChanged;
}

// The ini file: installation root followed by the caller's relative path.
void ListIniPath(const char* relative, char* out, size_t size) {
  const ApplDllVezMu* host = HostRecord();
  std::snprintf(out, size, "%s%s", host ? host->InstallationRoot : "", relative ? relative : "");
}

int32_t ColumnCount(const ListControlDesc* d) {
  if (d->columnCount < 0) return 0;
  return d->columnCount > LIST_CONTROL_MAX_COLUMNS ? LIST_CONTROL_MAX_COLUMNS : d->columnCount;
}

void ItemStateSet(HWND list, int32_t row, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  item.stateMask = mask;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

RECT ItemRect(HWND list, int32_t row, int code) {
  RECT r{};
  r.left = code;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  return r;
}

int32_t TopIndex(HWND list) { return static_cast<int32_t>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0)); }

int32_t ItemCount(HWND list) {
  return static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

void PlaceholderInsert(HWND list, int32_t style, const char* text) {
  LVITEMA item{};
  if (style & LIST_MODULE_STYLE) {
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.pszText = const_cast<char*>(text ? text : "");
    item.lParam = LIST_MODULE_PLACEHOLDER_ROW;
  } else {
    item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = LIST_PLACEHOLDER_ROW;
    item.iImage = LIST_PLACEHOLDER_ROW;
    item.lParam = LIST_PLACEHOLDER_ROW;
  }
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void TextDraw(HDC dc, char* text, RECT rect, uint32_t format, int32_t style = 0) {
  DrawTextEllipsisStyled(dc, text, static_cast<int32_t>(std::strlen(text)), kTextBuffer, &rect,
                         format, style);
}

}  // namespace

namespace drawbase {
void ListCellText(HWND list, int32_t row, int32_t column, char* buffer, int size) {
  buffer[0] = 0;
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = size;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  buffer[size - 1] = 0;
}
}  // namespace drawbase

// ---------------------------------------------------------------------------
// Columns and widths

HWND ListColumnsCreate(HWND dialog, HINSTANCE strings, ListControlDesc* d, const char* iniPath) {
  char path[MAX_PATH];
  ListIniPath(iniPath, path, sizeof path);
  return ListColumnsCreateStyled(dialog, strings, d, path, 0);
}

HWND ListColumnsCreateStyled(HWND dialog, HINSTANCE strings, ListControlDesc* d,
                             const char* iniFile, int32_t style) {
  if (!d) return nullptr;
  HWND list = GetDlgItem(dialog, d->controlId);
  if (!list) return nullptr;
  const bool module = style & LIST_MODULE_STYLE;
  if (d->columnCount > LIST_CONTROL_MAX_COLUMNS || (module && d->columnCount < 0))
    d->columnCount = ColumnCount(d);
  const int32_t columns = ColumnCount(d);
  const bool read = d->widthsLoaded == 0;
  if (read) {
    // A module list keeps its defaults in the stored widths, which its dialogs put back
    // on request: the user's widths are its current ones.
    if (module)
      for (int32_t i = 0; i < columns; ++i) d->currentWidths[i] = d->storedWidths[i];
    int32_t* taken = module ? d->currentWidths : d->storedWidths;
    // The module's lists keep narrow columns (a hidden one is 0 wide).
    const int32_t least = module ? INT32_MIN : 6;
    const int32_t maxTrack = GetSystemMetrics(SM_CXMAXTRACK);
    for (int32_t i = 0; i < columns; ++i) {
      char key[32], value[kTextBuffer];
      std::snprintf(key, sizeof key, "Button%i", i);
      GetPrivateProfileStringA(d->name, key, "*", value, sizeof value, iniFile ? iniFile : "");
      if (value[0] == 0 || std::strcmp(value, "*") == 0) continue;
      const int32_t w = std::atoi(value);
      if (w >= least && w < maxTrack) taken[i] = w;
    }
  }
  for (int32_t i = 0; i < columns; ++i) {
    if (!module) d->currentWidths[i] = d->storedWidths[i];
    char title[kTextBuffer] = "-?";
    if ((d->titleId >= 1 || module) &&
        LoadStringA(strings, static_cast<UINT>(d->titleId + i), title, sizeof title) <= 0)
      title[0] = 0;
    LVCOLUMNA col{};
    col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    const int32_t a = d->alignment[i];
    col.fmt = module && a == 1 ? LVCFMT_CENTER : a ? LVCFMT_RIGHT : LVCFMT_LEFT;
    col.cx = d->currentWidths[i];
    col.pszText = title;
    col.iSubItem = i;
    if (SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&col)) < 0)
      return nullptr;
  }
  d->widthsLoaded = 1;
  return list;
}

void ListColumnWidthsSave(HWND list, ListControlDesc* d, const char* iniPath) {
  if (list && d) {
    char path[MAX_PATH];
    ListIniPath(iniPath, path, sizeof path);
    ListColumnWidthsWrite(list, d, path, 0);
  }
  MarkUserStateChanged();
}

void ListColumnWidthsWrite(HWND list, ListControlDesc* d, const char* iniFile, int32_t style) {
  if (!list || !d) return;
  const int32_t columns = ColumnCount(d);
  int32_t widths[LIST_CONTROL_MAX_COLUMNS] = {};
  bool laidOut = false;
  for (int32_t i = 0; i < columns; ++i) {
    widths[i] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0));
    laidOut |= widths[i] >= 1;
  }
  // A module list whose columns all read 0 was never laid out: what is stored stays.
  if ((style & LIST_MODULE_STYLE) && !laidOut) return;
  const int32_t maxTrack = GetSystemMetrics(SM_CXMAXTRACK);
  const bool module = style & LIST_MODULE_STYLE;
  const char* file = iniFile ? iniFile : "";
  for (int32_t i = 0; i < columns; ++i) {
    const int32_t w = widths[i];
    if (w >= maxTrack) continue;
    char key[32], value[32];
    std::snprintf(key, sizeof key, "Button%i", i);
    if (module) {
      // The defaults stay in the stored widths: what the file holds, or the default when
      // it holds nothing, is what the user had.
      d->currentWidths[i] = w;
      char kept[32];
      GetPrivateProfileStringA(d->name, key, "*", kept, sizeof kept, file);
      const int32_t had = kept[0] == 0 || std::strcmp(kept, "*") == 0 ? d->storedWidths[i] : std::atoi(kept);
      if (w == had) continue;
    } else {
      if (w == d->storedWidths[i]) continue;
      d->storedWidths[i] = w;
    }
    std::snprintf(value, sizeof value, "%i", w);
    WritePrivateProfileStringA(d->name, key, value, file);
  }
}

void ListColumnWidthsGet(const DRAWITEMSTRUCT* item, ListControlDesc* d) {
  if (!item || !d || !item->hwndItem) return;
  for (int32_t i = 0; i < ColumnCount(d); ++i)
    d->currentWidths[i] =
        static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, i, 0));
}

// ---------------------------------------------------------------------------
// Rows and selection

int32_t ListViewClearAndFill(HWND list, ListControlDesc* d, int32_t rows, int32_t current) {
  return ListRowsFill(list, d, rows, current, 0, nullptr);
}

int32_t ListRowsFill(HWND list, ListControlDesc* d, int32_t rows, int32_t current, int32_t style,
                     const char* placeholderText) {
  if (!list || !d) return 0;
  const bool module = style & LIST_MODULE_STYLE;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  d->rowCount = module && rows < 0 ? 0 : rows;
  d->currentRow = current;
  for (int32_t i = 0; i < d->rowCount; ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE | (module ? 0 : LVIF_IMAGE);
    item.iItem = i;
    item.pszText = LPSTR_TEXTCALLBACKA;
    item.cchTextMax = kTextBuffer;
    item.iImage = i;
    item.lParam = i;
    if (i == current) item.state = item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  return ListEnsureVisibleStyled(list, d, style, placeholderText);
}

void ListRowAppend(HWND list, ListControlDesc* d, int32_t makeCurrent) {
  if (d) ListRowAppendStyled(list, d, d->rowCount, makeCurrent, 0, nullptr);
}

void ListRowAppendStyled(HWND list, ListControlDesc* d, LPARAM data, int32_t makeCurrent,
                         int32_t style, const char* placeholderText) {
  if (!list || !d) return;
  const bool module = style & LIST_MODULE_STYLE;
  if (!module && d->rowCount == 0) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);  // the placeholder goes
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM;
  item.iItem = module ? ItemCount(list) : d->rowCount;
  item.pszText = LPSTR_TEXTCALLBACKA;
  item.cchTextMax = kTextBuffer;
  item.lParam = data;
  if (makeCurrent) {
    item.state = item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    d->currentRow = d->rowCount;
  }
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  d->rowCount += 1;
  ListEnsureVisibleStyled(list, d, style, placeholderText);
}

void ListRowSelect(HWND list, ListControlDesc* d, int32_t row) {
  ListRowSelectStyled(list, d, row, 1, 0);
}

void ListRowSelectStyled(HWND list, ListControlDesc* d, int32_t row, int32_t select,
                         int32_t style) {
  if (!list || !d) return;
  constexpr UINT kBoth = LVIS_FOCUSED | LVIS_SELECTED;
  if (style & LIST_MODULE_STYLE) {
    const int32_t count = ItemCount(list);
    for (int32_t i = 0; i < count; ++i) ItemStateSet(list, i, i == row && select ? kBoth : 0, kBoth);
    return;
  }
  if (!select || row < 0 || row >= d->rowCount) return;
  d->currentRow = row;
  ItemStateSet(list, row, kBoth, kBoth);
  ListEnsureVisible(list, d);
}

void ListSelectCurrent(HWND list, ListControlDesc* d) {
  if (!list || !d || d->currentRow < 0) return;
  ItemStateSet(list, d->currentRow, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

int32_t ListEnsureVisible(HWND list, ListControlDesc* d) {
  return ListEnsureVisibleStyled(list, d, 0, nullptr);
}

int32_t ListEnsureVisibleStyled(HWND list, ListControlDesc* d, int32_t style,
                                const char* placeholderText) {
  if (!list || !d) return 0;
  const bool module = style & LIST_MODULE_STYLE;
  if (d->rowCount <= 0) {
    EnableWindow(list, FALSE);
    if (!module || ItemCount(list) == 0) PlaceholderInsert(list, style, placeholderText);
    return 1;
  }
  if (module) {
    EnableWindow(list, TRUE);
    if (d->currentRow >= 0)
      SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(d->currentRow), FALSE);
    return 1;
  }
  if (d->currentRow >= 0 && d->currentRow < d->rowCount) {
    const RECT top = ItemRect(list, TopIndex(list), LVIR_LABEL);
    const RECT row = ItemRect(list, d->currentRow, LVIR_LABEL);
    RECT client{};
    GetClientRect(list, &client);
    const int32_t border = GetSystemMetrics(SM_CXBORDER);
    if (row.top < client.bottom - border) {
      if (row.top - top.top < client.top)
        SendMessageA(list, LVM_SCROLL, 0, 2 * row.top - client.top - row.bottom);
    } else {
      SendMessageA(list, LVM_SCROLL, 0, row.bottom - client.bottom);
    }
  }
  EnableWindow(list, TRUE);
  return 1;
}

int32_t ListMultiSelected(HWND list, ListControlDesc* d) {
  if (!list || !d) return 0;
  int32_t selected = 0;
  for (int32_t i = 0; i < d->rowCount; ++i)
    if (SendMessageA(list, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED)
      if (++selected > 1) return 1;
  return 0;
}

void ListScrollForKey(HWND list, int32_t row, int32_t key) {
  if (!list) return;
  const RECT r = ItemRect(list, row, LVIR_BOUNDS);
  const int32_t h = r.bottom - r.top;
  if (key == VK_DOWN) {
    RECT client{};
    GetClientRect(list, &client);
    if (r.bottom > client.bottom) SendMessageA(list, LVM_SCROLL, 0, h);
  } else if (key == VK_UP) {
    const RECT top = ItemRect(list, TopIndex(list), LVIR_BOUNDS);
    if (r.top < top.top) SendMessageA(list, LVM_SCROLL, 0, -h);
  }
}

void ListRedrawVisible(HWND list) {
  if (!list) return;
  const int32_t top = TopIndex(list);
  const int32_t page = static_cast<int32_t>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  SendMessageA(list, LVM_REDRAWITEMS, top, top + page);
}

// ---------------------------------------------------------------------------
// Painting

int32_t DrawTextEllipsis(HDC dc, char* text, int32_t length, int32_t bufferLength, RECT* rect,
                         uint32_t format) {
  return DrawTextEllipsisStyled(dc, text, length, bufferLength, rect, format, 0);
}

int32_t DrawTextEllipsisStyled(HDC dc, char* text, int32_t length, int32_t bufferLength,
                               RECT* rect, uint32_t format, int32_t style) {
  const bool module = style & LIST_MODULE_STYLE;
  if (!text || !rect || length < 1 || (module && bufferLength < 1)) return 0;
  if (module) {
    if (length > bufferLength - 1) length = bufferLength - 1;
    text[length] = 0;
  }
  const int32_t width = rect->right - rect->left;
  if (length > 1 && width <= 1) return 0;
  bool dotted = false;
  SIZE extent{};
  while (length >= 2 && GetTextExtentPoint32A(dc, text, length, &extent) &&
         extent.cx >= width) {
    if (!dotted) {
      dotted = true;
      if (length < 3) {
        // A two-character text has no three characters to turn into dots: the base keeps
        // its first one rather than writing in front of the caller's buffer, a module
        // list shows two dots.
        if (!module) {
          length = 1;
          break;
        }
        std::memcpy(text, "..", 2);
        continue;
      }
      std::memcpy(text + length - 3, "...", 3);
      continue;
    }
    if (module && length == 2) break;
    // The character before the dots goes, the dots stay at the end.
    if (length >= 5 || (module && length == 4)) text[length - 4] = '.';
    --length;
    if (module) text[length] = 0;
  }
  DrawTextA(dc, text, length, rect, format);
  return length;
}

void ListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* d) {
  ListDrawItemStyled(item, list, d, 1, 0);
}

void ListDrawItemStyled(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* d,
                        int32_t listHasFocus, int32_t style) {
  if (!item || !d || item->CtlType != ODT_LISTVIEW ||
      static_cast<int32_t>(item->CtlID) != d->controlId)
    return;
  const bool module = style & LIST_MODULE_STYLE;
  if (!list) list = item->hwndItem;
  if (module) {
    for (int32_t i = 0; i < ColumnCount(d); ++i)
      d->currentWidths[i] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0));
  } else {
    ListColumnWidthsGet(item, d);
  }
  HDC dc = item->hDC;
  const bool placeholder =
      item->itemData == (module ? LIST_MODULE_PLACEHOLDER_ROW : LIST_PLACEHOLDER_ROW);
  COLORREF back = RGB(192, 192, 192), fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = listHasFocus ? RGB(0, 0, 127) : RGB(128, 128, 128);
    fore = listHasFocus ? RGB(255, 255, 255) : RGB(0, 0, 127);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  } else if (placeholder) {
    fore = RGB(255, 0, 0);
  } else if (listHasFocus) {
    back = GetSysColor(COLOR_WINDOW);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  SetBkMode(dc, TRANSPARENT);
  char text[kTextBuffer];
  if (placeholder) {
    drawbase::ListCellText(list, 0, 0, text, sizeof text);
    RECT r = item->rcItem;
    if (module) r.left += 2;
    TextDraw(dc, text, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE, style);
    return;
  }
  // A module row's item data is the caller's value, not its row.
  const int32_t row = static_cast<int32_t>(module ? item->itemID : item->itemData);
  int32_t left = item->rcItem.left;
  for (int32_t i = 0; i < ColumnCount(d); ++i) {
    const int32_t w = d->currentWidths[i];
    drawbase::ListCellText(list, row, i, text, sizeof text);
    const RECT inner{left + 2, item->rcItem.top, left + w - 2, item->rcItem.bottom};
    const int32_t a = d->alignment[i];
    const UINT align = module && a == 1 ? DT_CENTER : a ? DT_RIGHT : DT_LEFT;
    TextDraw(dc, text, inner, align | DT_VCENTER | DT_SINGLELINE, style);
    left += w;
  }
}

void ComboOwnerDrawItem(const DRAWITEMSTRUCT* item, int32_t controlId, HFONT font) {
  if (!item || static_cast<int32_t>(item->CtlID) != controlId) return;
  if (item->CtlType != ODT_COMBOBOX && item->CtlType != ODT_STATIC) return;
  const bool isStatic = item->CtlType == ODT_STATIC;
  COLORREF back = GetSysColor(isStatic ? COLOR_3DLIGHT : COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    fore = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  char text[kTextBuffer] = "";
  if (isStatic) {
    GetWindowTextA(item->hwndItem, text, sizeof text);
  } else if (static_cast<int>(item->itemID) >= 0 &&
             SendMessageA(item->hwndItem, CB_GETLBTEXTLEN, item->itemID, 0) < kTextBuffer) {
    SendMessageA(item->hwndItem, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text));
  }
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  RECT r = item->rcItem;
  r.left += 2;
  TextDraw(dc, text, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (old) SelectObject(dc, old);
}

// ---------------------------------------------------------------------------
// Notifications

int32_t ListControlNotify(HWND dialog, int32_t controlId, const NMHDR* n, ListControlDesc* d,
                          ListSelectCallback select, ListDialogCallback remove,
                          ListDialogCallback insert, ListDialogCallback doubleClick,
                          ListDialogCallback rightClick, int32_t dragAllowed) {
  if (!n || !d || static_cast<int32_t>(n->idFrom) != controlId) return 0;
  switch (n->code) {
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE && key->flags == 0x153 && remove) remove(dialog);
      if (key->wVKey == VK_INSERT && key->flags == 0x152 && insert) insert(dialog);
      return 0;
    }
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
      if (!dragAllowed) return 0;
      ListDragBegin(dialog, n->hwndFrom);
      return 1;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (change->uNewState == (LVIS_FOCUSED | LVIS_SELECTED)) {
        d->currentRow = change->iItem;
        if (select) select(dialog, change->lParam);
      }
      return 0;
    }
    case NM_RCLICK:
      if (rightClick) rightClick(dialog);
      return 0;
    case NM_DBLCLK:
      if (doubleClick) {
        MarkUserStateChanged();
        doubleClick(dialog);
        if (d->currentRow >= 0)
          SendMessageA(n->hwndFrom, LVM_REDRAWITEMS, d->currentRow, d->currentRow);
      }
      return 0;
    default:
      return 0;
  }
}

int32_t ListSelectNotify(HWND dialog, int32_t controlId, const NMLISTVIEW* n, ListControlDesc* d,
                         ListSelectCallback select, int32_t doubleClickIsOk) {
  if (!n || !d || static_cast<int32_t>(n->hdr.idFrom) != controlId) return 0;
  constexpr UINT kBoth = LVIS_FOCUSED | LVIS_SELECTED;
  if (n->hdr.code == LVN_ITEMCHANGING && select) {
    if ((n->uOldState == 0 && (n->uNewState & LVIS_SELECTED)) ||
        (n->uOldState == kBoth && n->uNewState == kBoth))
      select(dialog, n->lParam);
  } else if (n->hdr.code == NM_DBLCLK && doubleClickIsOk) {
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  return 0;
}

void ListPostOk(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

// ---------------------------------------------------------------------------
// Row drag

namespace {

struct DragState {
  HWND dialog = nullptr, list = nullptr;
  HDC dc = nullptr;
  HBRUSH brush = nullptr;
  HGDIOBJ oldBrush = nullptr;
  HCURSOR savedCursor = nullptr;
  RECT area{};
  int32_t perPage = 0, itemCount = 0, dropRow = -1;
  bool markDrawn = false;
  RECT mark{};
  bool outsideCursor = false;
  bool dragging = false;
};
DragState g_drag;
HCURSOR g_cursorDel = nullptr, g_cursorNot = nullptr, g_cursorSort = nullptr;
bool g_cursorsLoaded = false;

void MarkDraw(const RECT& r) { Rectangle(g_drag.dc, r.left, r.top, r.right, r.bottom); }

}  // namespace

void ListDragCursorsLoad(void) {
  if (g_cursorsLoaded) return;
  const ApplDllVezMu* host = HostRecord();
  HINSTANCE resources = host ? host->BaseResourceInstance : nullptr;
  g_cursorDel = LoadCursorA(resources, "CursorDel");
  g_cursorNot = LoadCursorA(resources, "CursorNot");
  g_cursorSort = LoadCursorA(resources, "CursorSort");
  g_cursorsLoaded = true;
}

void ListDragCursorsSet(HCURSOR deleteCursor, HCURSOR notAllowedCursor, HCURSOR sortCursor) {
  // A cursor the caller does not have keeps the base's own.
  ListDragCursorsLoad();
  if (deleteCursor) g_cursorDel = deleteCursor;
  if (notAllowedCursor) g_cursorNot = notAllowedCursor;
  if (sortCursor) g_cursorSort = sortCursor;
}

void ListDragBegin(HWND dialog, HWND list) {
  ListDragCursorsLoad();
  g_drag = DragState{};
  g_drag.dialog = dialog;
  g_drag.list = list;
  g_drag.dc = GetDC(list);
  SetROP2(g_drag.dc, R2_NOT);
  LOGBRUSH pattern{};
  pattern.lbStyle = BS_HOLLOW;
  g_drag.brush = CreateBrushIndirect(&pattern);
  g_drag.oldBrush = SelectObject(g_drag.dc, g_drag.brush);
  g_drag.savedCursor = GetCursor();
  GetClientRect(list, &g_drag.area);
  g_drag.area.top = ItemRect(list, TopIndex(list), LVIR_BOUNDS).top;
  g_drag.perPage = static_cast<int32_t>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  g_drag.itemCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  if (g_cursorSort) SetCursor(g_cursorSort);
  SetCapture(dialog);
  g_drag.dragging = true;
}

void ListDragMarkErase(void) {
  if (!g_drag.markDrawn) return;
  MarkDraw(g_drag.mark);
  g_drag.markDrawn = false;
}

void ListDragTrack(WPARAM keys, LPARAM position, int32_t deleteAllowed) {
  if (!g_drag.dragging) return;
  g_drag.dropRow = -1;
  if (keys != MK_LBUTTON && keys != MK_RBUTTON) {
    ListDragEnd(0);
    return;
  }
  POINT p{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(g_drag.dialog, &p);
  ScreenToClient(g_drag.list, &p);
  HWND list = g_drag.list;
  const RECT& area = g_drag.area;
  const int32_t i = TopIndex(list);
  const int32_t end = g_drag.itemCount < i + g_drag.perPage ? g_drag.itemCount : i + g_drag.perPage;
  const bool inWidth = p.x >= area.left && p.x < area.right;
  if (p.x >= area.left) {
    if (inWidth && p.y < area.top && i > 0) {
      ListDragMarkErase();
      const RECT r = ItemRect(list, i - 1, LVIR_BOUNDS);
      SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(r.left), 2 * r.top - r.bottom);
      return;
    }
    if (inWidth && p.y >= area.bottom && end < g_drag.itemCount) {
      ListDragMarkErase();
      const RECT r = ItemRect(list, i, LVIR_BOUNDS);
      SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(r.left), r.bottom);
      return;
    }
    if (inWidth && p.y >= area.top && p.y < area.bottom) {
      if (g_drag.outsideCursor && g_cursorSort) SetCursor(g_cursorSort);
      g_drag.outsideCursor = false;
      for (int32_t row = i; row < end; ++row) {
        const RECT r = ItemRect(list, row, LVIR_BOUNDS);
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        g_drag.dropRow = row;
        ListDragMarkErase();
        MarkDraw(r);
        g_drag.mark = r;
        g_drag.markDrawn = true;
        return;
      }
    }
  }
  if (!g_drag.outsideCursor) {
    HCURSOR c = deleteAllowed ? g_cursorDel : g_cursorNot;
    if (c) SetCursor(c);
    g_drag.outsideCursor = true;
  }
  ListDragMarkErase();
}

int32_t ListDragEnd(LPARAM) {
  if (!g_drag.dragging) return -1;
  ListDragMarkErase();
  if (g_drag.dc) {
    SelectObject(g_drag.dc, g_drag.oldBrush);
    ReleaseDC(g_drag.list, g_drag.dc);
  }
  if (g_drag.brush) DeleteObject(g_drag.brush);
  if (g_drag.outsideCursor && g_drag.savedCursor) SetCursor(g_drag.savedCursor);
  ReleaseCapture();
  const int32_t drop = g_drag.dropRow;
  g_drag = DragState{};
  g_drag.dropRow = drop;
  return drop;
}

// ---------------------------------------------------------------------------
// In-place cell editing

namespace {

struct EditorState {
  HWND popup = nullptr, child = nullptr;
  HWND mirrorDialog = nullptr;
  int32_t mirrorId = 0;
  int32_t maxLength = 0;
  char* buffer = nullptr;
  bool running = false;
  bool copyOnChange = false;
  uint8_t chosen = 255;
};
EditorState g_editor;
bool g_textClassRegistered = false, g_comboClassRegistered = false;

bool EditorClassRegister(HWND dialog, const char* name, WNDPROC proc, bool& registered) {
  if (registered) return true;
  WNDCLASSA wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = proc;
  const ApplDllVezMu* host = HostRecord();
  wc.hInstance = host ? host->BaseResourceInstance : nullptr;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = name;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(name, wc.hInstance);
    if (!RegisterClassA(&wc)) {
      char caption[64];
      std::snprintf(caption, sizeof caption, "Create %s", name);
      BaseMessageBox(dialog, "Window create ERROR!!!", caption, 0x10);
      return false;
    }
  }
  registered = true;
  return true;
}

LRESULT EmptyPaint(HWND window) {
  PAINTSTRUCT ps;
  BeginPaint(window, &ps);
  EndPaint(window, &ps);
  return 0;
}

// The cell of the current row in screen coordinates.
RECT CellScreenRect(HWND list, const ListControlDesc* d, int32_t column, int32_t minWidth) {
  int32_t offset = 0;
  for (int32_t i = 0; i < column && i < LIST_CONTROL_MAX_COLUMNS; ++i) offset += d->currentWidths[i];
  const RECT r = ItemRect(list, d->currentRow, LVIR_LABEL);
  int32_t w = column >= 0 && column < LIST_CONTROL_MAX_COLUMNS ? d->currentWidths[column] : 0;
  if (w < minWidth) w = minWidth;
  POINT p{r.left + offset, r.top};
  ClientToScreen(list, &p);
  p.x -= GetSystemMetrics(SM_CXDLGFRAME);
  return RECT{p.x, p.y, p.x + w, p.y + (r.bottom - r.top)};
}

}  // namespace

LRESULT CALLBACK ListControlTextWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE && g_editor.copyOnChange && g_editor.mirrorId > 0 &&
          g_editor.buffer) {
        GetWindowTextA(reinterpret_cast<HWND>(lParam), g_editor.buffer, g_editor.maxLength + 1);
        SetDlgItemTextA(g_editor.mirrorDialog, g_editor.mirrorId, g_editor.buffer);
      } else if (HIWORD(wParam) == EN_KILLFOCUS) {
        DestroyWindow(window);
      }
      return 0;
    case WM_DESTROY:
      if (g_editor.popup == window) g_editor.popup = nullptr;
      g_editor.child = nullptr;
      g_editor.running = false;
      return 0;
    case WM_PAINT:
      return EmptyPaint(window);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void ListCellEditOpen(HWND dialog, HWND list, ListControlDesc* d, int32_t column, char* text,
                      int32_t maxLength, int32_t mirrorItemId, int32_t* keyOut, int32_t selectAll,
                      HFONT font) {
  if (keyOut) *keyOut = 0;
  if (!list || !d || !text || maxLength < 0) return;
  if (!EditorClassRegister(dialog, "ListControlTextWnd", ListControlTextWndProc,
                           g_textClassRegistered))
    return;
  if (g_editor.popup) DestroyWindow(g_editor.popup);
  g_editor = EditorState{};
  const RECT cell = CellScreenRect(list, d, column, 0);
  const int32_t w = cell.right - cell.left, h = cell.bottom - cell.top;
  g_editor.popup = CreateWindowExA(0, "ListControlTextWnd", "", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                   cell.left - 1, cell.top - 1, w + 2, h + 2, list, nullptr,
                                   nullptr, nullptr);
  if (!g_editor.popup) return;
  g_editor.child = CreateWindowExA(0, "edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                   0, 0, w, h, g_editor.popup, nullptr, nullptr, nullptr);
  if (!g_editor.child) {
    DestroyWindow(g_editor.popup);
    return;
  }
  std::string saved(text, strnlen(text, static_cast<size_t>(maxLength)));
  HFONT useFont = font ? font : reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  if (useFont) SendMessageA(g_editor.child, WM_SETFONT, reinterpret_cast<WPARAM>(useFont), 0);
  SendMessageA(g_editor.child, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
  SendMessageA(g_editor.child, EM_SETSEL, static_cast<WPARAM>(maxLength), selectAll ? 0 : maxLength);
  SetFocus(g_editor.child);
  g_editor.running = true;
  g_editor.copyOnChange = true;
  g_editor.buffer = text;
  g_editor.maxLength = maxLength;
  g_editor.mirrorDialog = dialog;
  g_editor.mirrorId = mirrorItemId;
  MSG msg;
  while (g_editor.running && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN && g_editor.child && msg.hwnd == g_editor.child) {
      switch (msg.wParam) {
        case VK_RETURN:
        case VK_DOWN:
          DestroyWindow(g_editor.popup);
          PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
          if (keyOut && d->currentRow < d->rowCount - 1) *keyOut = VK_DOWN;
          break;
        case VK_UP:
          DestroyWindow(g_editor.popup);
          PostMessageA(list, WM_KEYDOWN, VK_UP, 0);
          if (keyOut && d->currentRow > 0) *keyOut = VK_UP;
          break;
        case VK_ESCAPE:
          g_editor.copyOnChange = false;
          DestroyWindow(g_editor.popup);
          std::memcpy(text, saved.c_str(), saved.size() + 1);
          if (mirrorItemId > 0) SetDlgItemTextA(dialog, mirrorItemId, text);
          break;
        default:
          break;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  g_editor.running = false;
  g_editor.copyOnChange = false;
}

LRESULT CALLBACK ListControlComboWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (HIWORD(wParam)) {
        case CBN_SELCHANGE: {
          const LRESULT sel = SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
          g_editor.chosen = sel >= 0 && sel < 255 ? static_cast<uint8_t>(sel) : 255;
          PostMessageA(window, WM_DESTROY, 0, 0);
          return 0;
        }
        case CBN_CLOSEUP:
        case CBN_KILLFOCUS:
          PostMessageA(window, WM_USER, 0, 0);
          return 0;
        default:
          return 0;
      }
    case WM_USER:
      DestroyWindow(window);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_UP || wParam == VK_DOWN)
        PostMessageA(window, WM_USER, 0, 0);
      return 0;
    case WM_DESTROY:
      if (g_editor.popup == window) {
        g_editor.popup = nullptr;
        g_editor.child = nullptr;
        g_editor.running = false;
        // A posted WM_DESTROY does not destroy the window by itself.
        if (IsWindow(window)) DestroyWindow(window);
      }
      return 0;
    case WM_PAINT:
      return EmptyPaint(window);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

uint8_t ListCellComboOpen(HWND dialog, HWND list, ListControlDesc* d, int32_t column,
                          uint8_t selection, const char* s1, const char* s2, const char* s3,
                          const char* s4, int32_t* keyOut) {
  if (keyOut) *keyOut = 0;
  if (!list || !d) return 255;
  if (!EditorClassRegister(dialog, "ListControlComboWnd", ListControlComboWndProc,
                           g_comboClassRegistered))
    return 255;
  if (g_editor.popup) DestroyWindow(g_editor.popup);
  g_editor = EditorState{};
  const RECT cell = CellScreenRect(list, d, column, 90);
  const int32_t w = cell.right - cell.left, h = cell.bottom - cell.top;
  g_editor.popup = CreateWindowExA(0, "ListControlComboWnd", "", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                   cell.left - 1, cell.top - 1, w + 2, h + 6, list, nullptr,
                                   nullptr, nullptr);
  if (!g_editor.popup) return 255;
  HWND combo = CreateWindowExA(0, "combobox", "",
                               CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, w,
                               h + 150, g_editor.popup, reinterpret_cast<HMENU>(999), nullptr,
                               nullptr);
  if (!combo) {
    DestroyWindow(g_editor.popup);
    return 255;
  }
  g_editor.child = combo;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  if (font) SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  for (const char* s : {s1, s2, s3, s4})
    if (s || s == s1) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s ? s : ""));
  SendMessageA(combo, CB_SETCURSEL, selection, 0);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  SetFocus(combo);
  g_editor.running = true;
  MSG msg;
  while (g_editor.running && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN && (msg.hwnd == g_editor.popup || msg.hwnd == combo)) {
      switch (msg.wParam) {
        case VK_RETURN:
          PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
          if (keyOut && d->currentRow < d->rowCount - 1) *keyOut = VK_DOWN;
          break;
        case VK_ESCAPE:
          if (IsWindow(combo)) DestroyWindow(combo);
          break;
        case VK_DOWN:
          if (g_editor.popup) DestroyWindow(g_editor.popup);
          PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
          if (keyOut && d->currentRow < d->rowCount - 1) *keyOut = VK_DOWN;
          break;
        case VK_UP:
          if (g_editor.popup) DestroyWindow(g_editor.popup);
          PostMessageA(list, WM_KEYDOWN, VK_UP, 0);
          if (keyOut && d->currentRow > 0) *keyOut = VK_UP;
          break;
        default:
          break;
      }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  g_editor.running = false;
  return g_editor.chosen;
}

// ---------------------------------------------------------------------------
// Edit fields under the columns

void ListColumnEditsInit(HWND dialog, ListControlDesc* d, ListColumnEdits* e, int32_t firstEditId,
                         int32_t clientCoordinates) {
  if (!d || !e) return;
  *e = ListColumnEdits{};
  const int32_t columns = ColumnCount(d);
  for (int32_t i = 0; i < columns; ++i) e->edits[i] = GetDlgItem(dialog, firstEditId + i);
  if (columns == 0 || !e->edits[0]) return;
  RECT first{}, last{}, frame{};
  GetWindowRect(e->edits[0], &first);
  if (e->edits[columns - 1]) GetWindowRect(e->edits[columns - 1], &last);
  GetWindowRect(dialog, &frame);
  e->height = first.bottom - first.top;
  e->clipWidth = last.right - first.left;
  e->x = first.left - frame.left;
  e->y = first.top - frame.top;
  if (clientCoordinates) {
    // The edits are moved in the dialog's client area: their place is taken there, not
    // estimated from the frame metrics, which part from the real frame by a few pixels
    // with a caption, a menu or a sizing border.
    POINT corner{first.left, first.top};
    ScreenToClient(dialog, &corner);
    e->x = corner.x;
    e->y = corner.y;
  }
}

int32_t ListColumnEditsAlign(HWND list, ListControlDesc* d, ListColumnEdits* e) {
  if (!list || !d || !e) return 0;
  const int32_t columns = ColumnCount(d);
  const int32_t rowLeft = ItemRect(list, d->currentRow >= 0 ? d->currentRow : 0, LVIR_LABEL).left;
  bool same = rowLeft == e->lastRowLeft;
  for (int32_t i = 0; same && i < columns; ++i) same = d->currentWidths[i] == e->widths[i];
  if (same) return 0;
  e->lastRowLeft = rowLeft;
  for (int32_t i = 0; i < columns; ++i) {
    e->widths[i] = d->currentWidths[i];
    if (e->edits[i]) ShowWindow(e->edits[i], SW_HIDE);
  }
  const int32_t clipRight = e->x + e->clipWidth;
  int32_t p = e->x + rowLeft;
  int32_t shown[LIST_CONTROL_MAX_COLUMNS] = {};
  for (int32_t i = 0; i < columns; ++i) {
    const int32_t w = d->currentWidths[i];
    int32_t left = p, width = w;
    if (p < e->x) {
      width -= e->x - p;
      left = e->x;
    }
    if (left + width > clipRight) width = clipRight - left;
    if (width < 0) width = 0;
    if (e->edits[i]) MoveWindow(e->edits[i], left, e->y, width, e->height, TRUE);
    shown[i] = width;
    p += w;
  }
  for (int32_t i = 0; i < columns; ++i)
    if (e->edits[i] && shown[i] > 1) ShowWindow(e->edits[i], SW_SHOW);
  return 1;
}
