// The station-bus module's window procedure and its command table.
#include "baylogic_commands.h"

#include "appl_dll_vez_mu.h"
#include "baydevices/baydevices_command_ids.h"
#include "baylogic_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "plans/plan_list_command_ids.h"
#include "baylogic_frame.h"
#include "designation.h"
#include "designation_letters.h"
#include "plans/technical_plan_pages.h"
#include "floating_menus.h"
#include "moduleentry/module_entry.h"
#include "marked_plans.h"
#include "plans/page_context.h"
#include "plans/page_lock.h"
#include "frame/module_globals.h"
#include "frame/previews.h"
#include "plans/all_page_text.h"
#include "plans/contents_table.h"
#include "moduleframe/module_data.h"
#include "moduleframe/page_module_messages.h"
#include "plans/page_list_dialog.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_title_text.h"
#include "places/place_delete_dialog.h"
#include "plans/place_dialogs.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plans/plan_sign_lists.h"
#include "point_input.h"
#include "ssd/ssd_dialog.h"
#include "baydevices/communication_devices.h"
#include "baydevices/iec_refresh.h"
#include "moduleentry/catalogue_loaders.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "tables/communication_table.h"
#include "technical_plan_routines.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "baydevices/communication_wires.h"
#include "baydevices/station_bus_run.h"
#include "baydevices/wire_commands.h"
#include "baydevices/wire_dialogs.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;


// The module's own commands; the commands every page module shares come from the
// module library's table.
const ModuleCommand kCommands[] = {
    // The drawing settings keep the selection window.
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { BaylogicDrawingSettings(w); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { TechnicalPlanPageJump(l); }},
    {IDM_CURRENT_MOUNTING_PLACE, IDM_CURRENT_MOUNTING_PLACE, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { IecMountingPlaceCommand(); }},
    {IDM_PLAN_SIGN_LIST, IDM_PLAN_SIGN_LIST, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanSignListModifyBox(PlanSignListDlgProc, DesignationLettersRename); }},
    {IDM_PAGE_TITLE_SELECT, IDM_PAGE_TITLE_SELECT, S::kFull, true, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) {
       HighlightPageTitles(1);
       SelectPageTitleCommand();
     }},
    {IDM_BAYLOGIC_TECHNICAL_PLAN_LIST, IDM_BAYLOGIC_TECHNICAL_PLAN_LIST, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { TechnicalPlanDialogRun(ModuleMainWindow()); }},
    {IDM_BAYLOGIC_COMMUNICATION_REFRESH, IDM_BAYLOGIC_COMMUNICATION_REFRESH,
     S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { baydevices::IecRefreshCommand(); }},
    {IDM_BAYLOGIC_COMMUNICATION_WIRE_LIST, IDM_BAYLOGIC_COMMUNICATION_WIRE_LIST,
     S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) {
       baydevices::DeviceFunctionOrderIndex();
       baydevices::CommunicationWireListBox(ModuleMainWindow(), 1);
     }},
    {IDM_BAYDEVICES_COMMUNICATION_WIRE_DRAW, IDM_BAYDEVICES_COMMUNICATION_WIRE_DRAW,
     S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { baydevices::DrawCommunicationWireCommand(); }},
    {IDM_BAYDEVICES_COMMUNICATION_WIRE_CHANGE, IDM_BAYDEVICES_COMMUNICATION_WIRE_CHANGE,
     S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { baydevices::ChangeCommunicationWireCommand(); }},
    {IDM_BAYDEVICES_COMMUNICATION_WIRE_DELETE, IDM_BAYDEVICES_COMMUNICATION_WIRE_DELETE,
     S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { baydevices::DeleteCommunicationWireCommand(); }},
    {IDM_BAYLOGIC_COMMUNICATION_DEVICE_BUTTON, IDM_BAYLOGIC_COMMUNICATION_DEVICE_BUTTON,
     S::kFull, false, true, A::kEnableAll, false, [](HWND, int32_t, LPARAM) {}},
    {IDM_BAYDEVICES_COMMUNICATION_DEVICE_NEW, IDM_BAYDEVICES_COMMUNICATION_DEVICE_NEW,
     S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { baydevices::NewCommunicationDeviceCommand(); }},
    {IDM_BAYDEVICES_COMMUNICATION_DEVICE_ATTRIBUTES, IDM_BAYDEVICES_COMMUNICATION_DEVICE_ATTRIBUTES,
     S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { baydevices::CommunicationDeviceAttributesCommand(); }},
    {IDM_BAYDEVICES_COMMUNICATION_DEVICE_DELETE, IDM_BAYDEVICES_COMMUNICATION_DEVICE_DELETE,
     S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { baydevices::CommunicationDeviceDeleteCommand(); }},
    {IDM_BAYLOGIC_SSD_EXPORT, IDM_BAYLOGIC_SSD_EXPORT, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { IecSsdCommand(); }},
    {IDM_BAYLOGIC_CONNECTION_TABLE, IDM_BAYLOGIC_CONNECTION_TABLE, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { connectiontables::ConnectionTableCommand(); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { baydevices::ShowIecAboutBox(w); }},
};

// The usage marks of the communication wires hold for the page they were made on.
void SelectionOfPageKept() {
  baydevices::CommunicationSelection& selection = baydevices::StationBusRun().selection;
  if (selection.page != CurrentFieldState().pageNumber) selection = baydevices::CommunicationSelection{};
}

}  // namespace

const ModuleCommand* StationBusCommandOf(int32_t id) {
  if (const ModuleCommand* own = ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id)) return own;
  return PageModuleCommandOf(id);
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
