// The plan designation list maintenance: sorting by natural text order, the code rename
// through every device record, the rebuild from the device records, and the dialog.
#include "plans/plan_sign_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "paths.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/module_boxes.h"
#include "stores/record_text.h"
#include "symbols/symbol_graphics.h"
#include "text_table_sort.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

// The code modify box's rename of the running list dialog.
SignCodeRenamer g_renamer = nullptr;

constexpr int kCodeList = 10402, kPresetList = 10401, kDeviceList = 10408, kModifyCode = 10404;
constexpr int kSortCodes = 23001, kOrderCodes = 23002, kSortNumbers = 23003, kOrderNumbers = 23004,
              kRebuild = 23005;
constexpr int kCodeEdit = 1511;
constexpr int kHelpButton = 2082, kHelpTopic = 160, kModifyHelpTopic = 250, kRestoreWidths = 1006;
constexpr int kAskReordered = 419, kQuestionIcon = 32, kYesNoCancel = 3;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kSymbolUnit = 12;
constexpr int kDevicesMost = 4090;
constexpr int kStop = 16;

int Unit() { return FieldUnit().unit; }
std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// An ascending order of `count` texts of `width` bytes by the natural text comparison,
// made by swapping neighbours only; true when it differs from the given one.
template <typename Entry, typename Text>
bool NaturalSort(Entry* entries, int count, int width, Text text) {
  bool changed = false;
  for (int pass = 0; pass < count; ++pass) {
    bool swapped = false;
    for (int i = 0; i + 1 < count; ++i) {
      char a[32] = {}, b[32] = {};
      std::memcpy(a, text(entries[i]), static_cast<size_t>(width));
      std::memcpy(b, text(entries[i + 1]), static_cast<size_t>(width));
      if (NaturalTextCompare(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(b), width) != -1)
        continue;
      std::swap(entries[i], entries[i + 1]);
      swapped = changed = true;
    }
    if (!swapped) break;
  }
  return changed;
}

// The list "PlanSignList" of the current code's devices, in the main dialog and in the
// number order dialog.
ListControlDesc& NumberListRecord() {
  static const int32_t widths[12] = {64, 72, 72, 121, 140, 156, 84, 84, 84, 65, 71, 75};
  static ListControlDesc record = ListCtrlRecordMake("PlanSignList", 12, 20201, kDeviceList, widths);
  return record;
}

// The main dialog's device list: its window, the code row selected before a switch, and
// whether a row is being dragged or the list filled (its own selection is no choice).
struct MainListState {
  HWND list = nullptr;
  LRESULT codeRow = -1;
  bool dragging = false;
  bool filling = false;
};
MainListState g_main;

// The mouse messages of a row drag in a "PlanSignList": the mark follows the mouse, and
// a release ends the drag with the row under the mouse (-1 none) in `dropRow`. The
// message's result: TRUE for the release of a drag.
INT_PTR RowDragMouse(UINT message, WPARAM wParam, LPARAM lParam, bool* dragging, int* dropRow) {
  *dropRow = -1;
  if (!*dragging) return FALSE;
  if (message == WM_MOUSEMOVE) {
    ListDragTrack(wParam, lParam, 0);
    return FALSE;
  }
  *dragging = false;
  *dropRow = ListDragEnd(lParam);
  return TRUE;
}

// System menu command 1006: the list's columns back to their default widths.
BOOL ColumnWidthsRestore(HWND list, WPARAM command) {
  if (command != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
  ListCtrlColumnWidthsSet(list, NumberListRecord().storedWidths, NumberListRecord().columnCount);
  return TRUE;
}

void DeviceListFill(HWND dialog) {
  g_main.filling = true;
  FillDeviceListView(GetDlgItem(dialog, kDeviceList));
  g_main.filling = false;
}

void CodeListFill(HWND dialog) {
  FillSignLetterList(dialog);
  SelectSignLetterInList(dialog);
}

// After every change of the current code.
void CodeFollowUp(HWND dialog) {
  SelectSignLetterInList(dialog);
  g_main.codeRow = SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0);
  SignNumbersRead(Unit(), DeviceEdit().group);
  DeviceEdit().entryIndex = 0;
  DeviceListFill(dialog);
  PlanSignButtonsEnable(dialog);
}

// A group element for a new code: the first free element of level 2, -1 when none.
int GroupMake() {
  int element = -1;
  if (DataBaseFirstEmpty(Unit(), 2, 1, &element) != 0 || element < 1) return -1;
  if (DataBaseSetSegmens(Unit(), 2, element, 2) != 0) return -1;
  return element;
}

// The group of a code in the code list being rebuilt, made when missing; 0 when full
// or the group could not be made.
int CodeGroup(const std::string& code, bool* full) {
  LetterListStore& s = LetterLists();
  for (int i = 0; i < s.codeCount; ++i)
    if (Stored(s.codes[i].code, 3) == code) return s.codes[i].group;
  *full = s.codeCount >= 256;
  if (*full) return 0;
  const int group = GroupMake();
  if (group < 1) return 0;
  SignCodeEntry& entry = s.codes[s.codeCount++];
  entry = SignCodeEntry{};
  entry.group = static_cast<int16_t>(group);
  RecordTextSet(entry.code, code.c_str());
  return group;
}

INT_PTR CALLBACK CodeModifyDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SendDlgItemMessageA(dialog, kCodeEdit, EM_LIMITTEXT, 3, 0);
      SetDlgItemTextA(dialog, kCodeEdit, Stored(DeviceEdit().signCode, 3).c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char code[4] = {};
        GetDlgItemTextA(dialog, kCodeEdit, code, sizeof code);
        const DeviceEditState& d = DeviceEdit();
        if (Stored(d.signCode, 3) == code || d.codeIndex < 0 || d.codeIndex >= LetterLists().codeCount) {
          EndDialog(dialog, 0);
          return TRUE;
        }
        for (int i = 0; i < LetterLists().codeCount; ++i)
          if (i != d.codeIndex && Stored(LetterLists().codes[i].code, 3) == code) {
            if (ModuleMessageBox(dialog, 446, code, kStop, 1) != IDOK) EndDialog(dialog, 0);
            return TRUE;
          }
        const auto rename = reinterpret_cast<SignCodeRenamer>(GetWindowLongPtrA(dialog, DWLP_USER));
        EndDialog(dialog, rename && rename(dialog, code) ? 1 : 0);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void CodeSwitch(HWND dialog) {
  const LRESULT at = SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0);
  if (at < 0 || at >= LetterLists().codeCount) return void(MessageBeep(MB_OK));
  // A reordered number list is stored first: asked while the messages are on.
  if (PlanSignList().numbersChanged) {
    const int answer = ModuleMessagesOn() ? ModuleMessageBox(dialog, kAskReordered, Stored(DeviceEdit().signCode, 3).c_str(),
                                                             kQuestionIcon, kYesNoCancel)
                                          : IDYES;
    if (answer == IDCANCEL) {
      SendDlgItemMessageA(dialog, kCodeList, LB_SETCURSEL, static_cast<WPARAM>(g_main.codeRow), 0);
      return;
    }
    if (answer == IDYES) SignNumbersWrite(Unit(), DeviceEdit().group);
  }
  RecordTextSet(DeviceEdit().signCode, Stored(LetterLists().codes[at].code, 3).c_str());
  CodeFollowUp(dialog);
}

}  // namespace

PlanSignListState& PlanSignList() {
  static PlanSignListState state;
  return state;
}

bool SignCodesSort(HWND dialog, int refresh) {
  LetterListStore& s = LetterLists();
  if (s.codeCount < 2) {
    MessageBeep(MB_OK);
    return false;
  }
  if (!NaturalSort(s.codes, s.codeCount, 4, [](const SignCodeEntry& e) { return e.code; })) return false;
  if (refresh && dialog) CodeListFill(dialog);
  PlanSignList().codesChanged = 1;
  return true;
}

bool SignNumbersSort(HWND dialog, int refresh) {
  LetterListStore& s = LetterLists();
  if (s.numberCount < 2) return false;
  if (!NaturalSort(s.numbers, s.numberCount, 17, [](const SignNumberEntry& e) { return e.designation; }))
    return false;
  PlanSignList().numbersChanged = 1;
  DeviceEdit().entryIndex = 0;
  if (refresh && dialog) DeviceListFill(dialog);
  return true;
}

void SignCodeRenameDevices(const char* code, bool redrawSymbols) {
  WaitCursorBegin();
  DeviceEditState& d = DeviceEdit();
  LetterListStore& s = LetterLists();
  const std::string old = Stored(d.signCode, 3);
  const bool field = redrawSymbols && FieldUnit().currentField >= 1 && FieldUnit().currentField <= 254;
  for (int i = 0; i < s.numberCount; ++i) {
    SignNumberEntry& e = s.numbers[i];
    if (e.apparatus < 1 || ApparatusRecordRead(Unit(), e.apparatus, redrawSymbols ? 1 : 0, redrawSymbols ? 1 : 0) < 0)
      continue;
    const std::string name = Stored(e.designation, 16);
    size_t common = 0;
    while (common < old.size() && common < name.size() && name[common] == old[common]) ++common;
    const std::string renamed = (std::string(code) + name.substr(common)).substr(0, 16);
    ApparatusRecord& r = Apparatus().record;
    RecordTextSet(r.designation, renamed.c_str());
    RecordTextSet(e.designation, renamed.c_str());
    RecordTextSet(r.letterCode, code);
    if (field)
      for (int b = 0; b < r.symbolCount && b < kApparatusSymbols; ++b)
        if (Apparatus().symbols.symbol[b].placed > 0) {
          ApparatusSymbolDraw(e.apparatus, b);
          ApparatusSymbolGraphicsStore(e.apparatus, b);
        }
    ApparatusRecordWrite(Unit(), e.apparatus, 1, 0, 0);
  }
  if (d.codeIndex >= 0 && d.codeIndex < s.codeCount) RecordTextSet(s.codes[d.codeIndex].code, code);
  RecordTextSet(d.signCode, code);
  WaitCursorEnd();
}

bool SignCodeRename(HWND, const char* code) {
  char folder[260];
  InsertDriveName("TarvoWin32\\Data\\", folder, sizeof folder);
  if (MsfDataBaseOpen(kSymbolUnit, folder, 2, "Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0)
    return false;
  SignCodeRenameDevices(code, true);
  DataBaseUnitClose(kSymbolUnit);
  return true;
}

int SignCodeModifyBox(HWND dialog, int, SignCodeRenamer rename) {
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "TervModositBox", dialog, CodeModifyDlg,
                                         reinterpret_cast<LPARAM>(rename));
  if (result != 1) return 0;
  SignCodesWrite(Unit());
  SignNumbersWrite(Unit(), DeviceEdit().group);
  PlanSignList().cancelDisabled = 1;
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  PlanSignList().codesChanged = PlanSignList().numbersChanged = 0;
  CodeListFill(dialog);
  DeviceListFill(dialog);
  return 1;
}

void SignListsRebuild(HWND dialog) {
  WaitCursorBegin();
  LetterListStore& s = LetterLists();
  for (int i = 0; i < s.codeCount; ++i)
    if (s.codes[i].group > 0) DataBaseDeleteElem(Unit(), 2, s.codes[i].group);
  s.codeCount = 0;
  PlanSignList().codesChanged = 1;
  for (int device = 1; device <= kDevicesMost; ++device) {
    if (ApparatusRecordRead(Unit(), device, 0, 0) < 0) continue;
    const ApparatusRecord& r = Apparatus().record;
    const std::string code = Stored(r.letterCode, 3);
    if (code.empty()) continue;
    bool full = false;
    int group = CodeGroup(code, &full);
    if (group < 1) {
      if (full) ModuleErrorBox(100);
      if (!full) break;
      continue;
    }
    SignNumbersRead(Unit(), group);
    if (s.numberCount >= 256) {
      const std::string text = code + " -[ " + Stored(r.designation, 16) + " ]";
      std::string overflow = code.size() == 3 ? code.substr(0, 2) + "?" : code + "?";
      group = CodeGroup(overflow, &full);
      if (group < 1) {
        ModuleMessageBox(dialog, 101, text.c_str(), kStop, 0);
        continue;
      }
      SignNumbersRead(Unit(), group);
      if (s.numberCount >= 256) {
        ModuleMessageBox(dialog, 101, text.c_str(), kStop, 0);
        continue;
      }
      char moved[64];
      std::snprintf(moved, sizeof moved, " -> (-%s%i) - ", overflow.c_str(), s.numberCount + 1);
      ModuleMessageBox(dialog, 101, (text + moved).c_str(), kStop, 0);
    }
    SignNumberEntry& e = s.numbers[s.numberCount++];
    e = SignNumberEntry{};
    e.apparatus = device;
    e.place = r.place;
    e.rail = r.rail;
    RecordTextSet(e.designation, Stored(r.designation, 16).c_str());
    SignNumbersWrite(Unit(), group);
  }
  if (s.codeCount > 1) SignCodesSort(nullptr, 0);
  SignCodesWrite(Unit());
  PlanSignList().cancelDisabled = 1;
  if (dialog) EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  for (int i = 0; i < s.codeCount; ++i) {
    SignNumbersRead(Unit(), s.codes[i].group);
    SignNumbersSort(nullptr, 0);
    SignNumbersWrite(Unit(), s.codes[i].group);
  }
  PlanSignList().codesChanged = PlanSignList().numbersChanged = 0;
  if (s.codeCount > 0) RecordTextSet(DeviceEdit().signCode, Stored(s.codes[0].code, 3).c_str());
  if (dialog) {
    CodeListFill(dialog);
    CodeFollowUp(dialog);
  }
  WaitCursorEnd();
}

void PlanSignButtonsEnable(HWND dialog) {
  const int codes = LetterLists().codeCount, numbers = LetterLists().numberCount;
  EnableWindow(GetDlgItem(dialog, kRebuild), codes >= 1);
  EnableWindow(GetDlgItem(dialog, kModifyCode), codes >= 1);
  EnableWindow(GetDlgItem(dialog, kSortCodes), codes > 1);
  EnableWindow(GetDlgItem(dialog, kOrderCodes), codes > 1);
  EnableWindow(GetDlgItem(dialog, kSortNumbers), numbers > 1);
  EnableWindow(GetDlgItem(dialog, kOrderNumbers), numbers > 1);
  PlanSignList().numbersChanged = 0;
}

bool SignCodeMoveTo(int row) {
  LetterListStore& s = LetterLists();
  DeviceEditState& d = DeviceEdit();
  const int from = d.codeIndex;
  if (from < 0 || from >= s.codeCount || row < 0 || row >= s.codeCount || row == from) return false;
  // The codes between shift by one towards the place the current code left.
  if (row < from) std::rotate(s.codes + row, s.codes + from, s.codes + from + 1);
  else std::rotate(s.codes + from, s.codes + from + 1, s.codes + row + 1);
  d.codeIndex = row;
  return true;
}

namespace {

struct CodeOrderState {
  bool moved = false;
};
CodeOrderState g_codeOrder;

void CodeOrderListShow(HWND dialog) {
  FillSignLetterList(dialog);
  SendDlgItemMessageA(dialog, kCodeList, LB_SETCURSEL, static_cast<WPARAM>(DeviceEdit().codeIndex), 0);
}

INT_PTR CALLBACK CodeOrderDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: CodeOrderListShow(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCodeList:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            const int row = static_cast<int>(SendDlgItemMessageA(dialog, kCodeList, LB_GETCURSEL, 0, 0));
            if (SignCodeMoveTo(row)) g_codeOrder.moved = true;
            CodeOrderListShow(dialog);
          } else if (HIWORD(wParam) == LBN_DBLCLK) {
            EndDialog(dialog, 1);
          }
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void SignCodeOrderBox(HWND dialog) {
  LetterListStore& s = LetterLists();
  if (s.codeCount < 2) {
    MessageBeep(MB_OK);
    return;
  }
  const auto kept = std::make_unique<SignCodeEntry[]>(kSignEntries);
  std::copy(s.codes, s.codes + kSignEntries, kept.get());
  const int keptIndex = DeviceEdit().codeIndex;
  g_codeOrder = CodeOrderState{};
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "TervListaRendezBox", dialog, CodeOrderDlg, 0);
  if (!g_codeOrder.moved) return;
  if (result == 1) {
    if (dialog) CodeListFill(dialog);
    PlanSignList().codesChanged = 1;
    return;
  }
  std::copy(kept.get(), kept.get() + kSignEntries, s.codes);
  DeviceEdit().codeIndex = keptIndex;
}

bool SignNumberMoveTo(int entry) {
  LetterListStore& s = LetterLists();
  DeviceEditState& d = DeviceEdit();
  const int from = d.entryIndex;
  if (from < 0 || from >= s.numberCount || entry < 0 || entry >= s.numberCount || entry == from) return false;
  if (entry < from) std::rotate(s.numbers + entry, s.numbers + from, s.numbers + from + 1);
  else std::rotate(s.numbers + from, s.numbers + from + 1, s.numbers + entry + 1);
  d.entryIndex = entry;
  return true;
}

namespace {

struct NumberOrderState {
  HWND list = nullptr;
  bool moved = false;
  bool dragging = false;
  bool filling = false;  // the list's own selection while it is filled is no choice
};
NumberOrderState g_numberOrder;

void NumberListShow() {
  g_numberOrder.filling = true;
  FillDeviceListView(g_numberOrder.list);
  g_numberOrder.filling = false;
}

bool NumberDragAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0 && LetterLists().numberCount > 1;
}

// The current entry moved to the entry of a list row; a row without entry beeps.
void NumberMoveToRow(int row) {
  const int entry = row >= 0 && row < 256 ? DeviceListView().rowEntry[row] : -1;
  if (entry < 0) return void(MessageBeep(MB_OK));
  if (!SignNumberMoveTo(entry)) return;
  g_numberOrder.moved = true;
  NumberListShow();
}

BOOL NumberOrderNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kDeviceList)) return FALSE;
  switch (n->code) {
    case NM_DBLCLK: EndDialog(dialog, 1); return TRUE;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      const bool chosen = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
      if (chosen && !g_numberOrder.filling) NumberMoveToRow(change->iItem);
      return TRUE;
    }
    case LVN_BEGINDRAG:
      if (!NumberDragAllowed()) return FALSE;
      g_numberOrder.dragging = true;
      ListDragBegin(dialog, g_numberOrder.list);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK NumberOrderDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  NumberOrderState& o = g_numberOrder;
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      o.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &NumberListRecord(), kUserList);
      NumberListShow();
      return TRUE;
    case WM_NOTIFY: return NumberOrderNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int row = -1;
      const INT_PTR result = RowDragMouse(message, wParam, lParam, &o.dragging, &row);
      if (row >= 0) NumberMoveToRow(row);
      return result;
    }
    case WM_SYSCOMMAND: return ColumnWidthsRestore(o.list, wParam);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&o.list, &NumberListRecord(), kUserList);
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void SignNumberOrderBox(HWND dialog) {
  LetterListStore& s = LetterLists();
  if (s.numberCount < 2) {
    MessageBeep(MB_OK);
    return;
  }
  const auto kept = std::make_unique<SignNumberEntry[]>(kSignEntries);
  std::copy(s.numbers, s.numbers + kSignEntries, kept.get());
  const int keptEntry = DeviceEdit().entryIndex;
  g_numberOrder = NumberOrderState{};
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorszamListaRendezBox", dialog, NumberOrderDlg, 0);
  g_numberOrder.list = nullptr;
  if (g_numberOrder.moved) {
    if (result == 1) {
      PlanSignList().numbersChanged = 1;
    } else {
      std::copy(kept.get(), kept.get() + kSignEntries, s.numbers);
      DeviceEdit().entryIndex = keptEntry;
    }
  }
}

namespace {

void MainDialogOpen(HWND dialog) {
  g_main = MainListState{};
  SetDlgSysMenu(dialog);
  g_main.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &NumberListRecord(), kUserList);
  SignCodesRead(Unit());
  FillSignLetterCodeList(dialog, 1);
  CodeListFill(dialog);
  CodeFollowUp(dialog);
  PlanSignList().codesChanged = 0;
}

// The entry shown in a row of the main list; -1 for a row without one.
int RowEntry(int row) { return row >= 0 && row < 256 ? DeviceListView().rowEntry[row] : -1; }

// A row chosen in the main list makes its entry the current one.
void MainRowChoose(int row) {
  const int entry = RowEntry(row);
  if (entry < 0) return void(MessageBeep(MB_OK));
  DeviceEdit().entryIndex = entry;
}

// The current entry dropped on a row moves to that row's entry.
void MainRowDrop(HWND dialog, int row) {
  const int entry = RowEntry(row);
  if (entry < 0) return void(MessageBeep(MB_OK));
  if (!SignNumberMoveTo(entry)) return;
  DeviceListFill(dialog);
  PlanSignList().numbersChanged = 1;
}

BOOL MainListNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kDeviceList)) return FALSE;
  switch (n->code) {
    case NM_DBLCLK:
      SignNumberOrderBox(dialog);
      DeviceListFill(dialog);
      return TRUE;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      const bool chosen = (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
      if (chosen && !g_main.filling) MainRowChoose(change->iItem);
      return TRUE;
    }
    case LVN_BEGINDRAG: {
      if (!NumberDragAllowed()) return FALSE;
      const int entry = RowEntry(reinterpret_cast<const NMLISTVIEW*>(n)->iItem);
      if (entry < 0) return FALSE;
      DeviceEdit().entryIndex = entry;
      g_main.dragging = true;
      ListDragBegin(dialog, g_main.list);
      return TRUE;
    }
  }
  return FALSE;
}

void MainDialogEnd(HWND dialog, int result) {
  ListCtrlColumnWidthsSave(&g_main.list, &NumberListRecord(), kUserList);
  EndDialog(dialog, result);
}

BOOL MainCommand(HWND dialog, int control, int code) {
  switch (control) {
    case kCodeList:
      if (code == LBN_SELCHANGE) CodeSwitch(dialog);
      if (code == LBN_DBLCLK) SignCodeOrderBox(dialog);
      return TRUE;
    case kSortCodes: SignCodesSort(dialog, 1); return TRUE;
    case kOrderCodes: SignCodeOrderBox(dialog); return TRUE;
    case kOrderNumbers:
      SignNumberOrderBox(dialog);
      DeviceListFill(dialog);
      return TRUE;
    case kSortNumbers: SignNumbersSort(dialog, 1); return TRUE;
    case kRebuild: SignListsRebuild(dialog); return TRUE;
    case kModifyCode: SignCodeModifyBox(dialog, kModifyHelpTopic, g_renamer ? g_renamer : SignCodeRename); return TRUE;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case IDOK: MainDialogEnd(dialog, 1); return TRUE;
    case IDCANCEL:
      if (!PlanSignList().cancelDisabled) MainDialogEnd(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK PlanSignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: MainDialogOpen(dialog); return TRUE;
    case WM_NOTIFY: return MainListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int row = -1;
      const INT_PTR result = RowDragMouse(message, wParam, lParam, &g_main.dragging, &row);
      if (row >= 0) MainRowDrop(dialog, row);
      return result;
    }
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_SYSCOMMAND: return ColumnWidthsRestore(g_main.list, wParam);
    case WM_COMMAND: return MainCommand(dialog, LOWORD(wParam), HIWORD(wParam));
  }
  return FALSE;
}

int PlanSignListModifyBox(DLGPROC procedure, SignCodeRenamer rename) {
  PlanSignList() = PlanSignListState{};
  g_renamer = rename ? rename : SignCodeRename;
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "TervListaModBox", ModuleMainWindow(), procedure, 0);
  if (result == 1) {
    if (PlanSignList().codesChanged) SignCodesWrite(Unit());
    if (PlanSignList().numbersChanged) SignNumbersWrite(Unit(), DeviceEdit().group);
  }
  return static_cast<int>(result);
}

}  // namespace modulelib
