#include "base/cablerun_module_state.h"

#include "moduleframe/module_frame.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "plans/plan_pages.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kCableEditingCommands[8] = {13858, 13861, 13860, 13862, 13013, 13014, 13015, 13016};

CablerunModuleState& CablerunModule() {
  static CablerunModuleState state;
  return state;
}

void CableHelpShow() { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void UpdateCableToolbarState() {
  const int32_t disable = CablerunModule().fieldEditable == 0 ? 1 : 0;
  for (int32_t id : kCableEditingCommands) DisabledVOLMARKToolBar(id, disable);
  CheckModulRootBars(disable);
  SetPageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

INT_PTR ShowCableModuleAbout(HWND window) { return BoxAbout(window, ModuleResourceInstance(), 1, kCablerunVersion); }
