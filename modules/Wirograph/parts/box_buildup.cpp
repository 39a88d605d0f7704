// The box build-up of a device without type. The edit row and the one-terminal editor
// write into the working copy at once; a name that another terminal has already is
// refused when its field is left, and the name from before the edit comes back.
#include "parts/box_buildup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "boxes/name_check.h"
#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "parts/cell_combo_editor.h"
#include "parts/device_attributes.h"
#include "parts/part_lists.h"
#include "parts/part_rows.h"
#include "parts/working_copies.h"
#include "plans/report_lists.h"
#include "templates/template_libraries.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1663, kName = 32000, kDescription = 32001, kHistoryRemove = 32002, kHistoryAdd = 32003;
constexpr int kEditOne = 1516, kLibraryLoad = 32109, kLibrarySave = 32110, kHelpButton = 2082, kHelpTopic = 275;
constexpr int kNameTaken = 689, kNameSize = 9, kDescriptionSize = 73;
constexpr uint32_t kStopIcon = 0x10;
constexpr char kSection[] = "BoxConnetNames";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc& Record() {
  static const int32_t widths[7] = {74, 258, 12, 12, 342, 36, 102};
  static ListControlDesc record = ListCtrlRecordMake("NoTypeBoxList", 7, 21051, kList, widths);
  return record;
}

struct BuildUp {
  HWND list = nullptr;
  ToolTipList tips{};
  bool filling = false;
  int32_t editedRow = -1;    // the row whose name is being typed
  char nameBefore[kNameSize] = {};
};
BuildUp& State() {
  static BuildUp state;
  return state;
}

TerminalPointRecord& Working(int32_t row) { return DeviceWorking().terminals[row]; }
int32_t Terminals() {
  return std::clamp<int32_t>(circuit::DeviceEdit().device.record.terminalCount, 0, kApparatusTerminals);
}

void NameStore(int32_t row, const char* name) {
  char (&field)[kNameSize] = Working(row).number;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name, std::min<size_t>(std::strlen(name), kNameSize - 1));
}

void DescriptionStore(int32_t row, const char* text) {
  std::memset(Working(row).label, 0, kDescriptionSize);
  std::memcpy(Working(row).label, text, std::min<size_t>(std::strlen(text), kDescriptionSize - 1));
}

void UpdateNoTypeOk(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), WorkingTerminalsDiffer() ? TRUE : FALSE); }

void RowRedraw(int32_t row) { ListView_RedrawItems(State().list, row, row); }

void ShowTerminalEditFields(HWND dialog) {
  BuildUp& b = State();
  const int32_t row = Record().currentRow;
  char name[kNameSize + 1] = {}, description[kDescriptionSize + 1] = {};
  if (row >= 0 && row < NoTypeBoxRowCount()) {
    std::memcpy(name, Working(row).number, kNameSize - 1);
    std::memcpy(description, Working(row).label, kDescriptionSize - 1);
  }
  b.filling = true;
  SetDlgItemTextA(dialog, kName, name);
  SetDlgItemTextA(dialog, kDescription, description);
  b.filling = false;
  UpdateNoTypeOk(dialog);
}

void NameTyped(HWND dialog) {
  BuildUp& b = State();
  const int32_t row = Record().currentRow;
  if (b.filling || row < 0 || row >= NoTypeBoxRowCount()) return;
  char name[kNameSize] = "";
  GetDlgItemTextA(dialog, kName, name, sizeof name);
  if (std::strncmp(name, Working(row).number, kNameSize) == 0) return;
  if (b.editedRow != row) {
    b.editedRow = row;
    std::memcpy(b.nameBefore, Working(row).number, kNameSize);
  }
  NameStore(row, name);
  RowRedraw(row);
  UpdateNoTypeOk(dialog);
}

// Leaving the name field: a name of another terminal is refused.
void NameLeft(HWND dialog) {
  BuildUp& b = State();
  const int32_t row = b.editedRow;
  b.editedRow = -1;
  if (row < 0) return;
  char name[kNameSize + 1] = {};
  std::memcpy(name, Working(row).number, kNameSize - 1);
  if (!name[0] || TerminalNameTakenBy(row, name) < 0) return;
  ApplBoxQuestion(dialog, ModuleResourceInstance(), kNameTaken, name, kStopIcon);
  std::memcpy(Working(row).number, b.nameBefore, kNameSize);
  RowRedraw(row);
  ShowTerminalEditFields(dialog);
}

void DescriptionTyped(HWND dialog, int code) {
  BuildUp& b = State();
  if (b.filling) return;
  const std::string text = DialogComboText(dialog, kDescription, code, kDescriptionSize - 1);
  const auto store = [&](int32_t row) {
    if (row < 0 || row >= NoTypeBoxRowCount() || std::strncmp(Working(row).label, text.c_str(), kDescriptionSize) == 0)
      return;
    DescriptionStore(row, text.c_str());
    RowRedraw(row);
  };
  store(Record().currentRow);
  for (int row = ListView_GetNextItem(b.list, -1, LVNI_SELECTED); row >= 0; row = ListView_GetNextItem(b.list, row, LVNI_SELECTED))
    if (row != Record().currentRow) store(row);
  UpdateNoTypeOk(dialog);
}

void NoTypeBoxRowSelected(HWND dialog, int32_t row) {
  if (row < 0 || row > NoTypeBoxRowCount() || row >= kApparatusTerminals) return void(MessageBeep(MB_OK));
  NameLeft(dialog);
  Record().currentRow = row;
  ShowTerminalEditFields(dialog);
}

// The one-terminal editor "DobozFelepitNevBox".
struct OneTerminal {
  char name[kNameSize] = {};
  char description[kDescriptionSize] = {};
  ToolTipList tips{};
};
OneTerminal& One() {
  static OneTerminal one;
  return one;
}

void OneOkUpdate(HWND dialog) {
  const OneTerminal& o = One();
  const int32_t row = Record().currentRow;
  const bool differs = std::strncmp(o.name, Working(row).number, kNameSize) != 0 ||
                       std::strncmp(o.description, Working(row).label, kDescriptionSize) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), differs ? TRUE : FALSE);
}

INT_PTR CALLBACK TerminalNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  OneTerminal& o = One();
  if (DialogToolTipMessage(&o.tips, dialog, message, wParam, lParam)) return TRUE;
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, kNameSize - 1, 0);
    SendDlgItemMessageA(dialog, kDescription, CB_LIMITTEXT, kDescriptionSize - 1, 0);
    DeviceAttributesLoad(dialog, kDescription, kSection, kDescriptionSize - 1);
    SetDlgItemTextA(dialog, kName, o.name);
    SetDlgItemTextA(dialog, kDescription, o.description);
    SetToolTipWindow(&o.tips, dialog, 32101, 15002, 0);
    SetToolTipWindow(&o.tips, dialog, 32102, 15001, 0);
    OneOkUpdate(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kName:
      if (code == EN_CHANGE) GetDlgItemTextA(dialog, kName, o.name, sizeof o.name), OneOkUpdate(dialog);
      return TRUE;
    case kDescription:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
        std::snprintf(o.description, sizeof o.description, "%s",
                      DialogComboText(dialog, kDescription, code, kDescriptionSize - 1).c_str());
        OneOkUpdate(dialog);
      }
      return TRUE;
    case 32101: DeviceAttributesRemove(dialog, kDescription, kSection, kDescriptionSize); return TRUE;
    case 32102: DeviceAttributesAdd(dialog, kDescription, kSection, kDescriptionSize); return TRUE;
    case IDOK:
      // OK pressed in the name field goes on to the description first.
      if (GetFocus() == GetDlgItem(dialog, kName)) return SetFocus(GetDlgItem(dialog, kDescription)), TRUE;
      if (TerminalNameTakenBy(Record().currentRow, o.name) >= 0)
        ApplBoxQuestion(dialog, ModuleResourceInstance(), kNameTaken, o.name, kStopIcon);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}

void EditTerminalNameBox(HWND owner) {
  const int32_t row = Record().currentRow;
  if (row < 0 || row >= NoTypeBoxRowCount()) return void(MessageBeep(MB_OK));
  OneTerminal& o = One();
  std::memcpy(o.name, Working(row).number, kNameSize);
  std::memcpy(o.description, Working(row).label, kDescriptionSize - 1);
  o.description[kDescriptionSize - 1] = 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DobozFelepitNevBox", owner, TerminalNameDlgProc, 0);
  if (result == 1 && o.name[0] && std::strcmp(o.name, "?") != 0) {
    if (std::strncmp(o.name, Working(row).number, kNameSize) != 0 ||
        std::strncmp(o.description, Working(row).label, kDescriptionSize) != 0) {
      NameStore(row, o.name);
      DescriptionStore(row, o.description[0] == '?' ? "?" : o.description);
      RowRedraw(row);
    }
    if (row + 1 < NoTypeBoxRowCount()) {
      Record().currentRow = row + 1;
      ListCtrlSelectRow(State().list, &Record(), row + 1, 1);
    }
  }
  ShowTerminalEditFields(owner);
}

void ListFill(HWND list) { PartListRowsFill(list, &Record(), NoTypeBoxRowCount(), Record().currentRow); }

// The name edited in its cell: a name another terminal has is refused and the one from
// before comes back.
void NameCellEdit(HWND dialog, int32_t row) {
  BuildUp& b = State();
  char before[kNameSize + 1] = {}, name[kNameSize + 1] = {};
  std::memcpy(before, Working(row).number, kNameSize - 1);
  std::memcpy(name, before, sizeof name);
  int32_t move = 0;
  // The editor mirrors what is typed into the name field, which stores nothing meanwhile.
  b.filling = true;
  ListCtrlTextEditorRun(dialog, b.list, &Record(), 0, name, kNameSize, kName, 0, nullptr, &move);
  b.filling = false;
  if (std::strcmp(name, before) == 0) return ShowTerminalEditFields(dialog);
  if (name[0] && TerminalNameTakenBy(row, name) >= 0) {
    ApplBoxQuestion(dialog, ModuleResourceInstance(), kNameTaken, name, kStopIcon);
    NameStore(row, before);
  } else {
    NameStore(row, name);
  }
  RowRedraw(row);
  ShowTerminalEditFields(dialog);
}

void DescriptionCellEdit(HWND dialog, int32_t row) {
  char text[kDescriptionSize + 1] = {};
  std::memcpy(text, Working(row).label, kDescriptionSize - 1);
  const std::string before = text;
  int32_t move = 0;
  BuildUp& b = State();
  b.filling = true;
  ListCtrlTextEditorRun(dialog, b.list, &Record(), 1, text, kDescriptionSize, kDescription, 0, nullptr, &move);
  b.filling = false;
  if (before == text) return ShowTerminalEditFields(dialog);
  DescriptionStore(row, text);
  RowRedraw(row);
  ShowTerminalEditFields(dialog);
}

// A double click by the column under it: the name or the description typed in place, or
// (on the two narrow columns) the description picked from the history in place, where
// Enter, Up and Down go on with the next or the previous terminal.
void NoTypeBoxDoubleClick(HWND dialog, const NMITEMACTIVATE* n) {
  BuildUp& b = State();
  int32_t row = n->iItem;
  if (row < 0 || row >= NoTypeBoxRowCount()) return;
  NoTypeBoxRowSelected(dialog, row);
  if (n->iSubItem == 0) return NameCellEdit(dialog, row);
  if (n->iSubItem == 1) return DescriptionCellEdit(dialog, row);
  if (n->iSubItem != 2 && n->iSubItem != 3) return;
  for (int32_t move = 40; (move == 40 || move == 38) && row >= 0 && row < NoTypeBoxRowCount();) {
    NoTypeBoxRowSelected(dialog, row);
    EditBoxConnectNameCell(dialog, b.list, &Record(), &move);
    row += move == 40 ? 1 : (move == 38 ? -1 : 0);
  }
}

INT_PTR CALLBACK NoTypeBoxListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BuildUp& b = State();
  if (PartListDialogMessage(&b.list, &Record(), kHelpTopic, message, wParam)) return TRUE;
  if (DialogToolTipMessage(&b.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      SetDlgSysMenu(dialog);
      SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, kNameSize - 1, 0);
      SendDlgItemMessageA(dialog, kDescription, CB_LIMITTEXT, kDescriptionSize - 1, 0);
      DeviceAttributesLoad(dialog, kDescription, kSection, kDescriptionSize - 1);
      b.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserList);
      ListFill(b.list);
      if (NoTypeBoxRowCount() == 0)
        for (int id : {kLibraryLoad, kLibrarySave}) EnableWindow(GetDlgItem(dialog, id), FALSE);
      ShowTerminalEditFields(dialog);
      SetToolTipWindow(&b.tips, dialog, kHistoryRemove, 15002, 0);
      SetToolTipWindow(&b.tips, dialog, kHistoryAdd, 15001, 0);
      return TRUE;
    case WM_DRAWITEM:
      BoxTerminalRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), b.list, &Record());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kList) && n->code == NM_DBLCLK) {
        NoTypeBoxDoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam));
        return TRUE;
      }
      if (n->idFrom != static_cast<UINT_PTR>(kList) || n->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        NoTypeBoxRowSelected(dialog, change->iItem);
      return TRUE;
    }
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kName:
      if (code == EN_CHANGE) NameTyped(dialog);
      if (code == EN_KILLFOCUS) NameLeft(dialog);
      return TRUE;
    case kDescription:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) DescriptionTyped(dialog, code);
      return TRUE;
    case kHistoryRemove: DeviceAttributesRemove(dialog, kDescription, kSection, kDescriptionSize); return TRUE;
    case kHistoryAdd: DeviceAttributesAdd(dialog, kDescription, kSection, kDescriptionSize); return TRUE;
    case kEditOne: EditTerminalNameBox(dialog); return TRUE;
    case kLibraryLoad:
      if (ReadDeviceConnectsLibrary(dialog) != 0) {
        ListView_RedrawItems(b.list, 0, NoTypeBoxRowCount());
        ShowTerminalEditFields(dialog);
        UpdateNoTypeOk(dialog);
      }
      return TRUE;
    case kLibrarySave: WriteDeviceConnectsLibrary(dialog); return TRUE;
    case IDOK:
      NameLeft(dialog);
      // The naming check sees the device with the build-ups' symbols and terminals.
      switch (NameLengthCheckOfWorkingCopies(dialog)) {
        case 2: return TRUE;
        case 7: EndDialog(dialog, 0); return TRUE;
        default: EndDialog(dialog, 1); return TRUE;
      }
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kHelpButton: LogicalHelpShow(GetDesktopWindow(), kHelpTopic); return TRUE;
  }
  return FALSE;
}

}  // namespace

int32_t EditBoxConnectNameCell(HWND dialog, HWND list, ListControlDesc* record, int32_t* move) {
  if (move) *move = 0;
  const int32_t row = record ? record->currentRow : -1;
  if (row < 0 || row >= NoTypeBoxRowCount()) return 0;
  // The description spans the three columns after the terminal's name.
  const HistoryCell cell{1, 3, -1};
  char text[kDescriptionSize] = {};
  std::memcpy(text, Working(row).label, kDescriptionSize - 1);
  if (HistoryCellEdit(dialog, list, record, cell, kSection, text, kDescriptionSize, true, move) == 0) return 0;
  DescriptionStore(row, text);
  RowRedraw(row);
  ShowTerminalEditFields(dialog);
  UpdateNoTypeOk(dialog);
  return 1;
}

int32_t NoTypeBoxRowCount() {
  const ApparatusStore& d = circuit::DeviceEdit().device;
  if (d.record.typeNumber > 0) return Terminals();
  int32_t rows = 0;
  for (int32_t i = 0; i < Terminals(); ++i)
    if (d.terminals.point[i].placement > 0) rows = i + 1;
  return rows;
}

int32_t TerminalNameTakenBy(int32_t row, const char* name) {
  for (int32_t i = 0; i < Terminals(); ++i)
    if (i != row && std::strncmp(Working(i).number, name, kNameSize) == 0) return i;
  return -1;
}

int32_t BoxBuildUpDlg(HWND owner) {
  const auto backup = std::make_unique<TerminalPointRecord[]>(kApparatusTerminals);
  std::memcpy(backup.get(), DeviceWorking().terminals, sizeof(TerminalPointRecord) * kApparatusTerminals);
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  Record().currentRow = 0;
  if (e.partKind > 0)
    for (int32_t i = 0; i < Terminals(); ++i)
      if (e.device.terminals.point[i].placement == e.part + 1) {
        Record().currentRow = i;
        break;
      }
  State().editedRow = -1;
  DialogAnchorControl() = owner ? GetDlgItem(owner, kList) : nullptr;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DobozFelepitBox", owner, NoTypeBoxListDlgProc, 0);
  if (result == 1) return 1;
  std::memcpy(DeviceWorking().terminals, backup.get(), sizeof(TerminalPointRecord) * kApparatusTerminals);
  return 0;
}
