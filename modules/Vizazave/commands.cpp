// The fitting module's window procedure: its own commands, then those every page module
// answers alike.
#include "vizazave_commands.h"

#include "cableentry/terminal_stamp.h"
#include "drawing_settings_dialog.h"
#include "fittingplans/fitting_plans.h"
#include "generation_dialog.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_messages.h"
#include "plans/page_context.h"
#include "fittingplans/settings_openers.h"
#include "vizazave_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "vizazave_frame.h"
#include "terminal_editor.h"
#include "volmarkmain.h"
#include "wire_stamp_table.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

constexpr int32_t kTerminalStampHelp = 201;

void MarkerDone(int32_t changes) { MarkerDeleteCommandDone(changes); }

const ModuleCommand kCommands[] = {
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kPageTool, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { SetDrawing(ModuleMainWindow(), 4); }},
    {IDM_PAGE_JUMP, IDM_PAGE_JUMP, S::kPageTool, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM l) { FittingPageToolSwitch(l); }},
    {IDM_PAGE_PRINT, IDM_PAGE_PRINT, S::kFull, true, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { fittingplans::PagePrintMode1(); }},
    {IDM_PAGE_DXF_EXPORT, IDM_PAGE_DXF_EXPORT, S::kFull, true, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { fittingplans::PagePrintMode0(); }},
    {IDM_VIZAZAVE_WIRE_STAMP_TABLE, IDM_VIZAZAVE_WIRE_STAMP_TABLE, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { WireStampTableCommand(); }},
    {IDM_VIZAZAVE_GENERATION, IDM_VIZAZAVE_GENERATION, S::kFull, false, true, A::kEnableAll, false,
     [](HWND, int32_t, LPARAM) { RunFittingGenerationDialog(); }},
    {IDM_VIZAZAVE_SETTINGS, IDM_VIZAZAVE_SETTINGS, S::kFull, false, true, A::kEnableAll, false,
     [](HWND w, int32_t, LPARAM) { ShowFittingSettingsDialog(w); }},
    {IDM_VIZAZAVE_PLACE_SELECT, IDM_VIZAZAVE_PLACE_SELECT, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t, LPARAM) { FittingPlaceSelect(); }},
    {IDM_VIZAZAVE_JUNCTION_POINTS, IDM_VIZAZAVE_JUNCTION_POINTS, S::kFull, false, true, A::kEnableAll, false,
     [](HWND w, int32_t, LPARAM) { fittingplans::JunctionPointBox(w); }},
    {IDM_VIZAZAVE_TERMINAL_STAMP, IDM_VIZAZAVE_TERMINAL_STAMP, S::kFull, false, false, A::kNothing, true,
     [](HWND, int32_t, LPARAM) { cableentry::TerminalStampCommand(FittingModule().helpFile, kTerminalStampHelp); }},
    {IDM_VIZAZAVE_SEPARATOR, IDM_VIZAZAVE_NEIGHBOUR_WIRE, S::kFull, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { TerminalEditorStart(TerminalEditorKindOf(id)); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false,
     [](HWND w, int32_t, LPARAM) { ShowFittingAbout(w); }},
    {IDM_MARKER_SETTINGS, IDM_MARKER_SETTINGS, S::kNone, false, false, A::kNothing, false,
     [](HWND, int32_t id, LPARAM) { ExecuteMarkeredCommand(static_cast<uint32_t>(id), MarkerDone); }},
};

}  // namespace

const ModuleCommand* FittingCommandOf(int32_t id) {
  const ModuleCommand* own = ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id);
  return own ? own : PageModuleCommandOf(id);
}

LRESULT FittingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {FittingHelpShow, UpdateFittingMenu};
  if (message == WM_COMMAND && fittingplans::FittingGeneration().busy) return 0;
  LRESULT result = 0;
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  if (message == WM_COMMAND) {
    const int32_t id = static_cast<int32_t>(LOWORD(wParam));
    if (const ModuleCommand* c = FittingCommandOf(id)) {
      ModuleCommandRun(*c, window, id, lParam);
      return 0;
    }
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
