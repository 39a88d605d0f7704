// The drawing settings record's unit, scale and paper exports, and the drawing extent
// search (its box is the command layer's): the visible elements' points gathered into clusters no wider than a fixed
// paper distance, so that stray elements far from the drawing do not blow up its
// extent.
#include "drawing_scale.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "curve_lines.h"
#include "database_hooks.h"
#include "db_internal.h"
#include "user_transform.h"

using drawbase::DrawingMode;
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

// Each text is exactly 8 characters, padded with blanks, because lookups compare 8 characters and
// SetApplDim_Scale copies 8 bytes.
struct ScaleEntry {
  const char* text;
  double factor;
};
// The factors are stored to the digits the drawings were saved with.
const ScaleEntry kScales[23] = {
    {"M=5:1   ", 5.0},       {"M=2:1   ", 2.0},      {"M=1:1   ", 1.0},
    {"M=1:2   ", 0.5},       {"M=1:5   ", 0.2},      {"M=1:10  ", 0.1},
    {"M=1:15  ", 0.066666},  {"M=1:20  ", 0.05},     {"M=1:25  ", 0.04},
    {"M=1:50  ", 0.02},      {"M=1:75  ", 0.01333},  {"M=1:100 ", 0.01},
    {"M=1:200 ", 0.005},     {"M=1:250 ", 0.004},    {"M=1:500 ", 0.002},
    {"M=1:720 ", 0.001388888}, {"M=1:1000", 0.001},  {"M=1:1440", 0.000694444},
    {"M=1:2000", 0.0005},    {"M=1:2880", 0.00034722222}, {"M=1:4000", 0.00025},
    {"M=1:5000", 0.0002},    {"M1:10000", 0.0001},
};

// The unit factor the settings dialog works with until OK.
double g_WorkingUnitFactor = 1.0;

// Millimetres in one unit. 0.0 marks an unknown unit, and callers then keep the factor they had.
double UnitFactorOf(const char* unit) {
  if (std::strcmp(unit, "mm") == 0) return 1.0;
  if (std::strcmp(unit, "cm") == 0) return 10.0;
  if (std::strcmp(unit, "m") == 0 || std::strcmp(unit, "m ") == 0) return 1000.0;
  return 0.0;
}

// --- extent search ---------------------------------------------------------------

constexpr double kFloatMax = 3.4028234663852886e38;
constexpr double kTwoPi = 6.283185005187988;
// About 2 degrees in radians, so a full circle gives some 180 sample points.
constexpr double kArcStep = 0.03490658336215549;
constexpr int kClusterCount = 30;

// The box around the points gathered so far. A count of 0 marks a free slot, and slots are filled
// from the front without gaps.
struct Cluster {
  double x1, y1, x2, y2;
  uint32_t count;
};

// The box starts inverted, at the far ends of the float range, so that the first point sets all
// four sides.
struct ExtentSearch {
  double tolerance = 0;
  double x1 = kFloatMax, y1 = kFloatMax, x2 = -kFloatMax, y2 = -kFloatMax;
  Cluster clusters[kClusterCount] = {};
};

// Puts the point into the first cluster that can take it, or opens the next free one. With all 30
// in use and none fitting, the point is left out of the clusters and counts only in the overall
// box kept by ExtentPointAdd.
void ExtentClusterAdd(ExtentSearch& e, double x, double y) {
  const double t = e.tolerance;
  for (Cluster& c : e.clusters) {
    if (c.count == 0) {
      c = Cluster{x, y, x, y, 1};
      return;
    }
    // Tested against the opposite sides, so a cluster never grows wider or higher than t. With t =
    // 100 and a box from 0 to 60 in x, points from -40 to 100 are taken, and each widens the box
    // to at most 100.
    if (x >= c.x2 - t && x <= c.x1 + t && y >= c.y2 - t && y <= c.y1 + t) {
      c.x1 = std::fmin(c.x1, x);
      c.y1 = std::fmin(c.y1, y);
      c.x2 = std::fmax(c.x2, x);
      c.y2 = std::fmax(c.y2, y);
      if (c.count < 4294967295u) ++c.count;
      return;
    }
  }
}

void ExtentPointAdd(ExtentSearch& e, double x, double y) {
  e.x1 = std::fmin(e.x1, x);
  e.y1 = std::fmin(e.y1, y);
  e.x2 = std::fmax(e.x2, x);
  e.y2 = std::fmax(e.y2, y);
  ExtentClusterAdd(e, x, y);
}

// The corners of a w x h rectangle whose local origin lies at `origin`, placed at
// (x, y) and turned by the angle.
void PlacedRectangle(ExtentSearch& e, const double local[4][2], double x, double y, double angle) {
  // All four corners are needed, since any of them can be the outermost once the rectangle is
  // turned. px and py are fresh copies because UserPointTransz gets them by address and leaves the
  // placed point there.
  for (int i = 0; i < 4; ++i) {
    double px = local[i][0], py = local[i][1];
    UserPointTransz(&px, &py, &x, &y, &angle);
    ExtentPointAdd(e, px, py);
  }
}

// Samples the arc from start to end by increasing angle. The centre and radius come from the
// bounding box, the larger half side being the radius. An end angle not above the start is raised
// by a full turn, so equal ends give a whole circle.
void ArcPoints(ExtentSearch& e, const ArcBlock& arc, bool withCentre) {
  const double cx = (arc.x1 + arc.x2) / 2.0, cy = (arc.y1 + arc.y2) / 2.0;
  const double r = std::fmax(std::fabs(arc.x2 - arc.x1) / 2.0, std::fabs(arc.y2 - arc.y1) / 2.0);
  const double a = std::atan2(arc.startY - cy, arc.startX - cx);
  double b = std::atan2(arc.endY - cy, arc.endX - cx);
  while (a >= b) b += kTwoPi;
  // Half the remainder goes to either end, which centres the samples: a sweep of 5 degrees is
  // sampled at 0.5, 2.5 and 4.5. With next to no remainder the first sample would fall on the
  // start point, so it moves in by half a step: 90 degrees gives 1, 3, up to 89.
  double offset = std::fmod(b - a, kArcStep) / 2.0;
  if (offset < 0.0017453291681077746) offset = 0.017453291681077746;
  if (withCentre) ExtentPointAdd(e, cx, cy);
  ExtentPointAdd(e, arc.startX, arc.startY);
  ExtentPointAdd(e, arc.endX, arc.endY);
  for (double t = a + offset; t < b; t += kArcStep)
    ExtentPointAdd(e, cx + r * std::cos(t), cy + r * std::sin(t));
}

// The outline points of an ellipse or elliptic arc, as the ellipse is drawn.
void EllipsePoints(ExtentSearch& e) {
  // Must run before the loop, which reads the outline from PointList and PointCount of the base
  // state.
  MadeLineFromEllipse(0, 0);
  const BaseState& s = State();
  for (int32_t i = 0; i < s.PointCount; ++i) ExtentPointAdd(e, s.PointList[i][0], s.PointList[i][1]);
}

// Points of the current record, read into the work area; false for kinds that have
// no extent.
bool RecordPoints(ExtentSearch& e, uint8_t type) {
  const BaseState& s = State();
  switch (type) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      // A symbol is centred on its position, so its corners lie half a size to each side; a
      // picture is placed by its lower-left local corner instead.
      const SymbolAttrib a = s.ElementSymbolAttrib;
      const double w = a.sizeX / 2.0, h = a.sizeY / 2.0;
      const double local[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
      PlacedRectangle(e, local, s.SymbolPosition[0], s.SymbolPosition[1], s.SymbolAngle);
      return true;
    }
    case REC_PICTURE: {
      const PictureBlock p = s.Picture;
      const double local[4][2] = {{0, 0}, {p.width, 0}, {p.width, p.height}, {0, p.height}};
      PlacedRectangle(e, local, p.refX, p.refY, p.angle);
      return true;
    }
    case REC_TEXT:
      // The text's frame joins once texts can be measured; until then its reference
      // point stands for it.
      ExtentPointAdd(e, s.TextPosition[0], s.TextPosition[1]);
      return true;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      const int32_t stored = s.PointCount;
      // A damaged count is held within the work area, so the loop never reads past the point list.
      const int32_t n = stored < 0 ? 0 : (stored > MAX_WORK_POINTS ? MAX_WORK_POINTS : stored);
      for (int32_t i = 0; i < n; ++i) ExtentPointAdd(e, s.PointList[i][0], s.PointList[i][1]);
      return true;
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      EllipsePoints(e);
      return true;
    case REC_ARC:
    case REC_FILLED_ARC: {
      // The centre belongs to the extent only for a filled arc whose arcFillMode is 1; otherwise
      // the curve alone counts.
      const BrushAttrib b = s.ElementBrushAttrib;
      ArcPoints(e, s.Arc, type == REC_FILLED_ARC && b.arcFillMode == 1);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// Returned by reference, so callers can also set the factor.
double& WorkingUnitFactor() { return g_WorkingUnitFactor; }

const char* ScaleTableText(int32_t index) {
  return index >= 0 && index < 23 ? kScales[index].text : "";
}

// The text must carry its padding blanks: "M=1:5" without them matches no entry and gives 0.0, the
// answer for an unknown scale.
double ScaleTableFactor(const char* text) {
  for (const ScaleEntry& e : kScales)
    if (std::strncmp(e.text, text, 8) == 0) return e.factor;
  return 0.0;
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t SetDrawingMod(int32_t mode) {
  DrawingMode() = mode;
  return mode;
}

TARVO_EXPORT void GetApplDrawingSize(double* width, double* height) {
  const DrawingSettings& d = Settings();
  if (width) *width = d.PaperWidth;
  if (height) *height = d.PaperHeight;
}

TARVO_EXPORT void SetApplDrawingSize(const double* width, const double* height) {
  // Sizes beyond the int16 fields are held at their ends instead of wrapping.
  auto field = [](double v) {
    // Needs its own test: fmin and fmax drop a NaN operand, which would turn it into 32767.
    if (std::isnan(v)) return int16_t{0};
    return static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, v)));
  };
  DrawingSettings& d = Settings();
  if (width) d.PaperWidth = field(*width);
  if (height) d.PaperHeight = field(*height);
}

// Copies up to the closing NUL, at most 9 bytes, so a buffer of 9 takes the whole text. Either
// output may be null, and the caller's own scale pointer is returned.
TARVO_EXPORT double* GetApplDim_Scale(char* buffer, int32_t length, double* scale) {
  const DrawingSettings& d = Settings();
  if (buffer) {
    for (int32_t i = 0; i < length && i < 9; ++i) {
      buffer[i] = d.ScaleText[i];
      if (d.ScaleText[i] == 0) break;
    }
  }
  if (scale) *scale = d.ScaleFactor;
  return scale;
}

// Changes the unit text and the working factor only; UnitFactor and DrawingScale follow in
// SetApplDim_Scale. An unknown unit changes nothing.
TARVO_EXPORT void SetDrawingUnit(const char* unit) {
  if (!unit) return;
  DrawingSettings& d = Settings();
  char given[3] = {};
  std::memcpy(given, unit, strnlen(unit, 3));
  if (std::memcmp(given, d.UnitText, 3) == 0) return;
  // The 3-byte unit field may be full without a NUL, so the comparison by strcmp gets a fourth
  // byte that ends it.
  char text[4] = {};
  std::memcpy(text, given, 3);
  const double factor = UnitFactorOf(text);
  if (factor == 0.0) return;
  std::memcpy(d.UnitText, given, 3);
  g_WorkingUnitFactor = factor;
}

// The unit is settled first, then the scale, and their product last. With a null unit the factor
// is still taken again from the record's own unit text.
TARVO_EXPORT void SetApplDim_Scale(const char* unit, const double* scale) {
  DrawingSettings& d = Settings();
  if (unit) {
    char text[4] = {};
    std::memcpy(text, unit, strnlen(unit, 3));
    SetDrawingUnit(text);
  }
  char own[4] = {};
  std::memcpy(own, d.UnitText, 3);
  const double factor = UnitFactorOf(own);
  if (factor != 0.0) d.UnitFactor = factor;
  if (scale) {
    for (const ScaleEntry& e : kScales) {
      // Only an exact table factor is accepted, such as 0.066666 for 1:15; any other value leaves
      // the former scale text and factor in place.
      if (e.factor != *scale) continue;
      std::memset(d.ScaleText, 0, sizeof(d.ScaleText));
      std::memcpy(d.ScaleText, e.text, 8);
      d.ScaleFactor = e.factor;
      break;
    }
  }
  // With centimetres at 1:50 this is 10 * 0.02 = 0.2 paper millimetres for one drawing unit.
  d.DrawingScale = d.UnitFactor * d.ScaleFactor;
}

// Returns 0 when there is nothing to measure, leaving the outputs untouched, 1 when all points
// fell into one cluster and 2 when there are several. The search is static, so it is reset on each
// call and calls must not overlap.
int32_t drawdb::DrawingExtent(double* min2, double* max2, int32_t mode, double* whole) {
  static ExtentSearch search;
  search = ExtentSearch{};
  // The paper distance in drawing units: at a drawing scale of 0.01 it is 3136000.
  search.tolerance = 31360.0 / Settings().DrawingScale;
  ApplDllVezMu* host = Host();
  const int32_t skip = host->GroupSkipMode;
  // Switched off for the walk only; the former value is put back before the first return.
  host->GroupSkipMode = 0;
  bool found = false;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t == REC_EMPTY) continue;
    // The position is kept and set again after the record is read, so that next_record goes on
    // from this record.
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    if (RecordPoints(search, t)) found = true;
    set_record_adress(at);
  }
  host->GroupSkipMode = skip;
  if (!found) return 0;
  int largest = 0, used = 0;
  for (int i = 0; i < kClusterCount; ++i) {
    if (search.clusters[i].count == 0) continue;
    ++used;
    // On equal counts the earlier cluster stays the largest.
    if (search.clusters[i].count > search.clusters[largest].count) largest = i;
  }
  // Records can be found without giving a point, such as a polyline with a count of 0; the box is
  // then still inverted and must not be handed out.
  if (used == 0) return 0;
  // Mode 10 asks for the box of all points, strays included; other modes get the largest cluster.
  if (mode == 10) {
    if (min2) min2[0] = search.x1, min2[1] = search.y1;
    if (max2) max2[0] = search.x2, max2[1] = search.y2;
  } else {
    const Cluster& c = search.clusters[largest];
    if (min2) min2[0] = c.x1, min2[1] = c.y1;
    if (max2) max2[0] = c.x2, max2[1] = c.y2;
  }
  if (whole) whole[0] = search.x1, whole[1] = search.y1, whole[2] = search.x2, whole[3] = search.y2;
  return used == 1 ? 1 : 2;
}
