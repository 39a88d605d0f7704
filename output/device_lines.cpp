// Lines, special line patterns and fills on the output device: polylines with their
// pens and dashes, the decorated patterns of line types from 32 up, arc and ellipse
// outlines, and polygons filled with solid, hatch and bitmap-pattern brushes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dashed_segment.h"
#include "host_base_state.h"
#include "line_draw.h"
#include "line_pattern_file.h"
#include "output_engine.h"
#include "output_geometry.h"
#include "shape_draw.h"
#include "win32.h"

namespace {

OutputState& Out() { return OutputStateRecord; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }
BaseState& State() { return *HostBaseState(&Host()); }

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

int32_t WidthIndex(int32_t w) { return w < 0 || w > 7 ? 0 : w; }

// "Unknown line!": 30 mm dashes with a 3 mm question mark in each 6 mm gap.
#pragma pack(push, 1)
struct [[gnu::packed]] FallbackPattern {
  LinePatternRecord record;
  LinePatternElement element;
  double strokes[13][2];
};
#pragma pack(pop)

const FallbackPattern& Fallback() {
  static const FallbackPattern f = [] {
    FallbackPattern p{};
    std::strcpy(p.record.name, "Unknown line!");
    p.record.nominalWidth = 0.2;
    p.record.elementCount = 1;
    p.record.symbols[0] = LinePatternSymbol{0.15, 3.0, 3.0, 33.0, 0};
    p.element = LinePatternElement{0, 30, 6, 36};
    const double strokes[13][2] = {{-0.75, 0.75}, {-0.5, 1.0}, {0.5, 1.0},  {0.75, 0.75}, {0.0, 0.0},
                                   {0.0, -0.5},   {-2, 0},     {-0.1, -1.0}, {0.1, -1.0}, {0.1, -0.9},
                                   {-0.1, -0.9},  {-0.1, -1.0}, {-3, 0}};
    std::memcpy(p.strokes, strokes, sizeof strokes);
    return p;
  }();
  return f;
}

// One pattern with its dash segments and stroke lists resolved.
struct Pattern {
  const LinePatternRecord* record;
  const uint8_t* segments;      // 32-byte dash segments, unaligned
  const uint8_t* strokes[4];    // pairs of doubles, unaligned
};

// The patterns are the host's table of the moment: the base frees its table at its end and
// reads a new one at its next start, so nothing of an earlier table is kept here.
Pattern PatternOf(int32_t type) {
  const auto* image = static_cast<const uint8_t*>(Host().LinePatternTable);
  int16_t count = 0;
  if (image) std::memcpy(&count, image, sizeof count);
  Pattern p{};
  const int32_t index = type - LINE_PATTERN_FIRST_TYPE;
  if (!image || index < 0 || index >= count) {
    const FallbackPattern& f = Fallback();
    p.record = &f.record;
    p.segments = reinterpret_cast<const uint8_t*>(&f.element);
    p.strokes[0] = reinterpret_cast<const uint8_t*>(f.strokes);
    return p;
  }
  p.record = reinterpret_cast<const LinePatternRecord*>(image + LINE_PATTERN_RECORDS_AT) + index;
  p.segments = image + p.record->elementTableOffset;
  for (int k = 0; k < 4; ++k) {
    if (p.record->symbols[k].penWidth == 0) break;
    p.strokes[k] = image + p.record->symbols[k].pointListOffset;
  }
  return p;
}

LinePatternElement SegmentOf(const Pattern& p, int i) {
  LinePatternElement e;
  std::memcpy(&e, p.segments + size_t(i) * sizeof e, sizeof e);
  return e;
}

double PairAt(const uint8_t* list, int i, int k) {
  double v;
  std::memcpy(&v, list + (size_t(i) * 2 + k) * sizeof(double), sizeof v);
  return v;
}

struct Walk {
  HDC dc;
  HPEN mainPen;
  double m, o;       // current point
  double ux, uy;     // pixels per millimetre along the segment
  double f, g;       // decoration axes
  double perMm;
};

void DrawDecoration(Walk& w, const Pattern& p, int j, double distance) {
  const LinePatternSymbol& d = p.record->symbols[j];
  const uint8_t* list = p.strokes[j];
  if (!list) return;
  int width = Round(d.penWidth * w.perMm);
  if (width < 1) width = 1;
  HPEN pen = CreatePen(PS_SOLID, width, Out().elementColor);
  SelectObject(w.dc, pen);
  const double baseX = w.m + distance * w.ux, baseY = w.o + distance * w.uy;
  bool start = true;
  for (int i = 0; i < 4096; ++i) {
    const double x = PairAt(list, i, 0), y = PairAt(list, i, 1);
    if (x == LINE_PATTERN_SYMBOL_END) break;
    if (x == LINE_PATTERN_POLYLINE_END) {
      start = true;
      continue;
    }
    const int px = Round(baseX + x * (d.width * w.f * 0.5) + y * (d.height * w.g * 0.5));
    const int py = Round(baseY + x * (d.width * w.g * 0.5) - y * (d.height * w.f * 0.5));
    if (start) MoveToEx(w.dc, px, py, nullptr);
    else LineTo(w.dc, px, py);
    start = false;
  }
  MoveToEx(w.dc, Round(w.m), Round(w.o), nullptr);
  SelectObject(w.dc, w.mainPen);
  DeleteObject(pen);
}

int DecorationCount(const Pattern& p) {
  int n = 0;
  while (n < 4 && p.record->symbols[n].penWidth != 0) ++n;
  return n;
}

// Paints a figure of the device with the brush of a fill, its box in device pixels; the
// figure draws itself with the brush selected and no pen.
template <class Figure>
void FillFigure(const BrushAttrib& brush, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, Figure figure) {
  OutputState& o = Out();
  if (maxX < 0 || minX > o.horzRes || maxY < 0 || minY > o.vertRes) return;
  const COLORREF color = OutputColor(brush.color);
  HBRUSH b = nullptr;
  bool masked = true;
  switch (brush.kind) {
    case 0:
      b = CreateSolidBrush(color);
      masked = false;
      break;
    case 2: {
      if (brush.pattern > 111 || brush.pattern < 0 || !Host().PatternBitmaps) return;
      SetBrushOrgEx(o.dc, 0, 0, nullptr);
      b = CreatePatternBrush(Host().PatternBitmaps[brush.pattern]);
      SetTextColor(o.dc, color);
      break;
    }
    case 3:
      b = CreateSolidBrush(0xFFFFFF);
      masked = false;
      break;
    default: {
      const int32_t* styles = Host().HatchStyleTable;
      const int style = styles && brush.pattern >= 0 && brush.pattern < 112 ? styles[brush.pattern] : HS_BDIAGONAL;
      b = CreateHatchBrush(style, color);
      break;
    }
  }
  if (!b) return;
  HGDIOBJ oldBrush = SelectObject(o.dc, b);
  HGDIOBJ oldPen = SelectObject(o.dc, GetStockObject(NULL_PEN));
  SetBkMode(o.dc, TRANSPARENT);
  SetROP2(o.dc, masked ? R2_MASKPEN : R2_COPYPEN);
  figure(o.dc);
  SetROP2(o.dc, R2_COPYPEN);
  SelectObject(o.dc, oldPen);
  SelectObject(o.dc, oldBrush);
  DeleteObject(b);
}

// Fills the polygon of the work area; `points` already simplified.
void FillPoints(const BrushAttrib& brush, const int32_t* xy, int n) {
  int32_t minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, xy[2 * i]);
    maxX = std::max(maxX, xy[2 * i]);
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  FillFigure(brush, minX, minY, maxX, maxY, [&](HDC dc) {
    std::vector<POINT> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pts[size_t(i)] = POINT{xy[2 * i], xy[2 * i + 1]};
    Polygon(dc, pts.data(), n);
  });
}

// The joined segments of a polyline gathered for one `Polyline` call.
class PolylineRun {
 public:
  bool Continues(POINT from) const { return !points_.empty() && points_.back().x == from.x && points_.back().y == from.y; }
  void Add(POINT from, POINT to) {
    if (points_.empty()) points_.push_back(from);
    points_.push_back(to);
  }
  void Flush(HDC dc) {
    if (points_.size() >= 2) {
      Polyline(dc, points_.data(), static_cast<int>(points_.size()));
      last_ = points_.back();
      drawn_ = true;
    }
    points_.clear();
  }
  // Where the segment-by-segment drawing left the pen: the end of the last segment.
  void LeaveCurrentPosition(HDC dc) const {
    if (drawn_) MoveToEx(dc, last_.x, last_.y, nullptr);
  }

 private:
  std::vector<POINT> points_;
  POINT last_{0, 0};
  bool drawn_ = false;
};

// The work area's arc on the device, when it stays a circle there: the box of whole
// pixels the device's arc calls take, and the radials far out along each ray, so that
// whole pixels keep their angles. The same angle twice is the whole circle, as the
// sweep takes an arc whose ends meet.
struct DeviceCircle {
  int left, top, size;  // the box: left, top, left + size, top + size
  int startX, startY, endX, endY;
  bool whole;
};

// False where the arc is left to the polyline of its sweep: an ellipse, a page scale
// that makes it one, an arc at the clip's edge or one under a device pixel.
// The sweep's own rule (a diamond below a quarter of the pen) counts in pixels of the
// screen's view, which says nothing about the paper: a circle printed while the screen
// showed the whole sheet came out as a diamond. On the device the circle is drawn
// whenever it is at least a pixel.
bool ArcOnDevice(DeviceCircle& c) {
  const OutputState& o = Out();
  BaseState& s = State();
  const ArcBlock arc = s.Arc;
  const double rx = std::fabs(arc.x1 - arc.x2) / 2, ry = std::fabs(arc.y1 - arc.y2) / 2;
  if (!(rx > 0) || std::fabs(ry - rx) > 1e-9 * rx) return false;
  const double cx = (arc.x1 + arc.x2) / 2, cy = (arc.y1 + arc.y2) / 2;
  const double ex = cx + rx, ny = cy + rx;
  double dcx, dcy, dex, dey, dnx, dny;
  UserToDevicePoint(&cx, &cy, &dcx, &dcy);
  UserToDevicePoint(&ex, &cy, &dex, &dey);
  UserToDevicePoint(&cx, &ny, &dnx, &dny);
  // The device's two resolutions differ by a hair (its millimetres are rounded): a
  // circle whose two radii on the device differ by less than a quarter of a pixel is
  // drawn as a circle.
  const double r = std::fabs(dex - dcx);
  if (!std::isfinite(r) || !std::isfinite(dcx) || !std::isfinite(dcy) || std::fabs(std::fabs(dny - dcy) - r) > 0.25)
    return false;
  const int rr = Round(r);
  if (rr < 1 || dcx - r - 1 < o.clip[0] || dcy - r - 1 < o.clip[1] || dcx + r + 1 > o.clip[2] ||
      dcy + r + 1 > o.clip[3])
    return false;
  const double from = std::atan2(arc.startY - cy, arc.startX - cx), to = std::atan2(arc.endY - cy, arc.endX - cx);
  // Device angles: the y axis runs down.
  const double far = rr + 1000.0;
  c.left = static_cast<int>(std::floor(dcx - rr));
  c.top = static_cast<int>(std::floor(dcy - rr));
  c.size = 2 * rr + 1;
  c.whole = from == to;
  c.startX = Round(dcx + far * std::cos(from));
  c.startY = Round(dcy - far * std::sin(from));
  c.endX = c.whole ? c.startX : Round(dcx + far * std::cos(to));
  c.endY = c.whole ? c.startY : Round(dcy - far * std::sin(to));
  return true;
}

// A circular arc of a plain solid pen drawn by the device as an arc; false leaves it to
// the polyline of its sweep (also every dashed or patterned pen).
bool CircularArcToDevice() {
  OutputState& o = Out();
  const LineAttrib a = State().ElementLineAttrib;
  if (a.lineType < 0 || a.lineType >= 32 || (a.lineType >= 1 && a.lineType <= 7 && a.lineType != 5)) return false;
  const int32_t* styles = Host().PenStyleTable;
  if (styles && styles[a.lineType] != PS_SOLID) return false;
  DeviceCircle c;
  if (!ArcOnDevice(c)) return false;
  const COLORREF color = OutputColor(a.color);
  o.elementColor = color;
  const int pixelWidth = o.widths[WidthIndex(a.width)];
  HPEN pen = CreatePen(PS_SOLID, pixelWidth < 1 ? 1 : pixelWidth, color);
  HGDIOBJ old = SelectObject(o.dc, pen);
  SetROP2(o.dc, R2_COPYPEN);
  // The sweep runs counter-clockwise with the y axis up, as the sheet shows it.
  const int direction = SetArcDirection(o.dc, AD_COUNTERCLOCKWISE);
  Arc(o.dc, c.left, c.top, c.left + c.size, c.top + c.size, c.startX, c.startY, c.endX, c.endY);
  if (direction) SetArcDirection(o.dc, direction);
  SelectObject(o.dc, old);
  DeleteObject(pen);
  return true;
}

// A whole filled circle filled by the device as a circle (with no pen GDI fills one
// pixel less to the right and below: the box is one larger); false leaves it, and every
// sector or segment of one, to the polygon of its sweep.
bool FilledCircleToDevice() {
  DeviceCircle c;
  if (!ArcOnDevice(c) || !c.whole) return false;
  FillFigure(State().ElementBrushAttrib, c.left, c.top, c.left + c.size, c.top + c.size,
             [&](HDC dc) { Ellipse(dc, c.left, c.top, c.left + c.size + 1, c.top + c.size + 1); });
  return true;
}

}  // namespace

const LinePatternRecord* UnknownLinePattern(void) { return &Fallback().record; }

void RestartSpecialPattern(void) { Out().patternRestart = 1; }

void RestartDashPattern(void) { RestartLinePattern(); }

void DrawSpecialPatternSegment(int type, HDC dc, const double* x0, const double* y0, const double* x1,
                               const double* y1) {
  OutputState& o = Out();
  const bool continues = !o.patternRestart && *x0 == o.patternEnd[0] && *y0 == o.patternEnd[1] &&
                         type == o.patternType;
  if (!continues) {
    o.patternSegment = 0;
    o.patternPhase = 0;
    o.patternDecoration = 0;
    o.patternType = type;
  }
  o.patternRestart = 0;
  const Pattern p = PatternOf(type);
  const int segments = p.record->elementCount;
  if (segments <= 0) return;
  if (o.patternSegment >= segments) o.patternSegment = 0;

  const double dx = *x1 - *x0, dy = *y1 - *y0;
  const double L2 = dx * dx + dy * dy;
  if (L2 < 1.1920928955078125e-7) return;
  const double L = std::sqrt(L2);
  Walk w{};
  w.dc = dc;
  w.perMm = 1.0 / o.mmPerPixelX;
  const double length = L / w.perMm;
  w.ux = dx * w.perMm / L;
  w.uy = dy * w.perMm / L;
  // The device's y runs down: the angle is taken with the y axis up.
  double a = std::atan2(-dy, dx) * 180.0 / M_PI;
  if (a < 0) a += 360;
  if (a >= 120 && a <= 300) {
    w.f = w.ux;
    w.g = w.uy;
  } else {
    w.f = -w.ux;
    w.g = -w.uy;
  }
  const int penWidth = static_cast<int16_t>(o.widths[WidthIndex(State().ElementLineAttrib.width)]);
  w.mainPen = CreatePen(PS_SOLID, penWidth < 1 ? 1 : penWidth, o.elementColor);
  HGDIOBJ old = SelectObject(dc, w.mainPen);
  SetROP2(dc, R2_COPYPEN);
  w.m = *x0;
  w.o = *y0;
  MoveToEx(dc, Round(w.m), Round(w.o), nullptr);

  const int decorations = DecorationCount(p);
  int i = o.patternSegment;
  double t = o.patternPhase;
  double covered = 0;
  LinePatternElement e = SegmentOf(p, i);
  double v = e.length - t;
  // A pattern whose periods do not advance would never end the walk.
  int guard = 0;
  while (length > covered + v && v > 0 && guard++ < 1000000) {
    for (int j = 0; j < decorations; ++j) {
      const double P = p.record->symbols[j].position;
      if (e.start + t < P && P < e.start + e.length) DrawDecoration(w, p, j, P - e.start - t);
    }
    const double dash = e.dashEnd - t;
    w.m += dash * w.ux;
    w.o += dash * w.uy;
    LineTo(dc, Round(w.m), Round(w.o));
    w.m += e.gap * w.ux;
    w.o += e.gap * w.uy;
    MoveToEx(dc, Round(w.m), Round(w.o), nullptr);
    covered += v;
    t = 0;
    i = (i + 1) % segments;
    e = SegmentOf(p, i);
    v = e.length;
  }
  if (length > covered) {
    const double r = length - covered;
    o.patternPhase = std::min(r, e.dashEnd - 0.5);
    for (int j = 0; j < decorations; ++j) {
      const double P = p.record->symbols[j].position;
      if (e.start < P && P < e.start + o.patternPhase) DrawDecoration(w, p, j, P - e.start);
    }
  }
  LineTo(dc, Round(*x1), Round(*y1));
  o.patternSegment = i;
  o.patternEnd[0] = *x1;
  o.patternEnd[1] = *y1;
  SelectObject(dc, old);
  DeleteObject(w.mainPen);
}

void DrawPolylineToDevice(void) {
  OutputState& o = Out();
  BaseState& s = State();
  const LineAttrib a = s.ElementLineAttrib;
  const COLORREF color = OutputColor(a.color);
  o.elementColor = color;
  const int n = s.PointCount;
  if (n < 2 || n > MAX_WORK_POINTS) return;
  RestartSpecialPattern();
  RestartDashPattern();
  int pixelWidth = o.widths[WidthIndex(a.width)];
  const int penWidth = pixelWidth < 1 ? 1 : pixelWidth;
  HPEN pen = nullptr;
  HGDIOBJ old = nullptr;
  const bool dashed = a.lineType >= 1 && a.lineType <= 7 && a.lineType != 5;
  if (a.lineType < 32) {
    int style = PS_SOLID;
    if (!dashed) {
      const int32_t* styles = Host().PenStyleTable;
      if (styles && a.lineType >= 0) style = styles[a.lineType];
    }
    pen = CreatePen(style, penWidth, color);
    old = SelectObject(o.dc, pen);
    SetROP2(o.dc, R2_COPYPEN);
  }
  // A plain pen draws each run of joined segments as one polyline: with round ends and
  // joins its ink is that of the segments drawn one by one, and the device gets one
  // figure instead of one per segment. A segment cut by the clip starts a run anew.
  PolylineRun run;
  for (int i = 0; i + 1 < n; ++i) {
    double x0, y0, x1, y1;
    UserToDevicePoint(&s.PointList[i][0], &s.PointList[i][1], &x0, &y0);
    UserToDevicePoint(&s.PointList[i + 1][0], &s.PointList[i + 1][1], &x1, &y1);
    const double startX = x0, startY = y0;
    if (!ClipSegmentToRect(&x0, &y0, &x1, &y1, o.clip)) continue;
    if (a.lineType >= 32) {
      DrawSpecialPatternSegment(a.lineType, o.dc, &x0, &y0, &x1, &y1);
    } else if (dashed) {
      DrawDashedSegment(a.lineType, o.dc, &x0, &y0, &x1, &y1);
    } else {
      const POINT from{static_cast<int>(x0), static_cast<int>(y0)};
      if (x0 != startX || y0 != startY || !run.Continues(from)) run.Flush(o.dc);
      run.Add(from, POINT{static_cast<int>(x1), static_cast<int>(y1)});
    }
  }
  run.Flush(o.dc);
  run.LeaveCurrentPosition(o.dc);
  if (pen) {
    SelectObject(o.dc, old);
    DeleteObject(pen);
  }
}

void DrawArcToDevice(void) {
  const int32_t w = WidthIndex(State().ElementLineAttrib.width);
  if (CircularArcToDevice()) return;
  MadeLineFromArc(State().ScreenPenWidths[w], 0, 0);
  DrawPolylineToDevice();
}

void DrawEllipseToDevice(void) {
  const int32_t w = WidthIndex(State().ElementLineAttrib.width);
  MadeLineFromEllipse(State().ScreenPenWidths[w], 0);
  DrawPolylineToDevice();
}

void FillHatchedPolygon(void) {
  if (Out().filledPolygon && Out().filledPolygon != FillHatchedPolygon) {
    Out().filledPolygon();
    return;
  }
  BaseState& s = State();
  int n = s.PointCount;
  if (n < 0 || n > MAX_WORK_POINTS) return;
  // The packed base state holds the points unaligned: they are simplified in a copy.
  std::vector<double> points(size_t(n) * 2);
  std::memcpy(points.data(), s.PointList, points.size() * sizeof(double));
  n = SimplifyPolygon(points.data(), n, 0.01);
  std::memcpy(s.PointList, points.data(), size_t(n) * 2 * sizeof(double));
  s.PointCount = n;
  if (n <= 2) return;
  if (n == 3 && s.PointList[0][0] == s.PointList[2][0] && s.PointList[0][1] == s.PointList[2][1]) return;
  std::vector<int32_t> xy(size_t(n) * 2);
  for (int i = 0; i < n; ++i) UserToDevicePixel(&s.PointList[i][0], &s.PointList[i][1], &xy[2 * i], &xy[2 * i + 1]);
  FillPoints(s.ElementBrushAttrib, xy.data(), n);
}

void FilledPolygonDraw(void) {
  BaseState& s = State();
  const int n = std::min<int>(s.PointCount, kFilledPolygonPoints);
  if (n < 1) return;
  int32_t xy[2 * kFilledPolygonPoints];
  for (int i = 0; i < n; ++i) {
    double x = s.PointList[i][0], y = s.PointList[i][1];
    if (UserToDevicePixel(&x, &y, &xy[2 * i], &xy[2 * i + 1]) != 0) return;
  }
  FillPoints(s.ElementBrushAttrib, xy, n);
}

void FillArcToDevice(void) {
  if (FilledCircleToDevice()) return;
  MadeLineFromArc(1, State().ElementBrushAttrib.arcFillMode, 0);
  FillHatchedPolygon();
}

void FillEllipseToDevice(void) {
  MadeLineFromEllipse(1, State().ElementBrushAttrib.arcFillMode);
  FillHatchedPolygon();
}
