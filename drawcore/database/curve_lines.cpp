// Arcs, circles, ellipses and elliptic arcs of the work area as polylines: the one
// place that turns them into points, for the screen, the fills, the hit tests, the
// window cuts and the other deliverables' exports.
#include "curve_lines.h"

#include <cmath>

#include "../base/context.h"
#include "database.h"

using drawbase::State;

namespace drawdb {
namespace {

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

ArcSweep ArcLines(int32_t penWidth, int32_t close) {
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
  return ArcSweep{cx, cy, rx, k, full};
}

}  // namespace drawdb

using namespace drawdb;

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

