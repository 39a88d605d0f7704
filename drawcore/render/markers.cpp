// Point and cross markers, the cursor cross of point input and the capture glyphs.
// The cursor cross and the point marker invert by default, so that drawing them a
// second time at the same place gives the image back.
#include "markers.h"

#include <cmath>

#include "coordinates.h"
#include "output_targets.h"
#include "user_transform.h"
#include "view_state.h"
#include "work_area.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr int32_t kGlyphBufferSide = 80;
constexpr uint8_t kDrawErase = R2_WHITE;

struct PenScope {
  HDC dc;
  HPEN pen;
  HGDIOBJ previousPen;
  int previousRop;
  PenScope(HDC d, int style, COLORREF color, int rop) : dc(d) {
    pen = CreatePen(style, 1, color);
    previousPen = SelectObject(dc, pen);
    previousRop = GetROP2(dc);
    if (rop) SetROP2(dc, rop);
  }
  ~PenScope() {
    SetROP2(dc, previousRop);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
  }
};

void Line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Polyline3(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  LineTo(dc, x3, y3);
}

void Frame(HDC dc, int32_t l, int32_t t, int32_t r, int32_t b) {
  MoveToEx(dc, l, t, nullptr);
  LineTo(dc, r, t);
  LineTo(dc, r, b);
  LineTo(dc, l, b);
  LineTo(dc, l, t);
}

void Octagon(HDC dc, int32_t x, int32_t y, int32_t r) {
  const int32_t c = static_cast<int32_t>(std::lround(r * 0.4142135623730951));
  const POINT p[9] = {{x + c, y - r}, {x + r, y - c}, {x + r, y + c}, {x + c, y + r}, {x - c, y + r},
                      {x - r, y + c}, {x - r, y - c}, {x - c, y - r}, {x + c, y - r}};
  Polyline(dc, p, 9);
}

void GlyphShape(HDC dc, int32_t x, int32_t y, int32_t kind, int32_t a) {
  const int32_t l = a - 1;
  const int32_t q = 4 * l / 10;
  switch (kind) {
    case 1:
      Frame(dc, x - l, y - l, x + l, y + l);
      Frame(dc, x - l + 1, y - l + 1, x + a - 2, y + l - 1);
      break;
    case 2: {
      const int32_t h = a / 2;
      const POINT outer[4] = {{x, y - h}, {x + a, y + h}, {x - a, y + h}, {x, y - h}};
      const POINT larger[4] = {{x, y - h - 1}, {x + a + 1, y + h + 1}, {x - a - 1, y + h + 1}, {x, y - h - 1}};
      Polyline(dc, outer, 4);
      Polyline(dc, larger, 4);
      Line(dc, x, y - h + 1, x - l, y + h);
      Line(dc, x, y - h + 1, x + l, y + h);
      break;
    }
    case 3:
      for (int32_t d = -1; d <= 1; ++d) {
        Line(dc, x - a + d, y - a, x + a + d, y + a);
        Line(dc, x + a + d, y - a, x - a + d, y + a);
      }
      break;
    case 4:
      for (int32_t d = 0; d <= 1; ++d) {
        Polyline3(dc, x - a + d, y - a, x - a + d, y + a - d, x + a, y + a - d);
        Polyline3(dc, x - a, y + d, x - d, y + d, x - d, y + a);
      }
      break;
    case 5:
    case 6:
      Octagon(dc, x, y, l);
      Octagon(dc, x, y, l - q > 1 ? l - q : 1);
      Line(dc, x, y - l, x, y - l + q);
      Line(dc, x, y + l, x, y + l - q);
      Line(dc, x - l, y, x - l + q, y);
      Line(dc, x + l, y, x + l - q, y);
      if (kind == 6) {
        Line(dc, x - l, y - a, x + l + 1, y - a);
        Line(dc, x - l, y - l, x + l + 1, y - l);
      }
      break;
    case 7:
      for (int32_t d = 0; d <= 1; ++d) {
        Line(dc, x - a, y + d, x, y - a + d);
        Line(dc, x, y + a + d, x + a, y + d);
      }
      break;
    case 9:
      Line(dc, x - a, y - 2, x + a + 1, y - 2);
      Line(dc, x - a, y + 2, x + a + 1, y + 2);
      Line(dc, x - 2, y - a, x - 2, y + a + 1);
      Line(dc, x + 2, y - a, x + 2, y + a + 1);
      Line(dc, x - q, y - 1, x + q + 1, y - 1);
      Line(dc, x - q, y + 1, x + q + 1, y + 1);
      Line(dc, x - 1, y - q, x - 1, y + q + 1);
      Line(dc, x + 1, y - q, x + 1, y + q + 1);
      break;
    case 10:
      for (int32_t d = 0; d <= 1; ++d) {
        Line(dc, x - l, y - d, x + l + 1, y - d);
        Line(dc, x - d, y - l, x - d, y + l + 1);
      }
      break;
    default:
      break;
  }
}

// The marker point of the work area for the target passes.
int32_t g_MarkerX = 0, g_MarkerY = 0, g_MarkerHalf = 0;
COLORREF g_MarkerColor = 0;

void CrossMarkerBody() {
  HDC dc = g_Out.CurrentDC;
  if (!dc) return;
  HPEN pen = CreatePen(PS_SOLID, 0, g_MarkerColor);
  HGDIOBJ previous = SelectObject(dc, pen);
  const int32_t x = g_MarkerX, y = g_MarkerY, e = g_MarkerHalf;
  Line(dc, x - e, y, x + e + 1, y);
  Line(dc, x, y - e, x, y + e + 1);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void DrawScreenPointMarker(HDC dc, int32_t x, int32_t y, int32_t noInvert) {
  if (!dc) return;
  PenScope pen(dc, PS_SOLID, State().ColorsInUse[0], noInvert ? 0 : R2_NOT);
  Line(dc, x - 6, y, x + 7, y);
  Line(dc, x, y - 6, x, y + 7);
}

TARVO_EXPORT void DrawScreenCrossMarker(int8_t target) {
  BaseState& s = State();
  const double px = s.SymbolPosition[0], py = s.SymbolPosition[1];
  const double xScale = s.XScale;
  if (!std::isfinite(px) || !std::isfinite(py) || !(xScale > 0.0) || !std::isfinite(xScale)) return;
  int32_t index = s.ElementSymbolAttrib.color;
  g_MarkerColor = ElementColor(&index);
  s.ElementSymbolAttrib.color = index;
  PointFromUserToSreen(&px, &py, &g_MarkerX, &g_MarkerY);
  // One user unit in pixels; beyond the pixel range a longer arm shows nothing more.
  const double half = std::floor(1.0 / xScale);
  g_MarkerHalf = half > 32767.0 ? 32767 : static_cast<int32_t>(half);
  DrawOnTarget(target, CrossMarkerBody, TargetRule::Plain);
}

TARVO_EXPORT void PointDraw(const double* point) {
  if (!point || !std::isfinite(point[0]) || !std::isfinite(point[1])) return;
  int32_t x = 0, y = 0;
  PointFromUserToSreen(&point[0], &point[1], &x, &y);
  const BaseState& s = State();
  const COLORREF color = s.DrawMode == kDrawErase ? s.BackgroundColor : ContrastColorToBackground(0);
  ScreenON();
  {
    PenScope pen(g_Out.CurrentDC, PS_DASH, color, 0);
    Line(g_Out.CurrentDC, x - 6, y - 6, x + 7, y + 7);
    Line(g_Out.CurrentDC, x + 6, y - 6, x - 7, y + 7);
  }
  ScreenOFF();
}

TARVO_EXPORT int32_t DrawPreviousCursor(void) {
  if (g_CursorCrossShown) return 0;
  ScreenON();
  DrawCursorCross(g_Out.CurrentDC, g_PointCursor.pixelX, g_PointCursor.pixelY, 0, g_PointCursor.kind);
  ScreenOFF();
  g_CursorCrossShown = 1;
  return 1;
}

TARVO_EXPORT void DrawCursorCross(HDC dc, int32_t x, int32_t y, int32_t noInvert, int32_t kind) {
  if (!dc) return;
  const ApplDllVezMu* host = Host();
  const BaseState& s = State();
  int32_t left = x - 8, right = x + 8, top = y - 8, bottom = y + 8;
  int32_t b = 8;
  if (WheelMode() && (host->MouseModeBits & 1)) {
    b = host->CursorTrack;
    int32_t arm = host->CursorSize;
    if (host->MouseModeBits & 8) {
      const int32_t width = host->WorkAreaRect.right - host->WorkAreaRect.left;
      arm = static_cast<int32_t>(std::floor(width * host->CursorSizeRate * 0.005));
    }
    left = x - arm;
    right = x + arm;
    top = y - arm;
    bottom = y + arm;
    if ((host->MouseModeBits & 8) && host->CursorSizeRate == 100) {
      left = s.WindowRect[0];
      right = s.WindowRect[2];
      top = s.WindowRect[1];
      bottom = s.WindowRect[3];
    }
  }
  PenScope pen(dc, PS_SOLID, s.ColorsInUse[0], noInvert ? 0 : R2_NOT);
  if (kind != 11) {
    Line(dc, left, y, right + 1, y);
    Line(dc, x, top, x, bottom + 1);
    return;
  }
  Line(dc, left, y, x, y);
  Line(dc, x + 1, y, right + 1, y);
  Line(dc, x, top, x, y);
  Line(dc, x, y + 1, x, bottom + 1);
  Polyline3(dc, x - b, y + 2, x - b, y + b, x - 1, y + b);
  Polyline3(dc, x + b, y + 2, x + b, y + b, x + 1, y + b);
  Polyline3(dc, x - b, y - 2, x - b, y - b, x - 1, y - b);
  Polyline3(dc, x + b, y - 2, x + b, y - b, x + 1, y - b);
}

TARVO_EXPORT void DrawCaptureGlyph(HDC dc, int32_t x, int32_t y, int32_t kind, int32_t restore,
                                   int32_t size, COLORREF color) {
  if (!dc) return;
  CreateCaptureGlyphBuffer();
  HDC buffer = g_Out.CaptureGlyphBuffer.dc;
  CaptureGlyphSave& save = g_GlyphSave;
  if (restore) {
    if (save.valid && save.x == x && save.y == y && buffer)
      BitBlt(dc, save.originX, save.originY, save.side, save.side, buffer, 0, 0, SRCCOPY);
    return;
  }
  // The saved square must fit the 80-pixel buffer.
  const int32_t a = size < 1 ? 1 : (size > kGlyphBufferSide / 4 + 1 ? kGlyphBufferSide / 4 + 1 : size);
  const int32_t side = 4 * (a - 1);
  save = CaptureGlyphSave{x, y, x - side / 2, y - side / 2, side, buffer ? 1 : 0};
  if (buffer && side > 0) BitBlt(buffer, 0, 0, side, side, dc, save.originX, save.originY, SRCCOPY);
  PenScope pen(dc, PS_SOLID, color, R2_COPYPEN);
  GlyphShape(dc, x, y, kind, a);
}

TARVO_EXPORT void PixelToUser(int32_t pixelX, int32_t pixelY, double* outX, double* outY) {
  if (!outX || !outY) return;
  const BaseState& s = State();
  double x = (pixelX - s.WindowRect[0]) * s.XScale + s.ViewRect[0];
  double y = (s.WindowRect[3] - pixelY - 1) * s.YScale + s.ViewRect[1];
  const OrthoFrame o = OrthoOf(s);
  if (o.on && o.viewTurned) {
    const double zero = 0.0, back = -o.angle;
    UserPointTransz(&x, &y, &zero, &zero, &back);
  }
  *outX = x;
  *outY = y;
}

TARVO_EXPORT int32_t UserToScreenWrapper(const double* x, const double* y, int32_t* outX, int32_t* record) {
  int32_t pixelY = 0;
  const int32_t result = PointFromUserToSreen(x, y, outX, &pixelY);
  if (record) *record = pixelY;
  return result;
}
