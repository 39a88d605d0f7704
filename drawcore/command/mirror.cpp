// The mirror axis command: the axis entered with two points, shown while the element
// commands pick, and handed to the database's mirror transforms.
#include "mirror.h"

#include <cmath>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "element_commands.h"
#include "../database/line_geometry.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "toolbar_state.h"
#include "vector_geometry.h"
#include "work_area.h"
#include "../base/base.h"
#include "command.h"


using drawbase::State;

namespace drawcmd {
namespace {

constexpr int32_t kBlockMirrorId = 328;
constexpr int32_t kBlockMirrorType = 7;
constexpr int32_t kFirstAxisPrompt = 50;
constexpr int32_t kSecondAxisPrompt = 51;

// Last step of the axis command: builds the axis from the two points and goes on to the command
// whose id was stored as the parameter. Without a given point the queue is cleared and no axis is
// set.
int32_t MirrorAxisStep() {
  const BaseState& s = State();
  if (s.PointStatus != 1) {
    ProcessClear();
    return CommandProcessing();
  }
  const int32_t parameter = Process().Parameter;
  const double current[2] = {s.PointHistory[0], s.PointHistory[1]};
  const double previous[2] = {s.PointHistory[2], s.PointHistory[3]};
  // The older point of the history is the first one entered. When the points give no line, the
  // user hears a beep and the axis is asked for again under the same command id.
  if (!MirrorAxisFromPoints(previous[0], previous[1], current[0], current[1])) {
    MessageBeep(MB_OK);
    MirrorAxisCommand(parameter);
    return CommandProcessing();
  }
  if (parameter == kBlockMirrorId) {
    BlockWindowCommand(kBlockMirrorType);
  } else {
    CreateModAttribCommand(parameter);
  }
  return CommandProcessing();
}

}  // namespace

// Sets the shared mirror axis and the reference line shown on the screen. The points are checked
// first, so when it returns false both keep their earlier content. The second point becomes the
// base point of both.
bool MirrorAxisFromPoints(double firstX, double firstY, double secondX, double secondY) {
  double slope = 0, intercept = 0;
  int32_t vertical = 0;
  if (drawgeo::LineFromTwoPoints(&secondX, &secondY, &firstX, &firstY, &slope, &vertical,
                                 &intercept))
    return false;
  drawdb::MirrorAxisLine axis;
  axis.slope = slope;
  axis.vertical = vertical;
  axis.intercept = intercept;
  drawgeo::ket_pont_iranyszoge(&secondX, &secondY, &firstX, &firstY, &axis.angle);
  axis.basePoint[0] = secondX;
  axis.basePoint[1] = secondY;
  const double second[2] = {secondX, secondY}, first[2] = {firstX, firstY};
  EgysegVektor_2Pt(second, first, axis.direction);
  drawdb::MirrorAxis() = axis;
  // The element commands show the axis while the user picks.
  RubberReferenceLine& band = ReferenceLine();
  band.point[0] = secondX;
  band.point[1] = secondY;
  band.direction[0] = axis.direction[0];
  band.direction[1] = axis.direction[1];
  return true;
}

}  // namespace drawcmd

using namespace drawcmd;

// Stores the command id as the parameter so that MirrorAxisStep knows which command follows.
TARVO_EXPORT void MirrorAxisCommand(int32_t commandId) {
  ProcessClear();
  PressedToolBar(commandId);
  ProcessParam(commandId);
  ProcessItem(Point, nullptr, kFirstAxisPrompt, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  // The rubber line is attached only to the second point, because it needs the first one to start
  // from.
  ProcessItem(Point, RubberSingleLineThick, kSecondAxisPrompt, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(MirrorAxisStep, nullptr, 0, nullptr, 0);
}
