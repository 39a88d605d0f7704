// The scope dialog of the register.
#include "register/register_scope.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "docoutput/collection_registry.h"
#include "docoutput/doc_output_state.h"
#include "docoutput/field_selection.h"
#include "docoutput/fixed_text.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "docoutput/plan_register.h"
#include "plandata/field_groups.h"
#include "register/register_run.h"
#include "register/volume_break_dialog.h"
#include "docoutput/register_field_selection.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kScopeFirst = 23001;
constexpr int kFieldList = 1651;
constexpr int kGroupSelect = 2025;
constexpr int kAllPlans = 32101;
constexpr int kSelectedPlans = 32102;
constexpr int kPlanSelect = 32103;
constexpr int kVolumeBreaks = 32104;
constexpr int kHelp = 2082;
constexpr int32_t kHelpScope = 101;
// The scope word of the settings record that the plan selection reads.
constexpr size_t kSelectionScopeWord = 3770;

struct ScopeDialog {
  docoutput::PlanRegisterSettings working{};
  int32_t field = 0;       // the current field when the dialog opened
  bool changed = false;
};
ScopeDialog g_scope;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void FieldListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kFieldList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  docoutput::RegistryFieldTextsFromProject();
  const docoutput::RegistryFieldTexts& f = docoutput::RegistryFieldTextsOpt();
  for (int index = 0; index < kFieldSlots; ++index) {
    if (FieldState(index) != 2) continue;
    if (g_scope.working.scope == 0 && index + 1 != g_scope.field) continue;
    if (g_scope.working.scope == 1 && !docoutput::IsRegisterFieldSelected(index)) continue;
    const std::string text = f.fieldHeading ? f.fieldHeading(index + 1) : std::to_string(index + 1);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void ControlState(HWND dialog) {
  const docoutput::PlanRegisterSettings& s = g_scope.working;
  CheckRadioButton(dialog, kScopeFirst, kScopeFirst + 2, kScopeFirst + s.scope);
  Enable(dialog, kFieldList, g_scope.field > 0 || s.scope > 0);
  Enable(dialog, kGroupSelect, s.scope == 1);
  CheckRadioButton(dialog, kAllPlans, kSelectedPlans, (s.selectedPages & 1) ? kSelectedPlans : kAllPlans);
  Enable(dialog, kPlanSelect, (s.selectedPages & 1) != 0);
  FieldListFill(dialog);
}

// The plan selection on the register's scope: the field's unit closed around it, the
// remembered field opened again with its plan data and page counts.
void RegisterPlanSelection(HWND dialog) {
  uint8_t* record = ModuleSettingsRecord();
  if (!record) return;
  int32_t saved = 0;
  std::memcpy(&saved, record + kSelectionScopeWord, sizeof saved);
  const int32_t scope = g_scope.working.scope == 0 ? 1 : 2;
  std::memcpy(record + kSelectionScopeWord, &scope, sizeof scope);
  docoutput::FieldUnitClose();
  docoutput::PageSelectionOpen(dialog);
  std::memcpy(record + kSelectionScopeWord, &saved, sizeof saved);
  docoutput::FieldUnitClose();
  if (g_scope.field > 0) CurrentFieldOpen(dialog, g_scope.field);
  docoutput::PlanRegisterPagesSelect();
  LoadPlanDataList();
  PageCountsLoad();
}

// The volume breaks with the working scope and option in force for their run.
void VolumeBreaks(HWND dialog) {
  const docoutput::PlanRegisterSettings kept = docoutput::PlanRegisterSettingsRead();
  docoutput::PlanRegisterSettings trial = kept;
  trial.scope = g_scope.working.scope;
  trial.selectedPages = g_scope.working.selectedPages;
  docoutput::PlanRegisterSettingsStore(trial);
  VolumeBreakDialog(dialog);
  docoutput::PlanRegisterSettingsStore(kept);
}

bool Command(HWND dialog, int id) {
  docoutput::PlanRegisterSettings& s = g_scope.working;
  switch (id) {
    case kScopeFirst:
    case kScopeFirst + 1:
    case kScopeFirst + 2:
      s.scope = id - kScopeFirst;
      g_scope.changed = true;
      ControlState(dialog);
      return true;
    case kAllPlans:
    case kSelectedPlans:
      s.selectedPages = static_cast<uint8_t>((s.selectedPages & ~1) | (id == kSelectedPlans ? 1 : 0));
      g_scope.changed = true;
      ControlState(dialog);
      return true;
    case kGroupSelect:
      docoutput::RegisterFieldSelectDialog(dialog);
      g_scope.changed = true;
      ControlState(dialog);
      return true;
    case kPlanSelect:
      RegisterPlanSelection(dialog);
      g_scope.changed = true;
      return true;
    case kVolumeBreaks: VolumeBreaks(dialog); return true;
    case kHelp: {
      char help[260] = "";
      SetSystemHelpName("Register", help, sizeof help);
      HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpScope);
      return true;
    }
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

}  // namespace

INT_PTR CALLBACK RegisterScopeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: ControlState(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: return Command(dialog, kHelp) ? TRUE : FALSE;
    default: return FALSE;
  }
}

bool RegisterScopeDialog(HWND owner) {
  g_scope = ScopeDialog{};
  g_scope.working = docoutput::PlanRegisterSettingsRead();
  g_scope.field = FieldUnit().currentField;
  const docoutput::PlanRegisterSettings before = g_scope.working;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "RajzTerjedelemBox", owner, RegisterScopeDlgProc, 0);
  if (result == 1 && (before.scope != g_scope.working.scope || before.selectedPages != g_scope.working.selectedPages)) {
    docoutput::PlanRegisterSettings stored = docoutput::PlanRegisterSettingsRead();
    stored.scope = g_scope.working.scope;
    stored.selectedPages = g_scope.working.selectedPages;
    docoutput::PlanRegisterSettingsStore(stored);
  }
  return g_scope.changed;
}
