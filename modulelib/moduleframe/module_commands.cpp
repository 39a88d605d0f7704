// The runner of a module's command starts.
#include "moduleframe/module_commands.h"

#include "appl_dll_vez_mu.h"
#include "designation.h"
#include "floating_menus.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "marked_plans.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_title_text.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "moduleentry/catalogue_loaders.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kCommandStateBit = 2;   // of the host's command state word

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

void ModuleEnds(HWND, int32_t id, LPARAM) {
  ModuleShutdown();
  ModuleClose();
  SetPlansWiewCommand(id);
}

void MarkerDone(int32_t changes) { MarkerCommandDone(changes); }

void MarkerCommand(HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(id, MarkerDone); }

const ModuleCommand kPageCommands[] = {
    {101, 101, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {21002, 21002, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {21004, 21004, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {655, 657, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { AllPageTextCommand(ModuleMainWindow(), id); }},
    {658, 658, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {1001, 1001, S::kPageTool, true, false, A::kNothing, false, [](HWND, int32_t, LPARAM) { AppendNewPage(); }},
    {1003, 1003, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PageNumberRegister(CurrentFieldState().pageNumber); }},
    {1010, 1010, S::kFull, true, true, A::kEnableAll, false, [](HWND, int32_t, LPARAM) { PagePrintModuleRun(1); }},
    {13801, 13801, S::kFull, true, false, A::kNothing, false, [](HWND, int32_t, LPARAM) { PagePrintModuleRun(0); }},
    {8801, 8801, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {13003, 13003, S::kPageTool, true, true, A::kEnableExact, false, [](HWND, int32_t, LPARAM) { SelectPageDlg(); }},
    {13004, 13005, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { StepPage(id == 13005 ? 1 : 0); }},
    {13007, 13007, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanDataListBox(ModuleMainWindow(), 1); }},
    {13008, 13008, S::kFull, true, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { PlacePageTitleText(); }},
    // The titles are highlighted before the command state is noted.
    {13009, 13009, S::kFull, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) {
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kCommandStateBit;
       SelectPageTitleCommand();
     }},
    {13010, 13010, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { ContentsTablePlaceCommand(); }},
    {13013, 13016, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t id, LPARAM) { PlaceCatalogueSymbolCommand(id - 13013 + 4); }},
    {31724, 31729, S::kNone, false, false, A::kNothing, false, MarkerCommand},
    {31731, 31736, S::kNone, false, false, A::kNothing, false, MarkerCommand},
    {31730, 31730, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) {
       DesignationWindowClear(id);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
};

}  // namespace

const ModuleCommand* PageModuleCommandOf(int32_t id) { return ModuleCommandFind(kPageCommands, id); }

const ModuleCommand* ModuleCommandFind(const ModuleCommand* table, size_t count, int32_t id) {
  for (size_t i = 0; i < count; ++i)
    if (id >= table[i].first && id <= table[i].last) return &table[i];
  return nullptr;
}

ModuleCommandOutcome ModuleCommandAction::operator()(HWND window, int32_t id, LPARAM lParam) const {
  if (answer_) return answer_(window, id, lParam);
  if (feature_) feature_(window, id, lParam);
  else if (idEntry_) idEntry_(id);
  else if (entry_) entry_();
  return ModuleCommandOutcome::kDone;
}

ModuleCommandOutcome ModuleCommandRun(const ModuleCommand& c, HWND window, int32_t id, LPARAM lParam) {
  using S = ModuleCommandStart;
  using A = ModuleCommandAfter;
  switch (c.start) {
    case S::kNone: return c.feature(window, id, lParam);
    case S::kFull: {
      DesignationWindowClear(c.clearWithId ? id : 0);
      LastCommand(id);
      DestroyRunningCommand();
      if (c.commandState)
        if (ApplDllVezMu* host = ModuleHost()) {
          int32_t& word = c.stateWord == ModuleCommandStateWord::kCommandMenu ? host->CommandMenuBits
                                                                            : host->InteractionBits;
          word |= kCommandStateBit;
        }
      if (c.press) PressedToolBar(id);
      const ModuleCommandOutcome outcome = c.feature(window, id, lParam);
      if (c.after == A::kEnableAll) EnabledToolBarAll();
      return outcome;
    }
    case S::kPageTool: {
      if (c.clearWithId) DesignationWindowClear(id);
      if (!IsPointInputFlag()) LastCommand(id);
      PointInputEndStart(1);
      if (c.press) PressedToolBar(id);
      const ModuleCommandOutcome outcome = c.feature(window, id, lParam);
      if (c.after == A::kEnableExact) EnabledToolBarExact(id);
      PointInputEndStart(0);
      return outcome;
    }
  }
  return ModuleCommandOutcome::kDone;
}

}  // namespace modulelib
