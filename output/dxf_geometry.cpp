// DXF geometry: open polylines, circles, circular arcs, elliptic arcs as polylines, and
// filled areas of up to four corners as SOLID entities; the adapters that take the
// element of the base's work area.
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "host_base_state.h"
#include "output_engine.h"
#include "shape_draw.h"

namespace {

DxfWriterState& W() { return DxfWriter; }
BaseState& State() { return *HostBaseState(OutputHostRecord()); }

constexpr double kPi = 3.14159;

// Width tables are indexed from 0 to 7; anything else uses entry 0.
int32_t WidthIndex(int32_t w) { return w < 0 || w > 7 ? 0 : w; }

int32_t ColorOf(int32_t index) { return index >= 0 && index < 32 ? W().colorMap[index] : 7; }

// Positions take scale and offset, while lengths elsewhere take the scale alone. With scale 2 and
// offset 10, position 5 becomes 20.
double X(double x) { return W().scale * x + W().offsetX; }
double Y(double y) { return W().scale * y + W().offsetY; }

void Point(const char* gx, const char* gy, double x, double y) {
  DxfWriteNumber(gx, X(x));
  DxfWriteNumber(gy, Y(y));
}

// A closed outline for fills that R12 cannot carry (it has no HATCH entity).
void OutlineInsteadOfHatch(int32_t layer, const BrushAttrib& brush, int32_t count, const double* points) {
  const LineAttrib line{0, brush.color, 0};
  // The cap of 255 points leaves one place in the array for the closing point.
  const int32_t n = count > 255 ? 255 : count;
  double closed[256 * 2];
  std::memcpy(closed, points, sizeof(double) * 2 * size_t(n));
  int32_t m = n;
  // A closing point is added when the first and last kept points differ, so an open triangle of 3
  // points is written with 4.
  if (n > 0 && (points[0] != points[2 * n - 2] || points[1] != points[2 * n - 1])) {
    closed[2 * m] = points[0];
    closed[2 * m + 1] = points[1];
    ++m;
  }
  // WriteDxfPolyline reads this shared switch, so it is cleared to write the outline without
  // widths and put back afterwards.
  const int32_t widths = W().widths;
  W().widths = 0;
  WriteDxfPolyline(layer, &line, W().widthTable, m, closed);
  W().widths = widths;
}

}  // namespace

void WriteDxfPolyline(int32_t layer, const LineAttrib* attrib, const double* widths, int32_t count,
                      const double* points) {
  DxfWriterState& w = W();
  // A counting pass tallies the polyline and leaves both the output and the handles untouched.
  if (w.countMode) {
    ++w.counted;
    return;
  }
  if (count < 1) return;
  const char* name = DxfLayerName(layer);
  const bool r14 = w.release14;
  DxfPrintf("  0\r\nPOLYLINE\r\n");
  // The polyline takes its handle from handleP, while its vertices and SEQEND take theirs from
  // handleH and name handleP as their owner under code 330.
  if (r14) DxfPrintf("  5\r\n%x\r\n  100\r\nAcDbEntity\r\n", static_cast<unsigned>(w.handleP));
  DxfPrintf("  8\r\n%s\r\n 66\r\n1\r\n", name);
  DxfPrintf("  6\r\nL%1i\r\n 62\r\n%i\r\n", attrib->lineType, ColorOf(attrib->color));
  if (r14) DxfPrintf("  100\r\nAcDb2dPolyline\r\n");
  DxfPrintf(" 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n");
  if (w.widths) {
    const double width = widths[WidthIndex(attrib->width)];
    DxfPrintf(" 40\r\n%16.14f\r\n", width);
    DxfPrintf(" 41\r\n%16.14f\r\n", width);
  }
  for (int32_t i = 0; i < count; ++i) {
    DxfPrintf("  0\r\nVERTEX\r\n");
    if (r14)
      DxfPrintf("  5\r\n%x\r\n  330\r\n%x\r\n  100\r\nAcDbEntity\r\n", static_cast<unsigned>(w.handleH++),
                static_cast<unsigned>(w.handleP));
    DxfPrintf("  8\r\n%s\r\n", name);
    if (r14) DxfPrintf("  100\r\nAcDbVertex\r\n  100\r\nAcDb2dVertex\r\n");
    DxfPrintf(" 10\r\n%16.14f\r\n", X(points[2 * i]));
    DxfPrintf(" 20\r\n%16.14f\r\n", Y(points[2 * i + 1]));
    DxfPrintf(" 30\r\n0.0\r\n");
  }
  DxfPrintf("  0\r\nSEQEND\r\n");
  if (r14) {
    DxfPrintf("  5\r\n%x\r\n  330\r\n%x\r\n  100\r\nAcDbEntity\r\n", static_cast<unsigned>(w.handleH++),
              static_cast<unsigned>(w.handleP));
    // Advanced after SEQEND, because the vertices and the end mark still refer to the old value.
    w.handleP += 4;
  }
  DxfPrintf("  8\r\n%s\r\n", name);
}

// arc8 holds two opposite corners of the bounding box, then the start point and the end point.
// Nearly round boxes become CIRCLE or ARC; others are approximated by a polyline.
void WriteDxfArc(int32_t layer, const LineAttrib* attrib, const double* widths, const double* arc8) {
  DxfWriterState& w = W();
  const double s = w.scale;
  const double wd = std::fabs(arc8[2] - arc8[0]) * s, ht = std::fabs(arc8[3] - arc8[1]) * s;
  // An empty or non-finite box stops here, before the divisions by wd + ht and wd.
  if (wd == 0 || ht == 0 || !std::isfinite(wd) || !std::isfinite(ht)) return;
  // Relative difference of the two sides: 100 by 101 gives about 0.00498 and counts as round, 100
  // by 102 gives about 0.0099 and is an ellipse.
  const bool ellipse = std::fabs((wd - ht) / (wd + ht)) > 0.005;
  if (w.countMode) {
    // Ellipses are counted because they are written as polylines; circles and arcs are not.
    if (ellipse) ++w.counted;
    return;
  }
  const char* name = DxfLayerName(layer);
  const bool r14 = w.release14;
  const double cx = (arc8[0] + arc8[2]) / 2 * s + w.offsetX, cy = (arc8[1] + arc8[3]) / 2 * s + w.offsetY;
  const double sx = X(arc8[4]), sy = Y(arc8[5]), ex = X(arc8[6]), ey = Y(arc8[7]);
  const double width = widths[WidthIndex(attrib->width)];
  if (!ellipse) {
    const double a1 = std::atan2(sy - cy, sx - cx) * 180 / kPi;
    double a2 = std::atan2(ey - cy, ex - cx) * 180 / kPi;
    // Keeps the end angle above the start: 90 to -90 becomes 90 to 270. Equal start and end points
    // give a span of 360, which the test below turns into a CIRCLE.
    if (a1 >= a2) a2 += 360;
    // The sum of both diameters over 4 is the mean radius, so 100 by 101 gives 50.25.
    const double r = (wd + ht) / 4;
    const bool circle = std::fabs(a2 - a1 - 360) < 1;
    DxfPrintf(circle ? "  0\r\nCIRCLE\r\n  8\r\n%s\r\n" : "  0\r\nARC\r\n  8\r\n%s\r\n", name);
    if (r14) DxfPrintf("  100\r\nAcDbEntity\r\n  100\r\nAcDbCircle\r\n  5\r\n%x\r\n", static_cast<unsigned>(w.handleH++));
    if (w.widths) DxfPrintf(" 39\r\n%16.14f\r\n", width);
    DxfPrintf("  6\r\nL%1i\r\n 62\r\n%i\r\n", attrib->lineType, ColorOf(attrib->color));
    DxfWriteNumber(" 10", cx);
    DxfWriteNumber(" 20", cy);
    DxfPrintf(" 30\r\n0.0\r\n");
    DxfWriteNumber(" 40", r);
    if (!circle) {
      if (r14) DxfPrintf("100\r\nAcDbArc\r\n");
      DxfPrintf(" 50\r\n%16.14f\r\n", a1);
      DxfPrintf(" 51\r\n%16.14f\r\n", a2);
    }
    return;
  }
  const double q = ht / wd;
  // Dividing y by q stretches the ellipse into a circle, which gives the parameter that the cos
  // and sin below expect, not the visible angle. On a 4 by 2 ellipse, the point 1.414 right of and
  // 0.707 above the centre has parameter 45 degrees, though it is seen at about 26.6.
  const double t1 = std::atan2((sy - cy) / q, sx - cx);
  double t2 = std::atan2((ey - cy) / q, ex - cx);
  if (t1 >= t2) t2 += 6.28318;
  DxfPrintf("  0\r\nPOLYLINE\r\n  8\r\n%s\r\n 66\r\n1\r\n", name);
  if (r14)
    DxfPrintf("  100\r\nAcDbEntity\r\n100\r\nAcDb2dPolyline\r\n5\r\n%x\r\n", static_cast<unsigned>(w.handleH++));
  if (w.widths) {
    DxfPrintf(" 40\r\n%16.14f\r\n", width);
    DxfPrintf(" 41\r\n%16.14f\r\n", width);
  }
  DxfPrintf("  6\r\nL%1i\r\n 62\r\n%i\r\n", attrib->lineType, ColorOf(attrib->color));
  // Steps of about 2 degrees, or some 180 for a full ellipse. The last step is cut back to t2, so
  // the curve ends at the end parameter whatever the span.
  for (double t = t1;; t += 0.03490655555555555) {
    const bool last = t >= t2;
    if (last) t = t2;
    DxfPrintf("  0\r\nVERTEX\r\n  8\r\n%s\r\n", name);
    if (r14)
      DxfPrintf("  5\r\n%x\r\n100\r\nAcDbEntity\r\n100\r\nAcDbVertex\r\n100\r\nAcDb2dVertex\r\n",
                static_cast<unsigned>(w.handleH++));
    DxfWriteNumber(" 10", cx + std::cos(t) * wd / 2);
    DxfWriteNumber(" 20", cy + std::sin(t) * ht / 2);
    DxfPrintf(" 30\r\n0.0\r\n");
    if (last) break;
  }
  DxfPrintf("  0\r\nSEQEND\r\n  8\r\n%s\r\n", name);
  if (r14) DxfPrintf("  100\r\nAcDbEntity\r\n  5\r\n%x\r\n", static_cast<unsigned>(w.handleH++));
}

void WriteDxfSolid(int32_t layer, BrushAttrib* attrib, int32_t count, const double* points) {
  DxfWriterState& w = W();
  if (w.countMode) return;
  int32_t n = count;
  const bool plain = attrib->kind == 0 || attrib->kind == 3;
  // A closed four-sided area arrives as 5 points with the first repeated; dropping the repeat lets
  // it fit a SOLID.
  if (n == 5 && points[0] == points[8] && points[1] == points[9]) n = 4;
  if (n < 3) return;
  // Patterned fills and areas of more than four corners go to a hatch, or to an outline when
  // release14 is off. They get the original count, since both callees handle a repeated end point
  // themselves.
  if (!plain || n > 4) {
    if (w.release14) WriteDxfHatch(layer, attrib, count, points);
    else OutlineInsteadOfHatch(layer, *attrib, count, points);
    return;
  }
  DxfPrintf("  0\r\nSOLID\r\n  8\r\n%s\r\n", DxfLayerName(layer));
  if (w.release14)
    DxfPrintf("  5\r\n%x\r\n100\r\nAcDbEntity\r\n100\r\nAcDbTrace\r\n", static_cast<unsigned>(w.handleH++));
  Point(" 10", " 20", points[0], points[1]);
  DxfPrintf(" 30\r\n0.0\r\n");
  DxfPrintf(" 11\r\n%16.14f\r\n 21\r\n%16.14f\r\n 31\r\n0.0\r\n", X(points[2]), Y(points[3]));
  // SOLID expects its last two corners crossed over, or a quadrilateral is drawn as a bow tie.
  // Four points are written in the order 0, 1, 3, 2; a triangle becomes 0, 1, 2, 2, repeating its
  // last corner.
  DxfPrintf(" 12\r\n%16.14f\r\n 22\r\n%16.14f\r\n 32\r\n0.0\r\n", X(points[2 * n - 2]), Y(points[2 * n - 1]));
  DxfPrintf(" 13\r\n%16.14f\r\n 23\r\n%16.14f\r\n 33\r\n0.0\r\n", X(points[4]), Y(points[5]));
  DxfPrintf("  6\r\nL%1i\r\n 62\r\n%i\r\n", attrib->kind, attrib->kind == 3 ? 250 : ColorOf(attrib->color));
}

void WriteDxfPoint(int32_t layer, double x, double y) {
  DxfWriterState& w = W();
  if (w.countMode) return;
  DxfPrintf("  0\r\nPOINT\r\n  8\r\n%s\r\n", DxfLayerName(layer));
  if (w.release14) DxfPrintf("  100\r\nAcDbEntity\r\n  100\r\nAcDbPoint\r\n  5\r\n%x\r\n", static_cast<unsigned>(w.handleH++));
  Point(" 10", " 20", x, y);
  DxfPrintf(" 30\r\n0.0\r\n");
}

// The writers read their points as doubles: the base state is packed, so they get copies.
void PolylineToDxf(void) {
  BaseState& s = State();
  // The upper bound protects the fixed local array; a single point is no line and writes nothing.
  if (s.PointCount < 2 || s.PointCount > MAX_WORK_POINTS) return;
  double points[MAX_WORK_POINTS][2];
  std::memcpy(points, s.PointList, sizeof(double) * 2 * static_cast<size_t>(s.PointCount));
  WriteDxfPolyline(W().layer, &s.ElementLineAttrib, W().widthTable, s.PointCount, &points[0][0]);
}

void ArcToDxf(void) {
  BaseState& s = State();
  double arc8[8];
  std::memcpy(arc8, &s.Arc, sizeof arc8);
  WriteDxfArc(W().layer, &s.ElementLineAttrib, W().widthTable, arc8);
}

void FilledPolylineToDxf(void) {
  BaseState& s = State();
  // Counts of 0 to 2 pass this test and are dropped by WriteDxfSolid.
  if (s.PointCount < 0 || s.PointCount > MAX_WORK_POINTS) return;
  double points[MAX_WORK_POINTS][2];
  std::memcpy(points, s.PointList, sizeof(double) * 2 * static_cast<size_t>(s.PointCount));
  WriteDxfSolid(W().layer, &s.ElementBrushAttrib, s.PointCount, &points[0][0]);
}

void FilledArcToDxf(void) {
  BaseState& s = State();
  // Puts the arc's outline into the work area's point list, so the count must be read after this
  // call.
  MadeLineFromArc(1, s.ElementBrushAttrib.arcFillMode, 0);
  int32_t n = s.PointCount;
  // Closes the outline when its ends lie more than 0.1 apart in either coordinate. The extra point
  // goes to index n, hence the strict upper bound, and the new count is stored for
  // FilledPolylineToDxf to read.
  if (n > 0 && n < MAX_WORK_POINTS &&
      (std::fabs(s.PointList[0][0] - s.PointList[n - 1][0]) > 0.1 ||
       std::fabs(s.PointList[0][1] - s.PointList[n - 1][1]) > 0.1)) {
    s.PointList[n][0] = s.PointList[0][0];
    s.PointList[n][1] = s.PointList[0][1];
    s.PointCount = ++n;
  }
  FilledPolylineToDxf();
}
