// The fitting module's compare project picker, plan nature box and page print.
#include "fittingplans/settings_openers.h"

#include <cstring>

#include "base_utils.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleframe/module_frame.h"
#include "plan_nature.h"
#include "settings/break_down_box.h"
#include "settings/compare_project_pick.h"
#include "settings/plan_nature_box.h"
#include "settings/settings_box.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

// The fitting module's own settings dialog leaves the record's last byte alone.
constexpr size_t kFittingPlanNatureBytes = 727;
static_assert(kFittingPlanNatureBytes < sizeof(PlanNatureRecord));
constexpr int kBreakDownButton = 5005, kConstructionButton = 5006;
// The project text of the system paths record, which the picker starts browsing at.
constexpr size_t kPathsProjectText = 848, kProjectTextBytes = 33;
constexpr int kProjectUnit = 0;

char g_chosen[kProjectTextBytes] = "";

PlanNatureRecord* Live() {
  Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? reinterpret_cast<PlanNatureRecord*>(ell->PlanNature) : nullptr;
}

char* PathsProjectText() {
  Ell* ell = ModuleEll();
  return ell && ell->SystemPaths ? reinterpret_cast<char*>(ell->SystemPaths) + kPathsProjectText : nullptr;
}

// The break-down box's compare project, chosen the fitting module's way.
INT_PTR FittingComparePick(HWND owner, char* name) {
  if (!BreakDownProjectChoose(owner)) return 0;
  std::memset(name, 0, kProjectTextBytes);
  std::memcpy(name, g_chosen, strnlen(g_chosen, kProjectTextBytes - 1));
  return 1;
}

// What the fitting module's box does otherwise than the shared one; false for what the
// shared box does alike.
bool Command(HWND dialog, int id) {
  switch (id) {
    case kBreakDownButton:
    case kConstructionButton:
      if (settings::BreakDownSettingsEditWith(dialog, FittingComparePick)) PlanNatureSettingsShow(dialog);
      return true;
    case IDOK:
      if (PlanNatureRecord* live = Live()) {
        std::memcpy(live, &settings::PlanNatureWorking(), kFittingPlanNatureBytes);
        SavePlanNatureState(1, live);
      }
      EndDialog(dialog, 1);
      return true;
    default: return false;
  }
}

}  // namespace

INT_PTR BreakDownProjectChoose(HWND owner) {
  char* paths = PathsProjectText();
  char kept[kProjectTextBytes] = "";
  if (paths) {
    std::memcpy(kept, paths, kProjectTextBytes);
    if (g_chosen[0]) std::memcpy(paths, g_chosen, kProjectTextBytes);
  }
  char name[kProjectTextBytes] = "";
  std::memcpy(name, g_chosen[0] ? g_chosen : kept, kProjectTextBytes - 1);
  // The picker keeps the project settings record and the open project's tables, and
  // gives them back whole whatever the designer browsed.
  const INT_PTR result = settings::CompareProjectPick(owner, name);
  if (result) {
    std::memset(g_chosen, 0, sizeof g_chosen);
    std::memcpy(g_chosen, name, strnlen(name, kProjectTextBytes - 1));
  }
  if (paths) std::memcpy(paths, kept, kProjectTextBytes);
  // The open project's tables read again from its unit, as the module works on them.
  if (ProjectState().projectOpen) {
    FieldNamesRead(kProjectUnit);
    FieldTitlesRead(kProjectUnit);
    ProjectHeaderRead(kProjectUnit);
  }
  return result;
}

const char* BreakDownProjectChosen() { return g_chosen; }

void PlanNatureSettingsShow(HWND dialog) {
  settings::PlanNatureKindShow(dialog);
  const PlanNatureRecord* live = Live();
  const bool differs = !live || IsDifferenceInThis(live, &settings::PlanNatureWorking(), kFittingPlanNatureBytes) != 1;
  EnableWindow(GetDlgItem(dialog, IDOK), settings::SettingsProjectWritable() && differs ? TRUE : FALSE);
}

// The shared box with the frame fitted to its client area first, the compare project
// chosen the module's way, and the record's last byte left out of the comparison and the
// copy back.
INT_PTR CALLBACK PlanNatureSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) FitDialogFrameToClient(dialog);
  if (message == WM_COMMAND && Command(dialog, LOWORD(wParam))) return TRUE;
  const INT_PTR result = settings::SetPlanNatureDlg(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG || message == WM_COMMAND) PlanNatureSettingsShow(dialog);
  return result;
}

INT_PTR PlanNatureSettingsOpen(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "SetPlanNatureBox", owner, PlanNatureSettingsDlgProc, 0);
}

void PagePrintMode0() { PagePrintModuleRun(0); }
void PagePrintMode1() { PagePrintModuleRun(1); }

}  // namespace fittingplans
