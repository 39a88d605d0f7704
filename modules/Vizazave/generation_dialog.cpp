// The fitting generation dialog and the fitting settings hub. The switches are words of
// the project settings record (its change byte set on every edit, so that its owner
// saves it), the list switches of the user settings; the generation itself runs under
// the library's progress dialog.
#include "generation_dialog.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "moduleentry/dialog_tips.h"
#include "placed_devices.h"
#include "fittingplans/settings_openers.h"
#include "plans/error_log.h"
#include "raster/wires/wire_type_list.h"
#include "settings/device_function_fitting_box.h"
#include "settings/fitting_graphics_box.h"
#include "settings/plan_nature_box.h"
#include "stores/project_state.h"
#include "vizazave_frame.h"
#include "strip_settings.h"
#include "wire_list_dialog.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kGostOption = 0x10000;
constexpr int kLogSwitch = 66, kLogName = 103, kCableEndTexts = 226, kFunctionWord = 15295;
constexpr int kLogNameEdit = 1815, kLogButton = 1816, kLogCheck = 1813, kLogNewCheck = 1814;
constexpr int kCableEndCheck = 1109, kCaptionOn = 169, kCaptionOff = 170;
constexpr int kGenerationHelp = 100, kSettingsHelp = 103;

struct SwitchControl {
  int control;
  int offset;
};
constexpr SwitchControl kSwitches[] = {{1108, 234}, {1107, 238}, {1101, 242}, {1102, 3876},
                                       {1103, 3880}, {1110, 4368}, {1810, 54},  {1811, 58},
                                       {1812, 62},  {1814, 74},  {1817, 99}};

struct ChoiceButton {
  int control;
  int32_t choice;
};
constexpr ChoiceButton kChoices[] = {{1501, fittingplans::kFitGenerateAll},          {1008, fittingplans::kFitGenerateDevices},
                                     {1007, fittingplans::kFitGenerateStripReport},  {1001, fittingplans::kFitGenerateCables},
                                     {1002, fittingplans::kFitGenerateCircuitWires}, {1003, fittingplans::kFitGenerateConnectionList},
                                     {1004, fittingplans::kFitGenerateWireListDbase}, {8001, fittingplans::kFitGenerateChainingList}};

struct Tip {
  int control;
  int text;
  int source;  // 1 the shell's text, 0 the module's
};
constexpr Tip kTips[] = {{11801, 15006, 1}, {11803, 15007, 1}, {1008, 4501, 0}, {1007, 4502, 0},
                         {1001, 4503, 0},   {1002, 4504, 0},   {1003, 4505, 0}, {8001, 4506, 0},
                         {1004, 4507, 0},   {32104, 5041, 0},  {32106, 197, 0}};

ToolTipList g_tips;

// The user settings' switches this dialog edits, with the values last read from the
// file (a switch is written only when it differs).
struct ListSwitch {
  const char* section;
  const char* key;
  int32_t current = 1;
  int32_t saved = 1;
  bool read = false;
};
ListSwitch& Sound() {
  static ListSwitch sound{"Sounds", "Fitting"};
  return sound;
}

void SwitchRead(ListSwitch& s) {
  if (s.read) return;
  SettingsDefaultFile();
  SettingIntRead(s.section, s.key, &s.current, &s.saved, 0, 1);
  s.read = true;
}

void SwitchWrite(ListSwitch& s) {
  if (s.current == s.saved) return;
  SettingsDefaultFile();
  SettingIntWrite(s.section, s.key, s.saved, s.current);
  s.saved = s.current;
}

bool Gost() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostOption) != 0;
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void LogControlsEnable(HWND dialog) {
  const bool on = FittingSettingsWord(kLogSwitch) != 0;
  for (int id : {kLogNameEdit, kLogNewCheck, kLogButton}) Enable(dialog, id, on);
}

void HelpTopic(HWND owner, int32_t topic) {
  HtmlHelpA(owner, FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// The settings dialogs both fitting dialogs open; the wire list and chaining-list
// settings are loaded and saved around their boxes by the caller that does not hold them
// loaded already.
bool SettingsButton(HWND dialog, int id, bool loadSettings) {
  switch (id) {
    case 1000: settings::FittingGraphicsSettings(dialog); return true;
    case 1005:
      if (loadSettings) fittingplans::LoadWireListSettings();
      ShowWireListSettingsDialog(dialog);
      if (loadSettings) fittingplans::SaveWireListSettings();
      return true;
    case 1510: EditPlacedDevicesDialog(dialog); return true;
    case 1511: EditStripSettingsDialog(dialog); return true;
    case 8002:
      if (loadSettings) fittingplans::LoadChainingListSettings();
      fittingplans::JunctionGenerationSettingsBox(dialog);
      if (loadSettings) fittingplans::SaveChainingListSettings();
      return true;
    case 10550:
      // The base type's line is the settings' wire line, whatever the list last stored.
      raster::BaseWireTypeFromSettings();
      fittingplans::WireTypeListEdit(dialog);
      return true;
    default: return false;
  }
}

void GenerationInit(HWND dialog) {
  fittingplans::FittingGeneration().ownerDialog = dialog;
  SendDlgItemMessageA(dialog, kLogNameEdit, EM_LIMITTEXT, 20, 0);
  FittingGenerationControlsShow(dialog);
  LoadErrorListOptions(dialog, "FitGenSumm");
  EnableErrorListOptions(dialog);
  Check(dialog, 32120, Sound().current != 0);
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  for (const Tip& t : kTips) SetToolTipWindow(&g_tips, dialog, t.control, t.text, t.source);
  settings::PlanNatureSummaryShow(dialog);
}

void LogNameTake(HWND dialog) {
  uint8_t* s = ModuleSettingsRecord();
  if (!s) return;
  char name[21] = "";
  GetDlgItemTextA(dialog, kLogNameEdit, name, sizeof name);
  std::memset(s + kLogName, 0, sizeof name);
  std::memcpy(s + kLogName, name, std::strlen(name));
  s[0] = 1;
}

void GenerationEnd(HWND dialog, INT_PTR result) {
  SaveErrorListOptions();
  fittingplans::FittingGeneration().ownerDialog = nullptr;
  EndDialog(dialog, result);
}

bool GenerationCommand(HWND dialog, int id, int notification) {
  for (const ChoiceButton& c : kChoices)
    if (c.control == id) {
      fittingplans::StartFittingGeneration(c.choice, dialog);
      return true;
    }
  for (const SwitchControl& s : kSwitches)
    if (s.control == id) {
      FittingSettingsWordSet(s.offset, FittingSettingsWord(s.offset) ? 0 : 1);
      Check(dialog, id, FittingSettingsWord(s.offset) != 0);
      return true;
    }
  if (SettingsButton(dialog, id, false)) return true;
  switch (id) {
    case 1104: {
      int32_t& dbase = fittingplans::WireListDbaseSwitch();
      dbase = dbase ? 0 : 1;
      Check(dialog, id, dbase != 0);
      return true;
    }
    case 8101: {
      int32_t& generate = fittingplans::ChainingListGenerateSwitch();
      generate = generate ? 0 : 1;
      Check(dialog, id, generate != 0);
      return true;
    }
    case 32120:
      Sound().current = Sound().current ? 0 : 1;
      Check(dialog, id, Sound().current != 0);
      return true;
    case kLogCheck:
      FittingSettingsWordSet(kLogSwitch, FittingSettingsWord(kLogSwitch) ? 0 : 1);
      Check(dialog, id, FittingSettingsWord(kLogSwitch) != 0);
      LogControlsEnable(dialog);
      EnableErrorListOptions(dialog);
      return true;
    case kLogNameEdit:
      if (notification == EN_CHANGE) LogNameTake(dialog);
      return true;
    case kLogButton: {
      char name[21] = "";
      GetDlgItemTextA(dialog, kLogNameEdit, name, sizeof name);
      OpenLogInEditor(dialog, 0, CurrentProjectSettings().currentField, name);
      return true;
    }
    case kCableEndCheck:
      FittingSettingsWordSet(kCableEndTexts, FittingSettingsWord(kCableEndTexts) ? 0 : 1);
      CableEndTextSwitchShow(dialog);
      return true;
    case 32105:
      FittingSettingsWordSet(kFunctionWord, FittingSettingsWord(kFunctionWord) ^ 1);
      Check(dialog, id, (FittingSettingsWord(kFunctionWord) & 1) != 0);
      Enable(dialog, 32106, (FittingSettingsWord(kFunctionWord) & 1) != 0);
      return true;
    case 32106:
      if (FittingSettingsWord(kFunctionWord) & 1) settings::DeviceFunctionFittingSettings(dialog);
      else MessageBeep(MB_OK);
      return true;
    case 32104:
      if (fittingplans::PlanNatureSettingsOpen(dialog) != 0) settings::PlanNatureSummaryShow(dialog);
      return true;
    case 1848:
      // The list's buttons open this module's terminal and device fitting settings.
      fittingplans::MultiPlaceSettingsOpenersSet() = fittingplans::MultiPlaceSettingsOpeners{EditStripSettingsDialog, EditPlacedDevicesDialog};
      fittingplans::MultiPlaceGenerationDlg(dialog);
      return true;
    case 11801: ToggleErrorSummary(dialog); return true;
    case 11803: OpenErrorSumBox(dialog); return true;
    case 21006: ShowFittingAbout(dialog); return true;
    case 21005: HelpTopic(dialog, kGenerationHelp); return true;
    case IDOK: GenerationEnd(dialog, 1); return true;
    case IDCANCEL: GenerationEnd(dialog, 0); return true;
    default: return false;
  }
}

// The hub's button that runs its dialog; a second click meanwhile does nothing.
int& HubRunning() {
  static int running = 0;
  return running;
}

}  // namespace

int32_t& FittingSoundSwitch() { return Sound().current; }

void CableEndTextSwitchShow(HWND dialog) {
  const bool gost = Gost();
  const bool on = FittingSettingsWord(kCableEndTexts) != 0;
  Check(dialog, kCableEndCheck, gost || on);
  Enable(dialog, kCableEndCheck, !gost);
  char caption[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(gost || !on ? kCaptionOff : kCaptionOn), caption,
              sizeof caption);
  SetDlgItemTextA(dialog, kCableEndCheck, caption);
}

void FittingGenerationControlsShow(HWND dialog) {
  for (const SwitchControl& s : kSwitches) Check(dialog, s.control, FittingSettingsWord(s.offset) != 0);
  Check(dialog, kLogCheck, FittingSettingsWord(kLogSwitch) != 0);
  char name[21] = "";
  if (const uint8_t* s = ModuleSettingsRecord()) std::memcpy(name, s + kLogName, 20);
  SetDlgItemTextA(dialog, kLogNameEdit, name);
  LogControlsEnable(dialog);
  Enable(dialog, 1110, !Gost());
  Check(dialog, 1104, fittingplans::WireListDbaseSwitch() != 0);
  Check(dialog, 8101, fittingplans::ChainingListGenerateSwitch() != 0);
  CableEndTextSwitchShow(dialog);
  const bool function = (FittingSettingsWord(kFunctionWord) & 1) != 0;
  Check(dialog, 32105, function);
  Enable(dialog, 32106, function);
}

INT_PTR CALLBACK FittingGenerationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: GenerationInit(dialog); return TRUE;
    case WM_HELP: HelpTopic(dialog, kGenerationHelp); return TRUE;
    case WM_COMMAND: return GenerationCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void RunFittingGenerationDialog() {
  SwitchRead(Sound());
  fittingplans::LoadWireListSettings();
  fittingplans::LoadChainingListSettings();
  DialogBoxParamA(ModuleResourceInstance(), "VizazaveGeneralBox", ModuleMainWindow(), FittingGenerationDlgProc, 0);
  fittingplans::SaveWireListSettings();
  fittingplans::SaveChainingListSettings();
  SwitchWrite(Sound());
}

INT_PTR CALLBACK FittingSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: HubRunning() = 0; return TRUE;
    case WM_HELP: HelpTopic(dialog, kSettingsHelp); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id == IDOK ? 1 : 0);
        return TRUE;
      }
      if (HubRunning()) return TRUE;
      HWND button = GetDlgItem(dialog, id);
      HubRunning() = id;
      if (button) SendMessageA(button, BM_SETSTATE, TRUE, 0);
      const bool known = SettingsButton(dialog, id, true);
      if (button) SendMessageA(button, BM_SETSTATE, FALSE, 0);
      HubRunning() = 0;
      return known ? TRUE : FALSE;
    }
    default: return FALSE;
  }
}

INT_PTR ShowFittingSettingsDialog(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "VizazaveBeallitBox", owner ? owner : ModuleMainWindow(),
                         FittingSettingsDlgProc, 0);
}
