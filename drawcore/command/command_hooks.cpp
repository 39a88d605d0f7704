// The command layer's answers to the events of the layers below it: block placement
// and the command sequencer, through the slots those layers call.
#include "placement_commands.h"
#include "../database/database_hooks.h"
#include "../render/render_hooks.h"
#include "command_upper_hooks.h"
#include "block_commands.h"
#include "attribute_dialogs.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "designation.h"
#include "mirror.h"
#include "point_input.h"
#include "point_mouse.h"
#include "selection_lists.h"
#include "window_commands.h"
#include "command.h"
#include "designation_internal.h"

namespace drawcmd {

// The slots live in a function-local static, built on the first call, so a layer that installs its
// hooks during its own static initialization finds them ready whatever order the source files are
// initialized in.
CommandUpperHooks& UpperHooks() {
  static CommandUpperHooks hooks;
  return hooks;
}

}  // namespace drawcmd

namespace {

// The result is always true; it exists so that the call can stand in the initializer of a
// constant.
bool InstallDatabaseHooks() {
  drawdb::DatabaseHooks& h = drawdb::UpperHooks();
  h.memoryWarningRearm.fn = drawcmd::DrawingMemoryWarningRearm;
  h.blockRubberSize.fn = SetBlokkRubberSize;
  h.commandInProgressEnd.fn = drawcmd::CommandInProgressEnd;
  return true;
}

bool InstallRenderHooks() {
  drawrender::RenderHooks& h = drawrender::UpperHooks();
  h.modificationListReset.fn = ModificationListaReset;
  h.modificationMark.fn = ModificationMark;
  h.interruptibleRedraw.fn = InterruptibleRedraw;
  h.wheelZoomStep.fn = WheelZoomStep;
  h.cursorCacheInvalidate.fn = InvalidateCursorCache;
  h.pointInputRepaint.fn = [] { PointInputRepaint(); };
  h.designationRedraw.fn = DesignationWindowRedraw;
  h.floatingCursorDraw.fn = DrawFloatingDesignationCursor;
  // The accessor returns a reference, so the assignment clears the stored flag itself.
  h.floatingCursorPaintedOver.fn = [] { drawcmd::FloatingCursorShown() = 0; };
  return true;
}

// Initializing this constant runs both installers at load time. The && runs the database hooks
// first and goes on to the render hooks only on true, so an installer that returned false would
// leave the later slots unfilled.
[[maybe_unused]] const bool kInstalled = InstallDatabaseHooks() && InstallRenderHooks();

}  // namespace
