// The copy area's clipping into the paste buffer and the block element conversion.
#include "copyarea/area_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_pages.h"
#include "curve_lines.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "packed_field.h"
#include "record_api.h"
#include "shape_draw.h"
#include "text_measure.h"
#include "user_transform.h"
#include "vector_geometry.h"
#include "work_area.h"

using namespace modulekit;

namespace {

// Distance from an edge, in drawing units, at which a point still counts as on the outline;
// `AreaPointClass` compares against it.
constexpr double kOnEdge = 1.1920928955078125e-07;
// Serves two tests: a crossing this close to a segment's end is dropped, and a point list whose
// ends lie this close together counts as closed.
constexpr double kNearEnd = 0.001;
constexpr double kAngleTolerance = 1.1920928955078125e-06;
constexpr double kFullTurn = 6.2831852;
// Most points one written polyline gets; `InsidePieces` and `PiecesToPaste` both split by it.
constexpr int32_t kPieceLimit = 255;
constexpr int32_t kSingleLineElementType = 640000;

using Points = std::vector<AreaPoint>;

// State of the clipping run, shared by the helpers below. `ClipAreaToPaste` sets it up anew. The
// outline outlives the run because `AreaPointClass` goes on answering from it, while the two group
// flags are cleared at the end.
struct ClipState {
  CopyAreaCuts cuts{};
  AreaPoint reference{};
  Points outline;  // closed
  bool groupOpen = false;
  // While set, records go to the paste buffer uncut, because the group they belong to was already
  // accepted as a whole.
  bool takeWhole = false;
};
ClipState g_clip;

// Dereferences without a test, so the public functions return early when `ModuleBaseState()` is
// null, before any helper gets here.
BaseState& Work() { return *ModuleBaseState(); }

// The sum of the triangles of consecutive point triples: positive for the order the
// clipping turns round.
double TurnSum(const Points& p) {
  // The square (0,0) (1,0) (1,1) (0,1) (0,0) has three triples, each adding 1, so the sum is 3;
  // walked the other way it is -3.
  double sum = 0;
  for (size_t i = 0; i + 2 < p.size(); ++i)
    sum += (p[i + 1].x - p[i].x) * (p[i + 2].y - p[i].y) - (p[i + 2].x - p[i].x) * (p[i + 1].y - p[i].y);
  return sum;
}

// Leaves the list with a sum of zero or less. `CommonRegion` needs the area and the element turned
// the same way, since it follows the outline forward from a crossing. Lists under three points
// stay as they are.
void Orient(Points& p) {
  if (p.size() >= 3 && TurnSum(p) > 0) std::reverse(p.begin(), p.end());
}

// Class 2, on the outline, counts as inside too, so elements that touch the border are kept.
bool Inside(double x, double y) { return AreaPointClass(x, y) != 0; }
bool Inside(const AreaPoint& p) { return Inside(p.x, p.y); }

// Plain polygon test without the on-edge tolerance of `Inside`; the points are copied because the
// geometry function wants its own point type.
bool InsidePolygon(const AreaPoint& p, const Points& polygon) {
  std::vector<GeoPoint> g(polygon.size());
  for (size_t i = 0; i < polygon.size(); ++i) g[i] = {polygon[i].x, polygon[i].y};
  return PointInsidePolygon(p.x, p.y, static_cast<int>(g.size()), g.data()) != 0;
}

double Distance(const AreaPoint& a, const AreaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

struct Crossing {
  AreaPoint point;
  double distance;
  // `CommonRegion` starts from this index to collect the outline vertices that follow the
  // crossing.
  size_t edge;  // the area edge crossed, from outline[edge]
};

// The crossings of segment a-b with the outline, nearest to a first; those within
// 0.001 of an end leave the decision to that end.
std::vector<Crossing> Crossings(const AreaPoint& a, const AreaPoint& b) {
  std::vector<Crossing> found;
  const double segment[4] = {a.x, a.y, b.x, b.y};
  const Points& o = g_clip.outline;
  for (size_t i = 0; i + 1 < o.size(); ++i) {
    const double edge[4] = {o[i].x, o[i].y, o[i + 1].x, o[i + 1].y};
    double at[2] = {};
    // Only a result of 1 is used as a crossing point; with other results the edge is passed over.
    if (KetSzakaszMetsz_2D(segment, edge, at) != 1) continue;
    const AreaPoint p{at[0], at[1]};
    if (Distance(p, a) < kNearEnd || Distance(p, b) < kNearEnd) continue;
    found.push_back({p, Distance(a, p), i});
  }
  // The edges were tried in outline order, but the callers walk from a to b and need the crossings
  // in that order.
  std::sort(found.begin(), found.end(), [](const Crossing& l, const Crossing& r) { return l.distance < r.distance; });
  return found;
}

// The inside pieces of an open point list (at least 2 points each), cut at the outline.
std::vector<Points> InsidePieces(const Points& line) {
  // Each segment is split at its crossings and each part judged by its midpoint. With an area from
  // x = 2 to 6, the line from 0 to 10 has the stops 0, 2, 6, 10 and the midpoints 1, 4, 8; just
  // the middle part is inside, so one piece from 2 to 6 comes out.
  std::vector<Points> pieces;
  Points run;
  auto flush = [&] {
    // A run of a single point, such as a line that merely touches the area, is dropped here.
    if (run.size() >= 2) pieces.push_back(run);
    run.clear();
  };
  auto add = [&](const AreaPoint& p) {
    // Neighbouring parts share their stop, and a crossing at an outline corner can be found on
    // both edges; the repeated point must not enter the piece twice.
    if (!run.empty() && run.back().x == p.x && run.back().y == p.y) return;
    run.push_back(p);
    // A full piece is written; the next one goes on from its last point.
    if (static_cast<int32_t>(run.size()) == kPieceLimit) {
      // Copied before `flush` empties the run. Repeating this point keeps the two pieces joined;
      // if nothing follows it, the one-point run is dropped by the last flush.
      const AreaPoint last = run.back();
      flush();
      run.push_back(last);
    }
  };
  if (line.empty()) return pieces;
  if (Inside(line[0])) add(line[0]);
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const AreaPoint a = line[i], b = line[i + 1];
    Points stops{a};
    for (const Crossing& c : Crossings(a, b)) stops.push_back(c.point);
    stops.push_back(b);
    for (size_t j = 0; j + 1 < stops.size(); ++j) {
      const AreaPoint mid{(stops[j].x + stops[j + 1].x) / 2, (stops[j].y + stops[j + 1].y) / 2};
      if (!Inside(mid)) {
        flush();
        continue;
      }
      // The run is empty when the line has just come in from outside, so the piece has to begin at
      // the crossing.
      if (run.empty()) add(stops[j]);
      const bool end = j + 2 == stops.size();
      // The segment's end point decides for itself.
      if (!end || Inside(b))
        add(stops[j + 1]);
      else
        flush();
    }
  }
  flush();
  return pieces;
}

// A closed polyline that starts inside is walked from its first point outside, so that
// a piece crossing the old start comes out whole.
Points FromFirstOutside(const Points& line) {
  // Open lines, lines that already start outside and very short ones need no turning and come back
  // unchanged.
  if (line.size() < 3 || Distance(line.front(), line.back()) > kNearEnd || !Inside(line[0])) return line;
  size_t first = 0;
  while (first < line.size() && Inside(line[first])) ++first;
  // With no point outside there is nowhere better to start.
  if (first == line.size()) return line;
  // The repeated closing point is left out here and the new start is repeated at the end instead:
  // P0 P1 P2 P3 P0 with P2 outside becomes P2 P3 P0 P1 P2.
  Points turned(line.begin() + static_cast<long>(first), line.end() - 1);
  turned.insert(turned.end(), line.begin(), line.begin() + static_cast<long>(first) + 1);
  return turned;
}

// The region the closed element polygon shares with the area.
Points CommonRegion(Points element) {
  // Works on the by-value copy, so the caller's order of points survives. Expects the element
  // closed, with its first point repeated at the end.
  Orient(element);
  const Points& area = g_clip.outline;
  Points out;
  // A closed outline needs at least four points, a triangle and its repeated corner.
  if (element.empty() || area.size() < 4) return out;
  if (Inside(element[0])) out.push_back(element[0]);
  const size_t last = area.size() - 1;  // area[last] repeats area[0]
  for (size_t i = 0; i + 1 < element.size(); ++i) {
    for (const Crossing& c : Crossings(element[i], element[i + 1])) {
      out.push_back(c.point);
      // The area's vertices that lie inside the element follow the crossing, round the
      // outline's end (vertex 0 repeats the last) up to the one before the crossed edge.
      bool roundTheEnd = true;
      for (size_t v = c.edge + 1; v <= last; ++v) {
        if (!InsidePolygon(area[v], element)) {
          roundTheEnd = false;
          break;
        }
        out.push_back(area[v]);
      }
      if (!roundTheEnd) continue;
      for (size_t v = 1; v < c.edge && InsidePolygon(area[v], element); ++v) out.push_back(area[v]);
    }
    // The last edge ends in the repeated first vertex, which was already taken before the loop, so
    // it is not added again.
    if (Inside(element[i + 1]) && i + 2 < element.size()) out.push_back(element[i + 1]);
  }
  // Nothing found means that no element vertex lies in the area and no edge crosses it. Either the
  // two are apart, or the element surrounds the area, and then the shared region is the area
  // itself.
  if (out.empty()) {
    bool all = true;
    for (size_t v = 0; v < last && all; ++v) all = InsidePolygon(area[v], element);
    if (all) return area;
  }
  return out;
}

// Replaces just the line attribute and the points; a filled record's brush attribute stays in the
// work area as it was read. Points beyond `MAX_WORK_POINTS` are cut off.
void WorkLineSet(const LineAttrib& attrib, const Points& points) {
  BaseState& s = Work();
  s.ElementLineAttrib = attrib;
  s.PointCount = static_cast<int32_t>(std::min<size_t>(points.size(), MAX_WORK_POINTS));
  for (int32_t i = 0; i < s.PointCount; ++i) {
    s.PointList[i][0] = points[static_cast<size_t>(i)].x;
    s.PointList[i][1] = points[static_cast<size_t>(i)].y;
  }
}

Points WorkLine() {
  const BaseState& s = Work();
  Points p;
  const int32_t n = std::clamp(s.PointCount, 0, MAX_WORK_POINTS);
  for (int32_t i = 0; i < n; ++i) p.push_back({s.PointList[i][0], s.PointList[i][1]});
  return p;
}

// The work area as it is now, shifted by the reference, into the paste buffer; the
// walk goes on in the drawing where it was.
void ToPaste(uint8_t type, int32_t address) {
  // The transformation changes the work area in place. A caller that writes several pieces of one
  // record must therefore set its points, arc or ellipse again before each call. A group end is
  // written untransformed.
  if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE) LineTranszformacio();
  else if (type == REC_GROUP_START) DbReferenciaEsKeretTranszform();
  else if (type != REC_GROUP_END) WorkAreaTransformByType(type, 0);
  // 0 selects the paste buffer and 1 the drawing. The write must fall between the two switches,
  // and the record address is put back last so that the walk continues from the record being
  // clipped.
  DrawingDataAdress(0);
  record_write(type);
  DrawingDataAdress(1);
  set_record_adress(address);
}

// Written as pieces of at most 255 points; a filled piece needs three.
void PiecesToPaste(uint8_t type, const LineAttrib& attrib, const Points& points, int32_t address) {
  // Polyline pieces from `InsidePieces` never exceed 255 points, so the loop runs once for them;
  // the splitting matters for regions from `CommonRegion`.
  const size_t least = type == REC_FILLED_POLYLINE ? 3 : 2;
  for (size_t from = 0; from < points.size();) {
    const size_t n = std::min<size_t>(kPieceLimit, points.size() - from);
    Points piece(points.begin() + static_cast<long>(from), points.begin() + static_cast<long>(from + n));
    // Advanced before the size test, otherwise a piece that is too short would be tried for ever.
    from += n;
    if (piece.size() < least) continue;
    WorkLineSet(attrib, piece);
    ToPaste(type, address);
  }
}

// Looks at the points alone, and is true for an empty list.
bool AllInside(const Points& points) {
  for (const AreaPoint& p : points)
    if (!Inside(p)) return false;
  return true;
}

// Four corners and the first again.
bool TakenByCut(int32_t cut, const AreaPoint (&test)[5], const AreaPoint& reference) {
  // The first corner is counted twice, so wholly inside means 5, not 4. With the first two corners
  // inside the count is 3: taken with cut 1, refused with cut 0.
  if (cut == 2) return Inside(reference);
  int32_t inside = 0;
  for (const AreaPoint& p : test) inside += Inside(p) ? 1 : 0;
  return cut == 0 ? inside == 5 : inside > 0;
}

void RectangleTest(double x, double y, double width, double height, double angleRad, bool centred,
                   AreaPoint (&test)[5]) {
  // x, y is the centre or the corner the rectangle starts from, and the turn goes round it.
  // Unturned, 4 by 2 at (10,10) gives corners (8,9) to (12,11) when centred and (10,10) to (14,12)
  // otherwise.
  const double x0 = centred ? -width / 2 : 0, y0 = centred ? -height / 2 : 0;
  const double corners[4][2] = {{x0, y0}, {x0 + width, y0}, {x0 + width, y0 + height}, {x0, y0 + height}};
  const double c = std::cos(angleRad), s = std::sin(angleRad);
  for (int i = 0; i < 4; ++i)
    test[i] = {x + corners[i][0] * c - corners[i][1] * s, y + corners[i][0] * s + corners[i][1] * c};
  test[4] = test[0];
}

void ClipText(int32_t address) {
  BaseState& s = Work();
  double rect[10] = {};
  TxtRectUserKiszamol(&s.ElementTextAttrib, s.TextCharacters, s.CharacterCount, s.TextPosition[0], s.TextPosition[1],
                      rect);
  AreaPoint test[5];
  // The ten values are read as five x, y pairs, the form `TakenByCut` expects.
  for (int i = 0; i < 5; ++i) test[i] = {rect[2 * i], rect[2 * i + 1]};
  if (TakenByCut(g_clip.cuts.text, test, {s.TextPosition[0], s.TextPosition[1]})) ToPaste(REC_TEXT, address);
}

// Symbols are tested as a rectangle centred on their position, while pictures extend from their
// reference corner.
void ClipSymbol(uint8_t type, int32_t address) {
  BaseState& s = Work();
  const SymbolAttrib& a = s.ElementSymbolAttrib;
  AreaPoint test[5];
  RectangleTest(s.SymbolPosition[0], s.SymbolPosition[1], a.sizeX, a.sizeY, s.SymbolAngle * kDegreeToRadian, true,
                test);
  if (TakenByCut(g_clip.cuts.symbol, test, {s.SymbolPosition[0], s.SymbolPosition[1]})) ToPaste(type, address);
}

void ClipPicture(int32_t address) {
  const PictureBlock& p = Work().Picture;
  AreaPoint test[5];
  RectangleTest(p.refX, p.refY, p.width, p.height, p.angle * kDegreeToRadian, false, test);
  if (TakenByCut(g_clip.cuts.picture, test, {p.refX, p.refY})) ToPaste(REC_PICTURE, address);
}

void ClipPolyline(int32_t address) {
  // Attribute and points are copied out first, because writing the first piece overwrites and
  // transforms the work area the others are made from.
  const LineAttrib attrib = Work().ElementLineAttrib;
  const Points line = WorkLine();
  if (g_clip.cuts.line == 0) {
    if (AllInside(line)) ToPaste(REC_POLYLINE, address);
    return;
  }
  for (const Points& piece : InsidePieces(FromFirstOutside(line))) PiecesToPaste(REC_POLYLINE, attrib, piece, address);
}

void ClipFilled(uint8_t type, const Points& outline, int32_t address) {
  const LineAttrib attrib = Work().ElementLineAttrib;
  if (g_clip.cuts.line == 0) {
    // Writes the work area as it stands, so it must still hold the record that was read. The arc
    // and ellipse callers settle cut 0 themselves before they pass an approximation.
    if (AllInside(outline)) ToPaste(type, address);
    return;
  }
  Points closed = outline;
  // Without the closing point the last edge would never be tested for crossings, and
  // `CommonRegion` would lose the last vertex as a supposed repeat of the first.
  if (!closed.empty() && Distance(closed.front(), closed.back()) > kNearEnd) closed.push_back(closed.front());
  PiecesToPaste(REC_FILLED_POLYLINE, attrib, CommonRegion(closed), address);
}

void ClipArc(uint8_t type, int32_t address) {
  BaseState& s = Work();
  // Saved because the approximation and each write change the work area; the record is written
  // from this copy.
  const ArcBlock arc = s.Arc;
  const LineAttrib attrib = s.ElementLineAttrib;
  MadeLineFromArc(0, type == REC_FILLED_ARC ? 1 : 0, 0);
  // The arc is judged and cut on its approximating points. An outlined arc stays an arc with new
  // end points, while a cut filled arc becomes a filled polyline.
  const Points approximation = WorkLine();
  if (g_clip.cuts.line == 0) {
    if (AllInside(approximation)) {
      s.Arc = arc;
      ToPaste(type, address);
    }
    return;
  }
  if (type == REC_FILLED_ARC) {
    ClipFilled(REC_FILLED_POLYLINE, approximation, address);
    return;
  }
  for (const Points& piece : InsidePieces(approximation)) {
    // Restored for each piece, since the previous `ToPaste` has already shifted the arc in the
    // work area.
    s.Arc = arc;
    s.Arc.startX = piece.front().x;
    s.Arc.startY = piece.front().y;
    s.Arc.endX = piece.back().x;
    s.Arc.endY = piece.back().y;
    s.ElementLineAttrib = attrib;
    ToPaste(REC_ARC, address);
  }
}

// `atan2` gives angles from minus half a turn to half a turn; a negative one gets a full turn
// added, so -1.5708 becomes 4.7123852.
double TurnAngle(double angle) { return angle < 0 ? angle + kFullTurn : angle; }

void ClipEllipse(uint8_t type, int32_t address) {
  BaseState& s = Work();
  const EllipseBlock ellipse = s.Ellipse;
  MadeLineFromEllipse(0, type == REC_FILLED_ELLIPSE ? 1 : 0);
  const Points approximation = WorkLine();
  if (g_clip.cuts.line == 0) {
    if (AllInside(approximation)) {
      s.Ellipse = ellipse;
      ToPaste(type, address);
    }
    return;
  }
  if (type == REC_FILLED_ELLIPSE) {
    ClipFilled(REC_FILLED_POLYLINE, approximation, address);
    return;
  }
  for (const Points& piece : InsidePieces(approximation)) {
    const double start = TurnAngle(std::atan2(piece.front().y - ellipse.centerY, piece.front().x - ellipse.centerX) +
                                   ellipse.rotation);
    const double end = TurnAngle(std::atan2(piece.back().y - ellipse.centerY, piece.back().x - ellipse.centerX) +
                                 ellipse.rotation);
    if (std::fabs(start - end) <= kAngleTolerance) continue;
    s.Ellipse = ellipse;
    s.Ellipse.flags |= 1;
    s.Ellipse.startAngle = start;
    s.Ellipse.endAngle = end;
    ToPaste(REC_ELLIPSE, address);
  }
}

// A refused group leaves `groupOpen` and `takeWhole` off, so its end record is not written should
// the walk deliver it. `ClipAreaToPaste` restores the skip mode afterwards.
void StepOverGroup() { ModuleHost()->GroupSkipMode = 2; }

void ClipGroupStart(int32_t address) {
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  // Area markers and blocks are never copied, nor groups inside groups.
  if (ModuleHost()->InGroupFlag > 1 || std::strcmp(name, kCopyAreaGroupName) == 0) {
    StepOverGroup();
    return;
  }
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  double corners[8] = {};
  DbElemCornersGet(corners);
  AreaPoint test[5];
  for (int i = 0; i < 4; ++i) test[i] = {corners[2 * i], corners[2 * i + 1]};
  test[4] = test[0];
  if (!TakenByCut(g_clip.cuts.group, test, {reference[0], reference[1]})) {
    StepOverGroup();
    return;
  }
  // The start record goes out before the flags are set; from then on `ClipRecord` passes the
  // members through without testing them.
  ToPaste(REC_GROUP_START, address);
  g_clip.groupOpen = true;
  g_clip.takeWhole = true;
}

void ClipRecord(uint8_t type, int32_t address) {
  // The group end must still reach the switch, because the flags are cleared there; otherwise
  // everything after the group would be copied uncut.
  if (g_clip.takeWhole && type != REC_GROUP_END) {
    ToPaste(type, address);
    return;
  }
  switch (type) {
    case REC_GROUP_START: ClipGroupStart(address); break;
    case REC_GROUP_END:
      if (g_clip.groupOpen) ToPaste(REC_GROUP_END, address);
      g_clip.groupOpen = false;
      g_clip.takeWhole = false;
      break;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: ClipSymbol(type, address); break;
    case REC_TEXT: ClipText(address); break;
    case REC_PICTURE: ClipPicture(address); break;
    case REC_POLYLINE: ClipPolyline(address); break;
    case REC_FILLED_POLYLINE: ClipFilled(REC_FILLED_POLYLINE, WorkLine(), address); break;
    case REC_ARC:
    case REC_FILLED_ARC: ClipArc(type, address); break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: ClipEllipse(type, address); break;
    // Types without a clipping rule are left out, unless they belong to a group that is taken
    // whole.
    default: break;
  }
}

// The colour word a record of the type keeps in the work area.
int32_t* ColourOf(uint8_t type) {
  BaseState& s = Work();
  switch (type) {
    case REC_POLYLINE:
    case REC_ARC:
    case REC_ELLIPSE: return &s.ElementLineAttrib.color;
    case REC_TEXT: return &s.ElementTextAttrib.color;
    case REC_FILLED_POLYLINE:
    case REC_FILLED_ARC:
    case REC_FILLED_ELLIPSE: return &s.ElementBrushAttrib.color;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: return &s.ElementSymbolAttrib.color;
    default: return nullptr;
  }
}

}  // namespace

// The edges are tried before the polygon test so that a border point gets a definite answer. For
// the edge (0,0) to (10,0) the point (5,0) has its foot at t = 0.5 and distance 0, which gives 2.
int32_t AreaPointClass(double x, double y) {
  const Points& o = g_clip.outline;
  for (size_t i = 0; i + 1 < o.size(); ++i) {
    const double dx = o[i + 1].x - o[i].x, dy = o[i + 1].y - o[i].y;
    const double length2 = dx * dx + dy * dy;
    // Repeated points make an edge of no length, which would divide by zero below.
    if (length2 <= 0) continue;
    const double t = ((x - o[i].x) * dx + (y - o[i].y) * dy) / length2;
    if (t < 0 || t > 1) continue;
    if (std::hypot(o[i].x + t * dx - x, o[i].y + t * dy - y) <= kOnEdge) return 2;
  }
  return InsidePolygon({x, y}, o) ? 1 : 0;
}

void ClipAreaToPaste(int32_t lineCut, int32_t textCut, int32_t symbolCut, int32_t pictureCut, int32_t groupCut,
                     double referenceX, double referenceY, int32_t count, const AreaPoint* points) {
  ApplDllVezMu* host = ModuleHost();
  // Returns before the state is reset, so the previous outline stays in force.
  if (!ModuleBaseState()) return;
  g_clip = ClipState{};
  g_clip.cuts = {lineCut, textCut, symbolCut, pictureCut, groupCut};
  g_clip.reference = {referenceX, referenceY};
  const int32_t n = std::clamp(count, 0, kAreaOutlinePoints);
  // The caller has to repeat the first point at the end: edges are taken between neighbouring
  // points and none is added here. Null `points` leave the outline empty.
  if (points) g_clip.outline.assign(points, points + n);
  Orient(g_clip.outline);

  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  // Moves the reference point to the origin: with the reference (100,50) the point (120,80) is
  // written at (20,30). It must be set before the walk, as `ToPaste` applies it, and it is still
  // set on return.
  const double ox = -referenceX, oy = -referenceY, angle = 0;
  SetTranszform(0, &ox, &oy, &angle);
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type == REC_EMPTY || type == REC_CHARACTERISTIC) continue;
    // Noted before the data is read and put back afterwards, so that the next step starts from
    // this record wherever the reading left off.
    const int32_t address = get_record_adress(1002);
    record_data_read(type);
    set_record_adress(address);
    ClipRecord(type, address);
  }
  host->GroupSkipMode = skipMode;
  g_clip.groupOpen = g_clip.takeWhole = false;
}

int32_t AreaBlockGraphicType(int32_t identifier, int32_t own) {
  // Unsigned, because identifiers from 2048 on reach the sign bit. Identifier 3 gives 3145728, and
  // a bus wire of type 14005 becomes 3159733; the kept types are below 0x100000 and cannot disturb
  // the identifier. At 4096 the product wraps to 0.
  const uint32_t base = static_cast<uint32_t>(identifier) * static_cast<uint32_t>(kAreaGraphicTypeUnit);
  const bool kept = own == kSingleLineElementType || (own >= 14001 && own <= 14255);
  return static_cast<int32_t>(kept ? base + static_cast<uint32_t>(own) : base);
}

int32_t AreaIdentifierOfGraphicType(int32_t graphicType) {
  const uint32_t type = static_cast<uint32_t>(graphicType);
  // 3159733 shifted by 20 bits gives 3 again. A signed shift would turn identifiers from 2048 on
  // into negative numbers.
  return type < static_cast<uint32_t>(kAreaGraphicTypeUnit) ? 0 : static_cast<int32_t>(type >> 20);
}

int32_t AreaBlockColour(int32_t colour, int32_t recolour) {
  if (recolour) return kAreaRecolourSlot;
  // Colour 3 becomes 25, while 8 and above and negative values stay. Moved colours lie above 7, so
  // a second pass leaves them alone.
  return colour >= 0 && colour <= 7 ? colour + kAreaMovedColoursFirst : colour;
}

void PasteToBlockElements(int32_t recolour, int32_t identifier) {
  ApplDllVezMu* host = ModuleHost();
  if (!ModuleBaseState()) return;
  DrawingDataAdress(0);
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  // The records written anew go behind the end: the walk stops where the old ones end.
  // Every live record is taken whatever the shown page makes of its layer: the refresh
  // converts on the cover page, whose settings know nothing of the single-line page's
  // layers, and a record skipped there would be placed without the area's identifier.
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != REC_TERMINATOR; type = next_record(252, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (type == REC_EMPTY || type == REC_CHARACTERISTIC) continue;
    record_data_read(type);
    // The type is handed to the next `record_write`, so it has to be set after the record's own
    // type is read and before the write.
    SetWriteGrafikType(AreaBlockGraphicType(identifier, GetGrafikType()));
    if (int32_t* colour = ColourOf(type)) PackedStore(colour, AreaBlockColour(PackedLoad(colour), recolour));
    record_write(type);
    // The old record is given up only after its copy is written. The address then goes back, as
    // the write went to the end of the buffer.
    set_record_sign(0, address);
    set_record_adress(address);
  }
  // Later writes must not inherit the area's identifier.
  SetWriteGrafikType(0);
  grafik_data_order();
  host->GroupSkipMode = skipMode;
  DrawingDataAdress(1);
}

namespace {

struct BusWireLine {
  int32_t index;   // graphic type - 14001
  int32_t colour;
  AreaPoint first, second;
};

// The bus-wire lines of the paste buffer, read before any name is appended behind them.
std::vector<BusWireLine> PasteBusWireLines() {
  // Has to run before `PasteToBlockElements`, which adds the identifier to the types and so moves
  // them out of the range searched here. The paste buffer is still selected on return; the caller
  // switches back to the drawing.
  std::vector<BusWireLine> lines;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != REC_TERMINATOR; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(type);
    set_record_adress(address);
    const int32_t graphicType = GetGrafikType();
    if (graphicType < kBusBarTypeFirst || graphicType > kBusBarTypeLast) continue;
    const Points points = WorkLine();
    if (points.size() < 2) continue;
    lines.push_back({graphicType - kBusBarTypeFirst, Work().ElementLineAttrib.color, points[0], points[1]});
  }
  return lines;
}

template <class T>
T SettingAt(const uint8_t* settings, size_t offset) {
  T value{};
  // Copied bytewise because the offsets are not aligned for a double, 534 for one. Without a
  // settings record the value is all zero.
  if (settings) std::memcpy(&value, settings + offset, sizeof value);
  return value;
}

constexpr int32_t kNameFromStart = 3, kNameFromEnd = 5;

}  // namespace

void BusWireNameTextsAdd(int32_t recolour) {
  const BusWireRecord* wires = AreaPages().busWires;
  if (!ModuleBaseState() || !wires) return;
  const uint8_t* settings = ModuleSettingsRecord();
  const TextAttrib named = SettingAt<TextAttrib>(settings, kBusWireNameAttribOffset);
  const double along = SettingAt<double>(settings, kBusWireNameAlongOffset);
  const double off = SettingAt<double>(settings, kBusWireNameOffOffset);
  for (const BusWireLine& line : PasteBusWireLines()) {
    // One byte longer than the stored name, so a name that fills all 10 characters is still
    // terminated.
    char name[11] = {};
    std::memcpy(name, wires->name[line.index], 10);
    const int32_t length = static_cast<int32_t>(std::strlen(name));
    if (length == 0) continue;
    // A fresh copy for each line, since angle, alignment and colour are changed below.
    TextAttrib attrib = named;
    const AreaPoint& a = line.first;
    const AreaPoint& b = line.second;
    if (TxtBefHosszUserKiszamol(&attrib, name, length) > Distance(a, b)) continue;
    double at[2] = {a.x, a.y};
    // The angle stays 0 whichever way the wire runs; the alignment changes instead. With along 2
    // and off 1, a wire from (0,0) to (50,0) gets its name at (2,1), one from (50,0) to (0,0) at
    // (48,1).
    if (a.y == b.y) {
      attrib.angle = 0;
      attrib.alignment = a.x < b.x ? kNameFromStart : kNameFromEnd;
      at[0] = a.x < b.x ? a.x + along : a.x - along;
      at[1] = a.y + off;
    } else if (a.x == b.x) {
      attrib.angle = 90;
      attrib.alignment = a.y < b.y ? kNameFromStart : kNameFromEnd;
      at[1] = a.y < b.y ? a.y + along : a.y - along;
      at[0] = a.x + off;
    } else {
      const double direction = VectorAngleDeg(a.x, a.y, b.x, b.y);
      // The offsets go in and come out as the finished position, turned by the wire's direction
      // and placed at its first point.
      double dx = along, dy = off;
      PointRotateInPlace(dx, dy, a.x, a.y, direction);
      at[0] = dx;
      at[1] = dy;
      attrib.angle = -direction;
      attrib.alignment = kNameFromStart;
    }
    // The text already gets its block colour here; `PasteToBlockElements` leaves it unchanged when
    // it runs later with the same `recolour`.
    attrib.color = AreaBlockColour(line.colour, recolour);
    SetText(&attrib, length, at, name);
    DrawingDataAdress(0);
    // A name is no bus-wire line: it must not pass for one in the bus-wire scans.
    const int32_t kept = SetWriteGrafikType(0);
    record_write(REC_TEXT);
    SetWriteGrafikType(kept);
  }
  DrawingDataAdress(1);
}
