// Segment clipping (Liang-Barsky) and polygon clean-up for the output device.
#include "output_geometry.h"

#include <cmath>
#include <cstring>

// Shortens segments to a rectangle and thins out polygon points, working in place on the caller's
// coordinates. ClipSegmentToRect narrows the range t0..t1 side by side and returns false when
// nothing is left: from (-10,5) to (10,5) in a 0..10 square, t0 becomes 0.5 and the start moves to
// (0,5). SimplifyPolygon relies on PointNearSegment.
bool ClipSegmentToRect(double* x0, double* y0, double* x1, double* y1, const double* rect) {
  const double dx = *x1 - *x0, dy = *y1 - *y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {*x0 - rect[0], rect[2] - *x0, *y0 - rect[1], rect[3] - *y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  if (!std::isfinite(t0) || !std::isfinite(t1)) return false;
  const double sx = *x0, sy = *y0;
  if (t1 < 1) {
    *x1 = sx + t1 * dx;
    *y1 = sy + t1 * dy;
  }
  if (t0 > 0) {
    *x0 = sx + t0 * dx;
    *y0 = sy + t0 * dy;
  }
  return true;
}

bool PointNearSegment(double px, double py, double ax, double ay, double bx, double by, double tolerance) {
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  // A segment of no length is treated as its start point.
  double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  const double ex = ax + t * dx - px, ey = ay + t * dy - py;
  return ex * ex + ey * ey <= tolerance * tolerance;
}

int32_t SimplifyPolygon(double* xy, int32_t count, double tolerance) {
  auto erase = [&](int32_t at) {
    std::memmove(xy + 2 * at, xy + 2 * (at + 1), sizeof(double) * 2 * size_t(count - at - 1));
    --count;
  };
  bool changed = true;
  while (changed) {
    changed = false;
    for (int32_t i = 1; i + 1 < count; ++i) {
      if (PointNearSegment(xy[2 * i], xy[2 * i + 1], xy[2 * i - 2], xy[2 * i - 1], xy[2 * i + 2], xy[2 * i + 3],
                           tolerance)) {
        erase(i);
        changed = true;
        // Removing a point changes its neighbours' segments, so the search starts over. Points
        // (0,0), (5,0.2), (10,0) with tolerance 0.5 lose the middle one.
        break;
      }
    }
  }
  // Of two coinciding neighbours the earlier goes.
  for (int32_t i = 0; i + 1 < count;) {
    if (std::fabs(xy[2 * i] - xy[2 * i + 2]) <= tolerance && std::fabs(xy[2 * i + 1] - xy[2 * i + 3]) <= tolerance)
      erase(i);
    else
      ++i;
  }
  return count;
}
