// The runner of a module's command starts.
#include "moduleframe/module_commands.h"
#include "moduleframe/page_module_command_ids.h"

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
    {IDM_MODULE_END, IDM_MODULE_END, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {IDM_MODULE_START_FAILED, IDM_MODULE_START_FAILED, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {IDM_MODULE_WORK_ENDED, IDM_MODULE_WORK_ENDED, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {IDM_ALL_PAGES_TEXT_REPLACE, IDM_ALL_PAGES_TEXT_TRANSLATE, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { AllPageTextCommand(ModuleMainWindow(), id); }},
    {IDM_ALL_PAGES_TEXT_FOUND, IDM_ALL_PAGES_TEXT_FOUND, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {IDM_PAGE_NEW, IDM_PAGE_NEW, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { AppendNewPage(); }},
    {IDM_PAGE_STORE, IDM_PAGE_STORE, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PageNumberRegister(CurrentFieldState().pageNumber); }},
    {IDM_PAGE_PRINT, IDM_PAGE_PRINT, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PagePrintModuleRun(1); }},
    {IDM_PAGE_DXF_EXPORT, IDM_PAGE_DXF_EXPORT, S::kFull, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { PagePrintModuleRun(0); }},
    {IDM_PAGE_GO_TO, IDM_PAGE_GO_TO, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {IDM_PAGE_SELECT, IDM_PAGE_SELECT, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t, LPARAM) { SelectPageDlg(); }},
    {IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { StepPage(id == IDM_PAGE_NEXT ? 1 : 0); }},
    {IDM_PLAN_DATA_LIST, IDM_PLAN_DATA_LIST, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanDataListBox(ModuleMainWindow(), 1); }},
    {IDM_PAGE_TITLE_PLACE, IDM_PAGE_TITLE_PLACE, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlacePageTitleText(); }},
    // The titles are highlighted before the command state is noted.
    {IDM_PAGE_TITLE_SELECT, IDM_PAGE_TITLE_SELECT, S::kFull, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) {
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kCommandStateBit;
       SelectPageTitleCommand();
     }},
    {IDM_CONTENTS_TABLE_PLACE, IDM_CONTENTS_TABLE_PLACE, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { ContentsTablePlaceCommand(); }},
    {IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE, IDM_CATALOGUE_CABINET_SYMBOL_PLACE, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t id, LPARAM) { PlaceCatalogueSymbolCommand(id - IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE + 4); }},
    {IDM_MARKER_SETTINGS, IDM_MARKER_REFRESH - 1, S::kNone, false, false, A::kNothing, false, MarkerCommand},
    {IDM_MARKER_REFRESH + 1, IDM_MARKER_LAST, S::kNone, false, false, A::kNothing, false, MarkerCommand},
    {IDM_MARKER_REFRESH, IDM_MARKER_REFRESH, S::kNone, false, false, A::kNothing, false,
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
