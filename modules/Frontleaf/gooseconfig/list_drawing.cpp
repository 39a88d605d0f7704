// Owner-drawn rows of the GOOSE configuration lists.
#include "gooseconfig/list_drawing.h"

#include <cstdio>
#include <cstring>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "gooseconfig/name_dialogs.h"
#include "gooseconfig/switch_menus.h"
#include "iec/device_trees.h"

using namespace modulekit;
using namespace modulelib;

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

constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kHelpButton = 2082;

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
  const bool placeholder = data == LIST_MODULE_PLACEHOLDER_ROW || row.placeholder;
  HDC dc = item->hDC;
  if (row.error && !placeholder && data >= 0) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextFitted(dc, row.error, item->rcItem, DT_LEFT);
    return;
  }
  COLORREF background = row.background == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : row.background;
  COLORREF text = RGB(0, 0, 0);
  if (placeholder) {
    background = kPlaceholder;
    text = kPlaceholderText;
  } else if (item->itemState & ODS_SELECTED) {
    background = row.selected == static_cast<COLORREF>(-1) ? kSelected : row.selected;
    text = RGB(255, 255, 255);
  } else if ((item->itemState & ODS_FOCUS) && row.focusedAsSelected) {
    background = kSelected;
    text = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    background = kFocused;
  }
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
  if (icons && row.icon >= 0 && row.iconColumn) {
    BITMAP info{};
    GetObjectA(icons, sizeof info, &info);
    const int32_t side = info.bmHeight;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, icons);
    BitBlt(dc, left, top + (height - side) / 2, side, side, memory, row.icon * side, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  const size_t first = row.iconColumn ? 1 : 0;
  if (row.iconColumn) left += record->currentWidths[0];
  for (size_t c = 0; c < row.cells.size() && c + first < static_cast<size_t>(LIST_CONTROL_MAX_COLUMNS); ++c) {
    const int32_t width = record->currentWidths[c + first];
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

void GooseListSwitchLook(GooseListRow& row, int32_t flags, int32_t marked) {
  using namespace goosecolours;
  constexpr int32_t kOn = 0x02, kProblem = 0x80;
  if (flags & kOn) {
    row.background = kGreen;
    row.icon = 2;
  } else if (flags & marked) {
    row.background = kOrange;
    row.icon = 4;
  } else if (flags & kProblem) {
    row.background = kRed;
    row.icon = 10;
  } else {
    row.icon = 3;
  }
}

void GooseListPositionCells(std::vector<GooseListCell>& cells, int32_t field, int32_t page, double x, double y,
                            int32_t differs) {
  char pageText[16], xText[32], yText[32];
  std::snprintf(pageText, sizeof pageText, "%i.", page);
  std::snprintf(xText, sizeof xText, "%.1f", x);
  std::snprintf(yText, sizeof yText, "%.1f", y);
  const COLORREF red = RGB(255, 0, 0), plain = static_cast<COLORREF>(-1);
  cells.push_back({IecFieldItemText(field), true});
  cells.push_back({pageText, true, (differs & 0x10) ? red : plain});
  cells.push_back({xText, true, (differs & 0x20) ? red : plain});
  cells.push_back({yText, true, (differs & 0x40) ? red : plain});
}

bool GooseListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* record, HBITMAP icons,
                       GooseListRow (*rowOf)(const DRAWITEMSTRUCT*), bool negativeAsPlaceholder) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return false;
  GooseListRow row = GooseListItemIsRow(item, record) ? rowOf(item) : GooseListRow{};
  if (negativeAsPlaceholder && static_cast<intptr_t>(item->itemData) < 0) row.placeholder = true;
  GooseListRowPaint(item, record, row, icons);
  return true;
}

void GooseListDialogOpen(HWND dialog, GooseListDialog& state, ListControlDesc& record) {
  DialogPlaceBelowAnchor(dialog);
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  state.list = ListCtrlColumnsCreate(dialog, resources, &record, kListIni);
  if (!state.icons) state.icons = GooseIconStripLoad();
}

void GooseListDialogClose(GooseListDialog& state, ListControlDesc& record) {
  ListCtrlColumnWidthsSave(&state.list, &record, kListIni);
  if (state.icons) DeleteObject(state.icons);
  state.icons = nullptr;
}

int32_t GooseListItemData(HWND list, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return list && row >= 0 && ListView_GetItem(list, &item) ? static_cast<int32_t>(item.lParam) : -1;
}

std::vector<int32_t> GooseListSelectedData(HWND list) {
  std::vector<int32_t> rows;
  if (!list) return rows;
  for (int item = ListView_GetNextItem(list, -1, LVNI_SELECTED); item >= 0;
       item = ListView_GetNextItem(list, item, LVNI_SELECTED))
    rows.push_back(GooseListItemData(list, item));
  return rows;
}

void GooseListRepaintData(HWND list, int32_t data) {
  if (!list) return;
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = data;
  const int item = ListView_FindItem(list, -1, &find);
  if (item >= 0) ListView_RedrawItems(list, item, item);
}

bool GooseSwitchDialogHandle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const GooseSwitchDialog& d,
                             INT_PTR& result) {
  result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      result = GooseListDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), d.record, d.state->icons, d.rowOf)
                   ? TRUE
                   : FALSE;
      return true;
    case WM_NOTIFY:
      ListControlNotify(dialog, d.record->controlId, reinterpret_cast<const NMHDR*>(lParam), d.record, d.select, d.off,
                        d.on, d.doubleClick, d.menu, 0);
      return true;
    case WM_HELP:
      GooseConfigHelp(dialog, d.helpContext);
      return true;
    case WM_DESTROY:
      GooseListDialogClose(*d.state, *d.record);
      result = FALSE;
      return true;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL: EndDialog(dialog, 0); return true;
        case kHelpButton: GooseConfigHelp(dialog, d.helpContext); return true;
        case kSwitchOnCommand:
        case kSwitchOffCommand:
          if (!d.on || !d.off) return false;
          (LOWORD(wParam) == kSwitchOnCommand ? d.on : d.off)(dialog);
          return true;
        default: return false;
      }
    default:
      return false;
  }
}
