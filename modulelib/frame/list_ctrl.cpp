// The module list control kit.
#include "frame/list_ctrl.h"

#include <cstdio>
#include <string>

#include "frame/module_shell.h"
#include "frame/module_root.h"

namespace modulekit {

namespace {

constexpr int32_t kCellText = 260;
constexpr int32_t kDoubleClickOption = 0x200;

std::string IniFile(const char* iniPath) { return std::string(ModuleInstallRoot()) + (iniPath ? iniPath : ""); }

// Each module (and the shell) keeps its own copy, given at its start.
char g_placeholder[kCellText] = {};
const char* PlaceholderText() { return g_placeholder; }

void RowState(HWND list, int32_t row, UINT state) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = state;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool ControlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

HWND ListCtrlColumnsCreate(HWND dialog, HINSTANCE titles, ListControlDesc* record, const char* iniPath) {
  return ListColumnsCreateStyled(dialog, titles, record, IniFile(iniPath).c_str(), LIST_MODULE_STYLE);
}

void ListCtrlColumnWidthsSave(HWND* list, ListControlDesc* record, const char* iniPath) {
  if (!list || !*list || !record) return;
  ListColumnWidthsWrite(*list, record, IniFile(iniPath).c_str(), LIST_MODULE_STYLE);
  DestroyWindow(*list);
  *list = nullptr;
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kDoubleClickOption;
}

void ListCtrlPlaceholderTextSet(const char* text) {
  std::snprintf(g_placeholder, sizeof g_placeholder, "%s", text ? text : "");
}

void ListCtrlColumnWidthsSet(HWND list, const int32_t* widths, int32_t count) {
  if (!list || !widths) return;
  for (int32_t i = 0; i < count && i < LIST_CONTROL_MAX_COLUMNS; ++i)
    SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(widths[i] & 0xFFFF, 0));
}

ListControlDesc ListCtrlRecordMake(const char* section, int32_t columns, int32_t titleId, int32_t controlId,
                                   const int32_t* widths) {
  ListControlDesc d{};
  std::snprintf(d.name, sizeof d.name, "%s", section);
  d.columnCount = columns < 0 ? 0 : (columns > LIST_CONTROL_MAX_COLUMNS ? LIST_CONTROL_MAX_COLUMNS : columns);
  d.currentRow = -1;
  d.titleId = titleId;
  d.controlId = controlId;
  for (int32_t c = 0; c < d.columnCount; ++c) d.storedWidths[c] = d.currentWidths[c] = widths[c];
  return d;
}

void ListCtrlRowsReset(HWND list, ListControlDesc* record, int32_t rowCount, int32_t selectedRow) {
  ListRowsFill(list, record, rowCount, selectedRow, LIST_MODULE_STYLE, PlaceholderText());
}

void ListCtrlRowAppend(HWND list, ListControlDesc* record, LPARAM itemData) {
  ListRowAppendStyled(list, record, itemData, 0, LIST_MODULE_STYLE, PlaceholderText());
}

void ListCtrlSelectionShow(HWND list, ListControlDesc* record) {
  ListEnsureVisibleStyled(list, record, LIST_MODULE_STYLE, PlaceholderText());
}

void ListCtrlSelectRow(HWND list, ListControlDesc* record, int32_t row, int32_t select) {
  ListRowSelectStyled(list, record, row, select, LIST_MODULE_STYLE);
}

void ListCtrlSelectEveryRow(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) {
    const UINT state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED));
    if (!(state & LVIS_SELECTED)) RowState(list, i, LVIS_SELECTED | (state & LVIS_FOCUSED));
  }
}

int32_t ListCtrlIsSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, const ListControlDesc* record) {
  if (!key || !record || controlId != record->controlId) return 0;
  return key->hdr.code == LVN_KEYDOWN && key->wVKey == 65 && key->flags == 30 && ControlDown() ? 1 : 0;
}

int32_t ListCtrlSelectAllKey(int32_t controlId, const NMLVKEYDOWN* key, HWND list, ListControlDesc* record,
                             int32_t selectAll) {
  if (!ListCtrlIsSelectAllKey(controlId, key, record)) return 0;
  if (selectAll) ListCtrlSelectEveryRow(list, record);
  return 1;
}

int32_t ListCtrlNotifySelect(LPARAM dialogValue, int32_t controlId, const NMHDR* notification, HWND list,
                             ListControlDesc* record, ListCtrlSelectProc select) {
  if (!notification || !record || controlId != record->controlId || !ControlDown()) return 0;
  if (ListCtrlSelectAllKey(controlId, reinterpret_cast<const NMLVKEYDOWN*>(notification), list, record, 1)) return 1;
  if (notification->code != LVN_ITEMCHANGING || !select) return 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notification);
  if (!(change->uNewState & LVIS_SELECTED)) return 0;
  const int32_t old = record->currentRow;
  record->currentRow = change->iItem;
  if (old >= 0) SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(old), old);
  SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(change->iItem), change->iItem);
  select(dialogValue, controlId);
  return 0;
}

void ListCtrlRedrawVisible(HWND list) {
  if (!list) return;
  ListRedrawVisible(list);
  UpdateWindow(list);
}

void ListCtrlRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t listHasFocus) {
  ListDrawItemStyled(item, list, record, listHasFocus, LIST_MODULE_STYLE);
}

void TextDrawFitted(HDC dc, char* text, int32_t length, int32_t size, RECT* rect, UINT format) {
  DrawTextEllipsisStyled(dc, text, length, size, rect, format, LIST_MODULE_STYLE);
}

}  // namespace modulekit
