// The plan nature box.
#include "settings/plan_nature_box.h"

#include <cstring>
#include <string>

#include "frame/ell.h"
#include "frame/module_shell.h"
#include "settings/break_down_box.h"
#include "settings/settings_box.h"
#include "moduleentry/plan_nature_defaults.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace settings {

namespace {

constexpr int kModeFirst = 5001;
constexpr int kModeCount = 4;
constexpr int kBreakDownButton = 5005;
constexpr int kConstructionButton = 5006;
constexpr int kThirdButton = 5007;
constexpr int kBreakDownName = 32101;
constexpr int kConstructionName = 32102;
constexpr int kSummaryCheck = 32101;
constexpr int kSummaryMode = 32102;
constexpr int kSummaryName = 32103;

PlanNatureRecord g_working;
ToolTipList g_tips = {};

PlanNatureRecord* Live() {
  Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? reinterpret_cast<PlanNatureRecord*>(ell->PlanNature) : nullptr;
}

std::string Name(const PlanNatureMethod& method) {
  return std::string(method.CompareProject, strnlen(method.CompareProject, sizeof method.CompareProject));
}

}  // namespace

void PlanNatureKindShow(HWND dialog) {
  const int mode = g_working.Mode < kModeCount ? g_working.Mode : 0;
  CheckRadioButton(dialog, kModeFirst, kModeFirst + kModeCount - 1, kModeFirst + mode);
  EnableWindow(GetDlgItem(dialog, kBreakDownButton), mode == 1);
  EnableWindow(GetDlgItem(dialog, kConstructionButton), mode == 2);
  EnableWindow(GetDlgItem(dialog, kThirdButton), mode == 3);
  SetDlgItemTextA(dialog, kBreakDownName, Name(g_working.BreakDown).c_str());
  SetDlgItemTextA(dialog, kConstructionName, Name(g_working.Construction).c_str());
  ShowWindow(GetDlgItem(dialog, kBreakDownName), mode == 1 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kConstructionName), mode == 2 ? SW_SHOW : SW_HIDE);
  const PlanNatureRecord* live = Live();
  const bool differs = !live || std::memcmp(live, &g_working, sizeof g_working) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), SettingsProjectWritable() && differs ? TRUE : FALSE);
}

namespace {

void InitDialog(HWND dialog) {
  if (const PlanNatureRecord* live = Live()) std::memcpy(&g_working, live, sizeof g_working);
  else PlanNatureDefaultsSet(g_working);
  const BOOL writable = SettingsProjectWritable() ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, kSettingsUserLoad), writable);
  EnableWindow(GetDlgItem(dialog, kSettingsDefaults), writable);
  PlanNatureKindShow(dialog);
  SetModulRc(ModuleResourceInstance());
  g_tips = {};
  for (int id : {kBreakDownButton, kConstructionButton, kThirdButton}) SetToolTipWindow(&g_tips, dialog, id, id, 0);
}

bool Command(HWND dialog, int id) {
  if (id >= kModeFirst && id < kModeFirst + kModeCount) {
    g_working.Mode = static_cast<uint8_t>(id - kModeFirst);
    PlanNatureKindShow(dialog);
    return true;
  }
  switch (id) {
    case kBreakDownButton:
    case kConstructionButton:
      if (BreakDownSettingsEdit(dialog)) PlanNatureKindShow(dialog);
      return true;
    case kThirdButton: return true;
    case kSettingsDefaults: PlanNatureResetKeeping(g_working, false); PlanNatureKindShow(dialog); return true;
    case kSettingsUserLoad: PlanNatureResetKeeping(g_working, true); PlanNatureKindShow(dialog); return true;
    case kSettingsUserSave: SavePlanNatureState(0, &g_working); return true;
    case kSettingsHelp: SettingsBoxHelp(kPlanNatureHelpTopic); return true;
    case IDOK:
      if (PlanNatureRecord* live = Live()) {
        std::memcpy(live, &g_working, sizeof g_working);
        SavePlanNatureState(1, live);
      }
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

}  // namespace

void PlanNatureResetKeeping(PlanNatureRecord& working, bool withUserDefault) {
  const uint8_t mode = working.Mode;
  char breakDown[sizeof working.BreakDown.CompareProject], construction[sizeof working.Construction.CompareProject];
  std::memcpy(breakDown, working.BreakDown.CompareProject, sizeof breakDown);
  std::memcpy(construction, working.Construction.CompareProject, sizeof construction);
  PlanNatureDefaultsSet(working);
  if (withUserDefault) LoadPlanNatureState(0, &working);
  working.Mode = mode;
  if (breakDown[0]) std::memcpy(working.BreakDown.CompareProject, breakDown, sizeof breakDown);
  if (construction[0]) std::memcpy(working.Construction.CompareProject, construction, sizeof construction);
}

PlanNatureRecord& PlanNatureWorking() { return g_working; }

void PlanNatureSummaryShow(HWND dialog) {
  const PlanNatureRecord* live = Live();
  const int mode = live && live->Mode < kModeCount ? live->Mode : 0;
  std::string name = mode == 1 ? Name(live->BreakDown) : mode == 2 ? Name(live->Construction) : mode == 3 ? "-" : "";
  SetDlgItemTextA(dialog, kSummaryName, name.c_str());
  ShowWindow(GetDlgItem(dialog, kSummaryName), mode ? SW_SHOW : SW_HIDE);
  CheckDlgButton(dialog, kSummaryCheck, mode ? BST_CHECKED : BST_UNCHECKED);
  char text[261] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(kModeFirst + mode), text, sizeof text);
  SetDlgItemTextA(dialog, kSummaryMode, text);
}

INT_PTR SetPlanNatureBoxShow(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "SetPlanNatureBox", owner, SetPlanNatureDlg, 0);
}

INT_PTR CALLBACK SetPlanNatureDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kPlanNatureHelpTopic); return TRUE;
    default: {
      INT_PTR result = FALSE;
      SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result);
      return result;
    }
  }
}

}  // namespace settings
