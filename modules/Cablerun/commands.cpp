// The cable laying module's window procedure and its command table.
#include "commands.h"

#include "appl_dll_vez_mu.h"
#include "cablerun_frame.h"
#include "designation.h"
#include "docfiles/technical_plan_pages.h"
#include "floating_menus.h"
#include "frame/module_entry.h"
#include "frame/module_globals.h"
#include "frame/previews.h"
#include "marked_plans.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "plans/module_messages.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_title_text.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plans/technical_plan_database.h"
#include "plans/technical_plans.h"
#include "point_input.h"
#include "standins.h"
#include "stores/catalogue_loaders.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/symbol_place.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kCommandStateBit = 2;   // of the host's command state word

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

HWND MainWindow() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainWindowHandle : nullptr;
}

void ModuleEnds(HWND, int32_t id, LPARAM) {
  ModuleShutdown();
  ModuleClose();
  SetPlansWiewCommand(id);
}

void NotBuilt(HWND, int32_t id, LPARAM) { CableLayingCommandStandIn(id); }

void MarkerDone(int32_t changes) { MarkerCommandDone(changes); }

const ModuleCommand kCommands[] = {
    {101, 101, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {21002, 21002, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {21004, 21004, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {655, 657, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { AllPageTextCommand(MainWindow(), id); }},
    {658, 658, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {1001, 1001, S::kPageTool, true, false, A::kNothing, false, [](HWND, int32_t, LPARAM) { AppendNewPage(); }},
    {1003, 1003, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PageNumberRegister(CurrentFieldState().pageNumber); }},
    // The drawing settings keep the selection window.
    {1007, 1007, S::kPageTool, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { CableDrawingSettings(w); }},
    {1010, 1010, S::kFull, true, true, A::kEnableAll, false, [](HWND, int32_t, LPARAM) { PagePrintModuleRun(1); }},
    {8801, 8801, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {8805, 8805, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { TechnicalPlanPageJump(l); }},
    {13003, 13003, S::kPageTool, true, true, A::kEnableExact, false, [](HWND, int32_t, LPARAM) { SelectPageDlg(); }},
    {13004, 13005, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { StepPage(id == 13005 ? 1 : 0); }},
    {13007, 13007, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanDataListBox(MainWindow(), 1); }},
    {13008, 13008, S::kFull, true, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { PlacePageTitleText(); }},
    {13009, 13009, S::kFull, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) {
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kCommandStateBit;
       SelectPageTitleCommand();
     }},
    {13010, 13010, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { ContentsTablePlaceCommand(); }},
    {13013, 13016, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t id, LPARAM) { SymbolToolSelect(id - 13013 + 4); }},
    {13801, 13801, S::kFull, true, false, A::kNothing, false, [](HWND, int32_t, LPARAM) { PagePrintModuleRun(0); }},
    {13851, 13851, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { TechnicalPlanListOpen(MainWindow()); }},
    {13852, 13852, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t id, LPARAM) {
       CableLayingCommandStandIn(id);
       CurrentFieldState().pageKind = kTechnicalPlanKind;
     }},
    {13853, 13853, S::kFull, false, true, A::kEnableAll, false, NotBuilt},
    {13854, 13854, S::kFull, false, false, A::kNothing, false, NotBuilt},
    {13855, 13856, S::kFull, false, false, A::kNothing, true, NotBuilt},
    {13857, 13857, S::kFull, false, true, A::kNothing, false, NotBuilt},
    {13858, 13858, S::kFull, false, false, A::kNothing, true, NotBuilt},
    {13859, 13859, S::kFull, false, true, A::kNothing, false, NotBuilt},
    {13860, 13862, S::kFull, false, false, A::kNothing, true, NotBuilt},
    {13863, 13864, S::kFull, false, false, A::kNothing, false, NotBuilt},
    {31724, 31729, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(id, MarkerDone); }},
    {31731, 31736, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(id, MarkerDone); }},
    {31730, 31730, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) {
       DesignationWindowClear(id);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
    {32121, 32121, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { ShowCableModuleAbout(w); }},
};

// The graphic base's drawing commands, by id range.
constexpr int32_t kDrawingCommands[][2] = {
    {303, 305},     {307, 310},     {313, 321},     {323, 323},     {341, 345},     {368, 368},
    {501, 502},     {513, 513},     {623, 639},     {644, 644},     {19001, 19009}, {19021, 19024},
    {19040, 19048}, {19061, 19070}, {19081, 19082}, {19090, 19090},
};

constexpr int32_t kPlaceListCommand = 13855;

}  // namespace

const ModuleCommand* CableCommandOf(int32_t id) {
  return ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id);
}

bool CableDrawingCommand(int32_t id) {
  for (const auto& range : kDrawingCommands)
    if (id >= range[0] && id <= range[1]) return true;
  return false;
}

LRESULT CableWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {CableHelpShow, UpdateCableModuleMenu};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  const bool placeListOpen = CablerunModule().placeListWindow != nullptr;
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The example preview takes the scroll keys while it is open.
      if (HWND example = ExampleWindowCurrent()) {
        SetFocus(example);
        return 0;
      }
      break;
    case WM_INITMENU:
      if (HMENU bar = ModuleHostMenuBar())
        CheckMenuItem(bar, kPlaceListCommand, MF_BYCOMMAND | (placeListOpen ? MF_CHECKED : MF_UNCHECKED));
      break;
    case WM_RBUTTONUP: SetModulEXTENDBarEnabled(placeListOpen ? 1 : 0); break;
    case WM_COMMAND: {
      const int32_t id = static_cast<int32_t>(LOWORD(wParam));
      if (CableDrawingCommand(id)) {
        if (ActiveLayerGuardStandIn(nullptr, id) != 0) return 0;
        break;
      }
      if (const ModuleCommand* c = CableCommandOf(id)) {
        ModuleCommandRun(*c, window, id, lParam);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
