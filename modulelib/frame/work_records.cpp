// The writers that turn the module's work polyline, a text or a circle into drawing
// records through the graphic base's work area, and the rubber bands the command
// sequencer calls while the user moves the mouse.
#include <cmath>
#include <cstring>

#include "base_state.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "user_transform.h"
#include "vector_geometry.h"
#include "work_area.h"

namespace modulekit {

namespace {

constexpr int32_t kRubberDraw = 2;
constexpr int32_t kRubberErase = 4;
constexpr double kShortSegment = 1e-4;
constexpr double kOnPolylineTolerance = 0.1;
// Capture list bits that would make the paste preview pick up capture marks.
constexpr int32_t kPasteRedrawCaptureBits = 0x1A;
constexpr int32_t kAllColoursBit = 0x800;
constexpr uint8_t kColourModeCopyPen = 13;

// The line drawn last by LineRubber, so that its next call can erase it.
double g_rubberLine[4];
bool g_rubberLineShown = false;

struct WorkAreaLine {
  LineAttrib attrib{};
  int32_t count = 0;
  double points[MAX_WORK_POINTS * 2]{};
};

WorkAreaLine WorkAreaLineGet() {
  WorkAreaLine line;
  GetLine(&line.attrib, &line.count, line.points);
  if (line.count < 0) line.count = 0;
  if (line.count > MAX_WORK_POINTS) line.count = MAX_WORK_POINTS;
  return line;
}

}  // namespace

void WorkPolylineToRubber() {
  const WorkPolyline& w = WorkPolylineState();
  GeoPoint distinct[kWorkPolylineMaximum];
  const int n = WorkPolylineDistinct(distinct, kWorkPolylineMaximum);
  double points[kWorkPolylineMaximum * 2];
  for (int i = 0; i < n; ++i) {
    points[2 * i] = distinct[i].x;
    points[2 * i + 1] = distinct[i].y;
  }
  SetLine(&w.attrib, n, points);
}

void WorkPolylineWrite(double dx, double dy) {
  WorkPolyline& w = WorkPolylineState();
  for (int i = 0; i < w.count; ++i) {
    w.points[i].x += dx;
    w.points[i].y += dy;
  }
  WorkPolylineToRubber();
  GeoPoint distinct[kWorkPolylineMaximum];
  if (WorkPolylineDistinct(distinct, kWorkPolylineMaximum) >= 2) record_write(REC_POLYLINE);
}

void WorkPolylineLine(double x1, double y1, double x2, double y2) {
  const WorkAreaLine line = WorkAreaLineGet();
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&line.attrib, 2, points);
}

int PolylineDropShortSegments() {
  WorkAreaLine line = WorkAreaLineGet();
  int kept = 0;
  for (int i = 0; i < line.count; ++i) {
    const double x = line.points[2 * i], y = line.points[2 * i + 1];
    if (kept > 0 &&
        PointPairDistance(line.points[2 * (kept - 1)], line.points[2 * kept - 1], x, y) < kShortSegment)
      continue;
    line.points[2 * kept] = x;
    line.points[2 * kept + 1] = y;
    ++kept;
  }
  SetLine(&line.attrib, kept, line.points);
  return kept - 1;
}

int PointOnPolyline(double x, double y) {
  const WorkAreaLine line = WorkAreaLineGet();
  const GeoPoint p{x, y};
  for (int i = 0; i + 1 < line.count; ++i) {
    const GeoPoint a{line.points[2 * i], line.points[2 * i + 1]};
    const GeoPoint b{line.points[2 * i + 2], line.points[2 * i + 3]};
    GeoPoint foot;
    if (PointNearSegment(a, b, p, foot, kOnPolylineTolerance)) return 1;
  }
  return 0;
}

void TextRecordWrite(const TextAttrib* attrib, double x, double y, double angle, int maximum,
                     const char* text) {
  if (attrib == nullptr || text == nullptr) return;
  const int length = static_cast<int>(strnlen(text, MAX_RECORD_TEXT_CHARS));
  if (length < 1) return;
  if (maximum > 0 && length > maximum) return;
  TextAttrib placed = *attrib;
  placed.angle = angle;
  const double position[2] = {x, y};
  SetText(&placed, length, position, text);
  record_write(REC_TEXT);
}

void ArcRecordWrite(const LineAttrib* attrib, double cx, double cy, double r) {
  if (attrib == nullptr) return;
  const double arc[8] = {cx - r, cy - r, cx + r, cy + r, cx + r, cy + r, cx + r, cy + r};
  SetArc(attrib, arc);
  ArcTranszformacio();
  record_write(REC_ARC);
}

int TransformedLineIntersection(const GeoPoint& a1, const GeoPoint& b1, const GeoPoint& a2,
                                const GeoPoint& b2, const GeoPlacement& t1, const GeoPlacement& t2,
                                GeoPoint& out) {
  const auto place = [](const GeoPlacement& t, const GeoPoint& p) {
    const double origin[2] = {t.origin.x, t.origin.y};
    const double direction[2] = {t.direction.x, t.direction.y};
    const double point[2] = {p.x, p.y};
    double placed[2];
    UserPointTransz_2D(origin, direction, point, placed);
    return GeoPoint{placed[0], placed[1]};
  };
  return LineIntersectionPoint(place(t1, a1), place(t1, b1), place(t2, a2), place(t2, b2), out) == 1 ? 1 : 0;
}

void DrawColorsSetAll(uint32_t colour) {
  BaseState* state = modulekit::ModuleBaseState();
  if (state == nullptr) return;
  uint32_t colours[32];
  for (uint32_t& c : colours) c = colour;
  std::memcpy(state->ColorsInUse, colours, sizeof colours);
  state->DrawMode = kColourModeCopyPen;
  ModuleHost()->MouseModeBits |= kAllColoursBit;
}

void RubberPasteRedraw() {
  double point[2] = {0, 0};
  GetRubPoint(point);
  const double angle = 0;
  SetTranszform(0, &point[0], &point[1], &angle);
  set_draw_maszk(1);
  ApplDllVezMu* host = ModuleHost();
  BaseState* state = modulekit::ModuleBaseState();
  if (host == nullptr || state == nullptr) {
    PasteRedraw(1, 0, 252);
    return;
  }
  const int32_t captureBits = host->CaptureListBits;
  uint32_t highlight;
  std::memcpy(&highlight, &state->HighlightColor, sizeof highlight);
  host->CaptureListBits &= ~kPasteRedrawCaptureBits;
  const uint32_t modification = host->ModificationColor;
  std::memcpy(&state->HighlightColor, &modification, sizeof modification);
  PasteRedraw(1, 0, 252);
  std::memcpy(&state->HighlightColor, &highlight, sizeof highlight);
  host->CaptureListBits = captureBits;
}

void RubberBandStep(int32_t flags) {
  if ((flags & (kRubberDraw | kRubberErase)) == 0) {
    GumiModHiba("PLANWISE.001");
    return;
  }
  if (flags & kRubberErase) {
    RajzFrissitVirtKeprol();
    // The refresh painted the window over: the cursor drawn before is gone.
    if (flags & kRubberDraw) InvalidateCursorCache();
  }
  if (flags & kRubberDraw) {
    rubber_no(flags);
    RubberPasteRedraw();
  }
}

void LineRubber(int32_t flags) {
  if ((flags & (kRubberDraw | kRubberErase)) == 0) {
    GumiModHiba("LineRubber.001");
    return;
  }
  const LineAttrib attrib = WorkPolylineState().attrib;
  if ((flags & kRubberErase) && g_rubberLineShown) {
    SetLine(&attrib, 2, g_rubberLine);
    LineDraw(1);
    g_rubberLineShown = false;
  }
  if (flags & kRubberDraw) {
    rubber_no(0);
    double history[8] = {};
    GetPoint(history);
    double rubber[2] = {};
    GetRubPoint(rubber);
    const double line[4] = {history[0], history[1], rubber[0], rubber[1]};
    std::memcpy(g_rubberLine, line, sizeof line);
    SetLine(&attrib, 2, line);
    LineDraw(1);
    g_rubberLineShown = true;
    SetPointDeltaRubberToolText(line[0], line[1], line[2], line[3]);
  }
}

void WorkPolylineRubberDraw() {
  set_draw_maszk(1);
  WorkPolylineToRubber();
  LineDraw(1);
}

}  // namespace modulekit
