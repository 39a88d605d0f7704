// The box terminal function dialog. It edits the device's terminal records in place and
// keeps a copy to put back on Cancel; the rows show the cells the dialog wrote into the
// list, painted by the box function row painter.
#include "parts/wirograph_device_functions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "boxes/box_display.h"
#include "devices/device_edit_state.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "parts/cell_combo_editor.h"
#include "parts/device_attributes.h"
#include "parts/part_lists.h"
#include "plans/report_lists.h"
#include "parts/part_rows.h"
#include "parts/symbol_functions.h"
#include "parts/working_copies.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "templates/template_libraries.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1663, kLabel = 32101, kDescription = 32102, kFunction = 32103;
constexpr int kHistoryRemove = 32104, kHistoryAdd = 32105, kBoxNumber = 32106, kReference = 32107;
constexpr int kLibraryLoad = 32109, kLibrarySave = 32110, kBoxLayout = 32108;
constexpr int kHelpButton = 2082, kHelpTopic = 254;
constexpr int kFunctionColumn = 2, kFunctionSize = 73;
constexpr char kSection[] = "Functions";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc& Record() {
  static const int32_t widths[7] = {74, 258, 342, 12, 12, 36, 102};
  static ListControlDesc record = ListCtrlRecordMake("BoxFunctionsList", 7, 20841, kList, widths);
  return record;
}

struct FunctionsDialog {
  HWND list = nullptr;
  std::unique_ptr<TerminalPointRecord[]> before;
  ToolTipList tips{};
  bool filling = false;
};
FunctionsDialog& Dialog() {
  static FunctionsDialog dialog;
  return dialog;
}

ApparatusStore& Device() { return circuit::DeviceEdit().device; }
int32_t Terminals() { return std::clamp<int32_t>(Device().record.terminalCount, 0, kApparatusTerminals); }

char* FunctionOf(int32_t row) { return Device().terminals.point[row].secondLabel; }

std::string TerminalLabel(const TerminalPointRecord& t) {
  char label[64] = {};
  char name[10] = {};
  std::memcpy(name, t.number, sizeof t.number);
  char group[40] = {};
  if (TerminalGroupNameGet(static_cast<int>(&t - Device().terminals.point), 1, group) > 0 && group[0])
    TerminalLabelJoin(label, group, name);
  else
    std::snprintf(label, sizeof label, "%s", name);
  return label;
}

void RowCells(int32_t row, std::string cells[7]) {
  const ApparatusStore& d = Device();
  const TerminalPointRecord& t = d.terminals.point[row];
  cells[0] = TerminalLabel(t);
  cells[1].assign(t.label, strnlen(t.label, 73));
  cells[2].assign(t.secondLabel, strnlen(t.secondLabel, 73));
  if (t.placement < 1) return;
  char text[48];
  std::snprintf(text, sizeof text, "(%2i): ", t.placement);
  cells[5] = text;
  BoxTerminalReference(d, t, text);
  cells[6] = text;
}

void RowShow(HWND list, int32_t row) {
  std::string cells[7];
  RowCells(row, cells);
  for (int c = 0; c < 7; ++c) ListView_SetItemText(list, row, c, cells[c].data());
}

bool TerminalsChanged() {
  const FunctionsDialog& f = Dialog();
  return f.before && std::memcmp(f.before.get(), Device().terminals.point,
                                 sizeof(TerminalPointRecord) * static_cast<size_t>(Terminals())) != 0;
}

void OkUpdate(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), TerminalsChanged() || WorkingSymbolsDiffer() ? TRUE : FALSE);
}

// A function text for one row: stored, shown and its row repainted when it differs.
bool FunctionSet(HWND list, int32_t row, const std::string& text) {
  if (row < 0 || row >= BoxFunctionRowCount()) return false;
  char* function = FunctionOf(row);
  if (std::strncmp(function, text.c_str(), kFunctionSize) == 0) return false;
  std::memset(function, 0, kFunctionSize);
  std::memcpy(function, text.data(), std::min<size_t>(text.size(), kFunctionSize - 1));
  RowShow(list, row);
  ListView_RedrawItems(list, row, row);
  return true;
}

void BoxFunctionsRowSelected(HWND dialog, int32_t row) {
  if (row < 0 || row >= BoxFunctionRowCount()) return void(MessageBeep(MB_OK));
  std::string cells[7];
  RowCells(row, cells);
  FunctionsDialog& f = Dialog();
  f.filling = true;
  SetDlgItemTextA(dialog, kLabel, cells[0].c_str());
  SetDlgItemTextA(dialog, kDescription, cells[1].c_str());
  SetDlgItemTextA(dialog, kFunction, cells[2].c_str());
  SetDlgItemTextA(dialog, kBoxNumber, cells[5].c_str());
  SetDlgItemTextA(dialog, kReference, cells[6].c_str());
  f.filling = false;
}

// The combo's text to the current row and to every other selected row.
void FunctionTyped(HWND dialog, int code) {
  FunctionsDialog& f = Dialog();
  if (f.filling) return;
  const std::string text = DialogComboText(dialog, kFunction, code, kFunctionSize - 1);
  const int32_t current = Record().currentRow;
  FunctionSet(f.list, current, text);
  for (int row = ListView_GetNextItem(f.list, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(f.list, row, LVNI_SELECTED))
    if (row != current) FunctionSet(f.list, row, text);
  OkUpdate(dialog);
}

}  // namespace

int32_t CreateListControlComboWnd(HWND dialog, HWND list, ListControlDesc* record, int32_t* move) {
  if (move) *move = 0;
  const int32_t row = record ? record->currentRow : -1;
  if (row < 0 || row >= BoxFunctionRowCount()) return 0;
  // The function text spans the function column and the two narrow ones behind it.
  const HistoryCell cell{kFunctionColumn, 3, -1};
  char text[kFunctionSize] = {};
  std::memcpy(text, FunctionOf(row), kFunctionSize - 1);
  if (HistoryCellEdit(dialog, list, record, cell, kSection, text, kFunctionSize, true, move) == 0) return 0;
  if (!FunctionSet(list, row, text)) return 0;
  BoxFunctionsRowSelected(dialog, row);
  OkUpdate(dialog);
  return 1;
}

namespace {

// A double click on the function column picks its text from the history in place.
void BoxFunctionsDoubleClick(HWND dialog, const NMITEMACTIVATE* n) {
  FunctionsDialog& f = Dialog();
  const int32_t row = n->iItem;
  if (row < 0 || row >= BoxFunctionRowCount() || n->iSubItem != kFunctionColumn) return;
  Record().currentRow = row;
  int32_t move = 0;
  CreateListControlComboWnd(dialog, f.list, &Record(), &move);
}

// Function texts from the library: a changed box terminal text shows in the rows; a
// changed symbol connection text is kept with the symbol copy and taken after OK.
void LibraryLoad(HWND dialog) {
  constexpr int32_t kSymbolTextChanged = 1, kBoxTextChanged = 2;
  const int32_t result = ReadDeviceFunctionsLibrary(dialog);
  if (!(result & (kSymbolTextChanged | kBoxTextChanged))) return;
  FillBoxFunctionsList(Dialog().list, &Record());
  const int32_t row = Record().currentRow;
  if (row >= 0 && row < BoxFunctionRowCount()) BoxFunctionsRowSelected(dialog, row);
  OkUpdate(dialog);
}

void HelpOpen() { LogicalHelpShow(GetDesktopWindow(), kHelpTopic); }

// The layout of the device's current box part, drawn from the module library's current
// device.
void BoxLayoutRun(HWND dialog) {
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  if (e.partKind <= 0 || e.part < 0 || e.part >= kApparatusSymbols) return void(MessageBeep(MB_OK));
  BoxPartPictureSettingsDialog(dialog, e.part);
}

void Init(HWND dialog) {
  FunctionsDialog& f = Dialog();
  SetDlgSysMenu(dialog);
  SendDlgItemMessageA(dialog, kFunction, CB_LIMITTEXT, kFunctionSize - 1, 0);
  DeviceAttributesLoad(dialog, kFunction, kSection, kFunctionSize - 1);
  f.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserList);
  FillBoxFunctionsList(f.list, &Record());
  BoxFunctionsRowSelected(dialog, Record().currentRow);
  SetToolTipWindow(&f.tips, dialog, kHistoryAdd, 15001, 0);
  SetToolTipWindow(&f.tips, dialog, kHistoryRemove, 15002, 0);
  OkUpdate(dialog);
}

INT_PTR CALLBACK DeviceFunctionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  FunctionsDialog& f = Dialog();
  if (PartListDialogMessage(&f.list, &Record(), kHelpTopic, message, wParam)) return TRUE;
  if (DialogToolTipMessage(&f.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM:
      BoxFunctionRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), f.list, &Record());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
          Record().currentRow = change->iItem;
          BoxFunctionsRowSelected(dialog, change->iItem);
        }
      }
      if (n->code == NM_DBLCLK) BoxFunctionsDoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam));
      return TRUE;
    }
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kFunction:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) FunctionTyped(dialog, code);
      return TRUE;
    case kHistoryRemove: DeviceAttributesRemove(dialog, kFunction, kSection, kFunctionSize); return TRUE;
    case kHistoryAdd: DeviceAttributesAdd(dialog, kFunction, kSection, kFunctionSize); return TRUE;
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kLibraryLoad: LibraryLoad(dialog); return TRUE;
    case kLibrarySave: WriteDeviceFunctionsLibrary(dialog); return TRUE;
    case kBoxLayout: BoxLayoutRun(dialog); return TRUE;
    case kHelpButton: HelpOpen(); return TRUE;
  }
  return FALSE;
}

}  // namespace

int32_t BoxFunctionRowCount() {
  const ApparatusStore& d = Device();
  if (d.record.typeNumber > 0) return Terminals();
  int32_t rows = 0;
  for (int32_t i = 0; i < Terminals(); ++i)
    if (d.terminals.point[i].placement > 0) rows = i + 1;
  return rows;
}

void FillBoxFunctionsList(HWND list, ListControlDesc* record) {
  const int32_t rows = BoxFunctionRowCount();
  PartListRowsFill(list, record, rows, record->currentRow);
  for (int32_t row = 0; row < rows; ++row) RowShow(list, row);
}

void BoxFunctionsMark(const TerminalPointRecord* before, int32_t currentPage) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& d = e.device;
  for (int32_t i = 0; i < Terminals(); ++i) {
    const TerminalPointRecord& t = d.terminals.point[i];
    if (std::strncmp(t.secondLabel, before[i].secondLabel, kFunctionSize) == 0) continue;
    const int32_t box = t.placement - 1;
    if (box < 0 || box >= kApparatusSymbols || d.terminals.placement[box].state <= 0) continue;
    e.boxMarks[box] = d.terminals.placement[box].page == currentPage ? circuit::kPartChangedOnPage
                                                                      : circuit::kPartChanged;
    e.terminalsChanged = true;
  }
}

int32_t DeviceFunctionsDlg(HWND owner, int32_t layoutKind, int32_t start) {
  // The module has one form of the box layout picture dialog for both kinds of caller.
  (void)layoutKind;
  FunctionsDialog& f = Dialog();
  f.before = std::make_unique<TerminalPointRecord[]>(kApparatusTerminals);
  std::memcpy(f.before.get(), Device().terminals.point, sizeof(TerminalPointRecord) * kApparatusTerminals);
  Record().currentRow = 0;
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  // The library may load the symbol parts' function texts too: into the symbol copy.
  std::memcpy(DeviceWorking().symbols, e.device.symbols.symbol, sizeof DeviceWorking().symbols);
  if (start && e.partKind > 0)
    for (int32_t i = 0; i < Terminals(); ++i)
      if (Device().terminals.point[i].placement == e.part + 1) {
        Record().currentRow = i;
        break;
      }
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetDeviceFunctionsBox", owner, DeviceFunctionsDlgProc, 0);
  if (result == 1) {
    BoxFunctionsMark(f.before.get(), CurrentFieldState().pageNumber);
    SymbolFunctionsTake(CurrentFieldState().pageNumber);
  } else std::memcpy(Device().terminals.point, f.before.get(), sizeof(TerminalPointRecord) * kApparatusTerminals);
  f.before.reset();
  return result == 1 ? 1 : 0;
}
