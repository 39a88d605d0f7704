// The symbol functions dialog. It works on the device dialogs' working copy of the
// symbol parts; the list shows one row per part, painted by the symbol part row painter
// with the connection line being worked on.
#include "parts/symbol_functions.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "parts/cell_combo_editor.h"
#include "parts/device_attributes.h"
#include "parts/part_lists.h"
#include "parts/symbol_part_rows.h"
#include "parts/wirograph_symbol_picture.h"
#include "parts/working_copies.h"
#include "parts/wirograph_device_functions.h"
#include "plans/report_lists.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "templates/template_libraries.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1663, kTerminal = 32104, kFunction = 32105, kHistoryRemove = 32106, kHistoryAdd = 32107;
constexpr int kPicture = 32108, kLibraryLoad = 32109, kLibrarySave = 32110;
constexpr int kHelpButton = 2082, kHelpTopic = 253;
constexpr int kFunctionSize = 73, kLine = 14, kFunctionColumn = 4;
constexpr char kSection[] = "Functions";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc& Record() {
  static const int32_t widths[7] = {82, 164, 220, 92, 360, 12, 12};
  static ListControlDesc record = ListCtrlRecordMake("SymbolFunctionsList", 7, 20861, kList, widths);
  return record;
}

struct FunctionsDialog {
  HWND list = nullptr;
  ToolTipList tips{};
  bool filling = false;
  // The box terminals' function texts as the dialog found them: a library load may
  // change them too.
  const TerminalPointRecord* boxBefore = nullptr;
};
FunctionsDialog& Dialog() {
  static FunctionsDialog dialog;
  return dialog;
}

ApparatusStore& Device() { return circuit::DeviceEdit().device; }
int32_t Parts() { return std::clamp<int32_t>(Device().record.symbolCount, 0, kApparatusSymbols); }
int32_t Lines(int32_t row) { return std::clamp<int32_t>(DeviceWorking().symbols[row].terminalTextCount, 0, 16); }

bool BoxTextsChanged() {
  const TerminalPointRecord* before = Dialog().boxBefore;
  const size_t count = static_cast<size_t>(std::clamp<int32_t>(Device().record.terminalCount, 0, kApparatusTerminals));
  return before && std::memcmp(before, Device().terminals.point, count * sizeof(TerminalPointRecord)) != 0;
}

void OkUpdate(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), WorkingSymbolsDiffer() || BoxTextsChanged() ? TRUE : FALSE);
}

// The connection line under the cursor inside the row (below the last: the last).
int32_t LineUnderCursor(HWND list, int32_t row) {
  RECT r{};
  POINT p{};
  if (!ListView_GetItemRect(list, row, &r, LVIR_BOUNDS) || !GetCursorPos(&p) || !ScreenToClient(list, &p)) return 0;
  const int32_t line = p.y < r.top ? 0 : (p.y - r.top) / kLine;
  return std::clamp(line, 0, std::max(Lines(row) - 1, 0));
}

void LineShow(HWND dialog, int32_t row) {
  FunctionsDialog& f = Dialog();
  const int32_t line = SymbolRows().currentLine;
  const bool has = row >= 0 && row < Parts() && line >= 0 && line < Lines(row);
  f.filling = true;
  const ApparatusSymbolRecord& part = DeviceWorking().symbols[has ? row : 0];
  char name[10] = {}, function[kFunctionSize] = {};
  if (has) {
    std::memcpy(name, part.terminalText[line].text, sizeof part.terminalText[line].text);
    std::memcpy(function, part.terminalLabel[line], kFunctionSize - 1);
  }
  SetDlgItemTextA(dialog, kTerminal, name);
  SetDlgItemTextA(dialog, kFunction, function);
  for (int control : {kFunction, kHistoryRemove, kHistoryAdd}) EnableWindow(GetDlgItem(dialog, control), has);
  f.filling = false;
}

void SymbolFunctionsRowSelected(HWND dialog, int32_t row) {
  Record().currentRow = row;
  SymbolRows().currentLine = row >= 0 && row < Parts() && Lines(row) > 0 ? LineUnderCursor(Dialog().list, row) : -1;
  LineShow(dialog, row);
}

}  // namespace

int32_t EditSymbolTerminalFunctionCell(HWND dialog, HWND list, ListControlDesc* record) {
  const int32_t row = record ? record->currentRow : -1;
  const int32_t line = SymbolRows().currentLine;
  if (row < 0 || row >= Parts() || line < 0 || line >= Lines(row)) return 0;
  // The function text spans the function column and the two behind it, on its line.
  const HistoryCell cell{kFunctionColumn, 3, line};
  char text[kFunctionSize] = {};
  std::memcpy(text, DeviceWorking().symbols[row].terminalLabel[line], kFunctionSize - 1);
  if (HistoryCellEdit(dialog, list, record, cell, kSection, text, kFunctionSize, false, nullptr) == 0) return 0;
  if (SymbolFunctionSet(row, line, text, nullptr, 0) == 0) return 0;
  ListView_RedrawItems(list, row, row);
  LineShow(dialog, row);
  OkUpdate(dialog);
  return 1;
}

namespace {

// A double click on the function column picks the function of the line under the
// pointer from the history in place.
void SymbolFunctionsDoubleClick(HWND dialog, const NMITEMACTIVATE* n) {
  FunctionsDialog& f = Dialog();
  const int32_t row = n->iItem;
  if (row < 0 || row >= Parts() || n->iSubItem != kFunctionColumn) return;
  SymbolFunctionsRowSelected(dialog, row);
  EditSymbolTerminalFunctionCell(dialog, f.list, &Record());
}

void FunctionTyped(HWND dialog, int code) {
  FunctionsDialog& f = Dialog();
  if (f.filling) return;
  const std::string text = DialogComboText(dialog, kFunction, code, kFunctionSize - 1);
  std::vector<int32_t> rows;
  for (int row = ListView_GetNextItem(f.list, -1, LVNI_SELECTED); row >= 0; row = ListView_GetNextItem(f.list, row, LVNI_SELECTED))
    rows.push_back(row);
  if (SymbolFunctionSet(Record().currentRow, SymbolRows().currentLine, text.c_str(), rows.data(),
                        static_cast<int32_t>(rows.size())) > 0)
    ListView_RedrawItems(f.list, 0, Parts());
  OkUpdate(dialog);
}

void Init(HWND dialog) {
  FunctionsDialog& f = Dialog();
  SetDlgSysMenu(dialog);
  SendDlgItemMessageA(dialog, kFunction, CB_LIMITTEXT, kFunctionSize - 1, 0);
  DeviceAttributesLoad(dialog, kFunction, kSection, kFunctionSize - 1);
  f.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserList);
  PartListRowsFill(f.list, &Record(), Parts(), Record().currentRow);
  SymbolRows().currentLine = Record().currentRow >= 0 && Lines(Record().currentRow) > 0 ? 0 : -1;
  LineShow(dialog, Record().currentRow);
  SetToolTipWindow(&f.tips, dialog, kHistoryAdd, 15001, 0);
  SetToolTipWindow(&f.tips, dialog, kHistoryRemove, 15002, 0);
  OkUpdate(dialog);
}

INT_PTR CALLBACK SymbolFunctionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  FunctionsDialog& f = Dialog();
  if (PartListDialogMessage(&f.list, &Record(), kHelpTopic, message, wParam)) return TRUE;
  if (DialogToolTipMessage(&f.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlID == static_cast<UINT>(kList)) measure->itemHeight = static_cast<UINT>(SymbolRowHeight(SymbolRows().lines));
      return TRUE;
    }
    case WM_DRAWITEM:
      SymbolPartRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), f.list, &Record());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      if (n->code == NM_DBLCLK) SymbolFunctionsDoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam));
      if (n->code != LVN_ITEMCHANGED) return TRUE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) SymbolFunctionsRowSelected(dialog, change->iItem);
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
    case kPicture: OpenSymbolPictureSet(dialog); return TRUE;
    case kLibraryLoad:
      if (ReadDeviceFunctionsLibrary(dialog) != 0) {
        ListView_RedrawItems(f.list, 0, Parts());
        LineShow(dialog, Record().currentRow);
        OkUpdate(dialog);
      }
      return TRUE;
    case kLibrarySave: WriteDeviceFunctionsLibrary(dialog); return TRUE;
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kHelpButton: LogicalHelpShow(GetDesktopWindow(), kHelpTopic); return TRUE;
  }
  return FALSE;
}

bool LineSet(ApparatusSymbolRecord& part, int32_t line, const char* text) {
  char* function = part.terminalLabel[line];
  if (std::strncmp(function, text, kFunctionSize) == 0) return false;
  std::memset(function, 0, kFunctionSize);
  std::memcpy(function, text, std::min<size_t>(std::strlen(text), kFunctionSize - 1));
  return true;
}

}  // namespace

int32_t SymbolFunctionSet(int32_t row, int32_t line, const char* text, const int32_t* rows, int32_t count) {
  if (row < 0 || row >= Parts() || line < 0 || line >= Lines(row)) return 0;
  int32_t changed = LineSet(DeviceWorking().symbols[row], line, text) ? 1 : 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t other = rows[i];
    if (other == row || other < 0 || other >= Parts() || line >= Lines(other)) continue;
    changed += LineSet(DeviceWorking().symbols[other], line, text) ? 1 : 0;
  }
  return changed;
}

void SymbolFunctionsTake(int32_t currentPage) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  for (int32_t i = 0; i < Parts(); ++i) {
    const ApparatusSymbolRecord& working = DeviceWorking().symbols[i];
    ApparatusSymbolRecord& part = e.device.symbols.symbol[i];
    bool differs = false;
    for (int32_t k = 0; k < 16 && !differs; ++k)
      differs = std::strncmp(working.terminalLabel[k], part.terminalLabel[k], kFunctionSize) != 0;
    if (differs && part.placed > 0)
      e.symbolMarks[i] = part.page == currentPage ? circuit::kPartChangedOnPage : circuit::kPartChanged;
    part = working;
  }
  e.symbolRecordsChanged = true;
  e.symbolsChanged = true;
}

int32_t SymbolDeviceFunctionsDlg(HWND owner, int32_t start) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  std::memcpy(DeviceWorking().symbols, e.device.symbols.symbol, sizeof DeviceWorking().symbols);
  const auto terminals = std::make_unique<ApparatusTerminalBlock>(e.device.terminals);
  Dialog().boxBefore = terminals->point;
  SymbolRows() = SymbolRowsState{-1, false, SymbolRowLines()};
  Record().currentRow = start && e.partKind <= 0 && e.part >= 0 && e.part < Parts() ? e.part : 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetSymbolDeviceFunctionsBox", owner,
                                         SymbolFunctionsDlgProc, 0);
  Dialog().boxBefore = nullptr;
  if (result == 1) {
    SymbolFunctionsTake(CurrentFieldState().pageNumber);
    BoxFunctionsMark(terminals->point, CurrentFieldState().pageNumber);
  } else {
    e.device.terminals = *terminals;
  }
  return result == 1 ? 1 : 0;
}
