// The fitting module's place selection: the module library's place list, and the switch
// to the chosen place through the page tool's road (the shown page stored first).
#include "place_select.h"

#include "vizazave_command_ids.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "plans/place_dialogs.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "vizazave_frame.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommand = IDM_VIZAZAVE_PLACE_SELECT;

}  // namespace

int MountingPlaceSelectCommand() {
  PressedToolBar(-kCommand);
  fittingplans::FittingGenerationState& g = fittingplans::FittingGeneration();
  const int32_t before = g.currentPlace;
  FieldStateRecord& state = CurrentFieldState();
  const int16_t keptPlace = state.placeNumber;
  // The list opens on the place the fitting pages show.
  if (before >= 1) Places().currentPlace = before;
  int result = 1;
  if (SelectMountingPlaceBox(ModuleMainWindow()) != 0) {
    const int32_t chosen = Places().currentPlace;
    // The position is the place the pages show until the switch has been made.
    state.placeNumber = keptPlace;
    if (chosen != before) FittingPageToolSwitch(MAKELPARAM(chosen, 1));
    result = g.currentPlace != before ? 0 : 1;
  }
  if (result != 0 && before >= 1) {
    Places().currentPlace = before;
    state.placeNumber = keptPlace;
  }
  EnabledToolBarExact(kCommand);
  return result;
}
