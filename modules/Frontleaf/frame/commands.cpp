// The cover page module's window procedure and its command table.
#include "frame/frontleaf_commands.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "singleline/block_move.h"
#include "singleline/cover_bus_wires.h"
#include "singleline/cover_lines.h"
#include "singleline/cover_texts.h"
#include "connectiontables/connection_table.h"
#include "copyarea/area_copy_dialog.h"
#include "copyarea/area_refresh_dialog.h"
#include "copyarea/area_settings.h"
#include "boolean/editor_state.h"
#include "boolean/element_delete.h"
#include "booleanmodify/boolean_modify_command.h"
#include "designation.h"
#include "drawing_settings_dialog.h"
#include "floating_menus.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/frontleaf_frame.h"
#include "functions/function_wire_selections.h"
#include "functionwires/function_wires.h"
#include "functionwires/navigation.h"
#include "goosebox/goose_boxes.h"
#include "gooseconfig/device_tree_box.h"
#include "goosemodify/delete_command.h"
#include "goosemodify/goose_modify_command.h"
#include "links/link_search.h"
#include "logicalnodes/logical_node_table.h"
#include "singleline/main_apparatus_table.h"
#include "marked_plans.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_messages.h"
#include "palette/cover_states.h"
#include "palette/point_symbol.h"
#include "planwise/frontleaf_element_commands.h"
#include "plans/all_page_text.h"
#include "plans/bus_wire_editing.h"
#include "plans/contents_table.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_marker_jobs.h"
#include "plans/page_title_text.h"
#include "plans/place_dialogs.h"
#include "plans/plan_data_dialog.h"
#include "plans/plan_pages.h"
#include "plans/plan_sign_lists.h"
#include "singleline/element_list_dialog.h"
#include "singleline/single_line_commands.h"
#include "singleline/stamps.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "singleline/wire_table.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;
using O = ModuleCommandOutcome;

constexpr int32_t kCommandStateBit = 2;
constexpr int32_t kPlacementCommandBit = 0x80;  // of the command state word
constexpr int32_t kAreaCopyCommand = 14625;
constexpr int32_t kPlacementSupportOn = 8217;

void ModuleEnds(HWND, int32_t id, LPARAM) {
  ModuleShutdown();
  ModuleClose();
  SetPlansWiewCommand(id);
}


// The placement help of the area copy is the running copy's only.
O PlacementSupport(HWND, int32_t id, LPARAM) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !(host->CommandMenuBits & kPlacementCommandBit) || host->EditAllowed == 0 ||
      host->CommandMenuId != kAreaCopyCommand)
    return O::kPassOn;
  PlacementSupportSet(id == kPlacementSupportOn ? 1 : 0);
  return O::kDone;
}

// The first rows are the module's whole table; A, B and C as the frame names its starts.
const ModuleCommand kCommands[] = {
    {101, 101, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {21002, 21002, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {21004, 21004, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    // A, cleared with 0: the single-line block set command of the palette.
    {325, 325, S::kFull, false, false, A::kNothing, true, [] { singleline::SingleBlockMoveCommand(); }},
    {655, 657, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { AllPageTextCommand(ModuleMainWindow(), id); }},
    {658, 658, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {1001, 1001, S::kPageTool, true, false, A::kNothing, false, [] { AppendNewPage(); }},
    {1003, 1003, S::kFull, false, true, A::kEnableAll, false,
     [] { PageNumberRegister(CurrentFieldState().pageNumber); }},
    {1007, 1007, S::kPageTool, false, false, A::kNothing, false, [](HWND, int32_t, LPARAM) {
       SetDrawing(ModuleMainWindow(), 4);
     }},
    {1010, 1010, S::kFull, false, true, A::kEnableAll, false, [] { PagePrintModuleRun(1); }},
    {13801, 13801, S::kFull, true, false, A::kNothing, false, [] { PagePrintModuleRun(0); }},
    {2049, 2049, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) {
       LinkSearchPosition(reinterpret_cast<const char*>(l));
       return O::kDoneOne;
     }},
    {2056, 2105, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) {
       LinkNavigate(id);
       return O::kDoneOne;
     }},
    {8217, 8218, S::kNone, false, false, A::kNothing, false, PlacementSupport},
    {8801, 8801, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {8805, 8805, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { CoverPageJump(static_cast<int32_t>(HIWORD(l))); }},
    {10014, 10014, S::kFull, false, true, A::kEnableAll, false, [] { ChooseCurrentMountingPlace(); }},
    {10034, 10034, S::kFull, false, true, A::kEnableAll, false, [] { BusWireListCommand(); }},
    {22029, 22029, S::kFull, false, true, A::kEnableAll, false, [] { PlanSignListModifyBox(); }},
    {10108, 10108, S::kFull, false, false, A::kNothing, true, [] { singleline::BusWireChangeCommand(); }},
    {10554, 10554, S::kFull, false, false, A::kNothing, true, [] { singleline::SinglWireTableCommand(); }},
    {13003, 13003, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t, LPARAM) { SelectPageDlg(CurrentFieldState().pageNumber); }},
    {13004, 13005, S::kPageTool, true, true, A::kEnableExact, false,
     [](int32_t id) { StepPage(id == 13005 ? 1 : 0); }},
    {13007, 13007, S::kFull, false, true, A::kEnableAll, false, [] { PlanDataListBox(ModuleMainWindow(), 1); }},
    {13008, 13008, S::kFull, false, false, A::kNothing, true, [] { PlacePageTitleText(); }},
    // The titles are highlighted before the command state is noted.
    {13009, 13009, S::kFull, false, false, A::kNothing, false,
     [] {
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kCommandStateBit;
       SelectPageTitleCommand();
     }},
    {13010, 13010, S::kFull, false, false, A::kNothing, true, [] { ContentsTablePlaceCommand(); }},
    {13014, 13014, S::kFull, false, false, A::kNothing, true, [] { PlaceCatalogueSymbolCommand(5); }},
    {13601, 13601, S::kFull, false, false, A::kNothing, true, [] { singleline::PlaceSingleLineSymbolCommand(); }},
    {13602, 13602, S::kFull, false, false, A::kNothing, true, [] { singleline::ModifySingleLineSymbolCommand(); }},
    {13603, 13603, S::kFull, false, false, A::kNothing, true, [] { singleline::DeleteSingleLineSymbolCommand(); }},
    {13604, 13604, S::kFull, false, false, A::kNothing, false, [] { singleline::SingleLineElementListCommand(); }},
    // The line starts from a free point, whatever snap the last command left.
    {13605, 13605, S::kFull, false, false, A::kNothing, true,
     [] {
       if (ApplDllVezMu* host = ModuleHost())
         if (host->BaseStateRecord) host->BaseStateRecord->PointMod = 0;
       singleline::CoverLineCommand();
     }},
    {13606, 13606, S::kFull, false, false, A::kNothing, true, [] { singleline::BusWireLineCommand(); }},
    {13607, 13607, S::kFull, false, false, A::kNothing, true, [] { singleline::FieldNameTextCommand(); }},
    {13608, 13608, S::kFull, false, false, A::kNothing, true, [] { singleline::CoverTextCommand(); }},
    {13609, 13609, S::kFull, false, false, A::kNothing, true, [] { singleline::MountingStampCommand(); }},
    {13610, 13610, S::kFull, false, false, A::kNothing, true, [] { singleline::BusWireStampCommand(); }},
    {13611, 13611, S::kFull, false, false, A::kNothing, true, [] { singleline::MainAparatTableCommand(); }},
    {13612, 13613, S::kFull, false, false, A::kNothing, true, [](int32_t id) { singleline::FieldFrameCommand(id, 1); }},
    {13614, 13614, S::kFull, false, false, A::kNothing, true, [] { PointSymbolCommand(); }},
    {14625, 14625, S::kFull, false, true, A::kNothing, false, [] { AreaCopyCommand(ModuleMainWindow()); }},
    {14626, 14626, S::kFull, false, true, A::kEnableAll, false, [] { AreaRefreshCommand(ModuleMainWindow()); }},
    {14627, 14627, S::kFull, false, true, A::kEnableAll, false, [] { FunctionWireListCommand(); }},
    {14628, 14628, S::kFull, false, false, A::kNothing, false, [](int32_t id) { FunctionWireCommandStart(id); }},
    {14629, 14630, S::kFull, false, false, A::kNothing, true, [](int32_t id) { FunctionWireCommandStart(id); }},
    {14631, 14631, S::kFull, false, false, A::kNothing, false,
     [](int32_t id) {
       PressedToolBar(id);
       EnabledToolBarExact(id);
     }},
    {14632, 14632, S::kFull, false, false, A::kNothing, true, [] { PlanwiseElementNewCommand(); }},
    {14633, 14633, S::kFull, false, false, A::kNothing, true, [] { PlanwiseElementModifyCommand(); }},
    {14634, 14634, S::kFull, false, false, A::kNothing, true, [] { PlanwiseElementDeleteCommand(); }},
    {14639, 14639, S::kFull, false, false, A::kNothing, true, [](int32_t id) { FunctionWireCommandStart(id); }},
    {14640, 14640, S::kFull, false, false, A::kNothing, true, [](int32_t id) { FunctionWireCommandStart(id); }},
    {14641, 14641, S::kFull, false, false, A::kNothing, false, [] { logicalnodes::LogicalNodeTableCommand(); }},
    {14642, 14642, S::kFull, false, false, A::kNothing, false, [] { connectiontables::ConnectionTableCommand(); }},
    {14645, 14645, S::kFull, false, false, A::kNothing, true, [] { GooseMessagePlaceCommand(); }},
    {14646, 14646, S::kFull, false, false, A::kNothing, true, [] { ModifyGooseCommandStart(); }},
    {14647, 14647, S::kFull, false, false, A::kNothing, true, [] { GooseDeleteCommand(); }},
    {14648, 14648, S::kFull, false, true, A::kEnableAll, false, [] { GooseListBox(ModuleMainWindow()); }},
    {kDeviceTreeBoxCommand, kDeviceTreeBoxCommand, S::kFull, false, true, A::kEnableAll, false,
     [] { GooseDeviceTreeBoxCommand(); }},
    // The Boolean editor's gate palette.
    {14652, 14652, S::kNone, false, false, A::kNothing, false, [] { BooleanDialogOpen(); }},
    {14653, 14653, S::kFull, false, false, A::kNothing, true, [] { BooleanModifyCommandStart(); }},
    {14654, 14654, S::kFull, false, false, A::kNothing, true, [] { BooleanDeleteCommandStart(); }},
    {31724, 31729, S::kNone, false, false, A::kNothing, false,
     [](int32_t id) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), CoverMarkerCompletion(id)); }},
    {31731, 31736, S::kNone, false, false, A::kNothing, false,
     [](int32_t id) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), CoverMarkerCompletion(id)); }},
    {31730, 31730, S::kNone, false, false, A::kNothing, false,
     [](int32_t id) {
       DesignationWindowClear(id);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
    {32121, 32121, S::kNone, false, false, A::kNothing, false, [](HWND w, int32_t, LPARAM) { CoverAboutBox(w); }},
};

struct ConditionRange {
  int32_t first, last;
  CoverCommandCondition condition;
};
constexpr ConditionRange kConditions[] = {
    {14625, 14634, {true, false}}, {14639, 14639, {true, false}}, {14641, 14642, {true, false}},
    {14645, 14648, {true, true}},  {kDeviceTreeBoxCommand, kDeviceTreeBoxCommand, {true, true}},
    {14653, 14654, {false, true}},
};

}  // namespace

void MarkerDeleteDone(int32_t changes) { MarkerDeleteCommandDone(changes); }
void MarkerDone(int32_t changes) { MarkerCommandDone(changes); }

bool CoverModuleStopCommand(int32_t id) { return id == 101 || id == 21002 || id == 21004; }

MarkerCommandCallback CoverMarkerCompletion(int32_t id) { return id == 31724 ? MarkerDeleteDone : MarkerDone; }

CoverCommandCondition CoverCommandConditionOf(int32_t id) {
  for (const ConditionRange& r : kConditions)
    if (id >= r.first && id <= r.last) return r.condition;
  return {};
}

bool CoverCommandAllowed(int32_t id, bool planwiseOn, int32_t projectVersion) {
  const CoverCommandCondition c = CoverCommandConditionOf(id);
  if (c.planwise && !planwiseOn) return false;
  if (c.version && projectVersion < kGooseProjectVersion) return false;
  return true;
}

const ModuleCommand* CoverCommandOf(int32_t id) { return ModuleCommandFind(kCommands, id); }

LRESULT CoverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {CoverHelpShow, [](HWND) { CoverPageMenuEnable(); }};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The example preview takes the scroll keys while it is open.
      if (HWND example = ExampleWindowCurrent()) {
        SetFocus(example);
        return 0;
      }
      break;
    case WM_COMMAND: {
      const int32_t id = static_cast<int32_t>(LOWORD(wParam));
      const ModuleCommand* c = CoverCommandOf(id);
      if (!c) break;
      if (!CoverCommandAllowed(id, PlanwiseOn(), CoverProjectVersion())) {
        MessageBeep(0);
        return 0;
      }
      switch (ModuleCommandRun(*c, window, id, lParam)) {
        case ModuleCommandOutcome::kDone:
          // A selection made on another page is no selection on this one.
          if (!CoverModuleStopCommand(id)) FunctionWireSelectionsDrop(CurrentFieldState().pageNumber);
          return 0;
        case ModuleCommandOutcome::kDoneOne: return 1;
        case ModuleCommandOutcome::kPassOn: break;
      }
      break;
    }
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
