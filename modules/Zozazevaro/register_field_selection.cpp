// The plan register's field selection.
#include "register_field_selection.h"

#include <cstdio>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/field_groups.h"
#include "plans/module_frame.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

namespace {

constexpr int kFieldList = 1651;
constexpr int kMarkAll = 2061, kInvert = 2064, kUnmarkAll = 2065, kHelp = 2082;
constexpr int kSelectable = 255;

struct Working {
  std::vector<int> fields;              // field indexes in the list, in order
  uint8_t marks[kSelectable] = {};
};
Working g_working;

int CollectField(int fieldIndex) {
  if (fieldIndex >= 0 && fieldIndex < kSelectable - 1 && FieldState(fieldIndex) == 2) g_working.fields.push_back(fieldIndex);
  return 0;
}

void ListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kFieldList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const FieldNameTable& names = ProjectFieldNames();
  for (size_t row = 0; row < g_working.fields.size(); ++row) {
    const int f = g_working.fields[row];
    char text[96];
    std::snprintf(text, sizeof text, "%3i.  %s  %s", f + 1, FixedText(names.designation[f]).c_str(),
                  FixedText(ProjectFieldTitles().title[f]).c_str());
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(list, LB_SETSEL, g_working.marks[f] ? TRUE : FALSE, static_cast<LPARAM>(row));
  }
}

void MarksTake(HWND dialog) {
  HWND list = GetDlgItem(dialog, kFieldList);
  for (size_t row = 0; row < g_working.fields.size(); ++row)
    g_working.marks[g_working.fields[row]] = SendMessageA(list, LB_GETSEL, row, 0) > 0 ? 1 : 0;
}

void MarksSet(HWND dialog, int command) {
  MarksTake(dialog);
  for (int f : g_working.fields) {
    uint8_t& m = g_working.marks[f];
    m = command == kMarkAll ? 1 : command == kUnmarkAll ? 0 : static_cast<uint8_t>(!m);
  }
  ListFill(dialog);
}

}  // namespace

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

INT_PTR CALLBACK RegisterFieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      ListFill(dialog);
      const bool open = ModuleSettingsRecord() != nullptr;
      for (int id : {static_cast<int>(IDOK), kMarkAll, kInvert, kUnmarkAll}) EnableWindow(GetDlgItem(dialog, id), open);
      return TRUE;
    }
    case WM_HELP: ModuleHelpShow(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kMarkAll:
        case kInvert:
        case kUnmarkAll: MarksSet(dialog, LOWORD(wParam)); return TRUE;
        case kHelp: ModuleHelpShow(); return TRUE;
        case IDOK:
          MarksTake(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int RegisterFieldSelectDialog(HWND owner) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return 0;
  g_working = Working{};
  // Fields not in use never reach the list, so they leave the dialog unmarked.
  for (int f = 0; f < kSelectable - 1; ++f) g_working.marks[f] = FieldState(f) == 2 && IsRegisterFieldSelected(f);
  // The walk goes only while the keep-running word is set, which a finished run cleared.
  WorkerKeepRunningSet(1);
  ForEachFieldInSelectedGroups(CollectField, 1);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SelectedField", owner, RegisterFieldSelectDlgProc, 0);
  if (result != 1) return 0;
  for (int f = 0; f < kSelectable; ++f)
    if (g_working.marks[f] != IsRegisterFieldSelected(f)) {
      RegisterFieldSelectedSet(f, g_working.marks[f]);
      settings[0] = 1;
    }
  return 1;
}
