// Arcs and ellipses on the screen: the database's polylines of them drawn, and circular
// arcs entered into the capture geometry index as arcs.
#include <cmath>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "shape_draw.h"
#include "capture_index.h"
#include "line_draw.h"
#include "render_state.h"

namespace drawrender {
namespace {

using drawbase::State;

constexpr double kTiny = 1.1920928955078125e-07;

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void MadeLineFromArc(int32_t penWidth, int32_t close, int32_t record) {
  const drawdb::ArcSweep sweep = drawdb::ArcLines(penWidth, close);
  if (!record) return;
  BaseState& s = State();
  const double cx = sweep.cx, cy = sweep.cy, rx = sweep.rx, k = sweep.k;
  const bool full = sweep.full;
  CaptureRecordBegin();
  const int32_t mode = g_Out.CaptureRecordMode;
  if (mode != 0 && std::fabs(k - 1) < kTiny) {
    const double centre[2] = {cx, cy};
    double first[2] = {0, 0}, last[2] = {0, 0};
    if (!full) {
      const int32_t lastIndex = close == 1 ? s.PointCount - 3 : s.PointCount - 1;
      first[0] = s.PointList[0][0];
      first[1] = s.PointList[0][1];
      last[0] = s.PointList[lastIndex][0];
      last[1] = s.PointList[lastIndex][1];
    }
    if (mode == 1) RecordArc(centre, rx, first, last, full ? 1 : 0);
    else UnrecordArc(centre, rx, first, last, full ? 1 : 0);
    // The arc stands for its segments: the line drawer must not record them again.
    g_Out.ArcInProgress = 1;
  } else {
    g_Out.ArcInProgress = 0;
  }
  CaptureRecordEnd();
}

TARVO_EXPORT void ArcDrawScreen(void) {
  BaseState& s = State();
  const int32_t widthIndex = s.ElementLineAttrib.width;
  const int32_t penWidth = widthIndex >= 0 && widthIndex < 8 ? s.ScreenPenWidths[widthIndex] : 1;
  g_Out.ArcInProgress = 1;
  MadeLineFromArc(penWidth, 0, 1);
  if (!g_Out.NoOutputMode) LineDrawScreen();
  g_Out.ArcInProgress = 0;
}

TARVO_EXPORT void EllipseDrawScreen(void) {
  BaseState& s = State();
  const int32_t widthIndex = s.ElementLineAttrib.width;
  const int32_t penWidth = widthIndex >= 0 && widthIndex < 8 ? s.ScreenPenWidths[widthIndex] : 1;
  MadeLineFromEllipse(penWidth, 0);
  if (!g_Out.NoOutputMode) LineDrawScreen();
}

TARVO_EXPORT void ArcDraw(int8_t target) { DrawOnTarget(target, ArcDrawScreen, TargetRule::CaptureOnScreenOnly); }

TARVO_EXPORT void EllipseDraw(int8_t target) {
  DrawOnTarget(target, EllipseDrawScreen, TargetRule::CaptureOnScreenOnly);
}
