// The plan-nature marks and their geometry.
#include "plan_nature_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "logical/logical_page.h"
#include "logical/logical_output.h"
#include "logical/logical_page_draw.h"
#include "raster/wires/raster_point_labels.h"
#include "text_measure.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plan_nature.h"
#include "plan_nature_layers.h"
#include "record_api.h"
#include "shape_draw.h"
#include "frame/worker.h"
#include "stores/apparatus.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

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

void WriteWireBandMark(const CircuitWire& wire) {
  WriteBand(wire.points, Capped(wire.a), Capped(wire.b));
  if (wire.points.size() < 2) return;
  auto pageConnection = [](const WireEnd& end) {
    return end.kind == 6 || end.kind == kWireEndPageConnection || end.kind == 9;
  };
  if (pageConnection(wire.a)) WritePageConnectionMarks(wire.points.front().x, wire.points.front().y);
  if (pageConnection(wire.b)) WritePageConnectionMarks(wire.points.back().x, wire.points.back().y);
}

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

namespace {

uint8_t* SettingsAt(int offset) {
  uint8_t* s = ModuleSettingsRecord();
  return s ? s + offset : nullptr;
}
double SettingsDouble(int offset) {
  double v = 0;
  if (const uint8_t* s = SettingsAt(offset)) std::memcpy(&v, s, sizeof v);
  return v;
}
int32_t SettingsInt(int offset) {
  int32_t v = 0;
  if (const uint8_t* s = SettingsAt(offset)) std::memcpy(&v, s, sizeof v);
  return v;
}
TextAttrib SettingsText(int offset) {
  TextAttrib a{};
  if (const uint8_t* s = SettingsAt(offset)) std::memcpy(&a, s, sizeof a);
  return a;
}

// Layer n (from 1) of the current page has elements.
bool LayerInUse(int layer) {
  ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && layer >= 1 && layer <= LAYER_COUNT && s->Layers.States[layer - 1] != 0;
}

double ElemMargin() {
  const PlanNatureMethod* style = PlanNatureMarkStyle();
  return style ? style->Elem : 0;
}

GeoPoint CellPointOf(int32_t column, int32_t row) {
  GeoPoint p;
  GridCellToPoint(column, row, &p.x, &p.y);
  return p;
}

void StatusWhileDetailed(const std::string& text) {
  if (ProgressOption(kOptionShowTexts)) ProgressStatusText(text.c_str());
}

}  // namespace

std::vector<GeoPoint> TextFrameCorners(double W, double H, int32_t justification, double extra, int32_t flag) {
  double ox = 0, oy = 0;
  switch (justification) {
    case 1: ox = -W / 2; break;
    case 2: ox = -W; break;
    case 3: oy = -H / 2; break;
    case 4: ox = -W / 2; oy = -H / 2; break;
    case 5: ox = -W; oy = -H / 2; break;
    case 6: oy = -H; break;
    case 7: ox = -W / 2; oy = -H; break;
    case 8: ox = -W; oy = -H; break;
    default: break;
  }
  const double leftExtra = flag == 0 ? extra : 0;
  const double x1 = ox - 0.5 - leftExtra, x2 = ox + W + 0.5 + extra, y1 = oy - 0.5, y2 = oy + H + 0.5;
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

void WriteTextFrameMark(double extra, int32_t flag) {
  TextAttrib attrib{};
  int32_t count = 0;
  double at[2] = {};
  char text[512] = {};
  GetText(&attrib, &count, at, text);
  if (count <= 0) return;
  count = std::min<int32_t>(count, static_cast<int32_t>(sizeof text) - 1);
  if (attrib.height <= 0) return;
  double relW = 0, relH = 0;
  TxtBefMeretKiszamol(nullptr, attrib.width / attrib.height, attrib.angle, &relW, &relH, text, count, attrib.bold,
                      attrib.fontSlot);
  // A text sized on paper takes the page's scale.
  const double scale = attrib.paperSize ? PageScale() : 1.0;
  const double W = relW * attrib.width / scale, H = relH * attrib.height / scale;
  const double turn = attrib.angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(turn), s = std::sin(turn);
  std::vector<GeoPoint> frame = TextFrameCorners(W, H, attrib.alignment, extra, flag);
  for (GeoPoint& p : frame) p = {at[0] + p.x * c - p.y * s, at[1] + p.x * s + p.y * c};
  WorkPolylineFrom(frame);
  WritePlanNatureMark();
}

void WriteConnectionPointMark(int32_t device, int32_t point, int32_t symbolFlag, int32_t terminalKindFlag,
                              int32_t column, int32_t row) {
  const double m = ElemMargin();
  const GeoPoint p = CellPointOf(column, row);
  const ConnectionPointBox box = ConnectionPointBoxOf(device, point, symbolFlag, terminalKindFlag, p.x, p.y, m);
  if (ProgressOption(kOptionShowTexts) && box.named) {
    const ApparatusRecord& r = Apparatus().record;
    char status[200];
    std::snprintf(status, sizeof status, "%s=%.17s, %s=%.37s, %s=%.31s.", cp1250::FromUtf8("Készülék......").c_str(),
                  r.designation, cp1250::FromUtf8("Típus......").c_str(), r.typeText,
                  cp1250::FromUtf8("Adat......").c_str(), r.comment);
    ProgressStatusText(status);
  }
  WriteMarkRectangle(box.x1, box.y1, box.x2, box.y2);
}

ConnectionPointBox ConnectionPointBoxOf(int32_t device, int32_t point, int32_t symbolFlag, int32_t terminalKindFlag,
                                        double x, double y, double m) {
  ConnectionPointBox box{x - m, y - m, x + m, y + m, false};
  if (point < 1 || point > kApparatusSymbols || (!symbolFlag && !terminalKindFlag)) return box;
  if (ApparatusRecordReadHeld(FieldUnit().unit, device, symbolFlag ? 1 : 0, terminalKindFlag ? 1 : 0) < 0) return box;
  box.named = true;
  const ApparatusStore& a = Apparatus();
  if (symbolFlag) {
    // The extents of the symbol that holds the point, from the point's cell.
    float f[4];
    std::memcpy(f, a.symbols.symbol[point - 1].frame, sizeof f);  // the record lies packed
    return {x + f[0] - m, y + f[1] - m, x + f[2] + m, y + f[3] + m, true};
  }
  const TerminalPlacementRecord& t = a.terminals.placement[point - 1];
  // A terminal definition lower than a raster row is taken as one row high.
  const int16_t dy = std::max<int16_t>(t.height, 15);
  return {x - m, y - m, x + t.width + m, y + dy + m, true};
}

namespace {

// A text of the page at the cell point moved by (dx, dy), put in the work area and framed.
void FrameTextAt(const TextAttrib& attrib, const char* text, double x, double y) {
  if (!text || !text[0]) return;
  const double at[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  WriteTextFrameMark(0, 0);
}

// The first `count` labels of the raster point at the cell, framed where they stand.
void FrameCellLabels(int32_t column, int32_t row, int count) {
  raster::PointLabelText labels[2];
  raster::RasterPointLabelsRead(column, row, labels);
  const GeoPoint p = CellPointOf(column, row);
  for (int i = 0; i < count && i < 2; ++i) FrameTextAt(labels[i].attrib, labels[i].text, p.x + labels[i].dx, p.y + labels[i].dy);
}

// The terminal's labels as the page draws them (its own label or its number, and its
// strip's name where the cell shows it), each framed where it stands instead of drawn.
void FrameTerminalLabels(int32_t column, int32_t row) {
  logical::LogicalOutputOps& output = logical::LogicalOutput();
  const logical::LogicalOutputOps kept = output;
  output = logical::LogicalOutputOps{};
  output.text = [](int32_t) { WriteTextFrameMark(0, 0); };
  logical::LogicalCellDraw(0, column, row, 1);
  output = kept;
}

// The graphic type of a terminal's own text on the page.
constexpr int32_t kTerminalTextType = 32001;

}  // namespace

void WriteTerminalMark(int32_t column, int32_t row) {
  // Terminals are drawn on layer 8: a page without them there has nothing to box.
  if (!LayerInUse(8)) return;
  const double m = ElemMargin();
  const GeoPoint p = CellPointOf(column, row);
  WriteMarkRectangle(p.x - m, p.y - m, p.x + m, p.y + m);
  FrameTerminalLabels(column, row);
  char text[raster::kPointLabelChars + 1] = {};
  double dx = 0, dy = 0;
  int32_t layer = 0;
  TextAttrib attrib{};
  if (raster::FindTextOfTypeAtRaster(column, row, text, kTerminalTextType, sizeof text, 0, &dx, &dy, &layer, &attrib, 0) == 0 ||
      !text[0])
    return;
  // The search left the text's record in the work area.
  if (LayerInUse(layer)) WriteTextFrameMark(0, 0);
}

std::vector<GeoPoint> CableLabelOutline(double x, double y, const CableLabelShape& k) {
  const double E = k.E, H = k.H, w = k.w, B = k.B;
  std::vector<GeoPoint> p;
  if (k.vertical) {
    p.push_back({x - E, y});
    if (k.texts) p.insert(p.end(), {{x - H, y + H - E}, {x - H, y + w}, {x + H, y + w}, {x + H, y + H - E}});
    else p.insert(p.end(), {{x - E, y + E}, {x + E, y + E}});
    p.push_back({x + E, y});
    if (k.secondSide) p.insert(p.end(), {{x + H, y - H + E}, {x + H, y + B}, {x - H, y + B}, {x - H, y - H + E}});
    else p.insert(p.end(), {{x + E, y - E}, {x - E, y - E}});
    p.push_back({x - E, y});
    return p;
  }
  p.push_back({x, y + E});
  if (k.texts) p.insert(p.end(), {{x + H - E, y + H}, {x + w, y + H}, {x + w, y - H}, {x + H - E, y - H}});
  else p.insert(p.end(), {{x + E, y + E}, {x + E, y - E}});
  p.push_back({x, y - E});
  if (k.secondSide) p.insert(p.end(), {{x - H + E, y - H}, {x + B, y - H}, {x + B, y + H}, {x - H + E, y + H}});
  else p.insert(p.end(), {{x - E, y - E}, {x - E, y + E}});
  p.push_back({x, y + E});
  return p;
}

void WriteCableLabelMark(const char* cableName, int32_t cableField, int32_t cableFileField, int32_t cable,
                         int32_t column, int32_t row) {
  // Cable labels are drawn on layer 9.
  if (!LayerInUse(9)) return;
  char status[160];
  std::snprintf(status, sizeof status, "%s=%s [%i], %s=%3i", cp1250::FromUtf8("Kábel......").c_str(),
                cableName ? cableName : "", cable, cp1250::FromUtf8("Mező:.....").c_str(), cableField);
  StatusWhileDetailed(status);
  const uint32_t first = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  const uint32_t second = static_cast<uint32_t>(logical::LogicalWord(2, column, row));
  const int32_t core = logical::LogicalCellCoreNumber(column, row);
  if (core == 0 || cableFileField <= 0) return;
  const int32_t L = SettingsInt(4529);
  int32_t m = 0;
  bool secondSide = false, shown = true;
  if (L & (1 | 4 | 16)) {
    m = static_cast<int32_t>((second >> 18) & 0x7FF);
    secondSide = (second & (1u << 17)) != 0;
    shown = (first & (1u << 20)) == 0;
  }
  const int32_t current = FieldUnit().currentField;
  const bool own = cableField == current && cableFileField == current;
  TextAttrib numberText = SettingsText(own ? 582 : 686), coreText = SettingsText(own ? 634 : 738);
  const bool keepShown = shown && (L & (1 << 14));
  double w = 0;
  bool texts = false;
  if (!((L & 3) == 1 && !keepShown)) {
    char number[16];
    std::snprintf(number, sizeof number, "%i", ProjectFieldNames().indent[cableFileField - 1] + cable - 1);
    w = TxtBefHosszUserKiszamol(&numberText, number, static_cast<int32_t>(std::strlen(number))) + SettingsDouble(790);
    texts = true;
  }
  if (!((L & 12) == 4 && !keepShown)) {
    char number[16];
    std::snprintf(number, sizeof number, "%i", core);
    w = std::max(w, TxtBefHosszUserKiszamol(&coreText, number, static_cast<int32_t>(std::strlen(number))) +
                        SettingsDouble(806));
    texts = true;
  }
  if (m != 0 && !secondSide) {
    w = std::max(w, static_cast<double>(m));
    texts = true;
  }
  CableLabelShape k;
  k.B = secondSide ? -m - 0.5 : 0;
  k.H = std::max(numberText.height / 2 - SettingsDouble(814), coreText.height / 2 + SettingsDouble(798)) + 0.5;
  k.w = w + 0.5;
  k.E = ElemMargin();
  k.texts = texts;
  k.secondSide = secondSide;
  const int32_t orientation = static_cast<int32_t>((first >> 18) & 3);
  k.vertical = orientation == 1 || orientation == 3 || (orientation == 2 && !(second & 1));
  const GeoPoint p = CellPointOf(column, row);
  WorkPolylineFrom(CableLabelOutline(p.x, p.y, k));
  WritePlanNatureMark();
}

void WritePageConnectionMarks(double x, double y) {
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  if (!logical::LogicalCellInside(column, row)) return;
  const uint32_t first = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  const uint32_t second = static_cast<uint32_t>(logical::LogicalWord(2, column, row));
  const uint32_t fourth = static_cast<uint32_t>(logical::LogicalWord(4, column, row));
  const int32_t targetField = static_cast<int32_t>((fourth & 0x7F) + (static_cast<int32_t>(second) < 0 ? 128 : 0));
  // The texts that stand at the connection: the nearest one and the point's labels.
  {
    char nearest[raster::kPointLabelChars + 1] = {};
    double dx = 0, dy = 0;
    int32_t layer = 0;
    TextAttrib attrib{};
    if (raster::FindNearestTextAtRaster(column, row, nearest, &dx, &dy, &layer, &attrib, 0, 0, 0) != 0) {
      const GeoPoint p = CellPointOf(column, row);
      FrameTextAt(attrib, nearest, p.x + dx, p.y + dy);
    }
    FrameCellLabels(column, row, 2);
  }
  const int32_t targetPage = static_cast<int32_t>((fourth >> 7) & 0x1FF);
  char text[64] = {};
  if (second & (1u << 29)) {
    if ((second & (1u << 30)) || targetField == 0) return;
    std::snprintf(text, sizeof text, "%i. %s", targetField, cp1250::FromUtf8("mező.....").c_str());
  } else if (targetPage > 0) {
    // The target page as its field numbers its pages.
    const int32_t current = FieldUnit().currentField;
    const int32_t base = targetField == 0 || targetField == current ? PageList().firstPage
                                                                    : FieldPageNumberOffsetOf(targetField);
    logical::CrossReferenceText(targetPage + base, static_cast<int32_t>((fourth >> 16) & 0xFF),
                       static_cast<int32_t>((fourth >> 24) & 0xFF), text);
  } else {
    std::snprintf(text, sizeof text, "%s/%s", "??", "??");
  }
  const int32_t orientation = static_cast<int32_t>((first >> 18) & 3);
  // The page connect's reference text and its distance beyond the mark.
  double d = 0;
  TextAttrib attrib{};
  if (ModuleSettingsRecord()) {
    const ProjectSettingsRecord& settings = CurrentProjectSettings();
    d = settings.pageConnectReference;
    attrib = settings.pageConnectText;
  }
  attrib.angle = orientation == 0 || orientation == 2 ? 90 : 0;
  attrib.alignment = orientation == 1 || orientation == 2 ? 3 : 5;
  const GeoPoint p = CellPointOf(column, row);
  static const double kMove[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const double at[2] = {p.x + kMove[orientation][0] * d, p.y + kMove[orientation][1] * d};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  WriteTextFrameMark(d - 0.5, orientation == 0 || orientation == 3 ? 1 : 0);
}
