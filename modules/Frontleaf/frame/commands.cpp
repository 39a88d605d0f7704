// The cover page module's window procedure and its command table.
#include "frame/frontleaf_commands.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "iec/iec_command_ids.h"
#include "logicalnodes/logicalnodes_command_ids.h"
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
#include "menu/frontleaf_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "base_command_ids.h"
#include "singleline/single_line_command_ids.h"
#include "plans/plan_list_command_ids.h"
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
constexpr int32_t kAreaCopyCommand = IDM_FRONTLEAF_AREA_COPY;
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
    {IDM_MODULE_END, IDM_MODULE_END, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {IDM_MODULE_START_FAILED, IDM_MODULE_START_FAILED, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    {IDM_MODULE_WORK_ENDED, IDM_MODULE_WORK_ENDED, S::kNone, false, false, A::kNothing, false, ModuleEnds},
    // A, cleared with 0: the single-line block set command of the palette.
    {IDM_BASE_BLOCK_MOVE, IDM_BASE_BLOCK_MOVE,
     S::kFull, false, false, A::kNothing, true,
     [] { singleline::SingleBlockMoveCommand(); }},
    {IDM_ALL_PAGES_TEXT_REPLACE, IDM_ALL_PAGES_TEXT_TRANSLATE,
     S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t id, LPARAM) { AllPageTextCommand(ModuleMainWindow(), id); }},
    {IDM_ALL_PAGES_TEXT_FOUND, IDM_ALL_PAGES_TEXT_FOUND, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { SearchedTextShow(static_cast<int32_t>(l)); }},
    {IDM_PAGE_NEW, IDM_PAGE_NEW, S::kPageTool, true, false, A::kNothing, false,
     [] { AppendNewPage(); }},
    {IDM_PAGE_STORE, IDM_PAGE_STORE, S::kFull, false, true, A::kEnableAll, false,
     [] { PageNumberRegister(CurrentFieldState().pageNumber); }},
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) {
       SetDrawing(ModuleMainWindow(), 4);
     }},
    {IDM_PAGE_PRINT, IDM_PAGE_PRINT, S::kFull, false, true, A::kEnableAll, false,
     [] { PagePrintModuleRun(1); }},
    {IDM_PAGE_DXF_EXPORT, IDM_PAGE_DXF_EXPORT, S::kFull, true, false, A::kNothing, false,
     [] { PagePrintModuleRun(0); }},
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
    {IDM_BASE_PLACING_HELP_ON, IDM_BASE_PLACING_HELP_OFF, S::kNone, false, false, A::kNothing, false, PlacementSupport},
    {IDM_PAGE_GO_TO, IDM_PAGE_GO_TO, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM l) {
       DesignationWindowClear(id);
       PointInputEndStart(1);
       GoToPage(static_cast<int>(l));
       PointInputEndStart(0);
     }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { CoverPageJump(static_cast<int32_t>(HIWORD(l))); }},
    {IDM_CURRENT_MOUNTING_PLACE, IDM_CURRENT_MOUNTING_PLACE, S::kFull, false, true, A::kEnableAll, false,
     [] { ChooseCurrentMountingPlace(); }},
    {IDM_BUS_WIRE_LIST, IDM_BUS_WIRE_LIST, S::kFull, false, true, A::kEnableAll, false,
     [] { BusWireListCommand(); }},
    {IDM_PLAN_SIGN_LIST, IDM_PLAN_SIGN_LIST, S::kFull, false, true, A::kEnableAll, false,
     [] { PlanSignListModifyBox(); }},
    {IDM_SINGLELINE_BUS_WIRE_CHANGE, IDM_SINGLELINE_BUS_WIRE_CHANGE, S::kFull, false, false, A::kNothing, true,
     [] { singleline::BusWireChangeCommand(); }},
    {IDM_SINGLELINE_WIRE_TABLE, IDM_SINGLELINE_WIRE_TABLE, S::kFull, false, false, A::kNothing, true,
     [] { singleline::SinglWireTableCommand(); }},
    {IDM_PAGE_SELECT, IDM_PAGE_SELECT, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t, LPARAM) { SelectPageDlg(CurrentFieldState().pageNumber); }},
    {IDM_PAGE_PREVIOUS, IDM_PAGE_NEXT, S::kPageTool, true, true, A::kEnableExact, false,
     [](int32_t id) { StepPage(id == IDM_PAGE_NEXT ? 1 : 0); }},
    {IDM_PLAN_DATA_LIST, IDM_PLAN_DATA_LIST, S::kFull, false, true, A::kEnableAll, false,
     [] { PlanDataListBox(ModuleMainWindow(), 1); }},
    {IDM_PAGE_TITLE_PLACE, IDM_PAGE_TITLE_PLACE, S::kFull, false, false, A::kNothing, true,
     [] { PlacePageTitleText(); }},
    // The titles are highlighted before the command state is noted.
    {IDM_PAGE_TITLE_SELECT, IDM_PAGE_TITLE_SELECT, S::kFull, false, false, A::kNothing, false,
     [] {
       HighlightPageTitles(1);
       if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kCommandStateBit;
       SelectPageTitleCommand();
     }},
    {IDM_CONTENTS_TABLE_PLACE, IDM_CONTENTS_TABLE_PLACE, S::kFull, false, false, A::kNothing, true,
     [] { ContentsTablePlaceCommand(); }},
    {IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE, IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE,
     S::kFull, false, false, A::kNothing, true,
     [] { PlaceCatalogueSymbolCommand(5); }},
    {IDM_SINGLELINE_SYMBOL_PLACE, IDM_SINGLELINE_SYMBOL_PLACE, S::kFull, false, false, A::kNothing, true,
     [] { singleline::PlaceSingleLineSymbolCommand(); }},
    {IDM_SINGLELINE_ELEMENT_MODIFY, IDM_SINGLELINE_ELEMENT_MODIFY, S::kFull, false, false, A::kNothing, true,
     [] { singleline::ModifySingleLineSymbolCommand(); }},
    {IDM_SINGLELINE_ELEMENT_DELETE, IDM_SINGLELINE_ELEMENT_DELETE, S::kFull, false, false, A::kNothing, true,
     [] { singleline::DeleteSingleLineSymbolCommand(); }},
    {IDM_SINGLELINE_DEVICE_LIST, IDM_SINGLELINE_DEVICE_LIST, S::kFull, false, false, A::kNothing, false,
     [] { singleline::SingleLineElementListCommand(); }},
    // The line starts from a free point, whatever snap the last command left.
    {IDM_SINGLELINE_CONNECTING_LINE, IDM_SINGLELINE_CONNECTING_LINE, S::kFull, false, false, A::kNothing, true,
     [] {
       if (BaseState* base = ModuleBaseState()) base->PointMod = 0;
       singleline::CoverLineCommand();
     }},
    {IDM_SINGLELINE_BUS_WIRE_LINE, IDM_SINGLELINE_BUS_WIRE_LINE, S::kFull, false, false, A::kNothing, true,
     [] { singleline::BusWireLineCommand(); }},
    {IDM_SINGLELINE_FIELD_NAME_TEXT, IDM_SINGLELINE_FIELD_NAME_TEXT, S::kFull, false, false, A::kNothing, true,
     [] { singleline::FieldNameTextCommand(); }},
    {IDM_SINGLELINE_FREE_TEXT, IDM_SINGLELINE_FREE_TEXT, S::kFull, false, false, A::kNothing, true,
     [] { singleline::CoverTextCommand(); }},
    {IDM_SINGLELINE_MOUNTING_STAMP, IDM_SINGLELINE_MOUNTING_STAMP, S::kFull, false, false, A::kNothing, true,
     [] { singleline::MountingStampCommand(); }},
    {IDM_SINGLELINE_BUS_WIRE_STAMP, IDM_SINGLELINE_BUS_WIRE_STAMP, S::kFull, false, false, A::kNothing, true,
     [] { singleline::BusWireStampCommand(); }},
    {IDM_SINGLELINE_MAIN_APPARATUS_TABLE, IDM_SINGLELINE_MAIN_APPARATUS_TABLE, S::kFull, false, false, A::kNothing,
     true,
     [] { singleline::MainAparatTableCommand(); }},
    {IDM_SINGLELINE_FIELD_FRAME, IDM_SINGLELINE_FIELD_LINE, S::kFull, false, false, A::kNothing, true,
     [](int32_t id) { singleline::FieldFrameCommand(id, 1); }},
    {IDM_SINGLELINE_JUNCTION_POINT, IDM_SINGLELINE_JUNCTION_POINT, S::kFull, false, false, A::kNothing, true,
     [] { PointSymbolCommand(); }},
    {IDM_FRONTLEAF_AREA_COPY, IDM_FRONTLEAF_AREA_COPY, S::kFull, false, true, A::kNothing, false,
     [] { AreaCopyCommand(ModuleMainWindow()); }},
    {IDM_FRONTLEAF_AREA_REFRESH, IDM_FRONTLEAF_AREA_REFRESH, S::kFull, false, true, A::kEnableAll, false,
     [] { AreaRefreshCommand(ModuleMainWindow()); }},
    {IDM_FRONTLEAF_FUNCTION_WIRE_LIST, IDM_FRONTLEAF_FUNCTION_WIRE_LIST, S::kFull, false, true, A::kEnableAll, false,
     [] { FunctionWireListCommand(); }},
    {IDM_FRONTLEAF_FUNCTION_WIRE_DRAW, IDM_FRONTLEAF_FUNCTION_WIRE_DRAW, S::kFull, false, false, A::kNothing, false,
     [](int32_t id) { FunctionWireCommandStart(id); }},
    {IDM_FRONTLEAF_FUNCTION_WIRE_REASSIGN, IDM_FRONTLEAF_FUNCTION_WIRE_DELETE,
     S::kFull, false, false, A::kNothing, true,
     [](int32_t id) { FunctionWireCommandStart(id); }},
    {IDM_FRONTLEAF_FUNCTION_WIRE_SELECT, IDM_FRONTLEAF_FUNCTION_WIRE_SELECT, S::kFull, false, false, A::kNothing, false,
     [](int32_t id) {
       PressedToolBar(id);
       EnabledToolBarExact(id);
     }},
    {IDM_FRONTLEAF_PLANWISE_NEW, IDM_FRONTLEAF_PLANWISE_NEW, S::kFull, false, false, A::kNothing, true,
     [] { PlanwiseElementNewCommand(); }},
    {IDM_FRONTLEAF_PLANWISE_MODIFY, IDM_FRONTLEAF_PLANWISE_MODIFY, S::kFull, false, false, A::kNothing, true,
     [] { PlanwiseElementModifyCommand(); }},
    {IDM_FRONTLEAF_PLANWISE_DELETE, IDM_FRONTLEAF_PLANWISE_DELETE, S::kFull, false, false, A::kNothing, true,
     [] { PlanwiseElementDeleteCommand(); }},
    {IDM_FRONTLEAF_PAGE_CONNECT, IDM_FRONTLEAF_PAGE_CONNECT, S::kFull, false, false, A::kNothing, true,
     [](int32_t id) { FunctionWireCommandStart(id); }},
    {IDM_FRONTLEAF_CONNECTION_FOLLOW, IDM_FRONTLEAF_CONNECTION_FOLLOW, S::kFull, false, false, A::kNothing, true,
     [](int32_t id) { FunctionWireCommandStart(id); }},
    {IDM_LOGICALNODES_TABLE, IDM_LOGICALNODES_TABLE, S::kFull, false, false, A::kNothing, false,
     [] { logicalnodes::LogicalNodeTableCommand(); }},
    {IDM_FRONTLEAF_OPERATE_TABLE, IDM_FRONTLEAF_OPERATE_TABLE, S::kFull, false, false, A::kNothing, false,
     [] { connectiontables::ConnectionTableCommand(); }},
    {IDM_FRONTLEAF_GOOSE_PLACE, IDM_FRONTLEAF_GOOSE_PLACE, S::kFull, false, false, A::kNothing, true,
     [] { GooseMessagePlaceCommand(); }},
    {IDM_FRONTLEAF_GOOSE_MODIFY, IDM_FRONTLEAF_GOOSE_MODIFY, S::kFull, false, false, A::kNothing, true,
     [] { ModifyGooseCommandStart(); }},
    {IDM_FRONTLEAF_GOOSE_DELETE, IDM_FRONTLEAF_GOOSE_DELETE, S::kFull, false, false, A::kNothing, true,
     [] { GooseDeleteCommand(); }},
    {IDM_IEC_GOOSE_LIST, IDM_IEC_GOOSE_LIST, S::kFull, false, true, A::kEnableAll, false,
     [] { GooseListBox(ModuleMainWindow()); }},
    {kDeviceTreeBoxCommand, kDeviceTreeBoxCommand, S::kFull, false, true, A::kEnableAll, false,
     [] { GooseDeviceTreeBoxCommand(); }},
    // The Boolean editor's gate palette.
    {IDM_FRONTLEAF_BOOLEAN_EDITOR, IDM_FRONTLEAF_BOOLEAN_EDITOR, S::kNone, false, false, A::kNothing, false,
     [] { BooleanDialogOpen(); }},
    {IDM_FRONTLEAF_BOOLEAN_MODIFY, IDM_FRONTLEAF_BOOLEAN_MODIFY, S::kFull, false, false, A::kNothing, true,
     [] { BooleanModifyCommandStart(); }},
    {IDM_FRONTLEAF_BOOLEAN_DELETE, IDM_FRONTLEAF_BOOLEAN_DELETE, S::kFull, false, false, A::kNothing, true,
     [] { BooleanDeleteCommandStart(); }},
    {IDM_MARKER_SETTINGS, 31729, S::kNone, false, false, A::kNothing, false,
     [](int32_t id) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), CoverMarkerCompletion(id)); }},
    {31731, IDM_MARKER_LAST, S::kNone, false, false, A::kNothing, false,
     [](int32_t id) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), CoverMarkerCompletion(id)); }},
    {IDM_MARKER_REFRESH, IDM_MARKER_REFRESH, S::kNone, false, false, A::kNothing, false,
     [](int32_t id) {
       DesignationWindowClear(id);
       DestroyRunningCommand();
       MarkerRefreshCommand();
     }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { CoverAboutBox(w); }},
};

struct ConditionRange {
  int32_t first, last;
  CoverCommandCondition condition;
};
constexpr ConditionRange kConditions[] = {
    {IDM_FRONTLEAF_AREA_COPY, IDM_FRONTLEAF_PLANWISE_DELETE, {true, false}},
    {IDM_FRONTLEAF_PAGE_CONNECT, IDM_FRONTLEAF_PAGE_CONNECT, {true, false}},
    {IDM_LOGICALNODES_TABLE, IDM_FRONTLEAF_OPERATE_TABLE, {true, false}},
    {IDM_FRONTLEAF_GOOSE_PLACE, IDM_IEC_GOOSE_LIST, {true, true}},
    {kDeviceTreeBoxCommand, kDeviceTreeBoxCommand, {true, true}},
    {IDM_FRONTLEAF_BOOLEAN_MODIFY, IDM_FRONTLEAF_BOOLEAN_DELETE, {false, true}},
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
