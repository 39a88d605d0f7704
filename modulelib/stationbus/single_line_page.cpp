// The evaluation of one single-line page: the record walk with its checks, and the dot
// and node steps that follow it.
#include "stationbus/single_line_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "stationbus/check_log.h"
#include "device_connections.h"
#include "stationbus/evaluation_run.h"
#include "stationbus/page_field_check.h"
#include "stationbus/single_line_log.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/box_grid.h"
#include "iec/page_fields.h"
#include "iec/voltage_levels.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "stationbus/topology_lists.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int kSymbolLevel = 1;
constexpr int kLocationKind = 3;
// The locations a connection dot's coincidence log gives.
constexpr int kDotLocationKind = 0;
constexpr int32_t kMarkerRemovedDot = 7;
// Module messages of the walk.
constexpr int32_t kDotTwice = 2168, kWireTwice = 2169, kBusbarTwice = 2170, kWireInNoField = 2171;
constexpr int32_t kWireInTwoFields = 2172, kDotInNoField = 2173, kDotUnjoined = 2174;
constexpr int32_t kBusbarUnnamed = 2132, kBusbarLayer = 2310;
constexpr int32_t kDeviceWithoutSymbol = 2162, kDeviceLayer = 2308, kSymbolMissing = 2152, kSymbolUnnamed = 2153;
constexpr int32_t kSymbolNameDiffers = 2154, kNoSymbolNumber = 2155, kDeviceTwice = 2156, kPlacementDiffers = 2157;
constexpr int32_t kDeviceInNoField = 2140, kDeviceInOtherField = 2138, kDeviceWithoutCatalogue = 2128;
constexpr int32_t kPlainLayer = 2309, kPlainMissing = 2159, kPlainUnnamed = 2160, kPlainNameDiffers = 2161;
// Module texts of the detail lines.
constexpr int32_t kSymbolNumberText = 2075, kStoredSymbolText = 2076, kDatabaseSymbolText = 2077;
constexpr int32_t kStoredPlacementText = 2078, kPlacedSymbolText = 2079;
constexpr uint8_t kDeviceMet = 2;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
std::string Label(CheckLabel label) { return CheckLabelText(label); }
double Delta() { return Topology().fltDelta; }

int CurrentPage() { return CurrentFieldState().pageNumber; }

struct WalkLayers {
  int32_t busbars, devices, wires, busbarDots, wireDots, symbols;
};

WalkLayers LayersOfPage() {
  return {EvaluationLayerOfPage(kLayerBusbars),    EvaluationLayerOfPage(kLayerDevices),
          EvaluationLayerOfPage(kLayerWires),      EvaluationLayerOfPage(kLayerBusbarDots),
          EvaluationLayerOfPage(kLayerWireDots),   EvaluationLayerOfPage(kLayerUnidentifiedSymbols)};
}

bool OnLayer(int32_t layer, int32_t wanted) { return wanted > 0 && layer == wanted; }


std::vector<GeoPoint> Vertices(const std::vector<double>& points) {
  std::vector<GeoPoint> out;
  for (size_t i = 0; i + 1 < points.size(); i += 2) out.push_back({points[i], points[i + 1]});
  return out;
}

void LayerLine(int32_t layer) { CheckLine("   " + Label(CheckLabel::kLayer) + " " + CheckLayerName(layer)); }
void PointsLine() { CheckLine("   " + Label(CheckLabel::kPoint) + ":"); }

// --- Connection dots ------------------------------------------------------------------

void ConnectionDot(int page) {
  SymbolAttrib attrib{};
  double at[2] = {}, angle = 0;
  GetSymbol(&attrib, at, &angle);
  const int field = FindVectorItemAtPoint(at[0], at[1]);
  if (field < 0) {
    CheckMessage(kDotInNoField);
    CheckLocation(CheckPagePart(page) + CheckPointText(at[0], at[1]), kLocationKind, page, at[0], at[1]);
    return;
  }
  ConnectDotAdd(field, at[0], at[1], page, kDotTwice, kDotLocationKind);
}

// --- Busbars ---------------------------------------------------------------------------

void Busbar(int32_t type, int32_t layer, int32_t busbarLayer, int page) {
  const int b = type - kBusBarTypeFirst;
  const BusWireRecord& wires = FieldRecords().busWires;
  const std::string name = Bounded(wires.name[b], sizeof wires.name[b]);
  char progress[128];
  std::snprintf(progress, sizeof progress, "%s: '%i.' - '%s' [%s]", CheckLabelText(CheckLabel::kBusbar), b + 1,
                name.c_str(), Bounded(wires.text[b], sizeof wires.text[b]).c_str());
  ProgressInfoText(progress);
  int found = 0;
  if (name.empty() || name[0] == '?' || wires.order[b] == 0) {
    SingleLineLogPolyline(&found, kBusbarUnnamed, -1, layer - 1, 0);
    return;
  }
  // Drawn on another layer it is still the busbar it is numbered as.
  if (layer != busbarLayer) SingleLineLogPolyline(&found, kBusbarLayer, b, layer - 1, 0);
  std::vector<double> p = WorkPolylinePoints();
  // A straight two-point busbar runs upward or rightward, whichever way it was drawn.
  if (p.size() == 4 && ((p[0] == p[2] && p[1] > p[3]) || (p[1] == p[3] && p[0] > p[2]))) {
    std::swap(p[0], p[2]);
    std::swap(p[1], p[3]);
  }
  if (MainRailAdd(b, static_cast<int>(p.size() / 2), p.data(), page, kBusbarTwice, kLocationKind) == 0) return;
  CheckLine("   " + Label(CheckLabel::kBusbar) + ": " + name);
  LayerLine(layer);
}

// --- Connecting wires ------------------------------------------------------------------

// Fields one wire may join: identifiers equal up to their first '.', or, for a first
// identifier without '.', of one first character.
bool FieldsOfOneWire(int a, int b) {
  const std::string first = CheckFieldIdentifier(a), second = CheckFieldIdentifier(b);
  if (first.substr(0, first.find('.')) == second.substr(0, second.find('.'))) return true;
  return first.find('.') == std::string::npos && !first.empty() && !second.empty() && first[0] == second[0];
}

std::string FieldOrUnknown(int field) { return field >= 0 ? CheckFieldIdentifier(field) : CheckLabelText(CheckLabel::kUnknown); }

void Wire(int32_t layer, int page) {
  const std::vector<double> p = WorkPolylinePoints();
  const std::vector<GeoPoint> v = Vertices(p);
  std::vector<int> fields(v.size(), -1);
  int wireField = -1, lastField = -1, firstWithField = -1;
  for (size_t i = 0; i < v.size(); ++i) {
    fields[i] = FindVectorItemAtPoint(v[i].x, v[i].y);
    if (fields[i] < 0) continue;
    if (wireField < 0) {
      wireField = lastField = fields[i];
      firstWithField = static_cast<int>(i);
    } else if (!FieldsOfOneWire(lastField, fields[i])) {
      lastField = fields[i];
    }
  }
  const int kind = kLocationKind;
  if (wireField < 0) {
    CheckMessage(kWireInNoField);
    CheckPageLine(page);
    LayerLine(layer);
    PointsLine();
    CheckVerticesLog(v, page, kind);
  } else if (lastField != wireField) {
    CheckMessage(kWireInTwoFields);
    CheckPageLine(page);
    LayerLine(layer);
    char first[32];
    std::snprintf(first, sizeof first, "   '%i.' ", firstWithField + 1);
    CheckLine(first + std::string(CheckFieldLabel()) + "=" + CheckFieldIdentifier(wireField));
    const GeoPoint at = v[static_cast<size_t>(firstWithField)];
    std::snprintf(first, sizeof first, "     '%i.' ", firstWithField + 1);
    CheckLocation(first + Label(CheckLabel::kPoint) + " " + CheckPointText(at.x, at.y), kind, page, at.x, at.y);
    PointsLine();
    for (size_t i = 0; i < v.size(); ++i) {
      if (fields[i] == wireField) continue;
      char number[48];
      std::snprintf(number, sizeof number, "     %s=(%i.)", CheckFieldLabel(), static_cast<int>(i) + 1);
      CheckLocation(number + FieldOrUnknown(fields[i]) + " " + CheckPointText(v[i].x, v[i].y), kind, page, v[i].x,
                    v[i].y);
    }
  }
  if (WireAdd(lastField, static_cast<int>(v.size()), p.data(), page, kWireTwice, kind) == 0) return;
  CheckFieldLine(lastField);
  LayerLine(layer);
  PointsLine();
  CheckVerticesLog(v, page, kind);
}

// --- Devices ---------------------------------------------------------------------------

// The symbol's segments and name in its single-line symbol database: -1 no segments,
// else 0 with the name (36 characters, "" when empty).
int DatabaseSymbol(int32_t symbol, std::string& name) {
  const SingleLineSymbolAt at = SingleLineSymbolLocate(symbol);
  if (at.unit <= 0) return -1;
  int count = -1;
  int lengths[64] = {};
  DataBaseGetSegmens(at.unit, kSymbolLevel, at.element, &count, lengths, 64);
  if (count <= 0) return -1;
  char text[37] = {};
  if (DataBaseNameRead(at.unit, kSymbolLevel, at.element, text, 36) != 0) text[0] = 0;
  name = Bounded(text, 36);
  return 0;
}

void TextLine(int32_t textId, const std::string& rest) {
  CheckLine("   " + ModuleString(textId, "") + ": " + rest);
}

void SymbolNumberLine(int32_t symbol) { TextLine(kSymbolNumberText, std::to_string(symbol)); }

// The device's symbol against the single-line symbol database.
void DeviceSymbolCheck(int* found, const ApparatusRecord& r, GeoPoint at, double angle, int page) {
  std::string name;
  const int32_t symbol = r.singleLineSymbol;
  if (DatabaseSymbol(symbol, name) != 0) {
    SingleLineLogDevice(found, kSymbolMissing, at.x, at.y, angle, page, 0);
    SymbolNumberLine(symbol);
  } else if (name.empty()) {
    SingleLineLogDevice(found, kSymbolUnnamed, at.x, at.y, angle, page, 0);
    SymbolNumberLine(symbol);
  } else if (name != Bounded(r.singleLineSymbolName, sizeof r.singleLineSymbolName)) {
    SingleLineLogDevice(found, kSymbolNameDiffers, at.x, at.y, angle, page, 0);
    char number[64];
    std::snprintf(number, sizeof number, ", [%s %i]", CheckLabelText(CheckLabel::kSymbol), symbol);
    TextLine(kStoredSymbolText, Bounded(r.singleLineSymbolName, sizeof r.singleLineSymbolName) + number);
    TextLine(kDatabaseSymbolText, name);
  }
}

void StoredPlacementLine(const ApparatusRecord& r) {
  char text[128];
  std::snprintf(text, sizeof text, "   %s: %i.%s ", ModuleString(kStoredPlacementText, "").c_str(),
                r.singleLinePage, CheckPageWord());
  CheckLocation(text + CheckPlacementText(r.singleLineX, r.singleLineY, r.singleLineAngle), kLocationKind,
                r.singleLinePage, r.singleLineX, r.singleLineY);
}

bool PlacementDiffers(const ApparatusRecord& r, GeoPoint at, double angle, int page) {
  const double same = kTopologyTolerance;
  return r.singleLinePage != page || std::fabs(r.singleLineX - at.x) > same || std::fabs(r.singleLineY - at.y) > same ||
         std::fabs(r.singleLineAngle - angle) > same;
}

void Device(int32_t address, int32_t layer, int32_t deviceLayer, int page, uint8_t* marks) {
  if (DbElemReadAt(address) != 1) return;
  SingleLinePlacementData placing{};
  JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
  const GeoPoint at{placing.x, placing.y};
  const double angle = placing.angle;
  const int32_t device = placing.device;
  // A record that does not read is checked as the empty record it leaves.
  ApparatusRecord& r = Apparatus().record;
  if (device < 1 || ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) std::memset(&r, 0, sizeof r);
  ProgressInfoText(Bounded(r.designation, sizeof r.designation).c_str());
  int found = 0;
  auto log = [&](int32_t id) { SingleLineLogDevice(&found, id, at.x, at.y, angle, page, 0); };
  if (r.singleLineSymbol <= 0) {
    log(kDeviceWithoutSymbol);
  } else {
    if (layer != deviceLayer) {
      log(kDeviceLayer);
      LayerLine(layer);
    }
    DeviceSymbolCheck(&found, r, at, angle, page);
  }
  if (r.singleLineSymbol <= 0) log(kNoSymbolNumber);
  const bool marked = device >= 1 && device <= kEvaluationDeviceMarks && marks && marks[device - 1] != 0;
  if (marked) {
    log(kDeviceTwice);
    StoredPlacementLine(r);
  }
  if (PlacementDiffers(r, at, angle, page)) {
    log(kPlacementDiffers);
    StoredPlacementLine(r);
  }
  SingleLineCatalogueCheck(&found, r.typeNumber, r.typeText, r.secondNumber, r.nominal, at.x, at.y, angle, page, 0);
  const int field = FindVectorItemAtPoint(at.x, at.y);
  if (field < 0) {
    log(kDeviceInNoField);
  } else if (r.place > 0 && PlaceFieldIndex(r.place - 1) != field) {
    log(kDeviceInOtherField);
    CheckFieldLine(field);
  }
  if (r.typeNumber <= 0) log(kDeviceWithoutCatalogue);
  if (marks && device >= 1 && device <= kEvaluationDeviceMarks) marks[device - 1] = kDeviceMet;
}

// --- Symbols placed without a device ----------------------------------------------------

void PlainSymbol(int32_t address, int32_t layer, int32_t symbolLayer, int page) {
  if (DbElemReadAt(address) != 1) return;
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
          static_cast<int32_t>(sizeof item) ||
      item.kind != kSymbolSingleLine || item.number <= 0)
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char names[3][51] = {};
  DbElemNamesGet(names[0], names[1], names[2]);
  const std::string name = Bounded(names[0], 36);
  ProgressInfoText((Label(CheckLabel::kSymbol) + ": " + name).c_str());
  char placed[160];
  std::snprintf(placed, sizeof placed, "  %s: %s, [%s %i]", ModuleString(kPlacedSymbolText, "").c_str(),
                name.c_str(), CheckLabelText(CheckLabel::kSymbol), item.number);
  auto location = [&] {
    CheckLocation(CheckPagePart(page) + CheckPlacementText(reference[0], reference[1], reference[2]), kLocationKind,
                  page, reference[0], reference[1]);
  };
  if (layer != symbolLayer) {
    CheckMessage(kPlainLayer);
    CheckLine(placed);
    location();
    return;
  }
  std::string stored;
  if (DatabaseSymbol(item.number, stored) != 0) {
    CheckMessage(kPlainMissing);
    CheckLine(placed);
  } else if (stored.empty()) {
    CheckMessage(kPlainUnnamed);
    SymbolNumberLine(item.number);
  } else if (stored != name) {
    CheckMessage(kPlainNameDiffers);
    CheckLine(placed);
    CheckLine("  " + ModuleString(kDatabaseSymbolText, "") + ": " + stored);
  } else {
    return;
  }
  location();
}

// --- The walk --------------------------------------------------------------------------

void PageListsClear() {
  MainRailListClear();
  WireListClear();
  ConnectDotListClear();
  DotListClear();
  DeviceLineListClear();
}

}  // namespace

std::vector<double> WorkPolylinePoints() {
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  points.resize(2 * static_cast<size_t>(count < 0 ? 0 : count));
  return points;
}

void PageRecordsWalk(const std::function<bool(uint8_t type, int32_t address)>& each) {
  // The walk arrives at a group's start, and the step from it (in skip mode 2, which
  // the step clears) goes past the whole group.
  ApplDllVezMu* host = ModuleHost();
  const int32_t skipping = host ? host->GroupSkipMode : 0;
  auto next = [host] {
    if (host) host->GroupSkipMode = 2;
    return next_record(252, 1);
  };
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next(); t != REC_TERMINATOR; t = next()) {
    const int32_t address = get_record_adress(1002);
    const bool going = each(t, address);
    if (t == REC_GROUP_START) {
      DrawingDataAdress(1);
      set_record_adress(address);
      if (host) {
        host->InGroupFlag = 1;
        host->GroupStartAddress = address;
      }
    }
    if (!going) break;
  }
  if (host) host->GroupSkipMode = skipping;
}

void SingleLinePageWalk(int page, uint8_t* marks) {
  const WalkLayers layers = LayersOfPage();
  // The lists and their grids are made room for at once from the page's records, as a
  // page of tens of thousands of wires would copy a list or a grid's table at every
  // doubling.
  size_t busbars = 0, wires = 0, dots = 0;
  PageRecordsWalk([&](uint8_t t, int32_t) {
    const int32_t layer = get_record_layer();
    if (t == REC_POINT_SYMBOL || t == REC_SYMBOL) {
      dots += OnLayer(layer, layers.busbarDots) || OnLayer(layer, layers.wireDots) ? 1 : 0;
      return true;
    }
    if (t != REC_POLYLINE) return true;
    const int32_t type = GetGrafikType();
    if (type >= kBusBarTypeFirst && type <= kBusBarTypeLast)
      ++busbars;
    else if (OnLayer(layer, layers.wires))
      ++wires;
    return true;
  });
  PageListsReserve(busbars, wires, dots);
  PageRecordsWalk([&](uint8_t t, int32_t address) {
    if (!WorkerKeepRunning()) return false;
    const int32_t layer = get_record_layer();
    const int32_t type = GetGrafikType();
    if (t == REC_POINT_SYMBOL || t == REC_SYMBOL) {
      if (!OnLayer(layer, layers.busbarDots) && !OnLayer(layer, layers.wireDots)) return true;
      record_data_read(t);
      ConnectionDot(page);
    } else if (t == REC_POLYLINE && type >= kBusBarTypeFirst && type <= kBusBarTypeLast) {
      record_data_read(t);
      Busbar(type, layer, layers.busbars, page);
    } else if (t == REC_POLYLINE && OnLayer(layer, layers.wires)) {
      record_data_read(t);
      Wire(layer, page);
    } else if (t == REC_GROUP_START && type == kBoundSingleLineGroup) {
      Device(address, layer, layers.devices, page, marks);
    } else if (t == REC_GROUP_START && type == kUnboundSingleLineGroup) {
      PlainSymbol(address, layer, layers.symbols, page);
    }
    return true;
  });
}

namespace {

void PageListsEnd() {
  OutlineSegmentsClear();
  PageFieldListClear();
  PageListsClear();
}

bool Near(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y) <= Delta(); }

bool OnSegment(const Segment& s, GeoPoint p) {
  GeoPoint foot{};
  return PointMayBeNearSegment(s.first, s.second, p, Delta()) && PointNearSegment(s.first, s.second, p, foot, Delta()) != 0;
}

// A cell side that gives about one dot a cell over the dots' extent.
double SpreadCell(const std::vector<ConnectDot>& dots) {
  std::vector<GeoPoint> points;
  for (const ConnectDot& c : dots) {
    GeoPoint at{};
    if (DotGet(c.dot, &at)) points.push_back(at);
  }
  if (points.empty()) return 1.0;
  const auto [xs, xe] = std::minmax_element(points.begin(), points.end(), [](GeoPoint a, GeoPoint b) { return a.x < b.x; });
  const auto [ys, ye] = std::minmax_element(points.begin(), points.end(), [](GeoPoint a, GeoPoint b) { return a.y < b.y; });
  return BoxGridSpreadCell(xs->x, ys->y, xe->x, ye->y, points.size());
}

// The connection dots by where their dots lie (ids: their places in the list when
// added); those whose dot is missing are not in it, as no search finds them.
class ConnectDotGrid {
 public:
  explicit ConnectDotGrid(const std::vector<ConnectDot>& dots) : grid_(SpreadCell(dots)) { grid_.Reserve(2 * dots.size()); }
  void Add(size_t place, const ConnectDot& c) {
    GeoPoint at{};
    if (!DotGet(c.dot, &at)) return;
    grid_.AddPoint(static_cast<int32_t>(place), at, Delta() * 1.01 + 1e-6);
  }
  void AddAll(const std::vector<ConnectDot>& dots, size_t from) {
    for (size_t i = from; i < dots.size(); ++i) Add(i, dots[i]);
  }
  // The places, rising, of the dots that may lie within the tolerance of the point or
  // of the segment.
  std::vector<int32_t> Near(GeoPoint p) const {
    std::vector<int32_t> out;
    grid_.Near(p, out);
    return out;
  }
  std::vector<int32_t> Along(const Segment& s) const {
    std::vector<int32_t> out;
    grid_.Along(s.first, s.second, [&out](int32_t id) {
      out.push_back(id);
      return true;
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  BoxGrid grid_;
};

bool DotNear(const ConnectDotGrid& grid, GeoPoint p) {
  const std::vector<ConnectDot>& dots = Topology().connectDots;
  for (const int32_t i : grid.Near(p)) {
    GeoPoint at{};
    if (DotGet(dots[static_cast<size_t>(i)].dot, &at) && Near(at, p)) return true;
  }
  return false;
}

}  // namespace

void ListSingleLineElements(uint8_t* marks) {
  const int page = CurrentPage();
  PageFieldsEvaluate(0);
  PageListsClear();
  SingleLinePageWalk(page, marks);
  struct Step {
    void (*run)(int page);
  };
  static const Step kSteps[] = {
      {AddRailWireTouchDots},
      {[](int p) { ConnectDotClassify(p, kDotUnjoined, 0); }},
      {[](int) { RemoveRedundantWireDots(); }},
      {NodesFromConnectDots},
      {[](int) { CollectDeviceSymbolLines(); }},
      {EvaluatePlanPageGraphics},
      {MergeWireNodes},
  };
  for (const Step& step : kSteps) {
    if (!WorkerKeepRunning()) break;
    step.run(page);
  }
  PageListsEnd();
}

void AddRailWireTouchDots(int page) {
  // Every point where a wire touches a busbar gets a dot, not only the first one of a
  // busbar: a later touch without a dot would join nothing.
  const TopologyLists& t = Topology();
  ConnectDotGrid grid(t.connectDots);
  grid.AddAll(t.connectDots, 0);
  for (const DotChain& rail : t.rails) {
    const std::vector<Segment> railSegments = ChainSegments(rail);
    for (const DotChain& wire : t.wires)
      for (const Segment& w : ChainSegments(wire))
        for (const Segment& r : railSegments) {
          GeoPoint x{};
          if (!SegmentIntersection(w.first, w.second, r.first, r.second, x) || DotNear(grid, x)) continue;
          const size_t listed = t.connectDots.size();
          ConnectDotAdd(FindVectorItemAtPoint(x.x, x.y), x.x, x.y, page, kDotTwice, kDotLocationKind);
          grid.AddAll(t.connectDots, listed);
        }
  }
}

void RemoveRedundantWireDots() {
  // The dots are read by their places in the list as it was; those taken away are
  // marked, and the list is made again at the end in its order.
  TopologyLists& t = Topology();
  auto pointOf = [](const ConnectDot& c, GeoPoint& at) { return DotGet(c.dot, &at) != 0; };
  ConnectDotGrid grid(t.connectDots);
  grid.AddAll(t.connectDots, 0);
  std::vector<bool> removed(t.connectDots.size(), false);
  for (const DotChain& wire : t.wires)
    for (const Segment& s : ChainSegments(wire)) {
      const std::vector<int32_t> near = grid.Along(s);
      bool railDot = false;
      for (const int32_t i : near) {
        const ConnectDot& c = t.connectDots[static_cast<size_t>(i)];
        GeoPoint at{};
        railDot = railDot || (!removed[static_cast<size_t>(i)] && c.kind == kConnectDotOnRail && pointOf(c, at) &&
                              OnSegment(s, at));
      }
      if (!railDot) continue;
      for (const int32_t i : near) {
        const ConnectDot& c = t.connectDots[static_cast<size_t>(i)];
        GeoPoint at{};
        if (removed[static_cast<size_t>(i)] || c.kind != kConnectDotOnWire || !pointOf(c, at) || !OnSegment(s, at))
          continue;
        if (t.draw) DrawEvaluationMarker(at.x, at.y, kMarkerRemovedDot, 0, 0);
        removed[static_cast<size_t>(i)] = true;
      }
    }
  size_t kept = 0;
  for (size_t i = 0; i < t.connectDots.size(); ++i)
    if (!removed[i]) t.connectDots[kept++] = t.connectDots[i];
  t.connectDots.resize(kept);
}

void NodesFromConnectDots(int page) {
  const std::vector<ConnectDot> dots = Topology().connectDots;
  const NodeAddIndex index(dots.size());
  for (const ConnectDot& c : dots) {
    GeoPoint at{};
    const bool known = DotGet(c.dot, &at) != 0;
    if (c.kind == kConnectDotOnRail) {
      if (!known) {
        CheckSystemError("System Error [G001] -Dot list reference mistake in the connect dot list!");
        continue;
      }
      int busbar = -1;
      for (const DotChain& rail : Topology().rails) {
        for (const Segment& s : ChainSegments(rail))
          if (OnSegment(s, at)) busbar = rail.id;
        if (busbar >= 0) break;
      }
      if (busbar < 0) {
        CheckPageLine(page);
        CheckSystemError("System Error [G002] -Main rail connect dot list reference mistake in the main rail list!");
        continue;
      }
      NodeAdd(NodeMake(at, page, kNodeRail, busbar));
    } else if (c.kind == kConnectDotOnWire) {
      if (!known) {
        CheckSystemError("System Error [G003] -Dot list reference mistake in the connect dot list!");
        continue;
      }
      NodeAdd(NodeMake(at, page, kNodeWire, c.field));
    }
  }
}

int VoltageLevelOfText(const char* text) {
  const int level = VoltageLevelFromName('-', text ? text : "");
  return level < 0 ? -1 : level;
}

}  // namespace stationbus
