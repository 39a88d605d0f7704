// Arcs, circles, ellipses and elliptic arcs of the work area as polylines: the one
// place that turns them into points, for the screen, the fills, the hit tests and the
// other deliverables' exports. Circular arcs are entered into the capture geometry
// index as arcs.
#include <cmath>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "shape_draw.h"
#include "capture_index.h"
#include "line_draw.h"
#include "render_state.h"

namespace drawrender {
namespace {

using drawdb::State;

constexpr double kTiny = 1.1920928955078125e-07;
// 2 pi in single precision: the sweeps of arcs and ellipses are counted with it.
constexpr double kFullTurn = 6.283185005187988;
constexpr double kArcStepMin = 0.025132740020751953;
constexpr double kArcStepMax = 0.39269906282424927;
constexpr double kEllipseStep = 0.024933273830111066;

// Appends a point to the work-area polyline; the count never passes the polyline's
// room, whatever the sweep gives.
void AddPoint(BaseState& s, double x, double y) {
  if (s.PointCount < 0) s.PointCount = 0;
  if (s.PointCount >= MAX_WORK_POINTS) return;
  s.PointList[s.PointCount][0] = x;
  s.PointList[s.PointCount][1] = y;
  ++s.PointCount;
}

// Room kept at the end of a sweep for its end point and a sector's closing points.
constexpr int32_t kSweepReserve = 3;

void CloseSector(BaseState& s, double cx, double cy) {
  if (s.PointCount <= 0) return;
  const double fx = s.PointList[0][0], fy = s.PointList[0][1];
  AddPoint(s, cx, cy);
  AddPoint(s, fx, fy);
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void MadeLineFromArc(int32_t penWidth, int32_t close, int32_t record) {
  BaseState& s = State();
  const ArcBlock arc = s.Arc;
  s.PointCount = 0;
  const double t = (penWidth > 1 ? penWidth : 1) * double{s.XScale} * 0.25;
  const double cx = (arc.x1 + arc.x2) / 2, cy = (arc.y1 + arc.y2) / 2;
  const double rx = std::fabs(arc.x1 - arc.x2) / 2, ry = std::fabs(arc.y1 - arc.y2) / 2;
  bool full = false;
  const double k = rx > 0 ? ry / rx : 1;

  if (!(t <= rx) || !(t <= ry) || !std::isfinite(k)) {
    // Smaller than a quarter of the pen: a diamond shows it well enough.
    AddPoint(s, cx + rx, cy);
    AddPoint(s, cx, cy + ry);
    AddPoint(s, cx - rx, cy);
    AddPoint(s, cx, cy - ry);
    AddPoint(s, cx + rx, cy);
    full = true;
  } else {
    const double ts = std::atan2((arc.startY - cy) / k, arc.startX - cx);
    double te = std::atan2((arc.endY - cy) / k, arc.endX - cx);
    if (ts >= te) te += kFullTurn;
    if (te == ts) te += kFullTurn;
    full = te == ts + kFullTurn;
    const double j = rx > 6 * t ? 6 * t : (rx > 4 * t ? 4 * t : t);
    double step = std::asin(std::fmin(1.0, j / rx));
    if (!(step >= kArcStepMin)) step = kArcStepMin;
    if (step > kArcStepMax) step = kArcStepMax;
    for (int32_t i = 0; s.PointCount < MAX_WORK_POINTS - kSweepReserve; ++i) {
      const double theta = ts + i * step;
      if (!(theta < te)) break;
      AddPoint(s, cx + rx * std::cos(theta), cy + k * rx * std::sin(theta));
    }
    AddPoint(s, cx + rx * std::cos(te), cy + k * rx * std::sin(te));
  }
  if (close == 1 && !full) CloseSector(s, cx, cy);

  if (!record) return;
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

TARVO_EXPORT void MadeLineFromEllipse(int32_t, int32_t close) {
  BaseState& s = State();
  const EllipseBlock e = s.Ellipse;
  s.PointCount = 0;
  const double a = e.semiAxisA, r = e.axisRatio, b = a * r;
  if (!(a >= kTiny) || !std::isfinite(a) || !std::isfinite(b)) return;
  double ts = 0, te = kFullTurn;
  if (e.flags & 1) {
    auto parameter = [r](double alpha) {
      double p = std::atan2(std::sin(alpha) / r, std::cos(alpha));
      if (p < 0) p += kFullTurn;
      return p;
    };
    ts = parameter(e.startAngle);
    te = parameter(e.endAngle);
    if (ts >= te) te += kFullTurn;
    if (te == ts) te += kFullTurn;
  }
  const double c = std::cos(e.rotation), sn = std::sin(e.rotation);
  auto add = [&](double p) {
    AddPoint(s, e.centerX + a * std::cos(p) * c + b * std::sin(p) * sn,
             e.centerY + b * std::sin(p) * c - a * std::cos(p) * sn);
  };
  if (!std::isfinite(ts) || !std::isfinite(te) || !std::isfinite(e.rotation)) return;
  {
    for (int32_t i = 0; s.PointCount < MAX_WORK_POINTS - kSweepReserve; ++i) {
      const double p = ts + i * kEllipseStep;
      if (!(p < te)) break;
      add(p);
    }
  }
  add(te);
  if (close == 1 && (e.flags & 1)) CloseSector(s, e.centerX, e.centerY);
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
