#include "base/cablerun_module_state.h"

#include "base/cablerun_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "moduleframe/module_frame.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "plans/plan_pages.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

const int32_t kCableEditingCommands[8] = {
    IDM_CABLERUN_CHANNEL_DRAW, IDM_CABLERUN_ELEMENT_PICK, IDM_CABLERUN_COMB_PLACE,
    IDM_CABLERUN_ELEMENTS_DELETE, IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE,
    IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE, IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE,
    IDM_CATALOGUE_CABINET_SYMBOL_PLACE};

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
