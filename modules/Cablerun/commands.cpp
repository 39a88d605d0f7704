// The cable laying module's window procedure and its command table.
#include "cablerun_commands.h"

#include "appl_dll_vez_mu.h"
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
    {1007, 1007, S::kPageTool, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { CableDrawingSettings(w); }},
    {8805, 8805, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { TechnicalPlanPageJump(l); }},
    {13851, 13851, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { TechnicalPlanListOpen(ModuleMainWindow()); }},
    // The cable list keeps the technical plan page shown (CableListsStart).
    {13852, 13852, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { cablelists::CableListEntry(ModuleMainWindow()); }},
    {13853, 13853, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { OpenCableAnalysisDialog(ModuleMainWindow()); }},
    {13854, 13854, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { PlaceAttributesDialog(ModuleMainWindow()); }},
    {13855, 13855, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlacesListWindowOpen(ModuleMainWindow()); }},
    {13856, 13856, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { PlaceTableCommand(ModuleMainWindow()); }},
    {13857, 13857, S::kFull, false, true, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { ChannelDefaultsDialog(ModuleMainWindow()); }},
    {13858, 13858, S::kFull, false, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { StartDrawChanelCommand(); }},
    {13859, 13859, S::kFull, false, true, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { CombDefaultsDialog(ModuleMainWindow()); }},
    {13860, 13860, S::kFull, false, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { StartCombCommand(); }},
    {13861, 13861, S::kFull, false, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { CablePickCommand(); }},
    {13862, 13862, S::kFull, false, false, A::kNothing, true, [](HWND, int32_t, LPARAM) { CableDeleteCommand(); }},
    {13863, 13863, S::kFull, false, false, A::kNothing, false, [](HWND, int32_t, LPARAM) { cablelists::cableways::CableWaysBox(ModuleMainWindow()); }},
    {13864, 13864, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { cablelists::cableways::CableCompartmentsBox(ModuleMainWindow()); }},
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
