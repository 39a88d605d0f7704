// The symbol lines of the page's devices: each device's single-line symbol drawing read
// into the paste buffer, its line colours found, and its lines of those colours (arcs
// and ellipses as polylines) placed where the device's group stands on the page.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db_elem_group.h"
#include "stationbus/evaluation_run.h"
#include "stationbus/check_log.h"
#include "stationbus/single_line_log.h"
#include "stationbus/single_line_page.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/equipment_type_kinds.h"
#include "iec/page_fields.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "shape_draw.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_place.h"
#include "stationbus/topology_lists.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int kCatalogueUnit = 2, kDeviceLevel = 3, kSymbolLevel = 1;
constexpr int32_t kLineRefused = 2043, kWithoutTypeCode = 2044;
constexpr int kColours = 8, kMostLineColours = 3;

struct Placement {
  int32_t address;
  int32_t device;
  double x, y, angle;
};

// The device groups of the current drawing, in drawing order.
std::vector<Placement> DeviceGroups() {
  std::vector<Placement> out;
  PageRecordsWalk([&out](uint8_t t, int32_t address) {
    if (t != REC_GROUP_START || GetGrafikType() != kBoundSingleLineGroup) return true;
    SingleLinePlacementData placing{};
    if (DbElemReadAt(address) == 1)
      JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
    out.push_back({address, placing.device, placing.x, placing.y, placing.angle});
    return true;
  });
  return out;
}

// Whether the device's catalogue type has an equipment code: its catalogue element names
// the type element in its second segment.
bool HasTypeCode(const ApparatusRecord& r) {
  if (r.typeNumber <= 0) return false;
  int32_t typeElement = 0;
  int read = 0;
  if (DataBaseSegmensRead(kCatalogueUnit, kDeviceLevel, r.typeNumber, 2, &typeElement, sizeof typeElement, &read) != 0 ||
      typeElement <= 0)
    return false;
  char code[4] = {};
  TypeKindCodeRead(kCatalogueUnit, typeElement, code);
  return code[0] != 0;
}

// The symbol's drawing as the paste buffer's records, in either layout the symbol
// database stores (with the buffer's head or without it, whose first record a walk of a
// buffer would step over): false when there is none.
bool SymbolToPaste(int32_t symbol) {
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kSymbolDrawingMost]());
  int read = 0;
  const SingleLineSymbolAt at = SingleLineSymbolLocate(symbol);
  if (at.unit <= 0 ||
      DataBaseSegmensRead(at.unit, kSymbolLevel, at.element, 1, buffer.get(), kSymbolDrawingMost, &read) != 0)
    read = 0;
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  RecordBufferDesc* paste = GetPasteDataAdress();
  grafik_layers_clear();
  if (read <= GRAFIK_RECORD_OVERHEAD) return false;
  return SymbolDrawingIntoBuffer(paste, buffer.get(), read) > SymbolDrawingStart(buffer.get(), read);
}

bool IsLineKind(uint8_t t) {
  return t == REC_POLYLINE || t == REC_ARC || t == REC_ELLIPSE || t == REC_FILLED_POLYLINE || t == REC_FILLED_ARC ||
         t == REC_FILLED_ELLIPSE;
}
bool IsPlainKind(uint8_t t) { return t == REC_POLYLINE || t == REC_ARC || t == REC_ELLIPSE; }

// The current record's payload, past its header and stamp.
const uint8_t* RecordPayload() {
  const uint8_t* body = set_record_adress(get_record_adress(1002));
  if (!body) return nullptr;
  GrafikRecord head{};
  std::memcpy(&head, body - sizeof head, sizeof head);
  return body + head.stampSize;
}

// The current record's colour and, for the plain kinds, its line type and width, as
// its payload holds them: count, colour, type, width of a polyline; colour, type, width
// of an arc or ellipse; kind, colour of a filled kind.
LineAttrib RecordLine(uint8_t t) {
  const uint8_t* p = RecordPayload();
  if (!p) return {0, -1, 0};
  if (t == REC_POLYLINE) return {p[2], p[1], p[3]};
  if (IsPlainKind(t)) return {p[1], p[0], p[2]};
  return {0, p[1], 0};
}

// Up to three of the colours 1-5 that occur, lowest first; else colour 0 when it occurs.
std::vector<int32_t> LineColours() {
  bool used[kColours] = {};
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    if (!IsLineKind(t)) continue;
    record_data_read(t);
    const LineAttrib line = RecordLine(t);
    if (line.color >= 0 && line.color < kColours) used[line.color] = true;
  }
  std::vector<int32_t> out;
  for (int32_t c = 1; c <= 5 && out.size() < kMostLineColours; ++c)
    if (used[c]) out.push_back(c);
  if (out.empty() && used[0]) out.push_back(0);
  return out;
}

// Arcs and ellipses too small to be a connection line.
bool TooSmall(uint8_t t, double smallRadius) {
  if (t == REC_ARC || t == REC_FILLED_ARC) {
    LineAttrib line{};
    double arc[8] = {};
    GetArc(&line, arc);
    return std::fabs(arc[2] - arc[0]) / 2 < smallRadius && std::fabs(arc[3] - arc[1]) / 2 < smallRadius;
  }
  if (t != REC_ELLIPSE && t != REC_FILLED_ELLIPSE) return false;
  const uint8_t* p = RecordPayload();
  if (!p) return false;
  EllipseBlock e{};
  std::memcpy(&e, p + (t == REC_ELLIPSE ? offsetof(EllipsePayload, ellipse) : offsetof(FilledEllipsePayload, ellipse)),
              sizeof e);
  return smallRadius > e.semiAxisA && (e.axisRatio == 0 || smallRadius > e.semiAxisA / e.axisRatio);
}

// The current record as the work-area polyline.
std::vector<double> RecordPoints(uint8_t t) {
  if (t == REC_ARC || t == REC_FILLED_ARC) MadeLineFromArc(0, 0, 0);
  if (t == REC_ELLIPSE || t == REC_FILLED_ELLIPSE) MadeLineFromEllipse(0, 0);
  return WorkPolylinePoints();
}

void LineRefusedLog(const Placement& g, const std::vector<double>& points, int page) {
  int found = 0;
  SingleLineLogDevice(&found, kLineRefused, g.x, g.y, g.angle, page, 0);
  std::vector<GeoPoint> vertices;
  for (size_t i = 0; i + 1 < points.size(); i += 2) vertices.push_back({points[i], points[i + 1]});
  CheckLine("   " + std::string(CheckLabelText(CheckLabel::kPoint)) + ":");
  CheckVerticesLog(vertices, page, CheckLocationKind(0));
}

// The symbol's lines of the line colours, placed at the group, into the device lines.
void SymbolLinesAdd(const Placement& g, int field, int page) {
  const TopologyLists& settings = Topology();
  const std::vector<int32_t> colours = LineColours();
  struct Line {
    std::vector<double> points;
  };
  std::vector<Line> lines;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    if (!IsLineKind(t)) continue;
    record_data_read(t);
    const LineAttrib line = RecordLine(t);
    bool coloured = false;
    for (int32_t c : colours) coloured = coloured || c == line.color;
    if (!coloured) continue;
    if (IsPlainKind(t) && settings.solidOnly && line.lineType != 0) continue;
    if (IsPlainKind(t) && settings.thinLine && line.width == 0) continue;
    if (TooSmall(t, settings.smallRadius)) continue;
    std::vector<double> points = RecordPoints(t);
    for (size_t i = 0; i + 1 < points.size(); i += 2) UserPointTransz(&points[i], &points[i + 1], &g.x, &g.y, &g.angle);
    lines.push_back({points});
  }
  DrawingDataAdress(1);
  for (const Line& l : lines)
    if (DeviceLineAdd(g.device, field + 1, page, static_cast<int>(l.points.size() / 2), l.points.data(),
                      kLineRefused) != 0)
      LineRefusedLog(g, l.points, page);
}

}  // namespace

void CollectDeviceSymbolLines() {
  const int page = CurrentFieldState().pageNumber;
  const int32_t kept = get_record_adress(1002);
  for (const Placement& g : DeviceGroups()) {
    if (!WorkerKeepRunning()) break;
    // A group outside every field outline belongs to no bay: it gives no lines, and the
    // devices drawn after it still give theirs (ending the walk here would silently leave
    // them without terminals in the exported substation).
    const int field = FindVectorItemAtPoint(g.x, g.y);
    if (field < 0) continue;
    ApparatusRecord& r = Apparatus().record;
    if (g.device < 1 || ApparatusRecordRead(FieldUnit().unit, g.device, 0, 0) < 0) std::memset(&r, 0, sizeof r);
    if (!HasTypeCode(r)) {
      int found = 0;
      SingleLineLogDevice(&found, kWithoutTypeCode, g.x, g.y, g.angle, page, 0);
      continue;
    }
    if (r.singleLineSymbol <= 0) continue;
    ProgressInfoText(std::string(r.designation, strnlen(r.designation, sizeof r.designation)).c_str());
    if (SymbolToPaste(r.singleLineSymbol)) SymbolLinesAdd(g, field, page);
    DrawingDataAdress(1);
  }
  DrawingDataAdress(1);
  set_record_adress(kept);
}

}  // namespace stationbus
