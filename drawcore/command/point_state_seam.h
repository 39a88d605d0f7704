// What the mouse handler, the redraw polling and the rubber bands read of point input
// and of the running command, and the neighbours they call that live in other units
// (until one of them is linked into the base its call does nothing).
#pragma once

#include <cstdint>

#include "command_sequencer.h"
#include "grid_dialogs.h"
#include "point_dialogs.h"
#include "point_input.h"
#include "tarvo_export.h"
#include "win32.h"

namespace drawcmd {

using PointInputShared = PointInputState;

// The running command: its parameter, the current step's flag byte and rubber band.
int32_t CommandParameter();
int32_t CurrentStepFlag();
RubberBandProc CurrentStepRubber();

// A move or copy of the selection that a press on a grip started while the button is
// still down: released after a drag, the button puts the selection down where it is.
void GripDragArm();

}  // namespace drawcmd

// The progressive display and its throttle.
#include "floating_menus.h"
#include "designation.h"
