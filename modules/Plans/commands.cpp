// The plan register module's window procedure: while a register run works every command
// is refused with the module's message 2; otherwise the module's own commands, then those
// every page module answers alike.
#include "plans_commands.h"

#include "docoutput/collection_registry.h"
#include "documents/attached_document_dialog.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "drawing_settings_dialog.h"
#include "moduleframe/page_module_messages.h"
#include "marked_plans.h"
#include "plans/page_context.h"
#include "plans/plan_data_dialog.h"
#include "plans/technical_plan_pages.h"
#include "plans_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "plans_frame.h"
#include "register/register_run.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

constexpr int32_t kStopIcon = 16;

void MarkerDeleteDone(int32_t changes) { MarkerDeleteCommandDone(changes); }

// The plan data of the current page: a confirmed change is one the next register run
// collects anew.
void PlanDataCommand() {
  if (PlanDataListBox(ModuleMainWindow(), 1) == IDOK && PlanDataDialog().changed) docoutput::RegisterCollectionInvalidate();
}

const ModuleCommand kCommands[] = {
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), 4); }},
    // The page tool's page change: the title block changes only between page 1 and the
    // pages after it; a page that cannot be stored stays.
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) {
       if (const int32_t from = PageJumpBegin(HIWORD(l))) PageJumpEnd(from, HIWORD(l));
     }},
    {IDM_PLANS_PLAN_LIST, IDM_PLANS_PLAN_LIST, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanListCommand(ModuleMainWindow()); }},
    {IDM_PLANS_PLAN_REGISTER, IDM_PLANS_PLAN_REGISTER, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PlanRegisterCommand(ModuleMainWindow()); }},
    {IDM_PLANS_ATTACHED_DOCUMENTS, IDM_PLANS_ATTACHED_DOCUMENTS, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { AttachedDocumentsCommand(ModuleMainWindow()); }},
    {IDM_PLAN_DATA_LIST, IDM_PLAN_DATA_LIST, S::kFull, true, true, A::kEnableAll, false, PlanDataCommand},
    {IDM_MARKER_SETTINGS, IDM_MARKER_SETTINGS, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), MarkerDeleteDone); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { PlansAbout(w); }},
};

}  // namespace

const ModuleCommand* PlansCommandOf(int32_t id) {
  if (const ModuleCommand* own = ModuleCommandFind(kCommands, id)) return own;
  // The symbol tools are not this module's: they go on to the previous procedure.
  if (id >= 13013 && id <= 13016) return nullptr;
  return PageModuleCommandOf(id);
}

LRESULT PlansWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {PlansHelpShow, PlansMenuStates};
  if (message == WM_COMMAND && RegisterRun().busy) {
    VolmarkBoxQuestion(window, ModuleResourceInstance(), 2, nullptr, kStopIcon, 0);
    return 0;
  }
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = PlansCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
