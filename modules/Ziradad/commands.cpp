// The stamp editor's window procedure and its command table.
#include "ziradad_commands.h"

#include "designation.h"
#include "drawing_settings_dialog.h"
#include "floating_menus.h"
#include "frame/module_shell.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "moduleframe/page_module_messages.h"
#include "point_input.h"
#include "stamp/stamp_dialog.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "ziradad_command_ids.h"
#include "ziradad_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

void SaveStamp(HWND window, int32_t id, LPARAM) {
  PressedToolBar(id);
  DesignationWindowClear(0);
  DestroyRunningCommand();
  StampSaveIfChanged(window, 0);
  EnabledToolBarAll();
}

// The stamp kind 2 edits the circuit diagram's logical pages, whose settings are the
// logical page's own.
void DrawingSettings(HWND window, int32_t id, LPARAM) {
  if (ZiradadModule().dialog) {
    MessageBeep(MB_OK);
    return;
  }
  DesignationWindowClear(0);
  if (!IsPointInputFlag()) LastCommand(id);
  PointInputEndStart(1);
  SetDrawing(window, ZiradadKind() == 2 ? 6 : 5);
  PointInputEndStart(0);
}

// The stamp prints as a page without a plan kind of its own.
void PrintStamp(HWND, int32_t id, LPARAM) {
  DesignationWindowClear(0);
  DestroyRunningCommand();
  FieldStateRecord& page = CurrentFieldState();
  const uint8_t kind = page.pageKind;
  page.pageKind = 0;
  if (id == IDM_PAGE_PRINT) {
    PressedToolBar(IDM_PAGE_PRINT);
    PagePrintModuleRun(1);
    EnabledToolBarAll();
  } else {
    PagePrintModuleRun(0);
  }
  page.pageKind = kind;
}

void About(HWND window, int32_t, LPARAM) {
  DestroyRunningCommand();
  BoxAbout(window, ModuleResourceInstance(), 1, "V10.1.220410");
}

const ModuleCommand kCommands[] = {
    {IDM_ZIRADAD_STAMP_SAVE, IDM_ZIRADAD_STAMP_SAVE, S::kNone, false, false, A::kNothing, false, SaveStamp},
    {IDM_PAGE_DRAWING_SETTINGS, IDM_PAGE_DRAWING_SETTINGS, S::kNone, false, false, A::kNothing, false, DrawingSettings},
    {IDM_PAGE_PRINT, IDM_PAGE_PRINT, S::kNone, false, false, A::kNothing, false, PrintStamp},
    {IDM_PAGE_DXF_EXPORT, IDM_PAGE_DXF_EXPORT, S::kNone, false, false, A::kNothing, false, PrintStamp},
    {IDM_ZIRADAD_STAMP_DIALOG, IDM_ZIRADAD_STAMP_DIALOG, S::kNone, false, false, A::kNothing, false,
     [] { StampDialogOpen(); }},
    {IDM_VOLMARK_ABOUT, IDM_VOLMARK_ABOUT, S::kNone, false, false, A::kNothing, false, About},
};

// Of the rows every page module answers alike, the module's end.
bool EndCommand(int32_t id) {
  return id == IDM_MODULE_END || id == IDM_MODULE_START_FAILED || id == IDM_MODULE_WORK_ENDED;
}

}  // namespace

const ModuleCommand* ZiradadCommandOf(int32_t id) {
  if (const ModuleCommand* own = ModuleCommandFind(kCommands, sizeof kCommands / sizeof kCommands[0], id)) return own;
  return EndCommand(id) ? PageModuleCommandOf(id) : nullptr;
}

LRESULT ZiradadWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ModuleMessageProcs procs = {ZiradadHelpShow, ZiradadMenuStates};
  LRESULT result = 0;
  if (message == WM_INITMENUPOPUP) {
    ModuleCommonMessage(window, message, wParam, lParam, procs, &result);
    ZiradadMenuGreys();
    return 0;
  }
  if (ModuleCommonMessage(window, message, wParam, lParam, procs, &result)) return result;
  switch (message) {
    case WM_INITMENU:
      if (HMENU bar = ModuleHostMenuBar())
        EnableMenuItem(bar, IDM_ZIRADAD_STAMP_DIALOG, MF_BYCOMMAND | (ZiradadModule().dialog ? MF_GRAYED : MF_ENABLED));
      break;
    case WM_COMMAND:
      if (const ModuleCommand* c = ZiradadCommandOf(static_cast<int32_t>(LOWORD(wParam)))) {
        ModuleCommandRun(*c, window, static_cast<int32_t>(LOWORD(wParam)), lParam);
        return 0;
      }
      break;
    default: break;
  }
  return CallPreviousWndProc(window, message, wParam, lParam);
}
