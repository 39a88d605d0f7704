// The plan nature analysis box.
#include "plan_nature_dialog.h"

#include <cstring>

#include "base/analysis_state.h"
#include "base_utils.h"
#include "frame/ell.h"
#include "field_select.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleframe/module_frame.h"
#include "base/diradar_page_redraw.h"
#include "plannature/plan_nature_layers.h"
#include "runs/plan_nature_run.h"
#include "plans/field_group_dialogs.h"
#include "settings/plan_nature_box.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kHelpTopic = 110;
constexpr int kOptionWord = 6486;
constexpr int32_t kOptionBit = 8;
constexpr int kRadioFirst = 32111;

struct PlanNatureBoxState {
  PlanNatureRecord snapshot{};
  PlanNatureMethod working{};
  ToolTipList tips{};
};
PlanNatureBoxState g_state;

PlanNatureRecord* Record() {
  const Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? reinterpret_cast<PlanNatureRecord*>(ell->PlanNature) : nullptr;
}

bool On() {
  const PlanNatureRecord* r = Record();
  return r && r->Mode != 0;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void LayerText(HWND dialog, int id, const PlanNaturePlan& plan) {
  char name[sizeof plan.LayerName + 1] = {};
  std::memcpy(name, plan.LayerName, sizeof plan.LayerName);
  SetDlgItemTextA(dialog, id, name);
}

void ControlsShow(HWND dialog) {
  const bool on = On();
  const PlanNatureMethod& w = g_state.working;
  const bool circuit = on && w.Circuit.Set, fitting = on && w.Fitting.Set, disposition = on && w.Disposition.Set;
  const bool any = on && (w.Circuit.Set || w.Fitting.Set || w.Disposition.Set);
  for (int id : {5010, 5011, 5012, 5013, 32223, 32323, 5014, 5015}) Enable(dialog, id, on);
  Check(dialog, 5010, w.Circuit.Set);
  Check(dialog, 5012, w.Fitting.Set);
  Check(dialog, 5014, w.Disposition.Set);
  for (int id : {32110, 32111, 32112, 32113, 32220, 32320, 32120, 1220, 1106, 1818}) Enable(dialog, id, circuit);
  for (int i = 0; i < 3; ++i) Check(dialog, kRadioFirst + i, w.Circuit.Mode == i);
  LayerText(dialog, 32320, w.Circuit);
  for (int id : {32221, 32321}) Enable(dialog, id, fitting);
  LayerText(dialog, 32321, w.Fitting);
  for (int id : {32222, 32322, 32122}) Enable(dialog, id, disposition);
  LayerText(dialog, 32322, w.Disposition);
  for (int id : {32131, 1110, 32205, 32105}) Enable(dialog, id, any);
  Check(dialog, 1110, w.ContextRefresh);
  Check(dialog, 1220, w.CostCode);
  Check(dialog, 1106, w.DeviceTable);
  Check(dialog, 1818, w.DBaseList);
  Check(dialog, 32105, (SettingsWord(kOptionWord) & kOptionBit) == 0);
  Enable(dialog, 32132, on);
  Enable(dialog, IDOK, on);
}

void WorkingLoad() {
  if (PlanNatureRecord* r = Record()) g_state.working = ActivePlanNatureBlock(*r);
}

void ModeShow(HWND dialog) {
  settings::PlanNatureSummaryShow(dialog);
  Check(dialog, 32101, On());
}

void Init(HWND dialog) {
  SetDlgSysMenu(dialog);
  if (PlanNatureRecord* r = Record()) g_state.snapshot = *r;
  FieldListBoxCreate(dialog);
  WorkingLoad();
  ModeShow(dialog);
  ControlsShow(dialog);
  g_state.tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  const int tips[][2] = {{32104, 5041}, {5011, 5042}, {5013, 5043}, {5015, 5044}, {32120, 5045}, {32122, 5045},
                         {32323, 550}};
  for (const auto& t : tips) SetToolTipWindow(&g_state.tips, dialog, t[0], t[1], 0);
}

void Store() {
  if (PlanNatureRecord* r = Record()) StorePlanNatureWorking(*r, g_state.working, g_state.snapshot);
}

// The byte a toggle command flips in the working copy.
uint8_t* Toggled(int id) {
  PlanNatureMethod& w = g_state.working;
  switch (id) {
    case 5010: return &w.Circuit.Set;
    case 5012: return &w.Fitting.Set;
    case 5014: return &w.Disposition.Set;
    case 1220: return &w.CostCode;
    case 1106: return &w.DeviceTable;
    case 1818: return &w.DBaseList;
    case 1110: return &w.ContextRefresh;
    default: return nullptr;
  }
}

void SettingsBox(HWND dialog) {
  PlanNatureRecord* r = Record();
  if (!r) return;
  ActivePlanNatureBlock(*r) = g_state.working;
  HWND main = ModuleMainWindow();
  if (main) EnableWindow(main, FALSE);
  if (PlanNatureSettingsBoxShow(dialog) == IDOK) {
    g_state.snapshot = *r;
    WorkingLoad();
    ModeShow(dialog);
    ControlsShow(dialog);
  }
  if (main) EnableWindow(main, TRUE);
}

void LayerBox(HWND dialog, int id) {
  PlanNaturePlan& plan = id == 32120 ? g_state.working.Circuit : g_state.working.Disposition;
  if (!On() || !plan.Set) return;
  if (ShowPlanNatureLayerBox(dialog, plan, id == 32120 ? 0 : 1) == 1) ControlsShow(dialog);
}

// The mounting places of the selected field with the marks the fitting plans read.
void Places(HWND dialog) {
  HWND main = ModuleMainWindow();
  if (main) EnableWindow(main, FALSE);
  OpenMultiPlaceCheck(dialog, FieldListBoxCurrentField());
  if (main) EnableWindow(main, TRUE);
}

BOOL Command(HWND dialog, int id) {
  if (uint8_t* byte = Toggled(id)) {
    if (On()) *byte = *byte ? 0 : 1;
    ControlsShow(dialog);
    return TRUE;
  }
  switch (id) {
    case IDOK:
    case 5011:
    case 5013:
    case 5015: {
      if (!On()) return TRUE;
      Store();
      EndDialog(dialog, id == IDOK ? kPlanNatureRunAll : id == 5011 ? kPlanNatureRunCircuit
                                                   : id == 5013 ? kPlanNatureRunFitting
                                                                : kPlanNatureRunDisposition);
      return TRUE;
    }
    case 7: Store(); EndDialog(dialog, kPlanNatureRunNone); return TRUE;
    case IDCANCEL: EndDialog(dialog, kPlanNatureRunNone); return TRUE;
    case 32111:
    case 32112:
    case 32113:
      if (On() && g_state.working.Circuit.Set) g_state.working.Circuit.Mode = static_cast<uint8_t>(id - kRadioFirst);
      ControlsShow(dialog);
      return TRUE;
    case 32120:
    case 32122: LayerBox(dialog, id); return TRUE;
    case 32104: SettingsBox(dialog); return TRUE;
    case 32105: {
      SettingsWordSet(kOptionWord, SettingsWord(kOptionWord) ^ kOptionBit);
      if (uint8_t* s = ModuleSettingsRecord()) s[0] = 1;
      ControlsShow(dialog);
      return TRUE;
    }
    case 32323: Places(dialog); return TRUE;
    case 2082: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void StorePlanNatureWorking(PlanNatureRecord& record, const PlanNatureMethod& working,
                            const PlanNatureRecord& snapshot) {
  ActivePlanNatureBlock(record) = working;
  if (IsDifferenceInThis(&record, &snapshot, sizeof record) != 1) SavePlanNatureState(1, &record);
}

INT_PTR CALLBACK PlanNatureAnalyzeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (FieldListBoxCommonMessage(dialog, message, wParam, lParam, &g_state.tips, &result)) return result;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}

void OpenPlanNatureAnalyzeBox(HWND owner) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return;
  HBITMAP picture = FieldMarksTake(settings);
  const INT_PTR kind =
      DialogBoxParamA(ModuleResourceInstance(), "PlanNature_Analyze_Box", owner, PlanNatureAnalyzeDlgProc, 0);
  FieldMarksForRun();
  if (kind > 0) RunPlanNatureAnalysis(static_cast<int32_t>(kind));
  FieldMarksGiveBack(settings, picture);
}
