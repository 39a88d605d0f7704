// The main dialog and the dispatch of its buttons.
#include "setup_main_dialog.h"

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "data_graf_box.h"
#include "deviation_box.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleframe/module_frame.h"
#include "settings/analysis_box.h"
#include "settings/chart_table_box.h"
#include "settings/circuit_settings_box.h"
#include "settings/designation_signs_box.h"
#include "settings/fitting_graphics_box.h"
#include "settings/path_box.h"
#include "settings/plan_graphics_box.h"
#include "settings/plan_nature_box.h"
#include "settings/settings_box.h"
#include "settings_open.h"
#include "setup_frame.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "translation_switch.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr UINT kModuleEnd = 21004;
constexpr UINT kHelpCommand = 21005;
constexpr UINT kAboutCommand = 21006;
constexpr int32_t kFinished = 21002;

HWND MainWindowOf(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->MainWindowHandle ? host->MainWindowHandle : GetParent(dialog);
}

void InitDialog(HWND dialog) {
  SetModuleToolbarDisabled(1);
  const Ell* ell = ModuleEll();
  const BOOL current = ell && ell->ProjectDataVersion == kCurrentProjectVersion ? TRUE : FALSE;
  for (int id : kSetupProjectButtons) EnableWindow(GetDlgItem(dialog, id), current);
}

// The folder box; a changed project folder leaves the shell without an open project,
// so the boxes of a project are closed to the designer.
void FoldersBoxRun(HWND dialog) {
  settings::PathBoxChanges changes;
  if (settings::PathBoxOpen(dialog, changes) != 0) return;
  Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return;
  if (changes.any()) ell->SystemPaths[0] = 1;
  if (!changes.project) return;
  constexpr int kPathsProjectName = 1;
  constexpr int kPathsProjectNameSize = 17;
  std::memset(ell->SystemPaths + kPathsProjectName, 0, kPathsProjectNameSize);
  std::memset(ell->SystemPaths + kPathsProjectName, '.', kPathsProjectNameSize - 1);
  for (int id : kSetupProjectButtons) EnableWindow(GetDlgItem(dialog, id), FALSE);
  CurrentProjectSettings().currentField = 0;
  ell->ProjectDataVersion = 0;
  ClearProjectTreePagesState(-1);
  ChangeVOLMARKToolBar(0, 0);
  CheckVOLMARKMenu(0, 1, -1);
  CheckVOLMARKToolBar(32101, 0);
}

// The circuit diagram settings over the current field's terminal types; a Cancel after
// edits gives the whole record back. The rows are the current field's, as the circuit
// diagram module shows them: taken from the field's tables and stored back into them, so
// that a row chosen here is the row that module places.
INT_PTR CircuitSettingsBoxOpen(HWND dialog) {
  TerminalTypesRead();
  settings::CircuitBoxSwitchesRead();
  ProjectSettingsRecord& record = CurrentProjectSettings();
  auto copy = std::make_unique<ProjectSettingsRecord>(record);
  const int field = record.currentField;
  settings::CircuitRowsFromField(record, field);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAramTervBox", dialog, settings::SetAramTervDlg, 0);
  if (result == 0 && settings::SettingsRecordEdited(record))
    record = *copy;
  else
    settings::CircuitRowsToField(record, field);
  return result;
}

void Dispatch(HWND dialog, int id) {
  switch (id) {
    case 15003: SettingsBoxRun(dialog, settings::SetTervGrafBoxRun); return;
    case 15007: AlfaBoxOpen(dialog); return;
    case 15004: DiradarBoxOpen(dialog); return;
    case 15010: PlanNatureBoxOpen(dialog); return;
    case 2000: SettingsBoxRun(dialog, settings::SetTablaGrafBoxOpen); return;
    case 1000: SettingsBoxRun(dialog, settings::FittingGraphicsSettings); return;
    case 15001: FoldersBoxRun(dialog); return;
    case 15002: DataGrafBoxOpen(dialog); return;
    case 15006: return;
    case 15008: ElteresBoxOpen(dialog); return;
    case kAboutCommand: BoxAbout(dialog, ModuleResourceInstance(), 1, kSetupVersion); return;
    case 15009: TranslationSwitch(dialog); return;
    case 15005: SettingsBoxRun(dialog, CircuitSettingsBoxOpen); return;
    default: return;
  }
}

void Command(HWND dialog, int id) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, 1);
      PostMessageA(MainWindowOf(dialog), WM_COMMAND, kModuleEnd, 0);
      SetPlansWiewCommand(kFinished);
      return;
    case kModuleEnd:
      EndDialog(dialog, 0);
      PostMessageA(MainWindowOf(dialog), WM_COMMAND, kModuleEnd, 0);
      return;
    case kHelpCommand: ModuleHelpShow(); return;
    default: break;
  }
  HWND button = GetDlgItem(dialog, id);
  if (button) SendMessageA(button, BM_SETSTATE, 1, 0);
  SetupState& setup = Setup();
  if (!setup.buttonGuard) return;
  setup.buttonGuard = 0;
  Dispatch(dialog, id);
  if (button && IsWindow(button)) SendMessageA(button, BM_SETSTATE, 0, 0);
  setup.buttonGuard = 1;
}

}  // namespace

INT_PTR AlfaBoxOpen(HWND owner) { return SettingsBoxRun(owner, settings::SetAlfaBoxRun); }
INT_PTR DiradarBoxOpen(HWND owner) { return SettingsBoxRun(owner, settings::SetDiradarBoxShow); }
INT_PTR PlanNatureBoxOpen(HWND owner) { return SettingsCheckedBoxRun(owner, settings::SetPlanNatureBoxShow); }

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: ModuleHelpShow(); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}
