// The mirror routines of the block build, each on the element of the work area.
#include "stores/record_mirror.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "work_area.h"

namespace modulekit {

namespace {

double AngleMirrored(double angle, uint8_t mirror) {
  if (mirror & kMirrorLeftRight) angle = std::fmod(180.0 - angle, 360.0);
  if (mirror & kMirrorUpDown) angle = std::fmod(360.0 - angle, 360.0);
  return angle;
}

}  // namespace

void PointMirrored(double& x, double& y, uint8_t mirror) {
  if (mirror & kMirrorLeftRight) x = -x;
  if (mirror & kMirrorUpDown) y = -y;
}

int32_t TextPositionMirrored(int32_t code) {
  static const int32_t kMirrored[9] = {6, 7, 8, 3, 4, 5, 0, 1, 2};
  return code >= 0 && code <= 8 ? kMirrored[code] : code;
}

void ElementExtentMirror(uint8_t mirror) {
  LineAttrib attrib{};
  double arc[8];
  GetArc(&attrib, arc);
  for (int i = 0; i < 4; ++i) PointMirrored(arc[2 * i], arc[2 * i + 1], mirror);
  // One reflection turns the arc's direction round: its ends change places.
  const bool one = ((mirror & kMirrorLeftRight) != 0) != ((mirror & kMirrorUpDown) != 0);
  if (one) {
    std::swap(arc[4], arc[6]);
    std::swap(arc[5], arc[7]);
  }
  SetArc(&attrib, arc);
}

void RubberPointsMirror(uint8_t mirror) {
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  count = std::max(0, std::min(count, MAX_WORK_POINTS));
  for (int32_t i = 0; i < count; ++i) PointMirrored(points[2 * i], points[2 * i + 1], mirror);
  SetLine(&attrib, count, points.data());
}

void TransformMirror(uint8_t mirror) {
  SymbolAttrib attrib{};
  double position[2], angle = 0;
  GetSymbol(&attrib, position, &angle);
  if (mirror & kMirrorLeftRight) attrib.sizeX = -attrib.sizeX;
  if (mirror & kMirrorUpDown) attrib.sizeY = -attrib.sizeY;
  angle = AngleMirrored(angle, mirror);
  PointMirrored(position[0], position[1], mirror);
  SetSymbol(&attrib, position, &angle);
}

void TextAttribMirror(uint8_t mirror) {
  TextAttrib attrib{};
  int32_t count = 0;
  double position[2];
  char characters[MAX_TEXT_CHARS + 1] = {};
  GetText(&attrib, &count, position, characters);
  attrib.angle = AngleMirrored(attrib.angle, mirror);
  if (mirror & kMirrorLeftRight) attrib.alignment = TextPositionMirrored(attrib.alignment);
  if (mirror & kMirrorUpDown) attrib.alignment = TextPositionMirrored(attrib.alignment);
  PointMirrored(position[0], position[1], mirror);
  SetText(&attrib, count, position, characters);
}

void EllipseMirror(uint8_t mirror) {
  BaseState* state = ModuleBaseState();
  if (state == nullptr) return;
  EllipseBlock e;
  std::memcpy(&e, &state->Ellipse, sizeof e);
  const double pi = 3.14159265358979323846;
  if (mirror & kMirrorLeftRight) {
    e.centerX = -e.centerX;
    e.rotation = pi - e.rotation;
    const double start = e.startAngle;
    e.startAngle = pi - e.endAngle;
    e.endAngle = pi - start;
  }
  if (mirror & kMirrorUpDown) {
    e.centerY = -e.centerY;
    e.rotation = -e.rotation;
    const double start = e.startAngle;
    e.startAngle = -e.endAngle;
    e.endAngle = -start;
  }
  std::memcpy(&state->Ellipse, &e, sizeof e);
}

void RecordMirror(uint8_t type, uint8_t mirror) {
  switch (type) {
    case REC_SYMBOL:
    case REC_POINT_SYMBOL:
      TransformMirror(mirror);
      break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      RubberPointsMirror(mirror);
      break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      EllipseMirror(mirror);
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      ElementExtentMirror(mirror);
      break;
    case REC_TEXT:
      TextAttribMirror(mirror);
      break;
    default:
      break;
  }
}

}  // namespace modulekit
