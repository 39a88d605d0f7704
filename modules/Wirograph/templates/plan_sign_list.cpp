// The plan-sign list of the circuit module over the module library's list routines.
#include "templates/plan_sign_list.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "devices/device_lists.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_signs.h"
#include "plans/plan_sign_lists.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/module_boxes.h"
#include "stores/record_text.h"
#include "templates/plan_mark_order.h"
#include "typechange/plan_mark_renumber.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int kCodeList = 10402, kDeviceList = 10408, kModifyCode = 10404;
constexpr int kSortCodes = 23001, kOrderCodes = 23002, kSortNumbers = 23003, kOrderNumbers = 23004, kRebuild = 23005;
constexpr int kOrderOne = 1828, kOrderAll = 1850, kHelpButton = 2082, kRestoreWidths = 1006;
constexpr int kHelpTopic = 160, kModifyHelpTopic = 250;
constexpr int kAskReordered = 419, kQuestionIcon = 32, kYesNoCancel = 3;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct ListDialogState {
  HWND list = nullptr;
  int32_t dragged = -1;    // the row pressed for a drag
  LRESULT codeRow = -1;    // the code row selected before a switch
};
ListDialogState& L() {
  static ListDialogState state;
  return state;
}

ListControlDesc& ListRecord() {
  static const int32_t widths[12] = {56, 68, 66, 100, 102, 120, 72, 72, 72, 68, 72, 96};
  static ListControlDesc record = ListCtrlRecordMake("PlanSignList", 12, 20201, kDeviceList, widths);
  return record;
}

int Unit() { return FieldUnit().unit; }
std::string Stored(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

bool DragAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0 && LetterLists().numberCount > 1;
}

// The numbers ordered by hand, the list shown again in their order.
void NumberOrder(HWND dialog) {
  SignNumberOrderBox(dialog);
  DeviceListMemory() = DeviceListState{};
  if (L().list) FillCircuitDeviceListView(0, L().list, &ListRecord());
}

void ListFill(HWND dialog) {
  if (L().list) FillCircuitDeviceListView(0, L().list, &ListRecord());
  PlanSignButtonsEnable(dialog);
}

// After every change of the current code: its number list read and shown.
void CodeFollowUp(HWND dialog) {
  SelectSignLetterInList(dialog);
  L().codeRow = SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0);
  if (DeviceEdit().group > 0) SignNumbersRead(Unit(), DeviceEdit().group);
  else LetterLists().numberCount = 0;
  DeviceEdit().entryIndex = 0;
  DeviceListMemory() = DeviceListState{};
  ListFill(dialog);
}

void DialogOpen(HWND dialog) {
  L() = ListDialogState{};
  SetDlgSysMenu(dialog);
  L().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ListRecord(), kUserList);
  for (int id : {kOrderOne, kOrderAll}) ShowWindow(GetDlgItem(dialog, id), SW_SHOW);
  SignCodesRead(Unit());
  FillSignLetterCodeList(dialog, 1);
  FillSignLetterList(dialog);
  CodeFollowUp(dialog);
  PlanSignList().codesChanged = 0;
}

// A code chosen in list box 10402; a reordered list is stored first (asked when the
// messages are on), or the switch undone.
void CodeSwitch(HWND dialog) {
  const LRESULT at = SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= LetterLists().codeCount) return void(MessageBeep(MB_OK));
  if (PlanSignList().numbersChanged) {
    int answer = IDYES;
    if (ModuleMessagesOn())
      answer = ModuleMessageBox(dialog, kAskReordered, Stored(DeviceEdit().signCode, 3).c_str(), kQuestionIcon,
                                kYesNoCancel);
    if (answer == IDCANCEL) {
      SendDlgItemMessageA(dialog, kCodeList, LB_SETCURSEL, static_cast<WPARAM>(L().codeRow), 0);
      return;
    }
    if (answer == IDYES) SignNumbersWrite(Unit(), DeviceEdit().group);
  }
  RecordTextSet(DeviceEdit().signCode, Stored(LetterLists().codes[at].code, 3).c_str());
  CodeFollowUp(dialog);
}

bool CodeRename(HWND, const char* code) {
  PlanSignCodeRename(code);
  return true;
}

void OrderDialog(HWND dialog, bool all) {
  const int changed = all ? AllPlanSignOrderCommand(dialog) : PlanSignOrderCommand(dialog);
  if (!changed) return;
  DeviceListMemory() = DeviceListState{};
  ListFill(dialog);
}

BOOL ListNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kDeviceList)) return FALSE;
  if (n->code == NM_DBLCLK) {
    NumberOrder(dialog);
    return TRUE;
  }
  if (n->code == LVN_BEGINDRAG && DragAllowed()) {
    L().dragged = reinterpret_cast<const NMLISTVIEW*>(n)->iItem;
    ListDragBegin(dialog, L().list);
    return TRUE;
  }
  return FALSE;
}

BOOL Command(HWND dialog, int id, int code) {
  switch (id) {
    case kCodeList:
      if (code == LBN_SELCHANGE) CodeSwitch(dialog);
      if (code == LBN_DBLCLK) SignCodeOrderBox(dialog);
      return TRUE;
    case kSortCodes: SignCodesSort(dialog, 1); return TRUE;
    case kOrderCodes: SignCodeOrderBox(dialog); return TRUE;
    case kOrderNumbers: NumberOrder(dialog); return TRUE;
    case kSortNumbers:
      if (SignNumbersSort(dialog, 0)) {
        ListFill(dialog);
        PlanSignList().numbersChanged = 1;
      }
      return TRUE;
    case kRebuild:
      SignListsRebuild(dialog);
      ListFill(dialog);
      return TRUE;
    case kModifyCode:
      if (SignCodeModifyBox(dialog, kModifyHelpTopic, CodeRename)) ListFill(dialog);
      return TRUE;
    case kOrderOne: OrderDialog(dialog, false); return TRUE;
    case kOrderAll: OrderDialog(dialog, true); return TRUE;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case IDOK:
    case IDCANCEL:
      if (id == IDCANCEL && PlanSignList().cancelDisabled) return TRUE;
      ListCtrlColumnWidthsSave(&L().list, &ListRecord(), kUserList);
      EndDialog(dialog, id == IDOK ? 1 : 0);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK PlanSignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogOpen(dialog); return TRUE;
    case WM_NOTIFY: return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE: ListDragTrack(wParam, lParam, 0); return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (GetCapture() != dialog) return FALSE;
      PlanSignListSelect(L().list, ListDragEnd(lParam));
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(L().list, ListRecord().storedWidths, ListRecord().columnCount);
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
  }
}

int PlanSignListCommand() { return PlanSignListModifyBox(PlanSignListDlgProc); }

void PlanSignListSelect(HWND list, int32_t row) {
  ListDialogState& l = L();
  const int32_t from = l.dragged;
  l.dragged = -1;
  const DeviceListState& rows = DeviceListMemory();
  const auto index = [&rows](int32_t r) { return r >= 0 && r < 256 ? rows.rowIndex[r] : -1; };
  LetterListStore& lists = LetterLists();
  const int32_t source = index(from), target = index(row);
  if (source < 0 || target < 0 || target >= lists.numberCount || lists.numbers[target].apparatus < 1)
    return void(MessageBeep(MB_OK));
  if (source == target) return;
  const SignNumberEntry moved = lists.numbers[source];
  if (source < target)
    std::memmove(&lists.numbers[source], &lists.numbers[source + 1], sizeof moved * static_cast<size_t>(target - source));
  else
    std::memmove(&lists.numbers[target + 1], &lists.numbers[target], sizeof moved * static_cast<size_t>(source - target));
  lists.numbers[target] = moved;
  DeviceListMemory().selectedIndex = target;
  FillCircuitDeviceListView(0, list, &ListRecord());
  PlanSignList().numbersChanged = 1;
}

void PlanSignCodeRename(const char* code) {
  WaitCursorBegin();
  DeviceEditState& d = DeviceEdit();
  LetterListStore& lists = LetterLists();
  const std::string old = Stored(d.signCode, 3);
  for (int32_t i = 0; i < lists.numberCount && i < kSignEntries; ++i) {
    SignNumberEntry& e = lists.numbers[i];
    if (e.apparatus < 1 || ApparatusRecordRead(Unit(), e.apparatus, 1, 1) < 0) continue;
    const std::string renamed = PlanSignRenamed(Stored(e.designation, 16).c_str(), old.c_str(), code);
    ApparatusRecord& r = Apparatus().record;
    RecordTextSet(r.designation, renamed.c_str());
    RecordTextSet(e.designation, renamed.c_str());
    RecordTextSet(r.letterCode, code);
    PlanMarkGraphicsRegenerate(e.apparatus);
    ApparatusRecordWrite(Unit(), e.apparatus, 1, 0, 0);
  }
  if (d.codeIndex >= 0 && d.codeIndex < lists.codeCount) RecordTextSet(lists.codes[d.codeIndex].code, code);
  RecordTextSet(d.signCode, code);
  WaitCursorEnd();
}

}  // namespace circuit
