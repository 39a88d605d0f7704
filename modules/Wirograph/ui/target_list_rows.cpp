// The rows of the redirection lists.
#include "ui/target_list_rows.h"

#include <cstdio>
#include <cstring>

#include "frame/list_ctrl.h"

using namespace modulekit;

bool TargetRowBegin(const DRAWITEMSTRUCT* item, ListControlDesc* record, COLORREF normal, COLORREF* ink) {
  ListColumnWidthsGet(item, record);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  const COLORREF back = selected      ? RGB(0, 0, 127)
                        : placeholder ? RGB(192, 192, 192)
                        : disabled    ? RGB(127, 127, 127)
                                      : normal;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  *ink = selected ? RGB(255, 255, 255) : placeholder ? RGB(255, 0, 0) : RGB(0, 0, 0);
  if (!placeholder) return true;
  char text[128] = "";
  ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), 0, text, sizeof text);
  TargetRowText(item->hDC, text, item->rcItem, *ink);
  return false;
}

std::vector<RECT> TargetRowCells(const DRAWITEMSTRUCT* item, const ListControlDesc* record) {
  std::vector<RECT> cells;
  int32_t x = item->rcItem.left;
  for (int32_t i = 0; i < record->columnCount && i < LIST_CONTROL_MAX_COLUMNS; ++i) {
    cells.push_back(RECT{x + 2, item->rcItem.top, x + record->currentWidths[i], item->rcItem.bottom});
    x += record->currentWidths[i];
  }
  return cells;
}

void TargetRowCell(const DRAWITEMSTRUCT* item, const std::vector<RECT>& cells, size_t column,
                   const std::string& text, COLORREF ink) {
  if (column < cells.size() && !text.empty()) TargetRowText(item->hDC, text, cells[column], ink);
}

namespace {

void RowTextDraw(HDC dc, const std::string& text, RECT cell, COLORREF colour, UINT alignment) {
  char buffer[300];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  SetTextColor(dc, colour);
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                 alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

void TargetRowText(HDC dc, const std::string& text, RECT cell, COLORREF colour) {
  RowTextDraw(dc, text, cell, colour, DT_LEFT);
}

void TargetRowTextCentred(HDC dc, const std::string& text, RECT cell, COLORREF colour) {
  RowTextDraw(dc, text, cell, colour, DT_CENTER);
}
