// The chart module's window procedure: its own commands (the settings and generation
// dialog, the page kind switch, the page jump of the project tree, the about box), then
// those every page module answers alike.
#include "wirochart_commands.h"

#include "chart_generation.h"
#include "drawing_settings_dialog.h"
#include "frame/module_shell.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "moduleframe/page_module_messages.h"
#include "volmarkmain.h"
#include "wirochart_command_ids.h"
#include "wirochart_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

const ModuleCommand kCommands[] = {
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), 4); }},
    {IDM_WIROCHART_SETTINGS_AND_GENERATION, IDM_WIROCHART_SETTINGS_AND_GENERATION, S::kFull, true, true, A::kEnableAll,
     false, [](HWND, int32_t, LPARAM) { ChartSettingsDlg(); }},
    {IDM_WIROCHART_PAGE_KIND_TOGGLE, IDM_WIROCHART_PAGE_KIND_TOGGLE, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t, LPARAM) { ChartPageKindCommand(0); }},
    {IDM_WIROCHART_PAGE_KIND_SELECT, IDM_WIROCHART_PAGE_KIND_SELECT, S::kPageTool, true, true, A::kEnableExact, false,
     [](HWND, int32_t, LPARAM) { ChartPageKindCommand(1); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { ChartPageJump(l); }},
    {IDM_PAGE_PRINT, IDM_PAGE_PRINT, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { PrintPagesCommand(); }},
    {IDM_PAGE_DXF_EXPORT, IDM_PAGE_DXF_EXPORT, S::kFull, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { PrintPagesCommandPlain(); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { ChartAboutBox(w); }},
};

}  // namespace

void PrintPagesCommand() { PagePrintModuleRun(1); }
void PrintPagesCommandPlain() { PagePrintModuleRun(0); }

const ModuleCommand* ChartCommandOf(int32_t id) {
  const ModuleCommand* own = ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id);
  return own ? own : PageModuleCommandOf(id);
}

LRESULT ChartWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {ChartHelpShow, ChartMenuUpdate};
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = ChartCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
