// Owner-drawn rows of the selection dialogs' report lists.
#include "dialogs/list_rows.h"

#include "dialogs/picker_dialogs.h"

namespace catpicker {

void RowColours(UINT itemState, bool lifeCycle, COLORREF* back, COLORREF* fore) {
  *fore = RGB(0, 0, 0);
  if (itemState & ODS_SELECTED) {
    *back = kRowSelectedBack;
    *fore = RGB(0xFF, 0xFF, 0xFF);
  } else if (itemState & ODS_FOCUS) {
    *back = kRowFocusBack;
  } else if (lifeCycle) {
    *back = kRowLifeCycleBack;
  } else {
    *back = GetSysColor(COLOR_WINDOW);
  }
}

void ListRowDraw(const DRAWITEMSTRUCT* item, COLORREF back, COLORREF fore, int cells, const int32_t* alignment) {
  RowPaint(item->hDC, item->rcItem, back, fore);
  HWND list = item->hwndItem;
  int columns = 0;
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  while (columns < 16 && ListView_GetColumn(list, columns, &column)) ++columns;
  if (cells >= 0 && cells < columns) columns = cells;
  int left = item->rcItem.left;
  for (int column = 0; column < columns; ++column) {
    const int width = ListView_GetColumnWidth(list, column);
    char text[260] = {};
    ListView_GetItemText(list, static_cast<int>(item->itemID), column, text, sizeof text);
    RECT cell{left + 2, item->rcItem.top, left + width - 2, item->rcItem.bottom};
    const UINT align = !alignment || alignment[column] == 0 ? DT_LEFT : alignment[column] == 1 ? DT_CENTER : DT_RIGHT;
    DrawTextA(item->hDC, text, -1, &cell, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    left += width;
  }
}

void ListRowTextDraw(const DRAWITEMSTRUCT* item, const char* text, COLORREF back, COLORREF fore) {
  RowPaint(item->hDC, item->rcItem, back, fore);
  RECT rect = item->rcItem;
  rect.left += 2;
  DrawTextA(item->hDC, text, -1, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace catpicker
