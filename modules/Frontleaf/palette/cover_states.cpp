// The cover page's tool bar and menu states.
#include "palette/cover_states.h"

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "boolean/editor_state.h"
#include "frame/module_shell.h"
#include "functions/planwise_system.h"
#include "logicalnodes/logicalnodes_command_ids.h"
#include "marked_plans.h"
#include "menu/frontleaf_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "singleline/single_line_command_ids.h"
#include "plans/plan_list_command_ids.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Handed to CheckRootModulMenu together with the current page count; the tool bar path does not
// use it.
constexpr int32_t kPageLimit = 512;

// What may be drawn only while editing is allowed.
constexpr int32_t kDrawingIds[] = {
    IDM_SINGLELINE_SYMBOL_PLACE, IDM_SINGLELINE_ELEMENT_MODIFY, IDM_SINGLELINE_ELEMENT_DELETE,
    IDM_SINGLELINE_FIELD_FRAME, IDM_SINGLELINE_FIELD_LINE, IDM_SINGLELINE_BUS_WIRE_LINE,
    IDM_SINGLELINE_BUS_WIRE_CHANGE, IDM_SINGLELINE_CONNECTING_LINE, IDM_SINGLELINE_JUNCTION_POINT,
    IDM_SINGLELINE_FIELD_NAME_TEXT, IDM_SINGLELINE_FREE_TEXT, IDM_SINGLELINE_MOUNTING_STAMP,
    IDM_SINGLELINE_BUS_WIRE_STAMP, IDM_SINGLELINE_MAIN_APPARATUS_TABLE, IDM_SINGLELINE_WIRE_TABLE,
    IDM_CURRENT_MOUNTING_PLACE, IDM_BUS_WIRE_LIST, IDM_PLAN_SIGN_LIST,
    IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE};
// The same of the IEC 61850 option: the Planwise tool buttons and the logic editor's.
constexpr int32_t kIecIds[] = {
    IDM_FRONTLEAF_AREA_COPY, IDM_FRONTLEAF_AREA_REFRESH, IDM_FRONTLEAF_FUNCTION_WIRE_DRAW,
    IDM_FRONTLEAF_FUNCTION_WIRE_REASSIGN, IDM_FRONTLEAF_FUNCTION_WIRE_DELETE,
    IDM_FRONTLEAF_PLANWISE_NEW, IDM_FRONTLEAF_PLANWISE_MODIFY, IDM_FRONTLEAF_PLANWISE_DELETE,
    IDM_FRONTLEAF_GOOSE_PLACE, IDM_FRONTLEAF_GOOSE_MODIFY, IDM_FRONTLEAF_GOOSE_DELETE,
    IDM_FRONTLEAF_PAGE_CONNECT, IDM_LOGICALNODES_TABLE, IDM_FRONTLEAF_OPERATE_TABLE,
    IDM_FRONTLEAF_BOOLEAN_EDITOR, IDM_FRONTLEAF_BOOLEAN_MODIFY, IDM_FRONTLEAF_BOOLEAN_DELETE};

// Read afresh on every call, so a change of the host's EditAllowed shows only when the tool bar or
// menu states are set again. A null host record counts as editing off, which greys the drawing
// commands.
bool EditingOn() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}

}  // namespace

// Sets the buttons from the same two id tables as CoverPageMenuEnable, so an id added to a table
// changes both places.
void CoverPageToolBarEnable() {
  // The flag is inverted against the menu's: editing on gives 0 here, while CheckRootModulMenu
  // gets 1.
  const int32_t disable = EditingOn() ? 0 : 1;
  for (int32_t id : kDrawingIds) DisabledVOLMARKToolBar(id, disable);
  // With Planwise off these buttons are not touched at all, so they keep whatever state they had.
  if (PlanwiseOn())
    for (int32_t id : kIecIds) DisabledVOLMARKToolBar(id, disable);
  CheckModulRootBars(0);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void CoverPageMenuEnable() {
  HMENU menu = ModuleMenu();
  // Without a menu nothing is set, and the later calls can rely on a non-null handle.
  if (!menu) return;
  const bool on = EditingOn();
  CheckRootModulMenu(menu, on ? 1 : 0, CurrentFieldState().pageNumber, PageList().currentCount, kPageLimit);
  // MF_BYCOMMAND makes EnableMenuItem look the id up in submenus too, so the entries' positions do
  // not matter.
  const UINT state = MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED);
  for (int32_t id : kDrawingIds) EnableMenuItem(menu, static_cast<UINT>(id), state);
  if (PlanwiseOn()) {
    // This loop must run before the busy test: IDM_FRONTLEAF_BOOLEAN_EDITOR is in kIecIds, so with
    // editing on the loop enables it and the test then greys it again. In the reverse order the
    // entry would stay open while a dialog is up.
    for (int32_t id : kIecIds) EnableMenuItem(menu, static_cast<UINT>(id), state);
    // The gate palette is opened once: its entry waits while a logic-editor dialog is open.
    if (BooleanEditorBusy()) EnableMenuItem(menu, IDM_FRONTLEAF_BOOLEAN_EDITOR, MF_BYCOMMAND | MF_GRAYED);
  }
  if (IsDiffrent(4)) EnableDifferenceMenuItems(menu);
  CheckMarkeredModulMenu(menu);
}
