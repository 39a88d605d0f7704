// The logical device dialogs.
#include "iec/logical_device_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_entry.h"
#include "iec/library_objects.h"
#include "iec/iec_name_check.h"
#include "paths.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr const char* kHistoryFile = "Goose.Ini";
constexpr int kNameBox = kIecNameBox, kDescriptionBox = kIecDescriptionBox;
constexpr int kNameRemove = kIecNameRemove, kDescriptionRemove = kIecDescriptionRemove;
constexpr int kNameAdd = kIecNameAdd, kDescriptionAdd = kIecDescriptionAdd;
constexpr int kHelpButton = 2082;
constexpr int kListHelp = 331, kPickHelp = 332;
constexpr int kInsertText = 873, kModifyText = 874, kDeleteText = 875, kAssignText = 5021;
constexpr int kAddTip = 15001, kRemoveTip = 15002;
constexpr int kNameMinimum = 3;

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

std::string StringOf(int id) {
  char text[256] = {};
  if (Resources()) LoadStringA(Resources(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

std::vector<LogicalDevice>& Set() { return LogicalDeviceWorkingSet(); }

bool ValidIndex(int32_t index) { return index >= 0 && static_cast<size_t>(index) < Set().size(); }

void Help(HWND dialog, int context) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context));
}

void ButtonEnable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ListButtonsSet(HWND dialog) {
  ButtonEnable(dialog, kLdInsert, Set().size() < kWorkingSetMaximum);
  ButtonEnable(dialog, kLdModify, !Set().empty());
  ButtonEnable(dialog, kLdDelete, Set().size() > 1);
}

// The record of the logical device list, set up once.
ListControlDesc* ListRecord() {
  ListControlDesc& r = LogicalDeviceDialog().list;
  if (r.columnCount == 0) {
    std::strncpy(r.name, "LogicalDevice", sizeof r.name - 1);
    r.columnCount = 2;
    r.titleId = 1610;
    r.controlId = kLogicalDeviceList;
    r.storedWidths[0] = r.currentWidths[0] = 110;
    r.storedWidths[1] = r.currentWidths[1] = 200;
    r.currentRow = 0;
  }
  return &r;
}

void TitleAppend(HWND dialog) {
  char title[256] = {};
  GetWindowTextA(dialog, title, sizeof title);
  const std::string text = std::string(title) + " " + LogicalDeviceDialog().displayName;
  SetWindowTextA(dialog, text.c_str());
}

int32_t FreeTemporaryId() {
  for (int32_t id = -100;; --id) {
    bool used = false;
    for (const LogicalDevice& d : Set()) used |= d.ID == id;
    if (!used) return id;
  }
}

INT_PTR EditRun(HWND owner, uint8_t mode) {
  LogicalDeviceDialog().mode = mode;
  return DialogBoxParamA(Resources(), "LogicalDevicesMaintenanceBox", owner, LogicalDeviceEditDlgProc, 0);
}

void CurrentFromSelected() {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  const LogicalDevice& d = Set()[static_cast<size_t>(s.list.currentRow)];
  BoundedStrCopy(s.name, d.NAME.c_str(), sizeof s.name);
  BoundedStrCopy(s.description, d.DESCRIPTION.c_str(), sizeof s.description);
}

void Refill(int32_t select) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  LogicalDeviceListFill(s.listWindow, ListRecord(), select);
}

void InsertCommand(HWND dialog) {
  if (Set().size() >= kWorkingSetMaximum) {
    MessageBeep(MB_OK);
    return;
  }
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  if (EditRun(dialog, 0) != IDOK) return;
  LogicalDevice device;
  device.PHDID = 0;
  device.AssignName(s.name);
  device.DESCRIPTION = s.description;
  device.ID = FreeTemporaryId();
  Set().push_back(device);
  Refill(static_cast<int32_t>(Set().size()) - 1);
  ListButtonsSet(dialog);
}

void ModifyCommand(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  if (!ValidIndex(s.list.currentRow)) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t index = s.list.currentRow;
  CurrentFromSelected();
  if (EditRun(dialog, 1) != IDOK) return;
  LogicalDevice& d = Set()[static_cast<size_t>(index)];
  d.AssignName(s.name);
  d.DESCRIPTION = s.description;
  Refill(static_cast<int32_t>(Set().size()) - 1);
}

void DeleteCommand(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  if (s.list.currentRow <= 0 || !ValidIndex(s.list.currentRow)) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t index = s.list.currentRow;
  CurrentFromSelected();
  if (EditRun(dialog, 2) != IDOK) return;
  Set().erase(Set().begin() + index);
  Refill(static_cast<int32_t>(Set().size()) - 1);
  ListButtonsSet(dialog);
}

// The device functions whose logical device left the working set go to the first one.
void FunctionsToFirstDevice() {
  uint8_t* table = CurrentDeviceFunctionTable();
  if (!table || Set().empty()) return;
  const int32_t count = FunctionTableCount(table);
  for (int32_t i = 0; i < count; ++i) {
    DeviceFunctionEntry entry = FunctionEntryGet(table, i);
    if (!entry.nodeName[0]) continue;
    bool inSet = false;
    for (const LogicalDevice& d : Set()) inSet |= d.ID == entry.logicalDeviceId;
    if (inSet) continue;
    entry.logicalDeviceId = Set()[0].ID;
    FunctionEntryPut(table, i, entry);
  }
}

using SelectCallback = void (*)(HWND, intptr_t);
using DialogCallback = void (*)(HWND);

// The list notifications the dialogs answer: selection, Delete and Insert keys, double
// and right click.
void ListNotify(HWND dialog, const NMHDR* n, ListControlDesc* record, SelectCallback select,
                DialogCallback remove, DialogCallback insert, DialogCallback doubleClick,
                DialogCallback rightClick) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(record->controlId)) return;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
        record->currentRow = change->iItem;
        if (select) select(dialog, change->lParam);
      }
      break;
    }
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE && remove) remove(dialog);
      if (key->wVKey == VK_INSERT && insert) insert(dialog);
      break;
    }
    case NM_DBLCLK:
      if (doubleClick) doubleClick(dialog);
      break;
    case NM_RCLICK:
      if (rightClick) rightClick(dialog);
      break;
    default:
      break;
  }
}

void EditInit(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  DialogPlaceBelowAnchor(dialog);
  SendDlgItemMessageA(dialog, kNameBox, CB_LIMITTEXT, 31, 0);
  SendDlgItemMessageA(dialog, kDescriptionBox, CB_LIMITTEXT, 127, 0);
  ComboHistoryLoad(dialog, kNameBox, "LDName", kHistoryFile);
  ComboHistoryLoad(dialog, kDescriptionBox, "LDDescription", kHistoryFile);
  const bool ld0 = std::strcmp(s.name, "LD0") == 0;
  if (s.mode == 1) {
    if (ld0)
      for (int id : {kNameBox, kNameRemove, kNameAdd}) ButtonEnable(dialog, id, false);
    ButtonEnable(dialog, IDOK, std::strlen(s.name) > 2);
  } else if (s.mode == 2) {
    ButtonEnable(dialog, kNameBox, false);
    ButtonEnable(dialog, kDescriptionBox, false);
    for (int id : {kNameRemove, kNameAdd, kDescriptionRemove, kDescriptionAdd})
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    ButtonEnable(dialog, IDOK, !ld0);
  } else {
    ButtonEnable(dialog, IDOK, false);
  }
  if (s.mode == 1 || s.mode == 2) {
    const std::string title = StringOf(s.mode == 1 ? kModifyText : kDeleteText) + ": " + s.name;
    SetWindowTextA(dialog, title.c_str());
    SetDlgItemTextA(dialog, kNameBox, s.name);
    SetDlgItemTextA(dialog, kDescriptionBox, s.description);
  }
  std::memset(&s.tips, 0, sizeof s.tips);
  SetToolTipWindow(&s.tips, dialog, kNameRemove, kRemoveTip, 0);
  SetToolTipWindow(&s.tips, dialog, kDescriptionRemove, kRemoveTip, 0);
  SetToolTipWindow(&s.tips, dialog, kNameAdd, kAddTip, 0);
  SetToolTipWindow(&s.tips, dialog, kDescriptionAdd, kAddTip, 0);
}

// OK of the edit dialog; false keeps the dialog open. A refused name leaves the current
// name as it was, so that the device can still be given its own name back.
bool EditAccept(HWND dialog) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  if (s.mode == 2) return true;
  char name[32] = {};
  GetDlgItemTextA(dialog, kNameBox, name, sizeof name);
  const auto siblings = [] {
    std::vector<std::string> names;
    for (const LogicalDevice& d : Set()) names.push_back(d.NAME);
    return names;
  };
  const IecNameOutcome outcome = IecNameCheck(name, siblings, s.mode == 1, s.name, {kNameMinimum, true});
  if (!IecNameOutcomeTell(dialog, Resources(), outcome, name)) return false;
  BoundedStrCopy(s.name, name, sizeof s.name);
  GetDlgItemTextA(dialog, kDescriptionBox, s.description, sizeof s.description);
  return true;
}

void MenuItemAdd(HMENU menu, int textId, const char* key, UINT command, bool grayed) {
  std::string text = StringOf(textId);
  if (key) text += std::string("\t ") + key;
  AppendMenuA(menu, MF_STRING | (grayed ? MF_GRAYED : 0), command, text.c_str());
}

void MenuTrack(HWND dialog, HMENU menu) {
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

int32_t SelectedNodeEntry() {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  const int row = ListView_GetNextItem(s.nodeListWindow, -1, LVNI_SELECTED);
  if (row < 0) return -1;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  ListView_GetItem(s.nodeListWindow, &item);
  return static_cast<int32_t>(item.lParam);
}

bool EntryFixed(int32_t entry) {
  return entry >= 0 && entry < kFunctionEntries && LogicalDeviceDialog().fixed[entry] != 0;
}

bool InSet(int32_t id) {
  for (const LogicalDevice& d : Set())
    if (d.ID == id) return true;
  return false;
}

// The messages the list dialog and the pick dialog share: the title and the list at
// the start (row `selectRow` selected), its rows drawn, its column widths kept at the
// end. True when the message was one of them, with the dialog procedure's result.
bool ListDialogMessage(HWND dialog, UINT message, LPARAM lParam, int32_t selectRow, INT_PTR& result) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  switch (message) {
    case WM_INITDIALOG:
      TitleAppend(dialog);
      s.listWindow = ListCtrlColumnsCreate(dialog, Resources(), ListRecord(), kListIni);
      LogicalDeviceListFill(s.listWindow, ListRecord(), selectRow);
      result = TRUE;
      return true;
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), s.listWindow, ListRecord(),
                      GetFocus() == s.listWindow);
      result = TRUE;
      return true;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&s.listWindow, ListRecord(), kListIni);
      result = FALSE;
      return true;
    default:
      return false;
  }
}

}  // namespace

LogicalDeviceDialogState& LogicalDeviceDialog() {
  static LogicalDeviceDialogState state;
  return state;
}

void LogicalDeviceListFill(HWND list, ListControlDesc* record, int32_t selectIndex) {
  if (!list || !record) return;
  ListView_DeleteAllItems(list);
  record->rowCount = 0;
  for (size_t i = 0; i < Set().size(); ++i) {
    const LogicalDevice& d = Set()[i];
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<char*>(d.NAME.c_str());
    item.lParam = static_cast<LPARAM>(i);
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, static_cast<int>(i), 1, const_cast<char*>(d.DESCRIPTION.c_str()));
    ++record->rowCount;
  }
  record->currentRow = selectIndex;
  if (selectIndex >= 0 && selectIndex < record->rowCount)
    ListView_SetItemState(list, selectIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  record->currentRow = selectIndex;
  ListCtrlSelectionShow(list, record);
}

void LogicalDeviceListMenu(HWND dialog) {
  const LogicalDeviceDialogState& s = LogicalDeviceDialog();
  HMENU menu = CreatePopupMenu();
  MenuItemAdd(menu, kInsertText, "/Insert", kLdInsert, Set().size() > kWorkingSetMaximum - 1);
  MenuItemAdd(menu, kModifyText, nullptr, kLdModify, Set().empty());
  MenuItemAdd(menu, kDeleteText, "/Delete", kLdDelete, !(Set().size() > 1 && s.list.currentRow != 0));
  MenuTrack(dialog, menu);
}

void LogicalDeviceListOnSelect(HWND dialog, intptr_t) {
  const int32_t index = LogicalDeviceDialog().list.currentRow;
  if (!ValidIndex(index)) {
    MessageBeep(MB_OK);
    return;
  }
  ButtonEnable(dialog, kLdDelete, index != 0);
}

void LogicalDeviceListOnDeleteKey(HWND dialog) {
  if (LogicalDeviceDialog().list.currentRow == 0) {
    MessageBeep(MB_OK);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, kLdDelete, 0);
}

void LogicalDeviceListOnInsertKey(HWND dialog) {
  if (Set().size() >= kWorkingSetMaximum) {
    MessageBeep(MB_OK);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, kLdInsert, 0);
}

void LogicalDeviceListOnDoubleClick(HWND dialog) { SendMessageA(dialog, WM_COMMAND, kLdModify, 0); }

INT_PTR CALLBACK LogicalDevicesBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == kHelpButton)) {
    Help(dialog, kListHelp);
    return TRUE;
  }
  INT_PTR handled = FALSE;
  if (ListDialogMessage(dialog, message, lParam, 0, handled)) {
    if (message == WM_INITDIALOG) ListButtonsSet(dialog);
    return handled;
  }
  switch (message) {
    case WM_NOTIFY:
      ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), ListRecord(), LogicalDeviceListOnSelect,
                 LogicalDeviceListOnDeleteKey, LogicalDeviceListOnInsertKey, LogicalDeviceListOnDoubleClick,
                 LogicalDeviceListMenu);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kLdInsert: InsertCommand(dialog); return TRUE;
        case kLdModify: ModifyCommand(dialog); return TRUE;
        case kLdDelete: DeleteCommand(dialog); return TRUE;
        case IDOK:
          FunctionsToFirstDevice();
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK LogicalDeviceEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  if (DialogToolTipMessage(&s.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      EditInit(dialog);
      return TRUE;
    case WM_COMMAND: {
      const IecNameDialogKind kind{"LDName", "LDDescription", kNameMinimum, s.mode != 2, false};
      return IecNameDialogCommand(dialog, wParam, kind, EditAccept);
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK SelectLogicalDeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == kHelpButton)) {
    Help(dialog, kPickHelp);
    return TRUE;
  }
  INT_PTR handled = FALSE;
  if (ListDialogMessage(dialog, message, lParam, ListRecord()->currentRow, handled)) return handled;
  switch (message) {
    case WM_NOTIFY:
      ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), ListRecord(), LogicalDeviceListOnSelect,
                 nullptr, LogicalDeviceListOnInsertKey, ListPostOk, nullptr);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case kLdInsert:
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

void NodeAssignMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  const bool grayed = !IsWindowEnabled(GetDlgItem(dialog, kLdModify)) || Set().size() > kWorkingSetMaximum - 1;
  MenuItemAdd(menu, kAssignText, "/Insert", kLdModify, grayed);
  MenuTrack(dialog, menu);
}

void NodeAssignOnDoubleClick(HWND dialog) { SendMessageA(dialog, WM_COMMAND, kLdModify, 0); }

void NodeAssignOnSelect(HWND dialog) {
  const int32_t entry = SelectedNodeEntry();
  ButtonEnable(dialog, kLdModify, entry >= 0 && !EntryFixed(entry));
}

bool NodeAssignToSelectedDevice() {
  LogicalDeviceDialogState& s = LogicalDeviceDialog();
  if (!ValidIndex(s.list.currentRow)) return false;
  const int32_t id = Set()[static_cast<size_t>(s.list.currentRow)].ID;
  const int32_t count = FunctionTableCount(CurrentDeviceFunctionTable());
  bool changed = false;
  for (int row = ListView_GetNextItem(s.nodeListWindow, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(s.nodeListWindow, row, LVNI_SELECTED)) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(s.nodeListWindow, &item);
    const int32_t entry = static_cast<int32_t>(item.lParam);
    if (entry < 0 || entry >= count || s.chosen[entry] == id) continue;
    if (s.fixed[entry]) {
      MessageBeep(MB_OK);
      continue;
    }
    s.chosen[entry] = id;
    ListView_RedrawItems(s.nodeListWindow, row, row);
    changed = true;
  }
  return changed;
}

void NodeAssignButtonsUpdate(HWND dialog) {
  const LogicalDeviceDialogState& s = LogicalDeviceDialog();
  const uint8_t* table = CurrentDeviceFunctionTable();
  const int32_t count = FunctionTableCount(table);
  bool okOn = false, cancelOn = true;
  if (Set().empty()) {
    okOn = false;
    cancelOn = true;
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const DeviceFunctionEntry entry = FunctionEntryGet(table, i);
      if (!entry.nodeName[0]) continue;
      const bool inSet = InSet(s.chosen[i]);
      if (!inSet || s.chosen[i] != entry.logicalDeviceId) okOn = true;
      if (!inSet) cancelOn = false;
    }
  }
  ButtonEnable(dialog, IDOK, okOn);
  ButtonEnable(dialog, IDCANCEL, cancelOn);
  const int32_t entry = SelectedNodeEntry();
  ButtonEnable(dialog, kLdModify, entry >= 0 && !EntryFixed(entry));
}

}  // namespace modulelib
