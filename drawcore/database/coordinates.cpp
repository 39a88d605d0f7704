// Conversions between window pixels and user coordinates through the view of the base
// state, the snapping of the grid and main-direction point modes, and the pixel frame
// of the work-area text.
#include "coordinates.h"

#include <cmath>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"
#include "packed_field.h"
#include "user_transform.h"

using drawbase::Host;
using drawbase::State;

namespace drawdb {
namespace {

constexpr double kEps = 1.1920928955078125e-07;
constexpr double kRadian = 6.283185005187988 / 360.0;

struct P {
  double x, y;
};

// Counterclockwise rotation by the angle in degrees.
P Rotate(P p, double degrees) {
  const double a = degrees * kRadian;
  const double c = std::cos(a), s = std::sin(a);
  return P{p.x * c - p.y * s, p.x * s + p.y * c};
}

bool Turned(const OrthoFrame& o) { return o.on && o.viewTurned; }

// The grid point nearest below half a step; a grid step of 0 or less leaves the
// coordinate as it is instead of turning it into a division by zero.
double Snap(double v, double step) {
  if (!(step > 0.0)) return v;
  return std::floor((step / 2.0 + v) / step) * step;
}

// A horizontal or vertical move from the last point, whichever the cursor is nearer.
P MainDirection(P last, P cursor, P result) {
  if (std::fabs(last.x - cursor.x) > std::fabs(last.y - cursor.y)) result.y = last.y;
  else result.x = last.x;
  return result;
}

P CurrentPoint() {
  const BaseState& s = State();
  return P{s.PointHistory[0], s.PointHistory[1]};
}

int32_t PixelOf(double v) {
  if (std::isnan(v)) v = 0.0;
  if (v < -32768.0) v = -32768.0;
  if (v > 32767.0) v = 32767.0;
  return static_cast<int32_t>(v + 0.5);
}

uint8_t g_ModeBefore = 0;
uint8_t g_ModeSet = 0;

}  // namespace
}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT void PointFromSreenToUser(int32_t pixelX, int32_t pixelY, double* outX,
                                       double* outY, int32_t mode) {
  const BaseState& s = State();
  const OrthoFrame o = OrthoOf(s);
  const P raw{(pixelX - s.WindowRect[0]) * s.XScale + s.ViewRect[0],
              (s.WindowRect[3] - pixelY - 1) * s.YScale + s.ViewRect[1]};
  P result = raw;
  const int32_t m = mode & 0xFF;
  const bool grid = m == 1 || m == 4;
  const bool main = m == 3 || m == 4;
  const P origin{o.originX, o.originY};
  if (grid || main) {
    if (!o.on) {
      if (grid) result = P{Snap(raw.x, o.gridStepX), Snap(raw.y, o.gridStepY)};
      if (main) result = MainDirection(CurrentPoint(), raw, result);
    } else if (!o.viewTurned) {
      const P q = Rotate(P{raw.x - origin.x, raw.y - origin.y}, -o.angle);
      P r = q;
      if (grid) r = P{Snap(q.x, o.gridStepX), Snap(q.y, o.gridStepY)};
      if (main) {
        const P l = CurrentPoint();
        r = MainDirection(Rotate(P{l.x - origin.x, l.y - origin.y}, -o.angle), q, r);
      }
      const P back = Rotate(r, o.angle);
      result = P{back.x + origin.x, back.y + origin.y};
    } else {
      if (grid) {
        const P turnedOrigin = Rotate(origin, -o.angle);
        const double ox = turnedOrigin.x - Snap(turnedOrigin.x, o.gridStepX);
        const double oy = turnedOrigin.y - Snap(turnedOrigin.y, o.gridStepY);
        result = P{Snap(raw.x, o.gridStepX) + ox, Snap(raw.y, o.gridStepY) + oy};
      }
      if (main) result = MainDirection(Rotate(CurrentPoint(), -o.angle), raw, result);
    }
  }
  if (Turned(o)) result = Rotate(result, o.angle);
  PackedStore(outX, result.x);  // the caller's point may be a packed record's field
  PackedStore(outY, result.y);
}

TARVO_EXPORT void UserToScreenExact(const double* x, const double* y, double* outX,
                                    double* outY) {
  const BaseState& s = State();
  const OrthoFrame o = OrthoOf(s);
  P p{PackedLoad(x), PackedLoad(y)};  // the point may be a packed record's field
  if (Turned(o)) p = Rotate(p, -o.angle);
  *outX = (p.x - s.ViewRect[0]) / s.XScale + s.WindowRect[0] + 0.5;
  *outY = s.WindowRect[3] - 1 - (p.y - s.ViewRect[1]) / s.YScale + 0.5;
}

TARVO_EXPORT int32_t PointFromUserToSreen(const double* x, const double* y, int32_t* outX,
                                          int32_t* outY) {
  const BaseState& s = State();
  const OrthoFrame o = OrthoOf(s);
  P p{PackedLoad(x), PackedLoad(y)};  // the point may be a packed record's field
  if (Turned(o)) p = Rotate(p, -o.angle);
  *outX = PixelOf((p.x - s.ViewRect[0]) / s.XScale + s.WindowRect[0]);
  *outY = PixelOf(s.WindowRect[3] - 1 - (p.y - s.ViewRect[1]) / s.YScale);
  return 0;
}

TARVO_EXPORT void DrawUserPointMarker(const double* x, const double* y, int32_t kind) {
  (void)kind;  // every kind shows the same cross
  if (!x || !y) return;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(x, y, &px, &py);
  HWND window = Host()->MainWindowHandle;
  HDC dc = GetDC(window);
  drawdb::UpperHooks().pointMarkerDraw(dc, px, py, 0);
  ReleaseDC(window, dc);
}

TARVO_EXPORT int32_t AskPoint(const double* x, const double* y, const double* x1,
                              const double* y1, const double* x2, const double* y2) {
  const OrthoFrame o = OrthoOf(State());
  P p{*x, *y}, a{*x1, *y1}, b{*x2, *y2};
  if (o.on) {
    auto frame = [&](P v) { return Rotate(P{v.x - o.originX, v.y - o.originY}, -o.angle); };
    p = frame(p);
    a = frame(a);
    b = frame(b);
  }
  const bool outside = p.x < std::fmin(a.x, b.x) - kEps || p.x > std::fmax(a.x, b.x) + kEps ||
                       p.y < std::fmin(a.y, b.y) - kEps || p.y > std::fmax(a.y, b.y) + kEps;
  return outside ? 1 : 0;
}

TARVO_EXPORT void TextScreenFrame(HDC dc, int32_t* x, int32_t* y, int32_t* x2, int32_t* y2,
                                  const double* originX, const double* originY,
                                  const double* angle, int32_t alignment) {
  const BaseState& s = State();
  const int32_t stored = s.CharacterCount;
  const int32_t count = stored < 0 ? 0 : (stored > MAX_TEXT_CHARS ? MAX_TEXT_CHARS : stored);
  char text[MAX_TEXT_CHARS];
  std::memcpy(text, s.TextCharacters, static_cast<size_t>(count));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, count, &size);
  const double w = size.cx, h = size.cy;
  double dx = 0, dy = 0;
  switch (alignment) {
    case 0: dy = -h; break;
    case 1: dx = -w / 2; dy = -h; break;
    case 2: dx = -w; dy = -h; break;
    case 3: dy = -h / 2; break;
    case 4: dx = -w / 2; dy = -h / 2; break;
    case 5: dx = -w; dy = -h / 2; break;
    case 7: dx = -w / 2; break;
    case 8: dx = -w; break;
    default: break;
  }
  double fx = dx, fy = dy, sx = dx + w, sy = dy + h;
  UserPointTransz(&fx, &fy, originX, originY, angle);
  UserPointTransz(&sx, &sy, originX, originY, angle);
  const int32_t startX = *x, startY = *y;
  *x = startX + static_cast<int32_t>(std::floor(fx));
  *y = startY + static_cast<int32_t>(std::floor(fy));
  *x2 = startX + static_cast<int32_t>(std::floor(sx));
  *y2 = startY + static_cast<int32_t>(std::floor(sy));
}

TARVO_EXPORT void SetWindowPointMod(void) {
  BaseState& s = State();
  g_ModeBefore = s.PointMod;
  uint8_t mode = 0;
  switch (s.PointMod) {
    case 1:
    case 4: mode = 1; break;
    case 9: mode = s.CaptureOptions[8] ? 1 : 0; break;
    default: mode = 0; break;
  }
  s.PointMod = mode;
  g_ModeSet = mode;
}

TARVO_EXPORT void SetOldWindowPointMod(void) {
  BaseState& s = State();
  // A mode the user picked during the window input stays.
  if (s.PointMod == g_ModeSet) s.PointMod = g_ModeBefore;
}
