// The fields of a single-line page: outlines, identifiers and contours.
#include "iec/page_fields.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr double kSame = 0.01;
constexpr double kShortest = 0.01;   // squared: segments below 0.1 are stubs
constexpr size_t kMostVertices = 256;
constexpr size_t kIdentifierLength = 17;

double Distance(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Near(GeoPoint a, GeoPoint b) { return Distance(a, b) <= kSame; }
double Cross(GeoPoint a, GeoPoint b) { return a.x * b.y - a.y * b.x; }
GeoPoint Minus(GeoPoint a, GeoPoint b) { return {a.x - b.x, a.y - b.y}; }

// The crossing of two segments away from both ends of the first (and, for the
// visibility test, of the second).
// The contour pass asks this of a pair of segments for every field and every segment
// before its own outline: most pairs lie clearly apart or cross clearly inside both, and
// are told from the sides their ends lie on. Only a pair within the tolerances of the
// intersection test (an end on or near the other segment, nearly parallel lines, a
// crossing near an end of the first) takes the full test.
enum class Crossing { kApart, kInside, kNear, kUnsure };

Crossing ClearCrossing(GeoPoint a1, GeoPoint b1, GeoPoint a2, GeoPoint b2) {
  const GeoPoint v = Minus(b1, a1), w = Minus(b2, a2);
  const double lv = std::sqrt(v.x * v.x + v.y * v.y), lw = std::sqrt(w.x * w.x + w.y * w.y);
  if (lv <= 1e-3 || lw <= 1e-3) return Crossing::kUnsure;
  const double m1 = 4 * kGeometryEpsilon * lv, m2 = 4 * kGeometryEpsilon * lw;
  const double d1 = Cross(v, Minus(a2, a1)), d2 = Cross(v, Minus(b2, a1));
  const double e1 = Cross(w, Minus(a1, a2)), e2 = Cross(w, Minus(b1, a2));
  if ((d1 > m1 && d2 > m1) || (d1 < -m1 && d2 < -m1)) return Crossing::kApart;
  if ((e1 > m2 && e2 > m2) || (e1 < -m2 && e2 < -m2)) return Crossing::kApart;
  const bool across = ((d1 > m1 && d2 < -m1) || (d1 < -m1 && d2 > m1)) &&
                      ((e1 > m2 && e2 < -m2) || (e1 < -m2 && e2 > m2));
  if (!across || std::fabs(Cross(v, w)) <= 4 * kGeometryEpsilon * lv * lw) return Crossing::kUnsure;
  // Where the crossing lies along the first segment, from either end.
  const double t = e1 / (e1 - e2), fromA = t * lv, fromB = (1 - t) * lv;
  constexpr double kSlack = 1e-6;
  if (fromA > kSame + kSlack && fromB > kSame + kSlack) return Crossing::kInside;
  if (fromA < kSame - kSlack || fromB < kSame - kSlack) return Crossing::kNear;
  return Crossing::kUnsure;
}

bool CrossesAwayFrom(GeoPoint a1, GeoPoint b1, GeoPoint a2, GeoPoint b2, GeoPoint& at) {
  switch (ClearCrossing(a1, b1, a2, b2)) {
    case Crossing::kApart:
    case Crossing::kNear:
      return false;
    case Crossing::kInside:
      return true;
    case Crossing::kUnsure:
      break;
  }
  if (!SegmentIntersection(a1, b1, a2, b2, at)) return false;
  return !Near(at, a1) && !Near(at, b1);
}

// How far past a segment's ends its box reaches in the grids: more than every
// tolerance of the crossing and end tests.
constexpr double kBoxMargin = 0.02;

struct Box {
  double xMin, yMin, xMax, yMax;
};

Box BoxOf(GeoPoint a, GeoPoint b) {
  return {std::min(a.x, b.x) - kBoxMargin, std::min(a.y, b.y) - kBoxMargin, std::max(a.x, b.x) + kBoxMargin,
          std::max(a.y, b.y) + kBoxMargin};
}

bool Overlap(const Box& a, const Box& b) {
  return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// A contour's box, widened by the margin.
Box ContourBox(const std::vector<GeoPoint>& contour) {
  Box box{contour[0].x, contour[0].y, contour[0].x, contour[0].y};
  for (const GeoPoint& v : contour)
    box = {std::min(box.xMin, v.x), std::min(box.yMin, v.y), std::max(box.xMax, v.x), std::max(box.yMax, v.y)};
  return {box.xMin - kBoxMargin, box.yMin - kBoxMargin, box.xMax + kBoxMargin, box.yMax + kBoxMargin};
}

// The outline segments by where they lie (their boxes) and by their ends, so that the
// contour walk reads only the segments near it. Built for one state of the segments.
struct SegmentIndex {
  std::vector<Box> boxes;
  BoxGrid spans, ends;
  std::vector<uint32_t> seen;   // the visibility test each segment was last read by
  uint32_t test = 0;
  int32_t blocker = -1;         // the segment that hid the last segment found hidden
  // The middles of the segments in runs of the list, a binary tree over the runs (the
  // root 1, the runs from `runCount` on): each node's box holds the middles of its runs.
  std::vector<Box> middles;
  size_t runCount = 1;
  // The segments a trace marked used: the next trace clears these, the first one all.
  std::vector<int32_t> marked;
  bool cleared = false;
};

constexpr size_t kRun = 16;

GeoPoint Middle(const OutlineSegment& s) { return {(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2}; }

double MeanSegmentLength(const std::vector<OutlineSegment>& segments) {
  double total = 0;
  for (const OutlineSegment& s : segments) total += Distance(s.a, s.b);
  return segments.empty() ? 1.0 : total / static_cast<double>(segments.size());
}

void SegmentIndexBuild(const PageFieldEvaluation& e, SegmentIndex& index) {
  const double cell = std::max(1.0, MeanSegmentLength(e.segments));
  index.spans = BoxGrid(cell);
  index.ends = BoxGrid(cell);
  index.spans.Reserve(2 * e.segments.size());
  index.ends.Reserve(2 * e.segments.size());
  index.boxes.clear();
  index.boxes.reserve(e.segments.size());
  index.seen.assign(e.segments.size(), 0);
  index.test = 0;
  index.blocker = -1;
  for (size_t i = 0; i < e.segments.size(); ++i) {
    const OutlineSegment& s = e.segments[i];
    const Box box = BoxOf(s.a, s.b);
    const int32_t id = static_cast<int32_t>(i);
    index.boxes.push_back(box);
    index.spans.Add(id, box.xMin, box.yMin, box.xMax, box.yMax);
    index.ends.AddPoint(id, s.a, kBoxMargin);
    index.ends.AddPoint(id, s.b, kBoxMargin);
  }
  const size_t runs = (e.segments.size() + kRun - 1) / kRun;
  index.runCount = 1;
  while (index.runCount < runs) index.runCount *= 2;
  const double inf = std::numeric_limits<double>::infinity();
  index.middles.assign(2 * index.runCount, Box{inf, inf, -inf, -inf});
  for (size_t i = 0; i < e.segments.size(); ++i) {
    const GeoPoint m = Middle(e.segments[i]);
    Box& run = index.middles[index.runCount + i / kRun];
    run = {std::min(run.xMin, m.x), std::min(run.yMin, m.y), std::max(run.xMax, m.x), std::max(run.yMax, m.y)};
  }
  for (size_t k = index.runCount - 1; k >= 1; --k) {
    const Box& l = index.middles[2 * k];
    const Box& r = index.middles[2 * k + 1];
    index.middles[k] = {std::min(l.xMin, r.xMin), std::min(l.yMin, r.yMin), std::max(l.xMax, r.xMax),
                        std::max(l.yMax, r.yMax)};
  }
}

// Whether the segment `blocker` hides from the point every middle in the box: every line
// from the point to one of them crosses it well inside both, clear of every tolerance of
// the crossing test, which then finds the crossing. Each value the test reads is linear
// in the middle (the bounds on the line's length aside), so the box's corners bound it.
bool HidesBox(const OutlineSegment& blocker, GeoPoint p, const Box& box) {
  if (!(box.xMin <= box.xMax && box.yMin <= box.yMax)) return false;
  const GeoPoint a = blocker.a, b = blocker.b, w = Minus(b, a);
  const double lw = std::hypot(w.x, w.y);
  const double gapX = std::max({box.xMin - p.x, 0.0, p.x - box.xMax});
  const double gapY = std::max({box.yMin - p.y, 0.0, p.y - box.yMax});
  if (!(lw > 2e-3) || !(std::hypot(gapX, gapY) > 2e-3)) return false;
  const GeoPoint corners[4] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMin, box.yMax}, {box.xMax, box.yMax}};
  double longest = 0;
  for (const GeoPoint& c : corners) longest = std::max(longest, Distance(c, p));
  const GeoPoint toA = Minus(a, p), toB = Minus(b, p);
  const double reach = std::max({longest, Distance(a, p), Distance(b, p), lw});
  const double rounding = 1e-9 * reach * reach;
  const double sideMargin = 8 * kGeometryEpsilon * longest + rounding;
  const double lineMargin = std::max(4 * kSame * lw, 8 * kGeometryEpsilon * lw) + rounding;
  const double crossMargin = 8 * kGeometryEpsilon * longest * lw + rounding;
  const double e1 = Cross(w, Minus(p, a));
  if (!(std::fabs(e1) > lineMargin)) return false;
  int sides = 0;
  for (const GeoPoint& c : corners) {
    const GeoPoint v = Minus(c, p);
    const double d1 = Cross(v, toA), d2 = Cross(v, toB), e2 = Cross(w, Minus(c, a));
    const int side = d1 > sideMargin && d2 < -sideMargin ? 1 : d1 < -sideMargin && d2 > sideMargin ? -1 : 0;
    if (side == 0 || (sides != 0 && side != sides)) return false;
    sides = side;
    if (!(std::fabs(e2) > lineMargin) || (e1 > 0) == (e2 > 0) || !(std::fabs(e2 - e1) > crossMargin)) return false;
  }
  return true;
}

// Whether the line from the point to a segment's middle crosses no other segment.
// `local` (the segments of the cells around the point) is read first: a line that
// leaves its field is mostly stopped by the field's own outline there.
bool Visible(const PageFieldEvaluation& e, SegmentIndex& index, const std::vector<int32_t>& local, size_t self,
             GeoPoint p, GeoPoint m) {
  if (++index.test == 0) {
    std::fill(index.seen.begin(), index.seen.end(), 0);
    index.test = 1;
  }
  const Box line = BoxOf(p, m);
  auto crosses = [&](int32_t id) {
    const size_t i = static_cast<size_t>(id);
    if (i == self || index.seen[i] == index.test) return false;
    index.seen[i] = index.test;
    GeoPoint at;
    if (!Overlap(line, index.boxes[i]) || !CrossesAwayFrom(p, m, e.segments[i].a, e.segments[i].b, at)) return false;
    index.blocker = id;
    return true;
  };
  // The segment that hid the last one mostly hides the next one too (the field's own
  // outline, for the segments of the fields before it): it is read first. Any crossing
  // hides, so the order of the reads does not change the answer.
  if (index.blocker >= 0 && crosses(index.blocker)) return false;
  for (int32_t id : local)
    if (crosses(id)) return false;
  return index.spans.Along(p, m, [&](int32_t id) { return !crosses(id); });
}

// The segments listed in the cells around the point, rising.
std::vector<int32_t> SegmentsAround(const SegmentIndex& index, GeoPoint p) {
  std::vector<int32_t> out, cell;
  const double side = index.spans.Cell();
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      index.spans.Near({p.x + dx * side, p.y + dy * side}, cell);
      out.insert(out.end(), cell.begin(), cell.end());
    }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The turn from the incoming direction to the outgoing one, negative to the right.
double Turn(GeoPoint incoming, GeoPoint outgoing) {
  return std::atan2(Cross(incoming, outgoing), incoming.x * outgoing.x + incoming.y * outgoing.y);
}

bool Inside(GeoPoint p, const std::vector<GeoPoint>& polygon) {
  return PointInsidePolygon(p.x, p.y, static_cast<int>(polygon.size()), polygon.data()) != 0;
}

bool FieldInUse(int index) { return ProjectState().projectOpen && ProjectFieldTitles().flag[index] != 0; }

// The field (index 0-253) whose identifier the text names, -1 when none.
int FieldOfIdentifier(const std::string& identifier) {
  for (int i = 0; i < kFieldSlots - 1; ++i) {
    if (!FieldInUse(i)) continue;
    const char* stored = ProjectFieldNames().designation[i];
    if (identifier == std::string(stored, strnlen(stored, kIdentifierLength))) return i;
  }
  return -1;
}

void TextScan(PageFieldEvaluation& e, size_t longest, bool report, std::vector<PageFieldFinding>& out) {
  TextAttrib attrib{};
  int32_t count = 0;
  double at[2] = {};
  char characters[MAX_TEXT_CHARS + 1] = {};
  GetText(&attrib, &count, at, characters);
  const std::string text(characters, strnlen(characters, sizeof characters - 1));
  auto finding = [&](int32_t id) {
    PageFieldFinding f{id, at[0], at[1]};
    f.layer = get_record_layer();
    f.text = text;
    out.push_back(f);
  };
  if (text.empty() || text[0] != '=') {
    finding(kFieldTextUnmarked);
    return;
  }
  const std::string identifier = text.substr(1);
  if (identifier.size() > longest) {
    finding(kFieldTextTooLong);
    return;
  }
  const int field = FieldOfIdentifier(identifier);
  if (field >= 0)
    e.fields.push_back({field, {at[0], at[1]}, {}, static_cast<uint8_t>(attrib.alignment), attrib.angle});
  else if (report)
    finding(kFieldNameUnknown);
}

void OutlineScan(PageFieldEvaluation& e) {
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  for (int32_t i = 0; i + 1 < count; ++i)
    OutlineSegmentAdd(e, {points[2 * i], points[2 * i + 1]}, {points[2 * i + 2], points[2 * i + 3]});
}

// Whether two closed contours of one count go through the same vertices, from any start.
bool SameOutline(const std::vector<GeoPoint>& a, const std::vector<GeoPoint>& b) {
  const size_t n = a.size();
  for (size_t s = 0; s <= n; ++s) {
    bool same = true;
    for (size_t k = 0; k < n && same; ++k) {
      size_t j = k + s;
      if (j >= n) j = j - n + 1;   // the closing vertex is counted once
      if (j >= n || !Near(a[k], b[j])) same = false;
    }
    if (same) return true;
  }
  return false;
}

// A layer name as it is compared: at most a slot's 32 bytes, trailing blanks cut.
std::string LayerNameTrimmed(const char* name) {
  std::string text(name, strnlen(name, LAYER_NAME_SIZE));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int32_t LayerIndexByName(const char* name) {
  const ApplDllVezMu* host = ModuleHost();
  const LayerTable* layers = host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
  if (!layers || !name) return -1;
  const std::string wanted = LayerNameTrimmed(name);
  if (wanted.empty()) return -1;
  for (int i = 0; i < LAYER_COUNT; ++i)
    if (LayerNameTrimmed(layers->Names[i]) == wanted) return i;
  return -1;
}

int32_t LayerCreateByName(const char* name) {
  ApplDllVezMu* host = ModuleHost();
  LayerTable* layers = host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
  if (!layers || !name || !name[0]) return -1;
  for (int i = 0; i < LAYER_COUNT; ++i) {
    if (layers->Names[i][0]) continue;
    std::memset(layers->Names[i], 0, LAYER_NAME_SIZE);
    std::memcpy(layers->Names[i], name, strnlen(name, LAYER_NAME_SIZE - 1));
    layers->States[i] = 1;
    host->DrawingSettingsRecord->Modified = 1;
    return i;
  }
  return -1;
}

PageFieldEvaluation& PageEvaluation() {
  static PageFieldEvaluation evaluation;
  return evaluation;
}

namespace {

// Cells twice the tolerance wide: a point near another lies in one of the 3 x 3 cells
// around it. A point that is not finite is near no point and goes in any cell.
constexpr double kEndCell = 2 * kSame;

int64_t EndCellOf(double v) {
  const double c = std::floor(v / kEndCell);
  if (!(c == c)) return 0;
  return static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
}

uint64_t EndCellKey(int64_t cx, int64_t cy) {
  return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
}

void SegmentEndsCatchUp(PageFieldEvaluation& e) {
  OutlineSegmentEnds& ends = e.segmentEnds;
  if (ends.listed > e.segments.size()) {
    ends.cells.clear();
    ends.listed = 0;
  }
  for (; ends.listed < e.segments.size(); ++ends.listed) {
    const GeoPoint a = e.segments[ends.listed].a;
    ends.cells[EndCellKey(EndCellOf(a.x), EndCellOf(a.y))].push_back(static_cast<int32_t>(ends.listed));
  }
}

// Whether a listed segment whose first end is near `first` runs to near `second`.
bool ListedFrom(const PageFieldEvaluation& e, GeoPoint first, GeoPoint second) {
  const int64_t cx = EndCellOf(first.x), cy = EndCellOf(first.y);
  for (int64_t dy = -1; dy <= 1; ++dy)
    for (int64_t dx = -1; dx <= 1; ++dx) {
      const auto cell = e.segmentEnds.cells.find(EndCellKey(cx + dx, cy + dy));
      if (cell == e.segmentEnds.cells.end()) continue;
      for (const int32_t id : cell->second) {
        const OutlineSegment& s = e.segments[static_cast<size_t>(id)];
        if (Near(s.a, first) && Near(s.b, second)) return true;
      }
    }
  return false;
}

}  // namespace

void OutlineSegmentAdd(PageFieldEvaluation& e, GeoPoint a, GeoPoint b) {
  const GeoPoint d = Minus(b, a);
  if (d.x * d.x + d.y * d.y < kShortest) return;
  SegmentEndsCatchUp(e);
  if (ListedFrom(e, a, b) || ListedFrom(e, b, a)) return;
  e.segments.push_back({a, b, false});
}

void OutlineSegmentsSplit(PageFieldEvaluation& e) {
  // A segment only ever grows shorter here, and its pieces are appended: the grid holds
  // each segment's box as it first was, and each new piece's as it is added. The
  // partners of a segment are those whose boxes meet its box, read rising, the pieces
  // added meanwhile after them.
  BoxGrid grid(std::max(1.0, MeanSegmentLength(e.segments)));
  grid.Reserve(2 * e.segments.size());
  std::vector<Box> boxes;
  auto listNew = [&] {
    for (size_t n = boxes.size(); n < e.segments.size(); ++n) {
      boxes.push_back(BoxOf(e.segments[n].a, e.segments[n].b));
      grid.Add(static_cast<int32_t>(n), boxes[n].xMin, boxes[n].yMin, boxes[n].xMax, boxes[n].yMax);
    }
  };
  listNew();
  std::vector<int32_t> partners;
  for (size_t i = 0; i < e.segments.size(); ++i) {
    const Box own = boxes[i];
    partners.clear();
    grid.Along(e.segments[i].a, e.segments[i].b, [&](int32_t id) {
      if (static_cast<size_t>(id) > i && Overlap(own, boxes[static_cast<size_t>(id)])) partners.push_back(id);
      return true;
    });
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    for (size_t k = 0; k < partners.size(); ++k) {
      const size_t j = static_cast<size_t>(partners[k]);
      const size_t listed = e.segments.size();
      GeoPoint at;
      const OutlineSegment first = e.segments[i], second = e.segments[j];
      if (!SegmentIntersection(first.a, first.b, second.a, second.b, at)) continue;
      if (!Near(at, first.a) && !Near(at, first.b)) {
        e.segments[i].b = at;
        OutlineSegmentAdd(e, at, first.b);
      }
      if (!Near(at, second.a) && !Near(at, second.b)) {
        e.segments[j].b = at;
        OutlineSegmentAdd(e, at, second.b);
      }
      listNew();
      for (size_t n = listed; n < e.segments.size(); ++n)
        if (Overlap(own, boxes[n])) partners.push_back(static_cast<int32_t>(n));
    }
  }
}

namespace {

// The first segment of the list visible from the point, the count when none is. Runs
// hidden whole behind the segment that hid the last one are passed over.
size_t FirstVisible(const PageFieldEvaluation& e, SegmentIndex& index, const std::vector<int32_t>& local, GeoPoint p) {
  std::vector<size_t> open{1};
  while (!open.empty()) {
    const size_t k = open.back();
    open.pop_back();
    if (index.blocker >= 0 && HidesBox(e.segments[static_cast<size_t>(index.blocker)], p, index.middles[k])) continue;
    if (k < index.runCount) {
      open.push_back(2 * k + 1);
      open.push_back(2 * k);
      continue;
    }
    const size_t end = std::min(e.segments.size(), (k - index.runCount + 1) * kRun);
    for (size_t i = (k - index.runCount) * kRun; i < end; ++i)
      if (Visible(e, index, local, i, p, Middle(e.segments[i]))) return i;
  }
  return e.segments.size();
}

int TraceContour(PageFieldEvaluation& e, SegmentIndex& index, bool keepOpen, GeoPoint p, std::vector<GeoPoint>& out) {
  out.clear();
  if (!index.cleared)
    for (OutlineSegment& s : e.segments) s.used = false;
  else
    for (const int32_t id : index.marked) e.segments[static_cast<size_t>(id)].used = false;
  index.cleared = true;
  index.marked.clear();
  const std::vector<int32_t> local = SegmentsAround(index, p);
  const size_t first = FirstVisible(e, index, local, p);
  if (first < e.segments.size()) {
    OutlineSegment& s = e.segments[first];
    const bool clockwise = Cross(Minus(s.a, p), Minus(s.b, p)) < 0;
    out.push_back(clockwise ? s.a : s.b);
    out.push_back(clockwise ? s.b : s.a);
    s.used = true;
    index.marked.push_back(static_cast<int32_t>(first));
  }
  if (out.empty()) return 0;
  std::vector<int32_t> near;
  while (out.size() < kMostVertices) {
    const GeoPoint last = out.back();
    const GeoPoint incoming = Minus(last, out[out.size() - 2]);
    OutlineSegment* chosen = nullptr;
    GeoPoint far{};
    double best = 0;
    index.ends.Near(last, near);
    for (int32_t id : near) {
      OutlineSegment& s = e.segments[static_cast<size_t>(id)];
      if (s.used) continue;
      GeoPoint other;
      if (Near(s.a, last))
        other = s.b;
      else if (Near(s.b, last))
        other = s.a;
      else
        continue;
      const double turn = Turn(incoming, Minus(other, last));
      if (!chosen || turn < best) {
        chosen = &s;
        far = other;
        best = turn;
      }
    }
    if (!chosen) break;
    chosen->used = true;
    index.marked.push_back(static_cast<int32_t>(chosen - e.segments.data()));
    bool again = false;
    for (const GeoPoint& v : out) again = again || Near(v, far);
    out.push_back(far);
    if (again) break;
  }
  const int count = static_cast<int>(out.size());
  if (count >= 4 && Near(out.front(), out.back()) && Inside(p, out)) return count;
  if (keepOpen) return count;
  out.clear();
  return 0;
}

// The fields' contours by their boxes, for the search of the field at a point.
void FieldLookupBuild(PageFieldEvaluation& e) {
  PageFieldLookup& lookup = e.lookup;
  double sides = 0;
  size_t contours = 0;
  for (const PageField& f : e.fields) {
    if (f.contour.size() < 4) continue;
    const auto [xs, xe] = std::minmax_element(f.contour.begin(), f.contour.end(),
                                              [](GeoPoint a, GeoPoint b) { return a.x < b.x; });
    const auto [ys, ye] = std::minmax_element(f.contour.begin(), f.contour.end(),
                                              [](GeoPoint a, GeoPoint b) { return a.y < b.y; });
    sides += (xe->x - xs->x) + (ye->y - ys->y);
    ++contours;
  }
  lookup.grid = BoxGrid(contours ? std::max(1.0, sides / (2.0 * static_cast<double>(contours))) : 1.0);
  lookup.grid.Reserve(contours);
  lookup.boxes.assign(e.fields.size(), {});
  for (size_t i = 0; i < e.fields.size(); ++i) {
    const std::vector<GeoPoint>& c = e.fields[i].contour;
    if (c.size() < 4) continue;
    const Box box = ContourBox(c);
    lookup.boxes[i] = {box.xMin, box.yMin, box.xMax, box.yMax};
    lookup.grid.Add(static_cast<int32_t>(i), box.xMin, box.yMin, box.xMax, box.yMax);
  }
  lookup.fields = e.fields.data();
  lookup.count = e.fields.size();
}

}  // namespace

int TraceFieldContour(PageFieldEvaluation& e, bool keepOpen, GeoPoint p, std::vector<GeoPoint>& out) {
  SegmentIndex index;
  SegmentIndexBuild(e, index);
  return TraceContour(e, index, keepOpen, p, out);
}

void FieldOutlineScan(PageFieldEvaluation& e, const PageFieldLayers& layers, bool report,
                      std::vector<PageFieldFinding>& out) {
  auto listed = [](const std::vector<int32_t>& list, int32_t layer) {
    return layer > 0 && std::find(list.begin(), list.end(), layer) != list.end();
  };
  // Outlines and identifiers are loose records: groups (devices, symbols with their
  // designations) are stepped over whole.
  ApplDllVezMu* host = ModuleHost();
  const int32_t skipping = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 1;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_POLYLINE && t != REC_TEXT) continue;
    const int32_t layer = get_record_layer();
    const bool outlineLayer = listed(layers.outlines, layer);
    if (t == REC_POLYLINE && outlineLayer && GetGrafikType() == 0) {
      record_data_read(t);
      OutlineScan(e);
    } else if (t == REC_TEXT && (outlineLayer || listed(layers.identifiers, layer))) {
      record_data_read(t);
      TextScan(e, layers.longestIdentifier, report, out);
    }
  }
  if (host) host->GroupSkipMode = skipping;
}

void BuildFieldContours(PageFieldEvaluation& e, std::vector<PageFieldFinding>& out) {
  SegmentIndex index;
  SegmentIndexBuild(e, index);
  for (PageField& f : e.fields) {
    std::vector<GeoPoint> traced;
    const int n = TraceContour(e, index, true, f.at, traced);
    const bool closed = n >= 4 && Near(traced.front(), traced.back());
    if (closed && Inside(f.at, traced)) {
      f.contour = traced;
      continue;
    }
    // A closed contour that passes by the identifier is no contour of its field.
    PageFieldFinding finding{closed || n == 0 ? kContourMissing : n >= 4 ? kContourNotClosed : kContourOpen, f.at.x,
                             f.at.y};
    finding.field = f.index;
    if (finding.id != kContourMissing) finding.vertices = traced;
    out.push_back(finding);
  }
  // Two contours through the same vertices hold each other's first vertex in their boxes.
  FieldLookupBuild(e);
  std::vector<int32_t> near;
  for (size_t i = 0; i < e.fields.size(); ++i) {
    const std::vector<GeoPoint>& a = e.fields[i].contour;
    if (a.size() < 4) continue;
    e.lookup.grid.Near(a[0], near);
    for (int32_t other : near) {
      const size_t j = static_cast<size_t>(other);
      if (j <= i || a.size() != e.fields[j].contour.size() || !SameOutline(a, e.fields[j].contour)) continue;
      PageFieldFinding finding{kContourShared, e.fields[i].at.x, e.fields[i].at.y};
      finding.field = e.fields[i].index;
      finding.vertices = a;
      finding.otherField = e.fields[j].index;
      finding.otherAt = e.fields[j].at;
      out.push_back(finding);
    }
  }
}

std::vector<PageFieldFinding> PageFieldFindingsCollect(const PageFieldLayers& layers) {
  PageFieldEvaluation& e = PageEvaluation();
  e = PageFieldEvaluation{};
  std::vector<PageFieldFinding> out;
  FieldOutlineScan(e, layers, true, out);
  OutlineSegmentsSplit(e);
  BuildFieldContours(e, out);
  for (const PageField& f : e.fields)
    if (IecBayTableWorking().bay[f.index].levelNumber <= 0) {
      PageFieldFinding finding{kFieldWithoutVoltage, f.at.x, f.at.y};
      finding.field = f.index;
      out.push_back(finding);
    }
  return out;
}

namespace {

// A point outside a contour's box is outside the contour (the inside test's probe ray
// is 10,000 long, and on a wider page it could end inside a contour far off).
bool InContour(GeoPoint p, const std::vector<GeoPoint>& contour) {
  if (contour.size() < 4) return false;
  const Box box = ContourBox(contour);
  if (p.x < box.xMin || p.x > box.xMax || p.y < box.yMin || p.y > box.yMax) return false;
  return Inside(p, contour);
}

}  // namespace

int FindVectorItemAtPoint(double x, double y) {
  PageFieldEvaluation& e = PageEvaluation();
  PageFieldLookup& lookup = e.lookup;
  if (lookup.fields != e.fields.data() || lookup.count != e.fields.size()) {
    for (const PageField& f : e.fields)
      if (InContour({x, y}, f.contour)) return f.index;
    return -1;
  }
  // The grid's candidates are told by the boxes it was built with, and only those whose
  // box holds the point take the full test.
  lookup.grid.Near({x, y}, lookup.near);
  for (int32_t i : lookup.near) {
    const PageFieldLookup::ContourBox& box = lookup.boxes[static_cast<size_t>(i)];
    if (x < box.xMin || x > box.xMax || y < box.yMin || y > box.yMax) continue;
    const PageField& f = e.fields[static_cast<size_t>(i)];
    if (f.contour.size() >= 4 && Inside({x, y}, f.contour)) return f.index;
  }
  return -1;
}

int32_t SingleLineDevicesNotMet(const uint8_t* marks, int32_t count,
                                const std::function<bool(int32_t device, const ApparatusRecord& record)>& report) {
  const int unit = FieldUnit().unit;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  LetterListStore& lists = LetterLists();
  if (!marks || SignCodesRead(unit) < 0) return 0;
  int32_t reported = 0;
  const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + lists.codeCount);
  for (const SignCodeEntry& letter : codes) {
    if (!WorkerKeepRunning()) break;
    if (SignNumbersRead(unit, letter.group) < 0) continue;
    const std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + lists.numberCount);
    for (const SignNumberEntry& entry : numbers) {
      if (entry.apparatus <= 0 || entry.apparatus > count || marks[entry.apparatus - 1] != 0) continue;
      if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) continue;
      const ApparatusRecord& r = Apparatus().record;
      if (r.singleLineSymbol < 1 || r.singleLinePageKind != pageKind) continue;
      if (report(entry.apparatus, r)) ++reported;
    }
  }
  return reported;
}

void OutlineSegmentsClear() {
  PageFieldEvaluation& e = PageEvaluation();
  e.segments.clear();
  e.segmentEnds = OutlineSegmentEnds{};
}

int OutlineSegmentCount() { return static_cast<int>(PageEvaluation().segments.size()); }

void PageFieldAdd(int32_t index, GeoPoint at, uint8_t alignment, double angle) {
  PageEvaluation().fields.push_back({index, at, {}, alignment, angle});
}

void PageFieldRewind() {
  PageFieldEvaluation& e = PageEvaluation();
  e.fieldPosition = 0;
  e.fieldSize = e.fields.size();
}

int PageFieldNext(int32_t* index, GeoPoint* at, int* count, GeoPoint* vertices, uint8_t* alignment, double* angle) {
  PageFieldEvaluation& e = PageEvaluation();
  if (e.fieldPosition >= e.fieldSize || e.fieldPosition >= e.fields.size()) return 0;
  const PageField& f = e.fields[e.fieldPosition++];
  const size_t n = std::min(f.contour.size(), kMostVertices);
  if (index) *index = f.index;
  if (at) *at = f.at;
  if (count) *count = static_cast<int>(n);
  if (vertices) std::copy(f.contour.begin(), f.contour.begin() + static_cast<std::ptrdiff_t>(n), vertices);
  if (alignment) *alignment = f.alignment;
  if (angle) *angle = f.angle;
  return 1;
}

void PageFieldListClear() {
  PageFieldEvaluation& e = PageEvaluation();
  e.fields.clear();
  e.fieldPosition = e.fieldSize = 0;
}

}  // namespace modulelib
