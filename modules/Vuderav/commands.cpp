// The general technical module's window procedure and its command table.
#include "vuderav_commands.h"

#include "frame/module_globals.h"
#include "moduleentry/module_entry.h"
#include "frame/previews.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "moduleframe/page_module_messages.h"
#include "plans/technical_plan_pages.h"
#include "plans/technical_plans.h"
#include "vuderav_command_ids.h"
#include "vuderav_frame.h"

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
     [](HWND w, int32_t, LPARAM) { TechnicalDrawingSettings(w); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { TechnicalPlanPageJump(l); }},
    {IDM_VUDERAV_PLAN_LIST, IDM_VUDERAV_PLAN_LIST, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { TechnicalPlanListOpen(ModuleMainWindow()); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { TechnicalModuleAbout(w); }},
};

}  // namespace

const ModuleCommand* TechnicalCommandOf(int32_t id) {
  const ModuleCommand* own = ModuleCommandFind(kCommands, id);
  return own ? own : PageModuleCommandOf(id);
}

LRESULT TechnicalWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {TechnicalHelpShow, TechnicalMenuStateUpdate};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The scroll keys belong to the host's second drawing window while it is open.
      if (HWND drawing = ExampleWindowCurrent()) {
        SetFocus(drawing);
        return 0;
      }
      break;
    case WM_COMMAND: {
      const int32_t id = static_cast<int32_t>(LOWORD(wParam));
      if (const ModuleCommand* c = TechnicalCommandOf(id)) {
        ModuleCommandRun(*c, window, id, lParam);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
