// Until the list-control toolkit is built, its lists get plain columns of the default
// widths and titles, rows that carry their index, no remembered widths, the plain
// notifications (keys, row changes, clicks) without dragging, and texts drawn as they
// are.
#include <cstdio>
#include <cstring>

#include "list_control.h"

TARVO_EXPORT HWND ListColumnsCreate(HWND dialog, HINSTANCE strings, ListControlDesc* d, const char*) {
  HWND list = GetDlgItem(dialog, d->ControlId);
  if (!list) return nullptr;
  if (d->ColumnCount > LIST_CONTROL_MAX_COLUMNS) d->ColumnCount = LIST_CONTROL_MAX_COLUMNS;
  for (int32_t i = 0; i < d->ColumnCount; ++i) {
    char title[260] = "-?";
    if (d->TitleId >= 1) LoadStringA(strings, static_cast<UINT>(d->TitleId + i), title, sizeof title);
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = d->RightAligned[i] ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = d->CurrentWidths[i] = d->StoredWidths[i];
    column.pszText = title;
    column.iSubItem = i;
    if (SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)) < 0)
      return nullptr;
  }
  d->WidthsLoaded = 1;
  return list;
}

TARVO_EXPORT void ListColumnWidthsSave(HWND, ListControlDesc*, const char*) {}

TARVO_EXPORT void ListColumnWidthsGet(DRAWITEMSTRUCT*, ListControlDesc* d) {
  std::memcpy(d->CurrentWidths, d->StoredWidths, sizeof d->CurrentWidths);
}

TARVO_EXPORT int32_t ListViewClearAndFill(HWND list, ListControlDesc* d, int32_t rows, int32_t current) {
  if (!list) return 0;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  d->RowCount = rows;
  d->CurrentRow = current;
  for (int32_t row = 0; row < rows; ++row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.pszText = LPSTR_TEXTCALLBACKA;
    item.lParam = row;
    if (row == current) item.state = item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  return 0;
}

TARVO_EXPORT int32_t ListControlNotify(HWND dialog, int32_t controlId, NMHDR* n, ListControlDesc* d,
                                       ListRowCallback select, ListDialogCallback remove, ListDialogCallback insert,
                                       ListDialogCallback doubleClick, ListDialogCallback rightClick, int32_t) {
  if (!n || static_cast<int32_t>(n->idFrom) != controlId) return 0;
  switch (n->code) {
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE && remove) remove(dialog);
      if (key->wVKey == VK_INSERT && insert) insert(dialog);
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (change->uNewState != (LVIS_FOCUSED | LVIS_SELECTED)) return 0;
      d->CurrentRow = change->iItem;
      if (select) select(dialog, change->lParam);
      return 0;
    }
    case NM_RCLICK:
      if (rightClick) rightClick(dialog);
      return 0;
    case NM_DBLCLK:
      if (doubleClick) doubleClick(dialog);
      return 0;
    default:
      return 0;
  }
}

TARVO_EXPORT void DrawTextEllipsis(HDC dc, char* text, int32_t length, int32_t, RECT* rect, uint32_t format) {
  if (length < 1) return;
  DrawTextA(dc, text, length, rect, format);
}
