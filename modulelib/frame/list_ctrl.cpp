// The module list control kit.
#include "frame/list_ctrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/module_entry.h"
#include "frame/module_root.h"
#include "volmarkmain.h"
#include "win32_ini.h"

namespace {

constexpr int32_t kCellText = 260;
constexpr int32_t kDoubleClickOption = 0x200;

int32_t ColumnCount(const ListCtrlRecord* record) {
  return std::clamp(record->columnCount, 0, LIST_CTRL_COLUMNS);
}

std::string IniFile(const char* iniPath) { return std::string(ModuleInstallRoot()) + (iniPath ? iniPath : ""); }

const char* PlaceholderText() {
  static char text[kCellText] = {};
  static const bool loaded = (ElSysString(142, text, sizeof text), true);
  (void)loaded;
  return text;
}

void RowState(HWND list, int32_t row, UINT state) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = state;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void RowInsert(HWND list, int32_t at, LPARAM data, UINT state, const char* text = LPSTR_TEXTCALLBACKA) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  item.iItem = at;
  item.pszText = const_cast<char*>(text);
  item.lParam = data;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = state;
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

bool ControlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

HWND ListCtrlColumnsCreate(HWND dialog, HINSTANCE titles, ListCtrlRecord* record, const char* iniPath) {
  if (!record) return nullptr;
  HWND list = GetDlgItem(dialog, record->controlId);
  if (!list) return nullptr;
  record->columnCount = ColumnCount(record);
  if (!record->widthsLoaded) {
    const std::string file = IniFile(iniPath);
    const int32_t limit = GetSystemMetrics(SM_CXMAXTRACK);
    for (int32_t i = 0; i < record->columnCount; ++i) {
      char key[16], value[32] = {};
      std::snprintf(key, sizeof key, "Button%i", static_cast<int>(i));
      GetPrivateProfileStringA(record->sectionName, key, "*", value, sizeof value, file.c_str());
      if (value[0] && std::strcmp(value, "*") != 0) {
        const int32_t width = std::atoi(value);
        if (width < limit) record->widths[i] = width;
      }
      record->drawWidths[i] = record->widths[i];
    }
  }
  for (int32_t i = 0; i < record->columnCount; ++i) {
    char title[kCellText] = {};
    LoadStringA(titles, static_cast<UINT>(record->firstTitleId + i), title, sizeof title);
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = record->alignment[i] == 1 ? LVCFMT_CENTER : record->alignment[i] ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = record->widths[i];
    column.pszText = title;
    column.iSubItem = i;
    if (SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)) < 0)
      return nullptr;
  }
  record->widthsLoaded = 1;
  return list;
}

void ListCtrlColumnWidthsSave(HWND* list, ListCtrlRecord* record, const char* iniPath) {
  if (!list || !*list || !record) return;
  const int32_t count = ColumnCount(record);
  int32_t current[LIST_CTRL_COLUMNS] = {};
  bool any = false;
  for (int32_t i = 0; i < count; ++i) {
    current[i] = static_cast<int32_t>(SendMessageA(*list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    any |= current[i] >= 1;
  }
  // A list whose columns all read 0 was never laid out: keep what is stored.
  if (any) {
    const std::string file = IniFile(iniPath);
    const int32_t limit = GetSystemMetrics(SM_CXMAXTRACK);
    for (int32_t i = 0; i < count; ++i) {
      if (current[i] == record->widths[i] || current[i] >= limit) continue;
      char key[16], value[16];
      std::snprintf(key, sizeof key, "Button%i", static_cast<int>(i));
      std::snprintf(value, sizeof value, "%i", static_cast<int>(current[i]));
      WritePrivateProfileStringA(record->sectionName, key, value, file.c_str());
      record->widths[i] = current[i];
    }
  }
  DestroyWindow(*list);
  *list = nullptr;
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kDoubleClickOption;
}

void ListCtrlColumnWidthsSet(HWND list, const int32_t* widths, int32_t count) {
  if (!list || !widths) return;
  for (int32_t i = 0; i < count && i < LIST_CTRL_COLUMNS; ++i)
    SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(widths[i] & 0xFFFF, 0));
}

void ListCtrlRowsReset(HWND list, ListCtrlRecord* record, int32_t rowCount, int32_t selectedRow) {
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = std::max(rowCount, 0);
  record->selectedRow = selectedRow;
  for (int32_t i = 0; i < record->rowCount; ++i)
    RowInsert(list, i, i, i == selectedRow ? LVIS_SELECTED | LVIS_FOCUSED : 0);
  ListCtrlSelectionShow(list, record);
}

void ListCtrlRowAppend(HWND list, ListCtrlRecord* record, LPARAM itemData) {
  if (!list || !record) return;
  const int32_t at = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  RowInsert(list, at, itemData, 0);
  ++record->rowCount;
  ListCtrlSelectionShow(list, record);
}

void ListCtrlSelectionShow(HWND list, ListCtrlRecord* record) {
  if (!list || !record) return;
  if (record->rowCount <= 0) {
    if (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 0)
      RowInsert(list, 0, LIST_CTRL_PLACEHOLDER, 0, PlaceholderText());
    EnableWindow(list, FALSE);
    return;
  }
  EnableWindow(list, TRUE);
  if (record->selectedRow >= 0)
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(record->selectedRow), FALSE);
}

void ListCtrlSelectRow(HWND list, ListCtrlRecord* record, int32_t row, int32_t select) {
  if (!list || !record) return;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) RowState(list, i, i == row && select ? LVIS_SELECTED | LVIS_FOCUSED : 0);
}

void ListCtrlSelectEveryRow(HWND list, ListCtrlRecord* record) {
  if (!list || !record) return;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) {
    const UINT state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED));
    if (!(state & LVIS_SELECTED)) RowState(list, i, LVIS_SELECTED | (state & LVIS_FOCUSED));
  }
}

int32_t ListCtrlIsSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, const ListCtrlRecord* record) {
  if (!key || !record || controlId != record->controlId) return 0;
  return key->hdr.code == LVN_KEYDOWN && key->wVKey == 65 && key->flags == 30 && ControlDown() ? 1 : 0;
}

int32_t ListCtrlSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, HWND list, ListCtrlRecord* record,
                             int32_t selectAll) {
  if (!ListCtrlIsSelectAllKey(controlId, key, record)) return 0;
  if (selectAll) ListCtrlSelectEveryRow(list, record);
  return 1;
}

int32_t ListCtrlNotifySelect(LPARAM dialogValue, int32_t controlId, const NMHDR* notification, HWND list,
                             ListCtrlRecord* record, ListCtrlSelectProc select) {
  if (!notification || !record || controlId != record->controlId || !ControlDown()) return 0;
  if (ListCtrlSelectAllKey(controlId, reinterpret_cast<const NMLVKEYDOWN*>(notification), list, record, 1)) return 1;
  if (notification->code != LVN_ITEMCHANGING || !select) return 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notification);
  if (!(change->uNewState & LVIS_SELECTED)) return 0;
  const int32_t old = record->selectedRow;
  record->selectedRow = change->iItem;
  if (old >= 0) SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(old), old);
  SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(change->iItem), change->iItem);
  select(dialogValue, controlId);
  return 0;
}

void ListCtrlRedrawVisible(HWND list) {
  if (!list) return;
  const LRESULT top = SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
  const LRESULT page = SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
  SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(top), top + page);
  UpdateWindow(list);
}

void ListCtrlPostOk(HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }

void ListCtrlRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListCtrlRecord* record, int32_t listHasFocus) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  const int32_t count = ColumnCount(record);
  for (int32_t i = 0; i < count; ++i)
    record->drawWidths[i] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  const bool placeholder = item->itemData == LIST_CTRL_PLACEHOLDER;
  COLORREF back = RGB(0xC0, 0xC0, 0xC0), text = 0;
  if (item->itemState & ODS_SELECTED) {
    back = listHasFocus ? 0x7F0000 : 0x808080;
    text = listHasFocus ? 0xFFFFFF : 0x7F0000;
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (!placeholder && listHasFocus) {
    back = GetSysColor(COLOR_WINDOW);
  } else if (placeholder) {
    text = 0x0000FF;
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkColor(dc, back);
  SetTextColor(dc, text);
  SetBkMode(dc, TRANSPARENT);
  char cell[kCellText];
  if (placeholder) {
    ListView_GetItemText(list, 0, 0, cell, sizeof cell);
    RECT r = item->rcItem;
    r.left += 2;
    TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  int32_t left = item->rcItem.left;
  for (int32_t i = 0; i < count; ++i) {
    cell[0] = 0;
    ListView_GetItemText(list, static_cast<int>(item->itemID), i, cell, sizeof cell);
    RECT r{left + 2, item->rcItem.top, left + record->drawWidths[i] - 2, item->rcItem.bottom};
    const UINT align = record->alignment[i] == 1 ? DT_CENTER : record->alignment[i] ? DT_RIGHT : DT_LEFT;
    TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &r, align | DT_SINGLELINE | DT_VCENTER);
    left += record->drawWidths[i];
  }
}

void TextDrawFitted(HDC dc, char* text, int32_t length, int32_t size, RECT* rect, UINT format) {
  if (!text || !rect || length <= 0 || size <= 0) return;
  length = std::min(length, size - 1);
  text[length] = 0;
  if (length > 1) {
    const int32_t width = rect->right - rect->left;
    if (width < 2) return;
    bool dotted = false;
    SIZE extent{};
    while (length >= 2 && GetTextExtentPoint32A(dc, text, length, &extent) && extent.cx >= width) {
      if (!dotted) {
        // The last three characters become the dots ("..", for a two-character text).
        const int32_t dots = std::min(length, 3);
        std::memset(text + length - dots, '.', static_cast<size_t>(dots));
        dotted = true;
        continue;
      }
      if (length == 2) break;
      // The character before the dots goes; the dots move one place left ("..." ends
      // as "..").
      if (length > 3) std::memmove(text + length - 4, text + length - 3, 3);
      text[--length] = 0;
    }
  }
  DrawTextA(dc, text, length, rect, format);
}
