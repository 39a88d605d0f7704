// The line commands of the cover page: the line (13605), a polyline point after point
// with a rubber line from the last point, ended by a repeated point (a double click), by
// the end key or at 255 points, one point taken back on request; the field frame
// (13612), a rectangle, and the field line (13613), a polyline, each followed by the
// designation text ("=" and the field's name) of the field chosen for it. Their line and
// text attributes are remembered in the project settings.
#pragma once

#include <cstdint>
#include <vector>
#include "singleline/single_line_command_ids.h"

namespace singleline {

constexpr int32_t kCoverLineCommand = IDM_SINGLELINE_CONNECTING_LINE;
constexpr int kCoverLineMostPoints = 255;

// The points given so far of the line being drawn (x, y pairs).
std::vector<double>& CoverLinePoints();

void CoverLineCommand();
int32_t PolylineStep();
// The rubber line from the last point (the module kit's LineRubber is the work
// polyline's).
void CoverLineRubber(int32_t flags);

// The running field frame or field line: its command, the field chosen for it and the
// mode the keys gave at its start (0 frame and text, 1 frames only for the same field,
// 2 the text only).
struct FieldFrameState {
  int32_t command = IDM_SINGLELINE_FIELD_FRAME;
  int32_t field = 0;
  int32_t mode = 0;
};
FieldFrameState& FieldFrame();

// The command (13612 or 13613; any other beeps), `first` when the designer starts it, 0
// when it starts again after a frame or text.
void FieldFrameCommand(int32_t command, int32_t first);
int32_t FrameRectangleStep();
int32_t FieldTextPlaceStep();
void FieldLineCommand();
int32_t FieldLineStep();

}  // namespace singleline
