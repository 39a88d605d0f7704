// The bus bars, connecting wires and connection points of the BELIX document.
#include "belix/belix_network.h"
#include "checks/bus_bar_catalogue_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base_state.h"
#include "belix/belix_elements.h"
#include "base/belix_settings.h"
#include "bus_wire_list.h"
#include "stationbus/check_log.h"
#include "checks/page_marking.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "line_draw.h"
#include "plan_sign_xml.h"
#include "plans/error_log.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"
#include "work_area.h"

using namespace modulekit;

namespace {

using belix::Close;
using belix::Going;
using belix::Open;

constexpr int kFieldsExported = 254;
constexpr int32_t kWrittenPointMark = 2;   // the symbol that marks a written connection point

bool FieldExported(int32_t field) {
  return field >= 0 && field < kFieldsExported && ProjectFieldTitles().flag[field] != 0;
}

std::string BusBarName(int32_t bar) {
  const BusWireRecord& r = FieldRecords().busWires;
  return belix::Text(r.name[bar], sizeof r.name[bar]);
}
std::string BusBarCode(int32_t bar) {
  const BusWireRecord& r = FieldRecords().busWires;
  return belix::Text(r.text[bar], sizeof r.text[bar]);
}

// The bus bar's catalogue type, voltage and data when its type is a BELIX bus bar. The
// voltage index is the typed bar's decoded one, whatever kind its code names; -1 (no
// colour) for a bar without a type or with a code that decodes to nothing.
int TypeWrite(int32_t bar, int32_t* voltage) {
  const BusWireUtilityArrays& u = BusWireList().utility;
  *voltage = -1;
  if (u.typeNumber[bar] <= 0) return Going();
  int32_t kind = u.utilityCode[bar], level = 0;
  if (!BelixCodeIdentify(&kind, &level)) return Going();
  *voltage = level;
  if (kind != kBelixBusBarKind) return Going();
  if (belix::Leaf("Tipus", belix::Text(u.typeName[bar], sizeof u.typeName[bar]).c_str()) != 0 ||
      belix::Leaf("Un", BelixVoltageTexts[level]) != 0)
    return 1;
  if (u.nominalNumber[bar] <= 0) return Going();
  std::string values[3];
  NominalValuesSplit(u.nominalText[bar], sizeof u.nominalText[bar], values);
  return BelixDataItemsWrite(kBelixBusBarKind, values[0].c_str(), values[1].c_str(), values[2].c_str());
}

// The place of a BELIX voltage (0-7: 220 kV ... 0,4 kV) among the field letters D, E, H,
// J, K, M, N, where M stands for both 6 kV and 3 kV; -1 (no colour) stays.
int32_t VoltageLetterPlace(int32_t voltage) {
  constexpr int32_t kSixKilovolts = 5, kThreeKilovolts = 6, kLowVoltage = 7;
  if (voltage == kThreeKilovolts) return kSixKilovolts;
  if (voltage == kLowVoltage) return kSixKilovolts + 1;
  return voltage;
}

// The plan sign sits at the chain's start, a unit off a vertical or horizontal first
// segment so that it does not lie on the line. Its colour is the letter of the bar's
// voltage.
int ChainWrite(int32_t bar, const std::vector<GeoPoint>& chain, int32_t voltage) {
  voltage = VoltageLetterPlace(voltage);
  const GeoPoint a = chain[0], b = chain[1];
  const double x = a.x == b.x ? a.x + 1 : a.x, y = a.y == b.y ? a.y + 1 : a.y;
  const double angle = VectorAngleDeg(a.x, a.y, b.x, b.y) + 0.0;   // no "-0.000"
  const std::string name = BusBarName(bar);
  if (PlanSignXmlWrite(name.c_str(), x, y, angle, 0, 0, voltage, "", 0) != 0) return 1;
  if (PlanSignColorWrite("Color", 0, voltage, "") != 0) return 1;
  return belix::Geometry(chain);
}

// One item of a field: its field, colour and, for points, the position.
int FieldItemWrite(const char* item, int32_t field, const std::vector<GeoPoint>* geometry, const GeoPoint* at) {
  if (Open(item) != 0 || belix::LeafInt("Mezo_ID", field + 1) != 0 ||
      belix::Leaf("Mezo_TervJel", belix::FieldDesignation(field).c_str()) != 0 ||
      belix::Leaf("Color", belix::FieldColour(field).c_str()) != 0)
    return 1;
  if (geometry && belix::Geometry(*geometry) != 0) return 1;
  if (at && (belix::LeafCoordinate("X", at->x) != 0 || belix::LeafCoordinate("Y", at->y) != 0)) return 1;
  return Close(item);
}

// A polyline of the page's lists as points: the walks deliver x, y pairs.
std::vector<GeoPoint> Points(int count, const double* xy) {
  std::vector<GeoPoint> points;
  for (int i = 0; i < count; ++i) points.push_back(GeoPoint{xy[2 * i], xy[2 * i + 1]});
  return points;
}

// A chain or wire just written drawn highlighted on the screen and the virtual display.
void ChainMarked(int count, const double* xy) {
  if (!BelixSettings().Graphics) return;
  const LineAttrib attrib{0, 7, 1};
  SetLine(&attrib, count, xy);
  SetHighLight();
  set_draw_maszk(1);
  LineDraw(3);
  SetDrawLight();
}

int PointsPass(uint8_t kind, const char* group, const char* item, const char* status) {
  bool opened = false;
  int32_t counter = 0;
  for (int32_t field = 0; field < kFieldsExported; ++field) {
    if (!FieldExported(field)) continue;
    stationbus::ConnectDotRewind();
    for (stationbus::ConnectDot d{}; stationbus::ConnectDotNext(&d);) {
      if (Going() != 0) return 1;
      GeoPoint at{};
      if (!stationbus::DotGet(d.dot, &at)) {
        stationbus::CheckSystemError("System Error [P002] -Dot list reference mistake in the connect dot list!");
        break;
      }
      if (d.field != field || d.kind != kind) continue;
      if (!opened && Open(group) != 0) return 1;
      opened = true;
      char line[96];
      std::snprintf(line, sizeof line, status, counter++);
      ProgressStatusText(line);
      if (FieldItemWrite(item, field, nullptr, &at) != 0) return 1;
      if (BelixSettings().Graphics) DrawPointSymbol(at.x, at.y, kWrittenPointMark);
    }
  }
  return opened ? Close(group) : Going();
}

// Every bus bar in the order of the bus-wire list, whichever group the list shows:
// the list's own choice is put back afterwards.
std::vector<int32_t> BusBarsInListOrder() {
  FieldRecordStore& store = FieldRecords();
  const int shown = store.currentBusWireGroup;
  store.currentBusWireGroup = 0;
  BusWireGroupOrderRebuild();
  std::vector<int32_t> bars;
  for (int position = 1; position <= kBusWires; ++position)
    if (store.busWireDisplay[position] >= 0) bars.push_back(store.busWireDisplay[position]);
  store.currentBusWireGroup = shown;
  if (shown != 0) BusWireGroupOrderRebuild();
  return bars;
}

}  // namespace

int WriteBelixBusBars(double xMin, double yMin, double xMax, double yMax) {
  const std::vector<int32_t> bars = BusBarsInListOrder();
  if (Going() != 0) return 1;
  stationbus::MainRailChainsJoin();
  stationbus::MainRailPointsCheck(xMin, yMin, xMax, yMax, kBelixRailOutside, kBelixRailShared);
  bool sectionOpened = false;
  for (const int32_t bar : bars) {
    if (bar < 0 || bar >= kBusWires) continue;
    bool opened = false;
    int32_t voltage = -1;
    stationbus::MainRailRewind();
    int16_t id = 0;
    int count = 0;
    for (std::vector<double> xy(2 * stationbus::kDotChainCapacity); stationbus::MainRailNext(&id, &count, xy.data());) {
      if (Going() != 0) return 1;
      if (id != bar || count < 2) continue;
      if (!opened) {
        if (!sectionOpened && Open("Gyujtosinek") != 0) return 1;
        sectionOpened = true;
        if (Open("Gyujtosin") != 0 || belix::LeafInt("ID", bar + 1) != 0 || TypeWrite(bar, &voltage) != 0) return 1;
        opened = true;
      }
      char line[128];
      std::snprintf(line, sizeof line, "Gyűjtősín: '%i.' - '%s' [%s]"_cp, bar + 1, BusBarName(bar).c_str(),
                    BusBarCode(bar).c_str());
      ProgressStatusText(line);
      if (ChainWrite(bar, Points(count, xy.data()), voltage) != 0) return 1;
      ChainMarked(count, xy.data());
    }
    if (opened && Close("Gyujtosin") != 0) return 1;
  }
  return sectionOpened ? Close("Gyujtosinek") : Going();
}

int WriteBelixConnectingWires() {
  bool opened = false;
  int32_t counter = 0;
  for (int32_t field = 0; field < kFieldsExported; ++field) {
    if (!FieldExported(field)) continue;
    stationbus::WireRewind();
    int16_t id = 0;
    int count = 0;
    for (std::vector<double> xy(2 * stationbus::kDotChainCapacity); stationbus::WireNext(&id, &count, xy.data());) {
      if (Going() != 0) return 1;
      if (id != field || count < 1) continue;
      if (!opened && Open("OsszekotoVezetekek") != 0) return 1;
      opened = true;
      char line[64];
      std::snprintf(line, sizeof line, "%i. összekötő vezeték."_cp, counter++);
      ProgressStatusText(line);
      const std::vector<GeoPoint> points = Points(count, xy.data());
      if (FieldItemWrite("OV", field, &points, nullptr) != 0) return 1;
      ChainMarked(count, xy.data());
    }
  }
  return opened ? Close("OsszekotoVezetekek") : Going();
}

int WriteBelixConnectionPoints() {
  if (PointsPass(stationbus::kConnectDotOnRail, "GysinCsatPontok", "GysinCsat", "%i. gyűjtősín csatlakozási pont."_cp) != 0)
    return 1;
  return PointsPass(stationbus::kConnectDotOnWire, "OsszekotoVezLeagazasok", "OvLeag", "%i. vezeték csatlakozási pont."_cp);
}

