// Owner-drawn rows of the GOOSE configuration lists.
#include "gooseconfig/list_drawing.h"

#include <cstring>

#include "frame/list_ctrl.h"
#include "frame/module_shell.h"

namespace {

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void TextFitted(HDC dc, const std::string& text, RECT rect, UINT format) {
  char buffer[260] = {};
  std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
  rect.left += 2;
  rect.right -= 2;
  if (rect.right <= rect.left) return;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &rect,
                 format | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

bool GooseListItemIsRow(const DRAWITEMSTRUCT* item, const ListControlDesc* record) {
  return item && record && item->CtlType == ODT_LISTVIEW && static_cast<int32_t>(item->CtlID) == record->controlId &&
         static_cast<intptr_t>(item->itemData) >= 0 &&
         static_cast<intptr_t>(item->itemData) != LIST_MODULE_PLACEHOLDER_ROW;
}

void GooseListRowPaint(const DRAWITEMSTRUCT* item, ListControlDesc* record, const GooseListRow& row,
                       HBITMAP icons) {
  using namespace goosecolours;
  ListColumnWidthsGet(item, record);
  const intptr_t data = static_cast<intptr_t>(item->itemData);
  const bool placeholder = data == LIST_MODULE_PLACEHOLDER_ROW;
  COLORREF background = row.background == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : row.background;
  COLORREF text = RGB(0, 0, 0);
  if (placeholder) {
    background = kPlaceholder;
    text = kPlaceholderText;
  } else if (item->itemState & ODS_SELECTED) {
    background = kSelected;
    text = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    background = kFocused;
  }
  HDC dc = item->hDC;
  Fill(dc, item->rcItem, background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (placeholder || data < 0) {
    char buffer[260] = {};
    ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), 0, buffer, sizeof buffer);
    TextFitted(dc, buffer, item->rcItem, DT_LEFT);
    return;
  }
  int32_t left = item->rcItem.left;
  const int32_t top = item->rcItem.top;
  const int32_t height = item->rcItem.bottom - item->rcItem.top;
  if (icons && row.icon >= 0) {
    BITMAP info{};
    GetObjectA(icons, sizeof info, &info);
    const int32_t side = info.bmHeight;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, icons);
    BitBlt(dc, left, top + (height - side) / 2, side, side, memory, row.icon * side, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  left += record->currentWidths[0];
  for (size_t c = 0; c < row.cells.size() && c + 1 < static_cast<size_t>(LIST_CONTROL_MAX_COLUMNS); ++c) {
    const int32_t width = record->currentWidths[c + 1];
    RECT cell{left, item->rcItem.top, left + width, item->rcItem.bottom};
    left += width;
    if (width <= 0) continue;
    const GooseListCell& value = row.cells[c];
    SetTextColor(dc, value.colour != static_cast<COLORREF>(-1) ? value.colour : text);
    TextFitted(dc, value.text, cell, value.right ? DT_RIGHT : DT_LEFT);
  }
}

void GooseListEmpty(HWND list, ListControlDesc* record) {
  if (list) ListView_DeleteAllItems(list);
  if (!record) return;
  record->rowCount = 0;
  record->currentRow = 0;
}

void GooseListRowAdd(HWND list, ListControlDesc* record, LPARAM data, bool selected, bool focused) {
  if (!record) return;
  if (!list) {
    ++record->rowCount;
    return;
  }
  const int32_t row = record->rowCount;
  ListCtrlRowAppend(list, record, data);
  const UINT state = (selected ? LVIS_SELECTED : 0) | (focused ? LVIS_FOCUSED : 0);
  if (state) ListView_SetItemState(list, row, state, state);
  if (focused) record->currentRow = row;
}

HBITMAP GooseIconStripLoad() {
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  return resources ? LoadBitmapA(resources, "GooseSelect") : nullptr;
}

bool GooseIconColumnClicked(HWND list, int32_t row) {
  if (!list || row < 0) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(list, &cursor);
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect))) return false;
  const int32_t width = ListView_GetColumnWidth(list, 0);
  return cursor.x >= rect.left && cursor.x <= rect.left + width;
}
