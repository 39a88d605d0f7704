// The bus bars, connecting wires and connection points of the BELIX document.
#include "belix/belix_network.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "belix/belix_elements.h"
#include "belix/belix_page_lists.h"
#include "bus_wire_list.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plan_sign_xml.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "utility_mode.h"

namespace {

using belix::Close;
using belix::Going;
using belix::Open;

constexpr int kFieldsExported = 254;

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

// Chain points outside the fields' outline, and points that chains of two bus bars share.
void RailPointsCheck(double xMin, double yMin, double xMax, double yMax) {
  const auto report = [](int32_t message, int32_t bar, const PagePoint& p) {
    ErrorListAddMessage(message, -1, -1, -1);
    char line[200];
    std::snprintf(line, sizeof line, "   --- Gyűjtősín: '%s' [%s]"_cp, BusBarName(bar).c_str(), BusBarCode(bar).c_str());
    HibaNaplo(kErrorContinuation, line);
    std::snprintf(line, sizeof line, "   --- [X=%6.2f, Y=%6.2f]", p.x, p.y);
    HibaNaplo(kErrorContinuation, line);
  };
  std::vector<MainRailEntry> rails;
  MainRailListRewind();
  for (const MainRailEntry* e = MainRailListNext(); e; e = MainRailListNext()) rails.push_back(*e);
  const bool boxed = xMin <= xMax && yMin <= yMax;
  for (size_t i = 0; i < rails.size(); ++i)
    for (const PagePoint& p : rails[i].points) {
      if (boxed && (p.x < xMin - 0.01 || p.x > xMax + 0.01 || p.y < yMin - 0.01 || p.y > yMax + 0.01))
        report(kBelixRailOutside, rails[i].busBar, p);
      for (size_t j = i + 1; j < rails.size(); ++j) {
        if (rails[j].busBar == rails[i].busBar) continue;
        for (const PagePoint& q : rails[j].points)
          if (std::fabs(p.x - q.x) <= 0.01 && std::fabs(p.y - q.y) <= 0.01) report(kBelixRailShared, rails[i].busBar, p);
      }
    }
  MainRailListRewind();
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
  belix::NominalValuesSplit(u.nominalText[bar], sizeof u.nominalText[bar], values);
  return BelixDataItemsWrite(kBelixBusBarKind, values[0].c_str(), values[1].c_str(), values[2].c_str());
}

// The plan sign sits at the chain's start, a unit off a vertical or horizontal first
// segment so that it does not lie on the line.
int ChainWrite(int32_t bar, const MainRailEntry& chain, int32_t voltage) {
  const PagePoint a = chain.points[0], b = chain.points[1];
  const double x = a.x == b.x ? a.x + 1 : a.x, y = a.y == b.y ? a.y + 1 : a.y;
  const double angle = VectorAngleDeg(a.x, a.y, b.x, b.y) + 0.0;   // no "-0.000"
  const std::string name = BusBarName(bar);
  if (PlanSignXmlWrite(name.c_str(), x, y, angle, 0, 0, voltage, "", 0) != 0) return 1;
  if (PlanSignColorWrite("Color", 0, voltage, "") != 0) return 1;
  return belix::Geometry(chain.points);
}

// One item of a field: its field, colour and, for points, the position.
int FieldItemWrite(const char* item, int32_t field, const std::vector<PagePoint>* geometry, const PagePoint* at) {
  if (Open(item) != 0 || belix::LeafInt("Mezo_ID", field + 1) != 0 ||
      belix::Leaf("Mezo_TervJel", belix::FieldDesignation(field).c_str()) != 0 ||
      belix::Leaf("Color", belix::FieldColour(field).c_str()) != 0)
    return 1;
  if (geometry && belix::Geometry(*geometry) != 0) return 1;
  if (at && (belix::LeafCoordinate("X", at->x) != 0 || belix::LeafCoordinate("Y", at->y) != 0)) return 1;
  return Close(item);
}

int PointsPass(int32_t kind, const char* group, const char* item, const char* status) {
  bool opened = false;
  int32_t counter = 0;
  for (int32_t field = 0; field < kFieldsExported; ++field) {
    if (!FieldExported(field)) continue;
    ConnectDotListRewind();
    for (const ConnectDotEntry* d = ConnectDotListNext(); d; d = ConnectDotListNext()) {
      if (Going() != 0) return 1;
      if (d->field != field || d->kind != kind) continue;
      if (!opened && Open(group) != 0) return 1;
      opened = true;
      char line[96];
      std::snprintf(line, sizeof line, status, counter++);
      ProgressStatusText(line);
      if (FieldItemWrite(item, field, nullptr, &d->at) != 0) return 1;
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
  MainRailChainsJoin();
  RailPointsCheck(xMin, yMin, xMax, yMax);
  bool sectionOpened = false;
  for (const int32_t bar : bars) {
    if (bar < 0 || bar >= kBusWires) continue;
    bool opened = false;
    int32_t voltage = -1;
    MainRailListRewind();
    for (const MainRailEntry* chain = MainRailListNext(); chain; chain = MainRailListNext()) {
      if (Going() != 0) return 1;
      if (chain->busBar != bar || chain->points.size() < 2) continue;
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
      if (ChainWrite(bar, *chain, voltage) != 0) return 1;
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
    WireListRewind();
    for (const WireEntry* w = WireListNext(); w; w = WireListNext()) {
      if (Going() != 0) return 1;
      if (w->field != field) continue;
      if (!opened && Open("OsszekotoVezetekek") != 0) return 1;
      opened = true;
      char line[64];
      std::snprintf(line, sizeof line, "%i. összekötő vezeték."_cp, counter++);
      ProgressStatusText(line);
      if (FieldItemWrite("OV", field, &w->points, nullptr) != 0) return 1;
    }
  }
  return opened ? Close("OsszekotoVezetekek") : Going();
}

int WriteBelixConnectionPoints() {
  if (PointsPass(kConnectDotOnBusBar, "GysinCsatPontok", "GysinCsat", "%i. gyűjtősín csatlakozási pont."_cp) != 0)
    return 1;
  return PointsPass(kConnectDotOnWire, "OsszekotoVezLeagazasok", "OvLeag", "%i. vezeték csatlakozási pont."_cp);
}

namespace {

constexpr int kTypeLevel = 3, kDataLevel = 4;
constexpr int kNameMost = 64;   // the longest name Segbase reads

bool HasSegments(int level, int element) {
  int count = 0, lengths[8] = {};
  return DataBaseGetSegmens(kDeviceCatalogueUnit, level, element, &count, lengths, 8) >= 0 && count > 0;
}

bool NameRead(int level, int element, char* name, int size) {
  std::memset(name, 0, static_cast<size_t>(size));
  return DataBaseNameRead(kDeviceCatalogueUnit, level, element, name, size - 1 < kNameMost ? size - 1 : kNameMost) >= 0;
}

void Finding(int32_t* errorFlag, int32_t message, const std::string& tail, int32_t element, int32_t busBar,
             int32_t layer, int32_t locationLines) {
  ErrorListAddMessage(kBusBarCatalogueFinding, -1, -1, -1);
  if (errorFlag) *errorFlag = 1;
  char line[300];
  if (locationLines) {
    std::snprintf(line, sizeof line, "   --- Gyűjtősín: '%s' [%s]"_cp, BusBarName(busBar).c_str(), BusBarCode(busBar).c_str());
    HibaNaplo(kErrorContinuation, line);
    std::snprintf(line, sizeof line, "   --- Réteg: %i."_cp, layer + 1);
    HibaNaplo(kErrorContinuation, line);
  }
  char text[256] = "";
  if (ModuleResourceInstance()) LoadStringA(ModuleResourceInstance(), static_cast<UINT>(message), text, sizeof text);
  HibaNaplo(kErrorContinuation, (std::string("   ") + text + tail).c_str());
  std::snprintf(line, sizeof line, " -Azonosító: [%5i.]"_cp, element);
  HibaNaplo(kErrorContinuation, line);
}

}  // namespace

int BusBarCatalogueCheck(int32_t* errorFlag, int32_t typeId, const char* typeName, int32_t nominalId,
                         const char* nominalText, int32_t busBar, int32_t layer, int32_t locationLines) {
  if (typeId < 1) return 0;
  const auto report = [&](int32_t message, const std::string& tail, int32_t element) {
    Finding(errorFlag, message, tail, element, busBar, layer, locationLines);
    return 1;
  };
  char name[128];
  if (!HasSegments(kTypeLevel, typeId)) return report(kBusBarTypeNoSegments, "", typeId);
  if (!NameRead(kTypeLevel, typeId, name, sizeof name)) return report(kBusBarTypeNameUnread, "", typeId);
  if (std::string(typeName ? typeName : "") != name) return report(kBusBarTypeNameDiffers, "-> Típus: "_cp.c_str() + std::string(name), typeId);
  if (nominalId < 1) return 0;
  if (!HasSegments(kDataLevel, nominalId)) return report(kBusBarDataNoSegments, "", nominalId);
  if (!NameRead(kDataLevel, nominalId, name, sizeof name)) return report(kBusBarDataNameUnread, "", nominalId);
  if (std::string(nominalText ? nominalText : "") == name) return 0;
  std::string values[3];
  belix::NominalValuesSplit(name, sizeof name, values);
  std::string tail = "-> Adat: " + values[0];
  for (int i = 1; i < 3; ++i)
    if (values[i].empty() || values[i][0] != '?') tail += "; " + values[i];
  return report(kBusBarDataDiffers, tail, nominalId);
}
