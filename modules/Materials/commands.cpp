// The materials module's window procedure: while a materials job runs every command is
// refused with the module's message 2; otherwise what every page module answers alike,
// the module's own commands, then the page modules' common ones.
#include "materials_commands.h"

#include "drawing_settings_dialog.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "materialsedit/material_generate.h"
#include "materialsedit/materials_editor.h"
#include "materials_command_ids.h"
#include "materials_frame.h"
#include "materialsedit/materials_work_data.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "moduleframe/page_module_messages.h"
#include "plans/page_context.h"
#include "plans/plan_pages.h"
#include "plans/technical_plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "window_redraw.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

constexpr int32_t kBusyMessage = 2;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kDrawingSettingsOfLists = 4;

void MarkerDeleteDone(int32_t changes) { MarkerDeleteCommandDone(changes); }

const ModuleCommand kCommands[] = {
    // The drawing settings keep the selection window as it is.
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), kDrawingSettingsOfLists); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { MaterialsPageSwitch(l); }},
    {IDM_MATERIALS_LISTS_EDIT, IDM_MATERIALS_LISTS_EDIT, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { materialsedit::MaterialsListEditor(ModuleMainWindow()); }},
    {IDM_MATERIALS_LISTS_GENERATE, IDM_MATERIALS_LISTS_GENERATE, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { materialsedit::MaterialGenerateCommand(ModuleMainWindow()); }},
    {IDM_MARKER_SETTINGS, IDM_MARKER_SETTINGS, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), MarkerDeleteDone); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { ModuleAbout(w); }},
};

}  // namespace

void MaterialsPageSwitch(LPARAM target) {
  const int32_t page = HIWORD(target);
  const int32_t current = PageJumpBegin(page);
  if (!current) return;
  // Only a switch across page 1 loads the title block of the new page; a page number
  // below 1 loads none.
  if (page >= 1) {
    PageJumpEnd(current, page);
    return;
  }
  FieldStateRecord& state = CurrentFieldState();
  CurrentPageSet(page);
  state.changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

const ModuleCommand* MaterialsCommandOf(int32_t id) {
  if (const ModuleCommand* own = ModuleCommandFind(kCommands, id)) return own;
  // The symbol tools are not this module's.
  if (id >= IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE && id <= IDM_CATALOGUE_CABINET_SYMBOL_PLACE) return nullptr;
  return PageModuleCommandOf(id);
}

LRESULT MaterialsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {MaterialsHelpShow, ModuleMenuRefresh};
  if (message == WM_COMMAND && materialsedit::MaterialsBusy().load() != 0) {
    VolmarkBoxQuestion(window, ModuleResourceInstance(), kBusyMessage, nullptr, kStopIcon, 0);
    return 0;
  }
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = MaterialsCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
