// The materials generation command and its dialog.
#include "materialsedit/material_generate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/edit_values.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "list_generation.h"
#include "list_job_dialogs.h"
#include "../pages/list_pages.h"
#include "material_plans_dialog.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_plan_settings.h"
#include "materialsedit/materials_work_data.h"
#include "moduleentry/dialog_tips.h"
#include "plans/error_log.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr char kHelpName[] = "Material";
constexpr int32_t kHelpTopic = 200;
constexpr char kSection[] = "MaterialPlans";
constexpr int kStart = 1623, kPlanSettings = 32101, kListSettings = 32102, kSound = 32120;
constexpr int kShowPages = 1810, kWindowClose = 1817, kLogNameEdit = 1815, kNewLog = 1814, kShowLog = 1816;
constexpr int kPageEdit = 1851, kPageDown = 1852, kPageUp = 1853;
constexpr int kHelpCommand = 21005, kAboutCommand = 21006;
constexpr WPARAM kModuleAboutCommand = IDM_VOLMARK_ABOUT;
constexpr int32_t kPageMin = 1, kPageMax = 100;

bool Writable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}
bool ModificationAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The switches of the main settings behind 1810-1814.
int Slot(int id) { return id == kShowPages ? 0 : id == 1811 ? 1 : id == 1812 ? 2 : id == 1813 ? 3 : 5; }
bool Switch(int id) { return CurrentProjectSettings().moduleSwitches[Slot(id)] != 0; }

std::string ProjectSettingsFile() {
  return std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\UserSettings.ini";
}

ToolTipList g_tips;

void StartPageShow(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%i.", MaterialPlans().plans.StartPage);
  SetDlgItemTextA(dialog, kPageEdit, text);
  SpinButtonsEnable(dialog, kPageUp, kPageDown, kPageMin, kPageMax, MaterialPlans().plans.StartPage);
}

// The start page typed in, within its limits; on leaving the edit a corrected value beeps
// and is shown again.
void StartPageRead(HWND dialog, bool leaving) {
  char text[8] = "";
  GetDlgItemTextA(dialog, kPageEdit, text, 4);
  const int32_t typed = std::atoi(text);
  int32_t page = typed < kPageMin ? kPageMin : typed > kPageMax ? kPageMax : typed;
  const bool changed = page != MaterialPlans().plans.StartPage;
  MaterialPlans().plans.StartPage = page;
  if (leaving && page != typed) {
    MessageBeep(0);
    StartPageShow(dialog);
  } else if (changed) {
    SpinButtonsEnable(dialog, kPageUp, kPageDown, kPageMin, kPageMax, page);
  }
}

void Leave(HWND dialog) {
  SaveErrorListOptions();
  ListLogNameTakeOver(dialog);
  EndDialog(dialog, 0);
}

void SwitchToggle(HWND dialog, int id) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int slot = Slot(id);
  settings.moduleSwitches[slot] = settings.moduleSwitches[slot] ? 0 : 1;
  settings.changed = 1;
  Check(dialog, id, Switch(id));
  if (id != 1813) return;
  const bool log = Switch(1813);
  Enable(dialog, kLogNameEdit, Writable() && log);
  Enable(dialog, kNewLog, Writable() && log);
  EnableErrorListOptions(dialog);
  Enable(dialog, kShowLog, log);
}

void Command(HWND dialog, int id, int code) {
  MaterialPlansState& plans = MaterialPlans();
  switch (id) {
    case kPageEdit:
      if (code == EN_CHANGE || code == EN_KILLFOCUS) StartPageRead(dialog, code == EN_KILLFOCUS);
      return;
    case kPageUp:
    case kPageDown: {
      int32_t page = plans.plans.StartPage + (id == kPageUp ? 1 : -1);
      plans.plans.StartPage = page < kPageMin ? kPageMin : page > kPageMax ? kPageMax : page;
      StartPageShow(dialog);
      return;
    }
    case kShowPages:
    case 1811:
    case 1812:
    case 1813:
    case kNewLog: SwitchToggle(dialog, id); return;
    case kShowLog:
      ListLogNameTakeOver(dialog);
      OpenLogInEditor(dialog, 0, -1, MaterialsList().state.logName[0] ? MaterialsList().state.logName : "AnyagListaNaplo");
      return;
    case kWindowClose:
      plans.plans.GenDlgClose = plans.plans.GenDlgClose ? 0 : 1;
      Check(dialog, id, plans.plans.GenDlgClose != 0);
      return;
    case kSound:
      plans.sound = plans.sound ? 0 : 1;
      Check(dialog, id, plans.sound != 0);
      return;
    case kStart:
      StartPageRead(dialog, false);
      MaterialGeneration().owner = dialog;
      MaterialGenerateStart();
      return;
    case kPlanSettings:
      DialogBoxParamA(ModuleResourceInstance(), "GeneralasBeallitBox", dialog, MaterialPlansDlgProc, 0);
      return;
    case kListSettings:
      DialogBoxParamA(ModuleResourceInstance(), "AnyagListaSet", dialog, ListSettingsDlgProc, 0);
      return;
    case 11801: ToggleErrorSummary(dialog); return;
    case 11803: OpenErrorSumBox(dialog); return;
    case 2082:
    case kHelpCommand: SystemHelpShow(dialog, kHelpName, kHelpTopic); return;
    case kAboutCommand: SendMessageA(ModuleMainWindow(), WM_COMMAND, kModuleAboutCommand, 0); return;
    case IDOK:
    case IDCANCEL: Leave(dialog); return;
    default: return;
  }
}

// The template's name and folder and the sound switch, read once in the module's life.
void FirstRunSettingsRead() {
  MaterialPlansState& s = MaterialPlans();
  SettingTextRead(kSection, "SablonName", s.plans.SablonName, s.asRead.SablonName, sizeof s.plans.SablonName);
  SettingTextRead(kSection, "SablonPath", s.plans.SablonPath, s.asRead.SablonPath, sizeof s.plans.SablonPath);
  if (!s.plans.SablonPath[0]) {
    const ApplDllVezMu* host = ModuleHost();
    const std::string root = host ? std::string(host->InstallationRoot, strnlen(host->InstallationRoot, sizeof host->InstallationRoot)) : "C:\\";
    const std::string path = root + "TarvoWin32\\Template\\";
    const size_t length = std::min(path.size(), sizeof s.plans.SablonPath - 1);
    std::memcpy(s.plans.SablonPath, path.data(), length);
    s.plans.SablonPath[length] = 0;
  }
  SettingIntRead("Sounds", "Materials", &s.sound, &s.soundAsRead, 0, 1);
  s.settingsLoaded = 1;
}

}  // namespace

void MaterialGenerateDlgInit(HWND dialog) {
  const bool writable = Writable();
  for (int id : {kListSettings, kShowPages, 1811, kWindowClose, 1812, 1813, kPageEdit}) Enable(dialog, id, writable);
  const bool log = Switch(1813);
  Enable(dialog, kLogNameEdit, writable && log);
  Enable(dialog, kNewLog, writable && log);
  Enable(dialog, kShowLog, log);
  Enable(dialog, kStart, ModificationAllowed());
  Enable(dialog, kPlanSettings, ModificationAllowed());
  for (int id : {kShowPages, 1811, 1812, 1813, kNewLog}) Check(dialog, id, Switch(id));
  Check(dialog, kWindowClose, MaterialPlans().plans.GenDlgClose != 0);
  SendDlgItemMessageA(dialog, kLogNameEdit, EM_LIMITTEXT, 20, 0);
  const MaterialsListState& state = MaterialsList().state;
  SetDlgItemTextA(dialog, kLogNameEdit, std::string(state.logName, strnlen(state.logName, sizeof state.logName)).c_str());
  SendDlgItemMessageA(dialog, kPageEdit, EM_LIMITTEXT, 3, 0);
  StartPageShow(dialog);
}

INT_PTR CALLBACK MaterialGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      MaterialGenerateDlgInit(dialog);
      Worker().owner = dialog;
      LoadErrorListOptions(dialog, "MaterialListSumm");
      EnableErrorListOptions(dialog);
      Check(dialog, kSound, MaterialPlans().sound != 0);
      SetModulRc(ModuleResourceInstance());
      g_tips = ToolTipList{};
      SetToolTipWindow(&g_tips, dialog, 11801, 15006, 0);
      SetToolTipWindow(&g_tips, dialog, 11803, 15007, 0);
      return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      CheckIncrementButton(item, item->CtlID == kPageUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      StartPageRead(dialog, false);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

void MaterialGenerateCommand(HWND owner) {
  if (MaterialsWorkDataOpen() != 0) return;
  MaterialPlansState& s = MaterialPlans();
  const int32_t skip = s.settingsLoaded;
  MaterialPlansRead(skip);
  SettingsFileSet(ProjectSettingsFile().c_str());
  MaterialPlansRead(skip);
  SettingsFileSet("");
  if (!s.settingsLoaded) FirstRunSettingsRead();
  MaterialGeneration().owner = nullptr;
  ListRunField() = CurrentProjectSettings().currentField;
  DialogBoxParamA(ModuleResourceInstance(), "MaterialGeneralBox", owner, MaterialGenerateDlgProc, 0);
  ListRunField() = 0;
  MaterialGeneration().owner = nullptr;
  if (MaterialsList().modified && Writable()) WriteMaterialsListFile(MaterialsWork().listName);
  MaterialsWorkDataClose();
  MaterialPlansWrite();
  SettingTextWrite(kSection, "SablonName", s.asRead.SablonName, s.plans.SablonName);
  SettingTextWrite(kSection, "SablonPath", s.asRead.SablonPath, s.plans.SablonPath);
  SettingsFileSet(ProjectSettingsFile().c_str());
  MaterialPlansWrite();
  SettingsFileSet("");
  SettingIntWrite("Sounds", "Materials", s.soundAsRead, s.sound);
  s.soundAsRead = s.sound;
}

}  // namespace materialsedit
