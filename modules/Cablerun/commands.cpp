// The cable laying module's window procedure and its command table.
#include "cablerun_commands.h"

#include "appl_dll_vez_mu.h"
#include "base/cablerun_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "base_command_ids.h"
#include "cablerun_frame.h"
#include "plans/technical_plan_pages.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/previews.h"
#include "moduleframe/page_module_messages.h"
#include "plandata/technical_plan_database.h"
#include "plans/technical_plans.h"
#include "cablelists/cable_list_editor.h"
#include "cablelists/cable_ways.h"
#include "channels/active_layer.h"
#include "channels/channel_attrib_dialog.h"
#include "pick/cable_pick_command.h"
#include "channels/channel_delete_command.h"
#include "channels/draw_channel_command.h"
#include "combs/comb_attrib_dialog.h"
#include "combs/comb_command.h"
#include "network/analysis_dialog.h"
#include "places/place_attrib_dialog.h"
#include "places/place_list_window.h"
#include "places/place_table_dialog.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

// The module's own commands; those every page module answers alike are the module
// library's (PageModuleCommandOf).
const ModuleCommand kCommands[] = {
    // The drawing settings keep the selection window.
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { CableDrawingSettings(w); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { TechnicalPlanPageJump(l); }},
    {IDM_CABLERUN_TECHNICAL_PLAN_LIST, IDM_CABLERUN_TECHNICAL_PLAN_LIST, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { TechnicalPlanListOpen(ModuleMainWindow()); }},
    // The cable list keeps the technical plan page shown (CableListsStart).
    {IDM_CABLERUN_CABLE_LIST, IDM_CABLERUN_CABLE_LIST, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { cablelists::CableListEntry(ModuleMainWindow()); }},
    {IDM_CABLERUN_CABLE_WAY_ANALYSIS, IDM_CABLERUN_CABLE_WAY_ANALYSIS, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { OpenCableAnalysisDialog(ModuleMainWindow()); }},
    {IDM_CABLERUN_PLACE_ATTRIBUTES, IDM_CABLERUN_PLACE_ATTRIBUTES, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { PlaceAttributesDialog(ModuleMainWindow()); }},
    {IDM_CABLERUN_PLACE_LIST, IDM_CABLERUN_PLACE_LIST, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlacesListWindowOpen(ModuleMainWindow()); }},
    {IDM_CABLERUN_PLACE_TABLE, IDM_CABLERUN_PLACE_TABLE, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlaceTableCommand(ModuleMainWindow()); }},
    {IDM_CABLERUN_CHANNEL_DEFAULTS, IDM_CABLERUN_CHANNEL_DEFAULTS, S::kFull, false, true, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { ChannelDefaultsDialog(ModuleMainWindow()); }},
    {IDM_CABLERUN_CHANNEL_DRAW, IDM_CABLERUN_CHANNEL_DRAW, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { StartDrawChanelCommand(); }},
    {IDM_CABLERUN_COMB_DEFAULTS, IDM_CABLERUN_COMB_DEFAULTS, S::kFull, false, true, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { CombDefaultsDialog(ModuleMainWindow()); }},
    {IDM_CABLERUN_COMB_PLACE, IDM_CABLERUN_COMB_PLACE, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { StartCombCommand(); }},
    {IDM_CABLERUN_ELEMENT_PICK, IDM_CABLERUN_ELEMENT_PICK, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { CablePickCommand(); }},
    {IDM_CABLERUN_ELEMENTS_DELETE, IDM_CABLERUN_ELEMENTS_DELETE, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { CableDeleteCommand(); }},
    {IDM_CABLERUN_PARALLEL_CABLE_WAYS, IDM_CABLERUN_PARALLEL_CABLE_WAYS, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { cablelists::cableways::CableWaysBox(ModuleMainWindow()); }},
    {IDM_CABLERUN_CABLE_COMPARTMENTS, IDM_CABLERUN_CABLE_COMPARTMENTS, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { cablelists::cableways::CableCompartmentsBox(ModuleMainWindow()); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { ShowCableModuleAbout(w); }},
};

// The graphic base's drawing commands, by id range; the dimensions and constructions
// among them are entries of the module's menu.
constexpr int32_t kDrawingCommands[][2] = {
    {303, 305}, {307, 310}, {313, 321}, {323, 323}, {341, 345}, {368, 368}, {501, 502}, {513, 513},
    {623, 639}, {644, 644},
    {IDM_DIMENSION_HORIZONTAL_SECTION, IDM_DIMENSION_THREE_POINTS_ANGLE},
    {IDM_CONSTRUCTION_POINTS_PLACE, IDM_CONSTRUCTION_DIVIDING_POINTS},
    {IDM_CONSTRUCTION_LINE_AT_ANGLE, IDM_CONSTRUCTION_STRIP},
    {IDM_CONSTRUCTION_CIRCLE_TWO_POINTS_LINE, IDM_CONSTRUCTION_RADIUS_TWO_LINES},
    {IDM_CONSTRUCTION_RECTANGULAR_ARRAY, IDM_CONSTRUCTION_CIRCULAR_ARRAY},
    {IDM_CONSTRUCTION_FILL_FROM_BOUNDARY, IDM_CONSTRUCTION_FILL_FROM_BOUNDARY},
};

constexpr int32_t kPlaceListCommand = IDM_CABLERUN_PLACE_LIST;

}  // namespace

const ModuleCommand* CableCommandOf(int32_t id) {
  const ModuleCommand* own = ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id);
  return own ? own : PageModuleCommandOf(id);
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
        if (AskActiveLayer(nullptr, id) != 0) return 0;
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
