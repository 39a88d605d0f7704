// The plan register's field selection.
#include "docoutput/register_field_selection.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "docoutput/fixed_text.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "plans/field_group_dialogs.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kFieldList = 1651, kHeading = 2025;
constexpr int kMarkAll = 2061, kInvert = 2064, kUnmarkAll = 2065, kHelp = 2082;
constexpr int kRestoreColumns = 1006;
constexpr int kSelectable = 255;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// The shared field list's columns: number, designation, the two titles and the state.
ListControlDesc& FieldSelectRecord() {
  static const int32_t widths[5] = {40, 90, 150, 150, 80};
  static ListControlDesc record = ListCtrlRecordMake("FieldSelect", 5, 4953, kFieldList, widths);
  return record;
}

struct DialogState {
  HWND list = nullptr;
  HBITMAP states = nullptr;
  int rowHeight = 18;
  int32_t defaults[5] = {};
  bool defaultsTaken = false;
  int heading = -1;  // the caller's string over the list, -1 the template's own
};
DialogState g_dialog;

void ListRefill() {
  if (g_dialog.list) FieldListFill(g_dialog.list, &FieldSelectRecord(), 0, CurrentProjectSettings().currentField);
}

void ControlsEnable(HWND dialog) {
  const bool open = ModuleSettingsRecord() != nullptr;
  for (int id : {static_cast<int>(IDOK), kMarkAll, kInvert, kUnmarkAll}) EnableWindow(GetDlgItem(dialog, id), open);
}

void Init(HWND dialog) {
  SetDlgSysMenu(dialog);
  ListControlDesc& record = FieldSelectRecord();
  if (!g_dialog.defaultsTaken) {
    std::memcpy(g_dialog.defaults, record.storedWidths, sizeof g_dialog.defaults);
    g_dialog.defaultsTaken = true;
  }
  if (g_dialog.heading > 0) {
    char text[128] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(g_dialog.heading), text, sizeof text) > 0)
      SetDlgItemTextA(dialog, kHeading, text);
  }
  FieldGroupDlgShow(dialog, RegisterFieldGroupChanged);
  g_dialog.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  ListRefill();
  ControlsEnable(dialog);
  if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
}

// A click on a field's row turns its mark over.
BOOL Notify(HWND, const NMHDR* n) {
  return FieldListRowClick(n, kFieldList);
}

}  // namespace

void RegisterFieldGroupChanged(int, int) {
  uint8_t& field = CurrentProjectSettings().currentField;
  if (field > 0) field = static_cast<uint8_t>(FieldInSelectedGroup(field));
  ListRefill();
}

int IsRegisterFieldSelected(int fieldIndex) {
  const uint8_t* settings = ModuleSettingsRecord();
  if (!settings || fieldIndex < 0 || fieldIndex >= kSelectable) return 0;
  return (settings[kRegisterFieldBitsOffset + fieldIndex / 8] >> (fieldIndex % 8)) & 1;
}

void RegisterFieldSelectedSet(int fieldIndex, int value) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings || fieldIndex < 0 || fieldIndex >= kSelectable) return;
  uint8_t& byte = settings[kRegisterFieldBitsOffset + fieldIndex / 8];
  const uint8_t bit = static_cast<uint8_t>(1u << (fieldIndex % 8));
  byte = static_cast<uint8_t>(value ? byte | bit : byte & ~bit);
}

int& SelectedFieldCount() {
  static int count = 0;
  return count;
}

int SelectedFieldCountCallback(int fieldIndex) {
  if (fieldIndex >= 0 && fieldIndex < kSelectable && FieldState(fieldIndex) == 2 && IsRegisterFieldSelected(fieldIndex))
    ++SelectedFieldCount();
  return 0;
}

INT_PTR CALLBACK RegisterFieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 201); return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item) item->itemHeight = static_cast<UINT>(g_dialog.rowHeight);
      return TRUE;
    }
    case WM_DRAWITEM:
      FieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &FieldSelectRecord(), 1, 0, nullptr);
      return TRUE;
    case WM_MOVE:
      if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreColumns || wParam == static_cast<WPARAM>(kRestoreColumns)) {
        if (g_dialog.list) ListCtrlColumnWidthsSet(g_dialog.list, g_dialog.defaults, 5);
        if (HWND group = FieldGroupWindow()) SendMessageA(group, WM_SYSCOMMAND, kRestoreColumns, 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g_dialog.list) ListCtrlColumnWidthsSave(&g_dialog.list, &FieldSelectRecord(), kUserList);
      g_dialog.list = nullptr;
      FieldGroupDlgClose();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kMarkAll:
        case kInvert:
        case kUnmarkAll:
          FieldMarksSet(0, LOWORD(wParam));
          ListRefill();
          return TRUE;
        case kHelp: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 201); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int FieldSelectionDialogRun(HWND owner, uint8_t (&marks)[kFieldSelectionMarks], int group, int heading,
                            int* chosenGroup) {
  // The shared list's marks and group stand for the caller's while the dialog runs; the
  // module's own current field and group come back afterwards.
  FieldGroupState& groups = FieldGroups();
  const uint8_t field = CurrentProjectSettings().currentField;
  const int keptGroup = CurrentFieldGroup();
  CurrentFieldGroupSet(group);
  bool all = true;
  for (int f = 0; f < kSelectable; ++f) {
    groups.marks[f] = marks[f] ? 1 : 0;
    if (FieldState(f) == 2 && !groups.marks[f]) all = false;
  }
  // The all-marked state is the caller's own, not what another list left.
  groups.allMarked = all ? 2 : 0;
  if (HBITMAP states = LoadBitmapA(ModuleResourceInstance(), "TervLap")) {
    BITMAP info{};
    if (GetObjectA(states, sizeof info, &info)) g_dialog.rowHeight = info.bmHeight + 2;
    DeleteObject(states);
  }
  g_dialog.heading = heading;
  // Fields not in use leave the dialog unmarked.
  VacantFieldMarksClear();
  // The list's walks go only while the keep-running word is set, which a finished run cleared.
  WorkerKeepRunningSet(1);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SelectedField", owner, RegisterFieldSelectDlgProc, 0);
  g_dialog.heading = -1;
  if (chosenGroup) *chosenGroup = CurrentFieldGroup();
  CurrentFieldGroupSet(keptGroup);
  CurrentProjectSettings().currentField = field;
  if (result != 1) return 0;
  FieldMarksCheckAll();
  // The common plans are not in the list, so they are never marked.
  groups.marks[kSelectable - 1] = 0;
  for (int f = 0; f < kSelectable; ++f) marks[f] = groups.marks[f] ? 1 : 0;
  return 1;
}

int RegisterFieldSelectDialog(HWND owner) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return 0;
  uint8_t marks[kFieldSelectionMarks];
  for (int f = 0; f < kSelectable; ++f) marks[f] = static_cast<uint8_t>(IsRegisterFieldSelected(f));
  const uint8_t group = settings[kRegisterFieldGroupOffset];
  int chosenGroup = group;
  if (FieldSelectionDialogRun(owner, marks, group, -1, &chosenGroup) != 1) return 0;
  for (int f = 0; f < kSelectable; ++f)
    if ((marks[f] != 0) != (IsRegisterFieldSelected(f) != 0)) {
      RegisterFieldSelectedSet(f, marks[f]);
      settings[0] = 1;
    }
  if (chosenGroup != group) {
    settings[kRegisterFieldGroupOffset] = static_cast<uint8_t>(chosenGroup);
    settings[0] = 1;
  }
  return 1;
}

}  // namespace docoutput
