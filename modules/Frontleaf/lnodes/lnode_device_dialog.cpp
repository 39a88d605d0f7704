// The logical nodes to logical devices dialog of the apparatus editor.
#include "lnodes/lnode_device_dialog.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "logicalnodes/apparatus_functions.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "iec/ied_library.h"
#include "iec/library_objects.h"
#include "iec/logical_device_dialogs.h"
#include "paths.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kNodeList = 1651, kAssignButton = 1616, kHelpButton = 2082, kHelpTopic = 332;
constexpr int32_t kColumnTitles = 880;
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kNoDevice[] = "NoDef";
constexpr uintptr_t kPlaceholderRow = 32000;

// The caption the pick dialog appends, as the caller gave it.
char g_caption[128] = "";
// The apparatus editor's function list: its current row and its row count.
int32_t g_functionRow = -1, g_functionRows = 0;

ListControlDesc& NodeRecord() {
  static ListControlDesc record = ListCtrlRecordMake("lNODEToLogical", 5, kColumnTitles, kNodeList,
                                                     std::array<int32_t, 5>{60, 162, 62, 80, 360}.data());
  return record;
}

logicalnodes::FunctionWorkingList& Work() { return logicalnodes::PlanwiseFunctions().list; }

int32_t WorkCount() {
  const int32_t count = Work().count;
  return count < 0 ? 0 : (count > kFunctionEntries ? kFunctionEntries : count);
}

bool HasClass(int32_t entry) { return Work().entries[entry].IEClNode[0] != 0; }

const LogicalDevice* DeviceOf(int32_t id) {
  for (const LogicalDevice& d : LogicalDeviceWorkingSet())
    if (d.ID == id) return &d;
  return nullptr;
}

// The device a row shows: its own, else the first of the list; null for an empty list.
const LogicalDevice* ShownDevice(int32_t entry) {
  const std::vector<LogicalDevice>& set = LogicalDeviceWorkingSet();
  if (set.empty()) return nullptr;
  const LogicalDevice* own = DeviceOf(LogicalDeviceDialog().chosen[entry]);
  return own ? own : &set.front();
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Cell(HDC dc, std::string text, RECT& cell, int32_t width) {
  cell.right = cell.left + width;
  RECT inner = cell;
  inner.left += 2;
  TextDrawFitted(dc, text.data(), static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size()) + 1, &inner,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  cell.left = cell.right;
}

void Help(HWND dialog) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpTopic);
}

void FocusChanged(HWND dialog, intptr_t) { NodeAssignOnSelect(dialog); }

void Assign(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  const int32_t row = NodeRecord().currentRow;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (row >= 0 && SendMessageA(s.nodeListWindow, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) {
    const auto entry = static_cast<int32_t>(item.lParam);
    if (entry >= 0 && entry < kFunctionEntries && s.fixed[entry]) {
      MessageBeep(MB_OK);
      return;
    }
  }
  if (DialogBoxParamA(ModuleResourceInstance(), "SelectLogicalDevicesBox", dialog, SelectLogicalDeviceDlgProc, 0) !=
      IDOK)
    return;
  NodeAssignToSelectedDevice();
  NodeAssignButtonsUpdate(dialog);
}

void DialogStart(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  std::memset(s.chosen, 0, sizeof s.chosen);
  for (int32_t i = 0; i < WorkCount(); ++i) s.chosen[i] = Work().entries[i].LDID;
  std::snprintf(s.displayName, sizeof s.displayName, "%s", g_caption);
  s.nodeListWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &NodeRecord(), kListIni);
  LogicalNodeToDeviceListFill(s.nodeListWindow, &NodeRecord(), g_functionRow);
  EnableWindow(GetDlgItem(dialog, kAssignButton),
               g_functionRows > 0 && !LogicalDeviceWorkingSet().empty() ? TRUE : FALSE);
  s.list.currentRow = 0;
  NodeAssignButtonsUpdate(dialog);
}

void DialogOk(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  const std::vector<LogicalDevice>& set = LogicalDeviceWorkingSet();
  for (int32_t i = 0; i < WorkCount(); ++i) {
    if (!HasClass(i) || DeviceOf(s.chosen[i])) continue;
    if (!set.empty()) s.chosen[i] = set.front().ID;
  }
  for (int32_t i = 0; i < WorkCount(); ++i)
    if (HasClass(i)) Work().entries[i].LDID = s.chosen[i];
  EndDialog(dialog, 1);
}

}  // namespace

LogicalNodeRowColours LogicalNodeRowColoursOf(bool placeholder, bool selected, bool focused, bool assigned,
                                              int32_t assignment, bool locked, COLORREF window) {
  if (placeholder) return {RGB(192, 192, 192), RGB(255, 0, 0)};
  LogicalNodeRowColours c{};
  if (selected && assigned) c = {RGB(0, 0, 127), RGB(255, 255, 255)};
  else if (selected) c = {RGB(0, 0, 255), assignment != 0 ? RGB(127, 0, 0) : RGB(0, 127, 0)};
  else if (focused) c = {RGB(127, 127, 127), RGB(0, 0, 0)};
  else if (assigned) c = {window, RGB(0, 0, 0)};
  else c = {assignment == 0 ? RGB(220, 255, 220) : RGB(255, 220, 220), RGB(0, 0, 0)};
  if (locked) c.text = RGB(255, 0, 0);
  return c;
}

void LogicalNodeToDeviceListFill(HWND list, ListControlDesc* record, int32_t select) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = 0;
  int32_t row = 0;
  bool selected = false;
  for (int32_t i = 0; i < WorkCount(); ++i) {
    if (!HasClass(i)) continue;
    ListCtrlRowAppend(list, record, i);
    if (!selected && i == select) {
      ListCtrlSelectRow(list, record, row, 1);
      record->currentRow = row;
      selected = true;
    }
    ++row;
  }
  ListCtrlSelectionShow(list, record);
}

void LogicalNodeToDeviceDrawItem(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  ListControlDesc& record = NodeRecord();
  ListColumnWidthsGet(item, &record);
  const bool placeholder = item->itemData == kPlaceholderRow;
  const auto entry = static_cast<int32_t>(item->itemData);
  const bool valid = !placeholder && entry >= 0 && entry < WorkCount();
  const bool assigned = valid && DeviceOf(s.chosen[entry]) != nullptr;
  const LogicalNodeRowColours colours =
      LogicalNodeRowColoursOf(placeholder, item->itemState & ODS_SELECTED, item->itemState & ODS_FOCUS, assigned,
                              valid ? s.chosen[entry] : 0, valid && s.fixed[entry] != 0, GetSysColor(COLOR_WINDOW));
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(colours.background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  RECT cell = item->rcItem;
  if (placeholder) {
    char text[128] = "";
    LVITEMA lv{};
    lv.pszText = text;
    lv.cchTextMax = sizeof text;
    SendMessageA(item->hwndItem, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&lv));
    Cell(dc, text, cell, item->rcItem.right - item->rcItem.left);
    return;
  }
  if (!valid) return;
  const logicalnodes::FunctionTypeEntry& e = Work().entries[entry];
  const LogicalDevice* device = ShownDevice(entry);
  Cell(dc, device ? device->NAME : kNoDevice, cell, record.currentWidths[0]);
  Cell(dc, device ? device->DESCRIPTION : kNoDevice, cell, record.currentWidths[1]);
  Cell(dc, Bounded(e.IEClNode, sizeof e.IEClNode), cell, record.currentWidths[2]);
  Cell(dc, Bounded(e.lNodeName, sizeof e.lNodeName), cell, record.currentWidths[3]);
  Cell(dc, Bounded(e.Text, sizeof e.Text), cell, record.currentWidths[4]);
}

INT_PTR CALLBACK LogicalNodeToDeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  switch (message) {
    case WM_INITDIALOG:
      DialogStart(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (wParam == static_cast<WPARAM>(kNodeList)) LogicalNodeToDeviceDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      ListControlNotify(dialog, kNodeList, reinterpret_cast<const NMHDR*>(lParam), &NodeRecord(), FocusChanged, nullptr,
                        Assign, Assign, NodeAssignMenu, 0);
      return TRUE;
    case WM_HELP:
      Help(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: DialogOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kAssignButton: Assign(dialog); return TRUE;
        case kHelpButton: Help(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&s.nodeListWindow, &NodeRecord(), kListIni);
      return FALSE;
    default:
      return FALSE;
  }
}

void LogicalNodeToDeviceFunctionRows(int32_t current, int32_t count) {
  g_functionRow = current;
  g_functionRows = count;
}

int32_t OpenLogicalNodeToDeviceBox(HWND owner, const char* caption) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  std::memset(s.fixed, 0, sizeof s.fixed);
  for (int32_t i = 0; i < WorkCount(); ++i)
    if (HasClass(i)) s.fixed[i] = FunctionNodeHasContent(owner, i) ? 1 : 0;
  std::snprintf(g_caption, sizeof g_caption, "%s", caption ? caption : "");
  return DialogBoxParamA(ModuleResourceInstance(), "lNodeToLogicalDeviceBox", owner, LogicalNodeToDeviceDlgProc, 0) ==
                 1
             ? 1
             : 0;
}

INT_PTR OpenLogicalDevicesBox(HWND owner, const char* caption) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  std::snprintf(g_caption, sizeof g_caption, "%s", caption ? caption : "");
  std::snprintf(s.displayName, sizeof s.displayName, "%s", g_caption);
  return DialogBoxParamA(ModuleResourceInstance(), "LogicalDevicesBox", owner, LogicalDevicesBoxDlgProc, 0);
}
