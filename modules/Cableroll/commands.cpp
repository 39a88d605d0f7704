// The cable lists module's window procedure: while a job runs every command is refused
// with the module's message 2; otherwise the module's own commands, then those every page
// module answers alike.
#include "cableroll_commands.h"

#include "cablelists/cable_list_editor.h"
#include "cableroll_command_ids.h"
#include "cableroll_frame.h"
#include "drawing_settings_dialog.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "cableroll_generation.h"
#include "marked_plans.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "moduleframe/page_module_messages.h"
#include "plans/page_context.h"
#include "plans/technical_plan_pages.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

const ModuleCommand kCommands[] = {
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), 4); }},
    {IDM_CABLEROLL_CABLE_LIST_EDIT, IDM_CABLEROLL_CABLE_LIST_EDIT, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { cablelists::CableListEntry(ModuleMainWindow()); }},
    {IDM_CABLEROLL_CABLE_LISTS_GENERATE, IDM_CABLEROLL_CABLE_LISTS_GENERATE, S::kFull, false, true, A::kEnableAll,
     false, [](HWND, int32_t, LPARAM) { CableListGenerateCommand(ModuleMainWindow()); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { CableListAboutBox(w); }},
    {IDM_MARKER_SETTINGS, IDM_MARKER_SETTINGS, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), CableListMarkerDeleteDone); }},
    // A page of the project tree: the list pages have no plan part, only the page.
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { TechnicalPlanPageJump(MAKELPARAM(0, HIWORD(l))); }},
};

void JobRefusal(HWND window) { VolmarkBoxQuestion(window, ModuleResourceInstance(), 2, nullptr, 16, 0); }

}  // namespace

void CableListMarkerDeleteDone(int32_t changes) { MarkerDeleteCommandDone(changes); }

const ModuleCommand* CableListCommandOf(int32_t id) {
  const ModuleCommand* own = ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id);
  return own ? own : PageModuleCommandOf(id);
}

LRESULT CableListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {CableListHelpShow, CableListMenuStates};
  if (message == WM_COMMAND && Generation().jobRunning) {
    JobRefusal(window);
    return 0;
  }
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = CableListCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
