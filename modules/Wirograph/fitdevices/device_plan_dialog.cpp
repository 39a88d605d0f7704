// The plan view "KeszTervModBox" (command 22024): the designation letters of the field
// and the devices of the chosen letter, edited in the list's current row and taken over
// into the device records.
#include <algorithm>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "fitdevices/device_list_edits.h"
#include "fitdevices/fit_device_rows.h"
#include "fitdevices/fit_devices.h"
#include "raster/base/module_run.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/module_shell.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "moduleentry/module_boxes.h"
#include "typechange/device_type_change.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kLetterList = 10402, kDeviceList = 10408, kTakeOver = 10404;
constexpr int kRestoreWidths = 1006, kHelpTopic = 156;
constexpr int kLetterQuestion = 419, kQuestionIcon = 32, kYesNoCancel = 3;
constexpr int kNameColumn = 5, kStateColumn = 9, kCabledColumn = 10, kTerminalColumn = 11;
constexpr int32_t kMoveDown = 40, kMoveUp = 38;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct PlanDialog {
  HWND list = nullptr;
  ToolTipList tips{};
  int32_t row = -1;          // the current row, -1 none
  int32_t device = -1;       // its device
  LRESULT letterRow = -1;    // the letter selected before a switch
  bool numbersChanged = false;
  bool filling = false;
  int32_t defaultsTaken = 0;
  int32_t designed[LIST_CONTROL_MAX_COLUMNS] = {};
};
PlanDialog g_plan;
// The letter of the last run, offered first by the next one.
std::string g_lastLetter;

int Unit() { return FieldUnit().unit; }
std::string Stored(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

void Cell(int32_t row, int32_t column, const char* text) {
  if (!g_plan.list || row < 0) return;
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(g_plan.list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The letter list index of a row (-1 none) and its device (0 none).
int32_t RowIndex(int32_t row) {
  if (row < 0 || row >= 256) return -1;
  return DeviceListMemory().rowIndex[row];
}
int32_t RowDevice(int32_t row) {
  const int32_t index = RowIndex(row);
  if (index < 0 || index >= LetterLists().numberCount) return 0;
  return LetterLists().numbers[index].apparatus;
}

// The edits of the current row shown in its cells at once.
void EditsShow() {
  const DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return;
  Cell(g_plan.row, kNameColumn, e.naming);
  Cell(g_plan.row, kStateColumn, DeviceListStateWord(e.state));
  Cell(g_plan.row, kCabledColumn, e.optionA ? DeviceListCabledText() : "");
  Cell(g_plan.row, kTerminalColumn, e.optionB ? DeviceListTerminalTypeText() : "");
}

// The edits of the device shown taken over into its record and stored when they
// changed it; its row's texts from the record. False when the store failed (the user
// was told): the device and its edits stay current, and the caller leaves the dialog
// as it is. A store the user declines drops the edits as the next device loads.
bool TakeOver(HWND dialog) {
  DeviceEditState& e = DeviceEdit();
  if (e.number <= 0) return true;
  ListDeviceNameRead(dialog);
  ListDeviceApply();
  const bool pending = e.recordChanged || e.symbolsChanged || e.terminalsChanged;
  const int32_t stored = pending ? ListDeviceCommit(dialog, 1) : 0;
  if (stored == 2) return false;
  if (stored == 1) return true;
  if (pending) g_plan.numbersChanged = true;
  if (g_plan.list && g_plan.row >= 0) SetDeviceListRowTexts(g_plan.list, g_plan.row, RowIndex(g_plan.row), e.number);
  return true;
}

void RowMakeCurrent(HWND dialog, int32_t row) {
  g_plan.row = row;
  g_plan.device = RowDevice(row);
  ListDeviceLoad(g_plan.device);
  ListDeviceShow(dialog);
}

void LetterDevicesList(HWND dialog) {
  FillSignLetterCodeList(dialog, 1);
  SelectSignLetterInList(dialog);
  g_plan.letterRow = SendDlgItemMessageA(dialog, kLetterList, LB_GETCURSEL, 0, 0);
  if (modulelib::DeviceEdit().group > 0) SignNumbersRead(Unit(), modulelib::DeviceEdit().group);
  else LetterLists().numberCount = 0;
  g_plan.numbersChanged = false;
  DeviceListMemory() = DeviceListState{};
  g_plan.filling = true;
  if (g_plan.list) FillCircuitDeviceListView(0, g_plan.list, &DevicePlanListRecord());
  g_plan.filling = false;
  const int32_t first = DevicePlanListRecord().rowCount > 0 ? std::max<int32_t>(DevicePlanListRecord().currentRow, 0) : -1;
  RowMakeCurrent(dialog, RowDevice(first) > 0 ? first : -1);
}

void Init(HWND dialog) {
  g_plan.row = -1;
  g_plan.device = -1;
  g_plan.numbersChanged = false;
  SetDlgSysMenu(dialog);
  SetNewHwnd(dialog);
  g_plan.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DevicePlanListRecord(), kUserList);
  if (!g_plan.defaultsTaken) {
    g_plan.defaultsTaken = 1;
    std::memcpy(g_plan.designed, DevicePlanListRecord().storedWidths, sizeof g_plan.designed);
  }
  DeviceStateAndNameCombosFill(dialog);
  // The letter of the previous run is the only preset; the field's letters follow.
  RecordTextSet(modulelib::DeviceEdit().signCode, g_lastLetter.c_str());
  SignCodesRead(Unit());
  FillSignLetterList(dialog);
  LetterDevicesList(dialog);
  const int32_t tips[][2] = {{2071, 15001}, {kListNominal, 15012}, {kListSheet, 1673}, {kListRail, 4669}};
  for (const auto& tip : tips) SetToolTipWindow(&g_plan.tips, dialog, tip[0], tip[1], 0);
  HBITMAP submenu = LoadBitmapA(ModuleResourceInstance(), "ButtonSubmenu");
  if (submenu) SendDlgItemMessageA(dialog, kListRail, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(submenu));
}

void Close(HWND dialog, INT_PTR result) {
  DestroyToolTipWindow(&g_plan.tips, dialog);
  ListCtrlColumnWidthsSave(&g_plan.list, &DevicePlanListRecord(), kUserList);
  EndDialog(dialog, result);
}

void LetterSwitch(HWND dialog) {
  const LRESULT at = SendDlgItemMessageA(dialog, kLetterList, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= LetterLists().codeCount) return void(MessageBeep(MB_OK));
  if (at == g_plan.letterRow) return;
  if (g_plan.numbersChanged) {
    int answer = IDYES;
    if (ModuleMessagesOn())
      answer = ModuleMessageBox(dialog, kLetterQuestion, Stored(modulelib::DeviceEdit().signCode, 3).c_str(), kQuestionIcon,
                                kYesNoCancel);
    if (answer == IDCANCEL) {
      SendDlgItemMessageA(dialog, kLetterList, LB_SETCURSEL, static_cast<WPARAM>(g_plan.letterRow), 0);
      return;
    }
    if (answer == IDYES) SignNumbersWrite(Unit(), modulelib::DeviceEdit().group);
  }
  if (!TakeOver(dialog)) {
    SendDlgItemMessageA(dialog, kLetterList, LB_SETCURSEL, static_cast<WPARAM>(g_plan.letterRow), 0);
    return;
  }
  RecordTextSet(modulelib::DeviceEdit().signCode, Stored(LetterLists().codes[at].code, 3).c_str());
  LetterDevicesList(dialog);
}

// An in-place editor left with an arrow key: the next or previous row made current when
// it holds a device. False when the editing ends.
bool EditorMovesOn(HWND dialog, int32_t move) {
  if (move != kMoveDown && move != kMoveUp) return false;
  const int32_t next = g_plan.row + (move == kMoveDown ? 1 : -1);
  if (RowDevice(next) <= 0) return false;
  ListCtrlSelectRow(g_plan.list, &DevicePlanListRecord(), next, 1);
  DevicePlanRowSelect(dialog, next);
  return true;
}

// The name editor over column 5 and the state list over column 9; an editor left with
// an arrow key goes on in the next or previous row.
void NameEditRun(HWND dialog) {
  for (;;) {
    DeviceEditState& e = DeviceEdit();
    if (e.number <= 0) return;
    char text[31] = {};
    std::memcpy(text, e.naming, sizeof text - 1);
    int32_t move = 0;
    ListCtrlTextEditorRun(dialog, g_plan.list, &DevicePlanListRecord(), kNameColumn, text, 31, kListNameCombo, 1,
                          nullptr, &move);
    SetDlgItemTextA(dialog, kListNameCombo, text);
    ListDeviceNameRead(dialog);
    EditsShow();
    if (!EditorMovesOn(dialog, move)) return;
  }
}

void StateEditRun(HWND dialog) {
  for (;;) {
    DeviceEditState& e = DeviceEdit();
    if (e.number <= 0) return;
    char texts[5][64] = {};
    for (int32_t i = 0; i < 5; ++i)
      SendDlgItemMessageA(dialog, kListStateCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(texts[i]));
    int32_t move = 0;
    const uint8_t chosen = ListCtrlComboEditorRun(dialog, g_plan.list, &DevicePlanListRecord(), kStateColumn, e.state,
                                                  texts[0], texts[1], texts[2], texts[3], texts[4], &move);
    if (chosen <= 4) {
      e.state = chosen;
      SendDlgItemMessageA(dialog, kListStateCombo, CB_SETCURSEL, chosen, 0);
      EditsShow();
    }
    if (!EditorMovesOn(dialog, move)) return;
  }
}

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK:
      if (g_plan.numbersChanged && modulelib::DeviceEdit().group > 0) SignNumbersWrite(Unit(), modulelib::DeviceEdit().group);
      g_lastLetter = Stored(modulelib::DeviceEdit().signCode, 3);
      if (!TakeOver(dialog)) return true;
      Close(dialog, IDOK);
      return true;
    case IDCANCEL: Close(dialog, 0); return true;
    case kLetterList:
      if (code == LBN_SELCHANGE) LetterSwitch(dialog);
      return true;
    case kTakeOver:
      TakeOver(dialog);
      return true;
    case kListHelp:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpTopic);
      return true;
    default: break;
  }
  switch (ListDeviceCommand(dialog, id, code, DeviceEdit().device.record.place, 3)) {
    case kListEditChanged: EditsShow(); return true;
    case kListEditCancelDialog: Close(dialog, 0); return true;
    case kListEditNone: return false;
  }
  return false;
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (g_plan.filling || n->idFrom != static_cast<UINT_PTR>(kDeviceList)) return FALSE;
  if (n->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
      DevicePlanRowSelect(dialog, change->iItem);
    return TRUE;
  }
  if (n->code == NM_DBLCLK) {
    DevicePlanRowClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->iSubItem);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

ListControlDesc& DevicePlanListRecord() {
  static const int32_t widths[12] = {56, 68, 66, 100, 102, 120, 72, 72, 72, 68, 72, 96};
  static ListControlDesc record = ListCtrlRecordMake("DevicePlanList", 12, 20201, kDeviceList, widths);
  return record;
}

void DevicePlanRowSelect(HWND dialog, int32_t row) {
  if (row < 0 || row >= DevicePlanListRecord().rowCount || RowDevice(row) <= 0) return void(MessageBeep(MB_OK));
  if (row == g_plan.row && RowDevice(row) == g_plan.device) return;
  if (!TakeOver(dialog)) {
    ListCtrlSelectRow(g_plan.list, &DevicePlanListRecord(), g_plan.row, 1);
    return;
  }
  RowMakeCurrent(dialog, row);
}

void DevicePlanRowClick(HWND dialog, int32_t column) {
  switch (DevicePlanClickAction(column)) {
    case kPlanClickName: NameEditRun(dialog); return;
    case kPlanClickState: StateEditRun(dialog); return;
    case kPlanClickNominal: PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kListNominal, BN_CLICKED), 0); return;
    case kPlanClickCabled: PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kListCabled, BN_CLICKED), 0); return;
    case kPlanClickTerminal: PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kListTerminalType, BN_CLICKED), 0); return;
    case kPlanClickNone: return;
  }
}

INT_PTR CALLBACK DevicePlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_plan.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kListLogo)) return FALSE;
      const ApparatusRecord& r = DeviceEdit().device.record;
      ManufacturerReference reference{};
      std::memcpy(&reference, r.manufacturer, sizeof reference);
      DrawManufacturerLogoButton(dialog, kListLogo, reference, 5, DeviceEdit().number > 0 ? r.typeNumber : 0);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(g_plan.list, g_plan.designed, DevicePlanListRecord().columnCount);
      return TRUE;
    case WM_HELP: return Command(dialog, kListHelp, 0) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void DevicePlanListCommand() {
  FitDevices().typeChangeAsked = false;
  ListDeviceLoad(0);  // no device is current before the list makes one so
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszTervModBox", ModuleMainWindow(), DevicePlanDlgProc, 0);
  SetNewHwnd(ModuleMainWindow());
  if (result == 0 && FitDevices().typeChangeAsked && DeviceTypeChangeConfirmed()) DeviceTypeChangeRun();
}

}  // namespace circuit
