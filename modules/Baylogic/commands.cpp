// The station-bus module's window procedure and its command table.
#include "commands.h"

#include "appl_dll_vez_mu.h"
#include "baylogic_frame.h"
#include "designation.h"
#include "floating_menus.h"
#include "frame/module_entry.h"
#include "marked_plans.h"
#include "plans/page_context.h"
#include "plans/page_lock.h"
#include "frame/module_globals.h"
#include "frame/previews.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "plans/module_data.h"
#include "plans/module_messages.h"
#include "plans/page_list_dialog.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_title_text.h"
#include "plans/place_dialogs.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plans/plan_sign_lists.h"
#include "point_input.h"
#include "standins.h"
#include "stores/catalogue_loaders.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/symbol_place.h"
#include "technical_plan_routines.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "wires/communication_wires.h"
#include "wires/wire_commands.h"
#include "wires/wire_dialogs.h"

namespace {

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

void NotBuilt(HWND, int32_t id, LPARAM) { StationBusCommandStandIn(id); }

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
     [](HWND w, int32_t, LPARAM) { BaylogicDrawingSettings(w); }},
    {1010, 1010, S::kFull, true, true, A::kEnableAll, false, [](HWND, int32_t, LPARAM) { PagePrintModuleRun(1); }},
    {13801, 13801, S::kFull, true, false, A::kNothing, false, [](HWND, int32_t, LPARAM) { PagePrintModuleRun(0); }},
    {8801, 8801, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {8805, 8805, S::kPageTool, true, false, A::kNothing, false, [](HWND, int32_t, LPARAM l) { BaylogicPageJump(l); }},
    {10014, 10014, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { ChooseCurrentMountingPlace(); }},
    {22029, 22029, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanSignListModifyBox(); }},
    {13003, 13003, S::kPageTool, true, true, A::kEnableExact, false, [](HWND, int32_t, LPARAM) { SelectPageDlg(); }},
    {13004, 13005, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { StepPage(id == 13005 ? 1 : 0); }},
    {13007, 13007, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanDataListBox(MainWindow(), 1); }},
    {13008, 13008, S::kFull, true, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { PlacePageTitleText(); }},
    {13009, 13009, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) {
       HighlightPageTitles(1);
       SelectPageTitleCommand();
     }},
    {13010, 13010, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { ContentsTablePlaceCommand(); }},
    {13012, 13012, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { TechnicalPlanDialogRun(MainWindow()); }},
    {13013, 13016, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t id, LPARAM) { SymbolToolSelect(id - 13013 + 4); }},
    {14610, 14610, S::kFull, false, true, A::kEnableAll, false, NotBuilt},
    {14611, 14611, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) {
       DeviceFunctionOrderIndex();
       CommunicationWireListBox(MainWindow(), 1);
     }},
    {14612, 14612, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { DrawCommunicationWireCommand(); }},
    {14613, 14613, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { ChangeCommunicationWireCommand(); }},
    {14614, 14614, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { DeleteCommunicationWireCommand(); }},
    {14615, 14615, S::kFull, false, true, A::kEnableAll, false, [](HWND, int32_t, LPARAM) {}},
    {14616, 14618, S::kFull, false, false, A::kNothing, true, NotBuilt},
    {14620, 14620, S::kFull, false, true, A::kEnableAll, false, NotBuilt},
    {14649, 14649, S::kFull, false, false, A::kNothing, false, NotBuilt},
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
    {32121, 32121, S::kNone, false, false, A::kNothing, false, [](HWND w, int32_t, LPARAM) { ShowIecAboutBox(w); }},
};

// The usage marks of the communication wires hold for the page they were made on.
void SelectionOfPageKept() {
  CommunicationSelection& selection = BaylogicModule().selection;
  if (selection.page != CurrentFieldState().pageNumber) selection = CommunicationSelection{};
}

}  // namespace

const ModuleCommand* StationBusCommandOf(int32_t id) {
  return ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id);
}

LRESULT StationBusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {BaylogicHelpShow, EnableIecMenuItems};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    // The example preview takes the scroll keys while it is open.
    if (HWND example = ExampleWindowCurrent()) {
      SetFocus(example);
      return 0;
    }
  }
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = StationBusCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      // A command that ends the module leaves nothing to keep.
      if (BaylogicModule().started) SelectionOfPageKept();
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
