// The dimension chains along the four plate sides (the hole sizes and gaps, and the
// cut-out centres, each measured from the usable-area edge) and the rows of cut-out
// numbers between them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/geometry.h"
#include "plate_cutout.h"
#include "record_api.h"
#include "text_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Side bits of the option word: left 0, right 1, top 2, bottom 3.
int32_t SideBit(PlateSide side) {
  switch (side) {
    case kSideLeft: return 0;
    case kSideRight: return 1;
    case kSideTop: return 2;
    default: return 3;
  }
}
bool HasSize(const PlateCutoutAttrib& p, PlateSide side) {
  return (p.options & (kPlateSizeChainLeft << SideBit(side))) != 0;
}
bool HasPosition(const PlateCutoutAttrib& p, PlateSide side) {
  return (p.options & (kPlatePositionChainLeft << SideBit(side))) != 0;
}

// A chain given by its points in drawing coordinates along the chain axis.
struct ChainPoints {
  double at[2 * kPlateCutoutMaximum + 2];
  double pairs[2 * (2 * kPlateCutoutMaximum + 2)];
  int32_t count = 0;
  void Add(double position, double direction, double length) {
    if (count >= 2 * kPlateCutoutMaximum + 2) return;
    at[count] = position;
    pairs[2 * count] = direction;
    pairs[2 * count + 1] = length;
    ++count;
  }
};

// The chain's origin lies on its first point; the steps are the differences.
void DrawChain(const PlateCutoutAttrib& p, const ChainPoints& c, bool alongY, double across,
               double valueFactor) {
  if (c.count < 1) return;
  static thread_local double steps[2 * kPlateCutoutMaximum + 2];
  steps[0] = 0.0;
  for (int32_t k = 1; k < c.count; ++k) steps[k] = c.at[k] - c.at[k - 1];
  DimensionChainArgs args{p.dimension, c.count, steps, c.pairs, alongY ? across : c.at[0],
                          alongY ? c.at[0] : across, alongY ? -90.0 : 0.0, valueFactor};
  LineMeretHaloGeneralTransz(args);
}

// The arc points from start to end in steps of 10 degrees, appended to the work polyline.
void AddArcPoints(double start, double end, double radius, double cx, double cy) {
  for (double a = start; a <= end + 1e-9; a += 10.0)
    WorkPolylineAddPoint(nullptr, cx + radius * std::cos(a * kDegree), cy + radius * std::sin(a * kDegree));
}

void LabelFrame(const PlateCutoutAttrib& p, double cx, double cy, double w, double h, double u, double length) {
  WorkPolyline& work = WorkPolylineState();
  work.count = 0;
  work.attrib = p.labelFrameLine;
  if (p.options & kPlateNumbersRounded) {
    const double r = 2 * u / 3 > length ? length / 2 : u / 3;
    const double ax = w / 2 - r, ay = h / 2 - r;
    AddArcPoints(0, 90, r, cx + ax, cy + ay);
    AddArcPoints(90, 180, r, cx - ax, cy + ay);
    AddArcPoints(180, 270, r, cx - ax, cy - ay);
    AddArcPoints(270, 360, r, cx + ax, cy - ay);
    WorkPolylineAddPoint(nullptr, work.points[0].x, work.points[0].y);
  } else {
    WorkPolylineRectangle(&p.labelFrameLine, cx - w / 2, cy - h / 2, w, h);
  }
  WorkPolylineToRubber();
  const BrushAttrib background{3, 0, 0, 0};
  SetBrush(&background);
  record_write(REC_FILLED_POLYLINE);
  WorkPolylineWrite(0.0, 0.0);
}

double CutoutNumbers(const PlateCutoutAttrib& p, const PlateCutoutList* list, const SidePointList& side,
                     double s, int32_t draw, PlateSide where) {
  const bool vertical = where == kSideLeft || where == kSideRight;
  const bool outer = where == kSideTop || where == kSideRight;  // outwards is +x or +y
  const double u = p.labelText.height / s;
  const double d0 = p.firstRowDistance / s;
  const double sp = p.dimension.rowSpacing / s;
  const double sizeRows = HasSize(p, where) ? 2 * sp : 0.0;
  double row;
  switch (where) {
    case kSideRight: row = d0 + p.width + sizeRows; break;
    case kSideLeft: row = -d0 - sizeRows; break;
    case kSideTop: row = d0 + p.height + sizeRows; break;
    default: row = u / 2 - d0 - sizeRows; break;
  }
  const double rowInner = where == kSideBottom ? -d0 : row + (outer ? -sizeRows : sizeRows);
  const bool framed = (p.options & kPlateNumbersFramed) != 0;
  TextAttrib text = p.labelText;
  text.alignment = 4;
  text.opaque = framed ? 0 : 1;
  const int32_t entries = list ? std::min<int32_t>(list->part.count, kPlateCutoutMaximum) : 0;
  double v = 0.0, previousLength = 0.0;
  bool anyStaggered = false, previousStaggered = false;
  for (int32_t k = 0; k < side.count; ++k) {
    const SidePoint& point = side.points[k];
    int32_t number = 0;
    if (point.index >= 0 && point.index < entries) {
      const PlateCutoutData& e = list->entries[point.index];
      number = (p.options & kPlateNumbersSequence) ? e.index + 1 : e.identifier;
    }
    char label[16];
    std::snprintf(label, sizeof label, "%i", number);
    double length = static_cast<int32_t>(
        TxtBefHosszUserKiszamol(&text, label, static_cast<int32_t>(std::strlen(label))) + 0.5);
    if (framed) length += 1.0 / s;
    bool staggered = false;
    if (k >= 1 && !previousStaggered &&
        previousLength / 2 + length / 2 + 1.0 / s > std::fabs(point.position - side.points[k - 1].position)) {
      staggered = true;
      if (!anyStaggered) v = 1.0 / s + u;
      anyStaggered = true;
    }
    previousStaggered = staggered;
    previousLength = length;
    if (!draw) continue;
    const double shift = staggered ? (outer ? v : -v) : 0.0;
    const double centre = row + shift;
    if (!HasPosition(p, where)) {
      const double inner = centre + (outer ? -u / 2 : u / 2);
      WorkPolylineAddPoint(&p.dimension.extensionLine, vertical ? inner : point.position,
                           vertical ? point.position : inner);
      WorkPolylineAddPoint(nullptr, vertical ? rowInner : point.position, vertical ? point.position : rowInner);
      WorkPolylineWrite(0.0, 0.0);
    }
    const double cx = vertical ? centre : point.position, cy = vertical ? point.position : centre;
    if (framed) LabelFrame(p, cx, cy, vertical ? u : length, vertical ? length : u, u, length);
    TextRecordWrite(&text, cx, cy, vertical ? 90.0 : 0.0, 0, label);
  }
  return (anyStaggered ? v : 0.0) + u;
}

// The chains of one side. The top and bottom sides measure along x, the left and right
// along y; the edge points come from the fill direction or from the vertical alignment.
double SideChains(const PlateCutoutAttrib& p, const PlateCutoutList* list, const SidePointList& side,
                  double freeSpace, double s, double valueFactor, PlateSide where) {
  const bool size = HasSize(p, where), position = HasPosition(p, where);
  if (!(size || position) || side.count < 1) return 0.0;
  const bool vertical = where == kSideLeft || where == kSideRight;
  const bool outer = where == kSideTop || where == kSideRight;
  const double d0 = p.firstRowDistance / s;
  const double sp = p.dimension.rowSpacing / s;
  const double o = p.dimension.extensionOffset / s;
  const double margin = where == kSideTop ? p.top : where == kSideBottom ? p.bottom
                        : where == kSideLeft ? p.left : p.right;
  const double base = d0 + margin;
  const double full = base + (vertical ? p.gap : freeSpace);
  const bool numbers = (p.options & kPlateNumbers) != 0;
  const double lab = numbers ? CutoutNumbers(p, list, side, s, 0, where) : 0.0;
  const double extra = lab + (size ? 2 * sp : 0.0);
  const double direction = outer ? (vertical ? 10.0 : -10.0) : (vertical ? -10.0 : 10.0);
  const double plateEdge = where == kSideTop ? p.height : where == kSideRight ? p.width : 0.0;
  auto across = [&](double distance) { return outer ? plateEdge + distance : -distance; };

  // The entries in chain order, and the usable-area edges at the start and at the end.
  int32_t order[kPlateCutoutMaximum];
  const int32_t n = side.count;
  bool edgeFirst;
  double edge;
  if (!vertical) {
    const bool fromRight = (p.fill & 2) != 0;
    for (int32_t k = 0; k < n; ++k) order[k] = fromRight ? n - 1 - k : k;
    edgeFirst = !fromRight;
    edge = fromRight ? p.width - p.right : p.left;
  } else {
    const bool lowestFirst = (p.fill & 8) != 0;
    for (int32_t k = 0; k < n; ++k) order[k] = lowestFirst ? k : n - 1 - k;
    edgeFirst = p.verticalAlign != 0;
    edge = edgeFirst ? p.bottom : p.height - p.top;
  }

  static thread_local ChainPoints chain;
  if (position) {
    chain.count = 0;
    if (edgeFirst) chain.Add(edge, direction, extra + base);
    for (int32_t k = 0; k < n; ++k) chain.Add(side.points[order[k]].position, direction, extra + full);
    if (!edgeFirst) chain.Add(edge, direction, extra + base);
    DrawChain(p, chain, vertical, across(d0 + extra), valueFactor);
  }
  if (numbers) CutoutNumbers(p, list, side, s, 1, where);
  if (size) {
    chain.count = 0;
    if (edgeFirst) chain.Add(edge, direction, base);
    for (int32_t k = 0; k < n; ++k) {
      const SidePoint& point = side.points[order[k]];
      chain.Add(point.position - point.half, direction, o + full);
      chain.Add(point.position + point.half, direction, o + full);
    }
    if (!edgeFirst) chain.Add(edge, direction, base);
    DrawChain(p, chain, vertical, across(d0), valueFactor);
  }
  return lab;
}

}  // namespace

double TopDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                          double freeSpace, double scale, double valueFactor) {
  return SideChains(plate, list, side, freeSpace, scale, valueFactor, kSideTop);
}
double BottomDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                             double freeSpace, double scale, double valueFactor) {
  return SideChains(plate, list, side, freeSpace, scale, valueFactor, kSideBottom);
}
double LeftDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                           double scale, double valueFactor) {
  return SideChains(plate, list, side, 0.0, scale, valueFactor, kSideLeft);
}
double RightDimensionChains(const PlateCutoutAttrib& plate, const PlateCutoutList* list, SidePointList side,
                            double scale, double valueFactor) {
  return SideChains(plate, list, side, 0.0, scale, valueFactor, kSideRight);
}
double CutoutNumbersTopBottom(const PlateCutoutAttrib& plate, const PlateCutoutList* list,
                              const SidePointList& side, double scale, int32_t draw, int32_t sideFlag) {
  return CutoutNumbers(plate, list, side, scale, draw, sideFlag ? kSideTop : kSideBottom);
}
double CutoutNumbersLeftRight(const PlateCutoutAttrib& plate, const PlateCutoutList* list,
                              const SidePointList& side, double scale, int32_t draw, int32_t sideFlag) {
  return CutoutNumbers(plate, list, side, scale, draw, sideFlag ? kSideRight : kSideLeft);
}

}  // namespace volmark
