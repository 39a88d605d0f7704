// The plan-nature marks and their geometry.
#include "plan_nature_marks.h"

#include <algorithm>
#include <cmath>

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plan_nature.h"
#include "plan_nature_dialog.h"
#include "plan_nature_layers.h"
#include "record_api.h"
#include "shape_draw.h"
#include "user_transform.h"
#include "work_area.h"

namespace {

// The fill under the user's brush: the page background, so that the user's hatch or
// pattern shows over a clean area.
constexpr BrushAttrib kFixedMarkBrush{3, 0, 0, 0};

const PlanNatureRecord* Record() {
  Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? reinterpret_cast<const PlanNatureRecord*>(ell->PlanNature) : nullptr;
}

PlanNatureMarkTypes Types() {
  const PlanNatureRecord* record = Record();
  return PlanNatureMarkTypesOf(record ? record->Mode : 0);
}

// A band side shorter than this at an end keeps its end flush.
constexpr double kCapLeast = 2.5;

double Distance(const GeoPoint& a, const GeoPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool PagesShown() { return ProgressOption(kOptionPagesShown) != 0; }

// One record of a mark from the points given, on the mark layer.
void WriteMarkRecord(uint8_t recordType, int32_t graphicType, const LineAttrib& line, const GeoPoint* points,
                     int count) {
  SetLine(&line, count, &points[0].x);
  SetWriteGrafikType(graphicType);
  record_write(recordType);
  if (!PagesShown()) return;
  if (recordType == REC_POLYLINE) LineDraw(3);
  else FillLineDraw(3);
}

// The records of one mark (outline, fixed fill, user fill) with the write type and layer
// kept around them.
void WriteMarkPoints(const GeoPoint* points, int count) {
  const PlanNatureMethod* style = PlanNatureMarkStyle();
  if (!style || count < 2) return;
  const PlanNatureMarkTypes types = Types();
  const int32_t keptType = SetWriteGrafikType(0);
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(MarkLayer());
  if (style->Mode & 1) WriteMarkRecord(REC_POLYLINE, types.outline, style->Line, points, count);
  SetBrush(&kFixedMarkBrush);
  WriteMarkRecord(REC_FILLED_POLYLINE, types.fixedFill, style->Line, points, count);
  SetBrush(&style->Brush);
  WriteMarkRecord(REC_FILLED_POLYLINE, types.userFill, style->Line, points, count);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptType);
}

void WorkPolylineFrom(const std::vector<GeoPoint>& points) {
  const PlanNatureMethod* style = PlanNatureMarkStyle();
  const LineAttrib line = style ? style->Line : LineAttrib{};
  for (size_t i = 0; i < points.size(); ++i) WorkPolylineAddPoint(i == 0 ? &line : nullptr, points[i].x, points[i].y);
}

GeoPoint Unit(const GeoPoint& v) {
  const double length = std::hypot(v.x, v.y);
  return length > 0 ? GeoPoint{v.x / length, v.y / length} : GeoPoint{0, 0};
}

GeoPoint Minus(const GeoPoint& a, const GeoPoint& b) { return {a.x - b.x, a.y - b.y}; }

double PageScale() {
  ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

}  // namespace

PlanNatureMarkTypes PlanNatureMarkTypesOf(uint8_t planNatureMode) {
  if (planNatureMode == 1) return {10103, 10101, 10102, 10104};
  return {10113, 10111, 10112, 10114};
}

const PlanNatureMethod* PlanNatureMarkStyle() {
  Ell* ell = ModuleEll();
  if (!ell || !ell->PlanNature) return nullptr;
  return &ActivePlanNatureBlock(*reinterpret_cast<PlanNatureRecord*>(ell->PlanNature));
}

void WritePlanNatureMark() {
  const WorkPolyline& work = WorkPolylineState();
  WriteMarkPoints(work.points, std::min(work.count, kWorkPolylineMaximum));
}

void WriteMarkRectangle(double x1, double y1, double x2, double y2) {
  WorkPolylineFrom({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
  WritePlanNatureMark();
}

BandOffset BandOffsetPoints(double w, const GeoPoint& v, const GeoPoint& incoming, const GeoPoint& outgoing) {
  const GeoPoint u1 = Unit(incoming), u2 = Unit(outgoing);
  const GeoPoint n = Unit({u1.x + u2.x, u1.y + u2.y});
  const double f = n.x * u1.x + n.y * u1.y;
  if (std::fabs(f) < 1e-12) return {v, v};
  const GeoPoint p{-n.y * w / f, n.x * w / f};
  return {{v.x + p.x, v.y + p.y}, {v.x - p.x, v.y - p.y}};
}

std::vector<GeoPoint> BandOutline(const std::vector<GeoPoint>& line, double w, bool capStart, bool capEnd) {
  const size_t n = line.size();
  if (n < 2) return {};
  std::vector<GeoPoint> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    const GeoPoint in = i == 0 ? Minus(line[1], line[0]) : Minus(line[i], line[i - 1]);
    const GeoPoint out = i + 1 == n ? Minus(line[n - 1], line[n - 2]) : Minus(line[i + 1], line[i]);
    const BandOffset o = BandOffsetPoints(w, line[i], in, out);
    left[i] = o.left;
    right[i] = o.right;
  }
  // A capped end is a mitre between its end segment and the way back from the side to
  // the wire's end point: the band comes to a point at the start and reaches the half
  // width past the end. A side shorter than the least at that end keeps it flush.
  auto cap = [&](size_t end, size_t next) {
    const GeoPoint segment = end == 0 ? Minus(line[1], line[0]) : Minus(line[end], line[next]);
    for (bool leftSide : {true, false}) {
      std::vector<GeoPoint>& side = leftSide ? left : right;
      if (Distance(side[end], side[next]) < kCapLeast) continue;
      const BandOffset o = BandOffsetPoints(w, line[end], segment, Minus(line[end], side[end]));
      side[end] = leftSide ? o.left : o.right;
    }
  };
  if (capStart) cap(0, 1);
  if (capEnd) cap(n - 1, n - 2);
  std::vector<GeoPoint> outline;
  outline.reserve(2 * n + 3);
  outline.push_back(line.front());
  outline.insert(outline.end(), right.begin(), right.end());
  outline.push_back(line.back());
  outline.insert(outline.end(), left.rbegin(), left.rend());
  outline.push_back(line.front());
  return outline;
}

namespace {

void WriteBand(const std::vector<GeoPoint>& line, bool capStart, bool capEnd) {
  const PlanNatureMethod* style = PlanNatureMarkStyle();
  if (!style) return;
  const std::vector<GeoPoint> outline = BandOutline(line, style->Wire, capStart, capEnd);
  if (outline.empty()) return;
  WorkPolylineFrom(outline);
  WritePlanNatureMark();
}

// Page connections and the cut end of a stub end flush with the wire.
bool Capped(const WireEnd& end) {
  return end.kind != 6 && end.kind != kWireEndPageConnection && end.kind != 9 && end.kind != kWireEndStubCut;
}

}  // namespace

void WritePolylineBandMark(const std::vector<GeoPoint>& line) { WriteBand(line, true, true); }

void WriteWireBandMark(const CircuitWire& wire) { WriteBand(wire.points, Capped(wire.a), Capped(wire.b)); }

CircuitWire WireStub(const CircuitWire& wire, int end, double longest) {
  const std::vector<GeoPoint>& p = wire.points;
  double length = 0;
  for (size_t i = 1; i < p.size(); ++i) length += PointPairDistance(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
  const bool both = wire.a.Marked() && wire.b.Marked();
  if (p.size() < 2 || length < 10 || (length <= longest && both)) return wire;
  double stub = longest;
  if (longest >= length / 2) stub = length / 2 - (both ? 0.5 : 0);
  // Walked from the marked end; from the last point the stub's ends are swapped so
  // that the marked end comes first.
  std::vector<GeoPoint> walk(p);
  if (end == 1) std::reverse(walk.begin(), walk.end());
  // How far the stub must reach into the segment where it ends for that point to count.
  const double least = end == 1 ? 0.5 : 2.5;
  CircuitWire out;
  out.a = end == 1 ? wire.b : wire.a;
  out.b = end == 1 ? wire.a : wire.b;
  out.b.kind = kWireEndStubCut;
  out.points.push_back(walk[0]);
  double walked = 0;
  for (size_t i = 1; i < walk.size(); ++i) {
    const double segment = PointPairDistance(walk[i - 1].x, walk[i - 1].y, walk[i].x, walk[i].y);
    if (walked + segment <= stub) {
      out.points.push_back(walk[i]);
      walked += segment;
      continue;
    }
    const double into = stub - walked;
    if (into > least && segment > 0) {
      const double t = into / segment;
      out.points.push_back({walk[i - 1].x + (walk[i].x - walk[i - 1].x) * t, walk[i - 1].y + (walk[i].y - walk[i - 1].y) * t});
    }
    break;
  }
  return out;
}

void WriteWireStubMark(const CircuitWire& wire, int end) {
  const PlanNatureMethod* style = PlanNatureMarkStyle();
  if (!style) return;
  WriteWireBandMark(WireStub(wire, end, style->Long));
}

void WriteDispositionMark() {
  const PlanNatureMethod* style = PlanNatureMarkStyle();
  if (!style) return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  const double m = style->Dispozition / PageScale();
  const double x1 = frame[0] - m, y1 = frame[1] - m, x2 = frame[2] + m, y2 = frame[3] + m;
  auto placed = [&](double x, double y) {
    UserPointTransz(&x, &y, &reference[0], &reference[1], &reference[2]);
    return GeoPoint{x, y};
  };
  const std::vector<GeoPoint> box{placed(x1, y1), placed(x2, y1), placed(x2, y2), placed(x1, y2), placed(x1, y1)};
  WorkPolylineFrom(box);
  WritePlanNatureMark();
  if (!(style->Mode & 2)) return;
  const int32_t keptType = SetWriteGrafikType(0);
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(MarkLayer());
  const int32_t crossType = Types().crossLine;
  const GeoPoint first[2] = {placed(x1, y1), placed(x2, y2)};
  const GeoPoint second[2] = {placed(x1, y2), placed(x2, y1)};
  WriteMarkRecord(REC_POLYLINE, crossType, style->CrossLine, first, 2);
  WriteMarkRecord(REC_POLYLINE, crossType, style->CrossLine, second, 2);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptType);
}

bool EraseOldPlanNatureMarks() {
  bool found = false;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    const int32_t graphic = GetGrafikType();
    const bool mark = (graphic >= 10101 && graphic <= 10104) || (graphic >= 10111 && graphic <= 10114);
    if (!mark) continue;
    set_record_sign(0, get_record_adress(1002));
    found = true;
  }
  return found;
}
