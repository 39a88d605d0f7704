// The function list's export dialog "Function_List_Export_Box": content, form, output
// place, file name and log options edited in place (Cancel puts back the copy taken at
// opening), and the start of the list.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "docoutput/csv_lines.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "function_list_job.h"
#include "function_list_layout_dialog.h"
#include "function_list_settings.h"
#include "plans/error_log.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "base/project_work.h"
#include "docoutput/register_field_selection.h"
#include "stores/field_database.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kName = 1617, kPathField = 32101, kPathProject = 32102, kPathOwn = 32103, kChooseFolder = 32104;
constexpr int kFieldsHeading = 22003;
constexpr int kPathText = 32105, kContentFirst = 23001, kChooseFields = 2025, kDevice = 32111, kTerminal = 32112;
constexpr int kStart = 1623, kFormatFirst = 32121, kFormatControls = 32221, kFormatSettings = 32321;
constexpr int kMessages = 1811, kErrors = 1812, kWriteLog = 1813, kNewLog = 1814, kLogName = 1815, kOpenLog = 1816;
constexpr int kOpenOutput = 1821, kHelp = 2082;

struct DialogState {
  HWND dialog = nullptr;
  FunctionListSettings copy;
};
DialogState g_box;
ToolTipList g_tips;

FunctionListSettings& S() { return FunctionListOpt(); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

int LogKind() { return S().PathMode == 1 ? FieldProject().versionCode >= 0 ? docoutput::DocumentProject().currentField : -1 : -1; }

void LogControls(HWND dialog) {
  const bool on = S().ErrorWrite != 0;
  Enable(dialog, kLogName, on);
  Enable(dialog, kNewLog, on);
  Enable(dialog, kOpenLog, on && ErrorLogExists(LogKind(), S().ErrorName) != 0);
}

void PathShow(HWND dialog) {
  char path[260];
  FunctionListPathBuild(path, sizeof path);
  SetDlgItemTextA(dialog, kPathText, path);
  Enable(dialog, kOpenOutput, FunctionListFileExists() != 0);
  Enable(dialog, kChooseFolder, S().PathMode == 2);
}

void FormatShow(HWND dialog) {
  const bool project = FieldProject().projectName[0] != 0;
  for (int f = 0; f < 3; ++f) {
    Check(dialog, kFormatFirst + f, S().Format == f);
    Enable(dialog, kFormatControls + f, project && S().Format == f);
    Enable(dialog, kFormatSettings + f, project && S().Format == f);
  }
}

void ContentShow(HWND dialog) {
  const int current = docoutput::DocumentProject().currentField;
  Enable(dialog, kContentFirst, current > 0 && current < 255 && FieldState(current - 1) == 2);
  for (int c = 0; c < 3; ++c) Check(dialog, kContentFirst + c, S().Content == c);
  Enable(dialog, kChooseFields, S().Content == 1);
  Check(dialog, kDevice, S().Device != 0);
  Check(dialog, kTerminal, S().Terminal != 0);
  Enable(dialog, kStart, S().Device || S().Terminal);
}

void Init(HWND dialog) {
  g_box.dialog = dialog;
  SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, 32, 0);
  SendDlgItemMessageA(dialog, kLogName, EM_LIMITTEXT, 32, 0);
  FunctionListSettingsLoad();
  g_box.copy = S();
  LoadErrorListOptions(dialog, "FunctionList");
  EnableErrorListOptions(dialog);
  Check(dialog, kMessages, S().ErrorMessage != 0);
  Check(dialog, kErrors, S().Error != 0);
  Check(dialog, kWriteLog, S().ErrorWrite != 0);
  Check(dialog, kNewLog, S().ErrorNew != 0);
  char text[34];
  std::snprintf(text, sizeof text, "%.32s", S().Name);
  SetDlgItemTextA(dialog, kName, text);
  std::snprintf(text, sizeof text, "%.32s", S().ErrorName);
  SetDlgItemTextA(dialog, kLogName, text);
  const int radio[3] = {kPathProject, kPathField, kPathOwn};
  for (int m = 0; m < 3; ++m) Check(dialog, radio[m], S().PathMode == m);
  ContentShow(dialog);
  FormatShow(dialog);
  LogControls(dialog);
  PathShow(dialog);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_tips, dialog, 11801, 15006, 0);
  SetToolTipWindow(&g_tips, dialog, 11803, 15007, 0);
}

template <size_t N>
bool EditTaken(HWND dialog, int id, char (&setting)[N], bool emptyAllowed) {
  char text[N] = "";
  GetDlgItemTextA(dialog, id, text, static_cast<int>(N));
  if ((!emptyAllowed && !text[0]) || std::strcmp(text, setting) == 0) return false;
  std::memcpy(setting, text, N);
  return true;
}

void FolderChoose(HWND dialog) {
  static const char* const kFilters[3] = {
      "CSV, vesszővel tagolt fájlok (*.Csv)\0*.Csv\0HTML fájlok (*.Html)\0*.Html\0Excel fájlok (*.Xls)\0*.Xls\0Minden fájl (*.*)\0*.*\0"_cp,
      "Excel fájlok (*.Xls)\0*.Xls\0HTML fájlok (*.Html)\0*.Html\0CSV, vesszővel tagolt fájlok (*.Csv)\0*.Csv\0Minden fájl (*.*)\0*.*\0"_cp,
      "HTML fájlok (*.Html)\0*.Html\0Excel fájlok (*.Xls)\0*.Xls\0CSV, vesszővel tagolt fájlok (*.Csv)\0*.Csv\0Minden fájl (*.*)\0*.*\0"_cp};
  if (!S().PathName[0]) std::snprintf(S().PathName, sizeof S().PathName, "%sTarvoWin32\\Tmp\\", ModuleInstallRoot());
  char folder[260];
  std::snprintf(folder, sizeof folder, "%s", S().PathName);
  char name[260];
  std::snprintf(name, sizeof name, "%s", "Funkciólista könyvtára"_cp.c_str());
  if (!OpenFileDialogShow(dialog, name, folder, sizeof name, kFilters[S().Format >= 0 && S().Format <= 2 ? S().Format : 2],
                          1, "Xls", "Funkciólista fájl helyének kijelölése:"_cp, "Rendben"))
    return;
  std::snprintf(S().PathName, sizeof S().PathName, "%.259s", folder);
  PathShow(dialog);
}

// The switched value, its box checked to match.
int32_t Toggle(HWND dialog, int id, int32_t value) {
  value = value ? 0 : 1;
  Check(dialog, id, value != 0);
  return value;
}

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case kName:
      if (code == EN_CHANGE && EditTaken(dialog, kName, S().Name, true)) PathShow(dialog);
      return true;
    case kLogName:
      if (code == EN_CHANGE && EditTaken(dialog, kLogName, S().ErrorName, false)) LogControls(dialog);
      return true;
    case kPathField: S().PathMode = 1; PathShow(dialog); LogControls(dialog); return true;
    case kPathProject: S().PathMode = 0; PathShow(dialog); LogControls(dialog); return true;
    case kPathOwn: S().PathMode = 2; PathShow(dialog); return true;
    case kChooseFolder: FolderChoose(dialog); return true;
    case kContentFirst: case kContentFirst + 1: case kContentFirst + 2:
      S().Content = id - kContentFirst;
      ContentShow(dialog);
      return true;
    case kChooseFields:
      if (S().Content != 1) MessageBeep(0);
      else FunctionListFieldsSelect(dialog);
      return true;
    case kDevice: S().Device = Toggle(dialog, id, S().Device); ContentShow(dialog); return true;
    case kTerminal: S().Terminal = Toggle(dialog, id, S().Terminal); ContentShow(dialog); return true;
    case kFormatFirst: case kFormatFirst + 1: case kFormatFirst + 2:
      S().Format = id - kFormatFirst;
      FormatShow(dialog);
      PathShow(dialog);
      return true;
    case kFormatSettings:
      docoutput::ShowCsvDelimiterDialog(dialog, id, &S().Delemiter, &S().TextDelemiter);
      return true;
    case kFormatSettings + 1: ShowXlsTableDialog(GetDlgItem(dialog, id)); return true;
    case kFormatSettings + 2: ShowHtmlTableDialog(GetDlgItem(dialog, id)); return true;
    case kMessages: S().ErrorMessage = Toggle(dialog, id, S().ErrorMessage); return true;
    case kErrors: S().Error = Toggle(dialog, id, S().Error); return true;
    case kNewLog: S().ErrorNew = Toggle(dialog, id, S().ErrorNew); return true;
    case kWriteLog: S().ErrorWrite = Toggle(dialog, id, S().ErrorWrite); LogControls(dialog); return true;
    case kOpenLog: OpenLogInEditor(dialog, 0, LogKind(), S().ErrorName); return true;
    case kOpenOutput: FunctionListOutputOpen(dialog); return true;
    case kStart:
      ShowFunctionListMadeDialog(dialog);
      LogControls(dialog);
      PathShow(dialog);
      return true;
    case kHelp: ModuleHelpTopicShow(dialog, 215); return true;
    case 11801: ToggleErrorSummary(dialog); return true;
    case 11803: OpenErrorSumBox(dialog); return true;
    case IDOK:
      SaveErrorListOptions();
      FunctionListSettingsSave();
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      S() = g_box.copy;
      EndDialog(dialog, 0);
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK FunctionListExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, 215); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

}  // namespace

void FunctionListFieldsSelect(HWND owner) {
  uint8_t marks[docoutput::kFieldSelectionMarks] = {};
  for (int f = 0; f < 254; ++f) marks[f] = FieldState(f) == 2 && S().FieldSelected[f] ? 1 : 0;
  int chosenGroup = CurrentFieldGroup();
  if (docoutput::FieldSelectionDialogRun(owner, marks, chosenGroup, kFieldsHeading, &chosenGroup) != 1) return;
  // The group chosen beside the list is the one the run walks.
  CurrentFieldGroupSet(chosenGroup);
  std::memset(S().FieldSelected, 0, sizeof S().FieldSelected);
  for (int f = 0; f < 254; ++f) S().FieldSelected[f] = FieldState(f) == 2 && marks[f] ? 1 : 0;
}

void FunctionListOutputOpen(HWND owner) {
  if (!FunctionListFileExists()) return;
  char path[260];
  FunctionListPathBuild(path, sizeof path);
  const std::string text = path;
  const std::string folder = text.substr(0, text.rfind('\\') + 1);
  ShellExecuteA(owner, "open", path, nullptr, folder.c_str(), SW_SHOWNORMAL);
}

void ShowFunctionListExportDialog(HWND owner) {
  if (docoutput::DocumentProject().jobFlag) {
    MessageBeep(0);
    return;
  }
  DialogBoxParamA(ModuleResourceInstance(), "Function_List_Export_Box", owner, FunctionListExportDlgProc, 0);
  g_box.dialog = nullptr;
}
