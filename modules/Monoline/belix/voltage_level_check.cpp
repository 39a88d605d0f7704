// The voltage-level check of a single-line page.
#include "belix/voltage_level_check.h"
#include "checks/bus_bar_catalogue_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "belix/belix_export.h"
#include "belix/belix_network.h"
#include "bus_wire_list.h"
#include "stationbus/check_log.h"
#include "checks/device_check.h"
#include "checks/field_identifier_check.h"
#include "checks/page_check_lines.h"
#include "checks/page_marking.h"
#include "checks/single_line_check.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "device_kinds.h"
#include "drawing_settings_record.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/page_fields.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "stationbus/single_line_log.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

using namespace pagecheck;

namespace {

constexpr int32_t kUnnamedBusWire = 2132, kBusBarLayer = 2165, kBusBarWithoutType = 2167;
constexpr int32_t kBusBarCodeUnknown = 2166, kBusBarNotBusBar = 2176, kBusBarTwice = 2170;
constexpr int32_t kWireInNoField = 2171, kWireInTwoFields = 2172, kWireTwice = 2169;
constexpr int32_t kDotInNoField = 2173, kDotTwice = 2168, kDotUnjoined = 2174;
constexpr int32_t kDeviceLayer = 2163, kDeviceWithoutSymbol = 2162, kSymbolMissing = 2152, kSymbolUnnamed = 2153;
constexpr int32_t kSymbolNameDiffers = 2154, kSymbolBeyondStamp = 2179, kDrawnTwice = 2156;
constexpr int32_t kPlacementDiffers = 2157, kDeviceInNoField = 2140, kDeviceInOtherField = 2138;
constexpr int32_t kWithoutType = 2128, kDeviceCodeUnknown = 2142;
constexpr int32_t kStraySymbol = 2177, kStrayLayer = 2164, kPlainMissing = 2159, kPlainUnnamed = 2160;
constexpr int32_t kPlainNameDiffers = 2161, kPlainBeyondStamp = 2178;
constexpr int32_t kSingleLinePlan = 6;
constexpr int32_t kCurrentRecord = 1002;

constexpr const char* kBusBarLayers[3] = {"120kV-os gyűjtősín", "30-20-10kV-os gyűjtősín", "6-3-0,4kV-os gyűjtősín"};
constexpr const char* kDeviceLayers[3] = {"120kV-os készülék", "30-20-10kV-os készülék", "6-3-0,4kV-os készülék"};

struct LevelCheck {
  int32_t busBarLayer[3];
  int32_t deviceLayer[3];
  int32_t page;
  int32_t pageKind;
  bool planCheck;
  bool graphics;
  uint8_t* seen;
  // The location lines: kind 3 in the plan check, kind 6 with the flag on the export's
  // one page.
  int flag;
  int kind;
  bool OnBusBarLayer(int32_t layer) const {
    return layer > 0 && (layer == busBarLayer[0] || layer == busBarLayer[1] || layer == busBarLayer[2]);
  }
  bool OnDeviceLayer(int32_t layer) const {
    return layer > 0 && (layer == deviceLayer[0] || layer == deviceLayer[1] || layer == deviceLayer[2]);
  }
};

void PageListsClear() {
  stationbus::MainRailListClear();
  stationbus::WireListClear();
  stationbus::ConnectDotListClear();
  stationbus::PageDeviceListClear();
  stationbus::DotListClear();
}

void ConnectionPointCheck(const LevelCheck& c, int* error) {
  SymbolAttrib attrib{};
  double at[2] = {}, angle = 0;
  GetSymbol(&attrib, at, &angle);
  const int32_t field = FindVectorItemAtPoint(at[0], at[1]);
  if (field < 0) {
    ErrorListAddMessage(kDotInNoField, -1, 0, 0);
    char start[48];
    std::snprintf(start, sizeof start, "   Pozíció: %i.lap "_cp.c_str(), static_cast<int>(c.page));
    At(start, at[0], at[1], c.page, c.flag);
    Line(LayerLine(get_record_layer()));
    *error = 1;
    return;
  }
  if (stationbus::ConnectDotAdd(field, at[0], at[1], c.page, kDotTwice, c.kind) != 0) *error = 1;
}

// Bus bar of bus wire w with the BELIX data of the bus wire.
void BusBarCheck(const LevelCheck& c, int32_t w, int* error) {
  const BusWireRecord& wires = FieldRecords().busWires;
  const BusWireUtilityArrays& utility = BusWireList().utility;
  const std::string name = Bounded(wires.name[w], sizeof wires.name[w]);
  char status[128];
  std::snprintf(status, sizeof status, "Gyűjtősín: '%i.' - '%s' [%s]"_cp.c_str(), static_cast<int>(w) + 1, name.c_str(),
                Bounded(wires.text[w], sizeof wires.text[w]).c_str());
  ProgressStatusText(status);
  const int32_t layer = get_record_layer();
  int32_t count = 0;
  std::vector<double> p = WorkLine(&count);
  auto log = [&](int32_t id, int busBar) { stationbus::BusWireLogError(error, id, c.page, busBar, layer, count, p.data(), c.flag); };
  if (name.empty() || name[0] == '?' || wires.order[w] == 0) {
    log(kUnnamedBusWire, -1);
    return;
  }
  if (!c.OnBusBarLayer(layer)) log(kBusBarLayer, w);
  if (utility.typeNumber[w] < 1) {
    log(kBusBarWithoutType, w);
  } else {
    int32_t kind = utility.utilityCode[w], voltage = 0;
    if (!BelixCodeIdentify(&kind, &voltage))
      log(kBusBarCodeUnknown, w);
    else if (kind != kBelixBusBarKind)
      log(kBusBarNotBusBar, w);
  }
  BusBarCatalogueCheck(error, utility.typeNumber[w], Bounded(utility.typeName[w], sizeof utility.typeName[w]).c_str(),
                       utility.nominalNumber[w], Bounded(utility.nominalText[w], sizeof utility.nominalText[w]).c_str(),
                       w, layer - 1, c.flag);
  if (count == 2) {
    if (p[0] == p[2] && p[1] > p[3]) std::swap(p[1], p[3]);
    if (p[1] == p[3] && p[0] > p[2]) std::swap(p[0], p[2]);
  }
  if (stationbus::MainRailListAdd(w, count, p.data(), c.page, kBusBarTwice, c.kind) != 0) {
    Line("   Gyűjtősín: "_cp.c_str() + name);
    Line(LayerLine(layer));
    *error = 1;
  }
}

void WireCheck(const LevelCheck& c, int* error) {
  const int32_t layer = get_record_layer();
  int32_t count = 0;
  const std::vector<double> p = WorkLine(&count);
  std::vector<int32_t> fields(static_cast<size_t>(count), -1);
  int32_t first = -1;
  bool twoFields = false;
  for (int32_t i = 0; i < count; ++i) {
    fields[i] = FindVectorItemAtPoint(p[2 * i], p[2 * i + 1]);
    if (fields[i] < 0) continue;
    if (first < 0)
      first = i;
    else if (fields[i] != fields[first])
      twoFields = true;
  }
  char position[48];
  std::snprintf(position, sizeof position, "   Pozíció: %i.lap"_cp.c_str(), static_cast<int>(c.page));
  if (first < 0) {
    ErrorListAddMessage(kWireInNoField, -1, 0, 0);
    Line(position);
    Line(LayerLine(layer));
    PointLines(p, count, c.page, c.flag);
    *error = 1;
    return;
  }
  const int32_t field = fields[first];
  if (twoFields) {
    ErrorListAddMessage(kWireInTwoFields, -1, 0, 0);
    Line(position);
    Line(LayerLine(layer));
    char line[96];
    std::snprintf(line, sizeof line, "   A '%i.' pont szerinti mező: =%s"_cp.c_str(), static_cast<int>(first) + 1,
                  FieldName(field).c_str());
    Line(line);
    std::snprintf(line, sizeof line, "     A '%i.' pont: "_cp.c_str(), static_cast<int>(first) + 1);
    At(line, p[2 * first], p[2 * first + 1], c.page, c.flag);
    Line("   Vezeték pontok:"_cp.c_str());
    for (int32_t i = 0; i < count; ++i) {
      if (fields[i] == field) continue;
      char start[96];
      std::snprintf(start, sizeof start, "     (%i.) Mező= %s "_cp.c_str(), static_cast<int>(i) + 1,
                    fields[i] < 0 ? "Nem azonosítható!"_cp.c_str() : FieldName(fields[i]).c_str());
      At(start, p[2 * i], p[2 * i + 1], c.page, c.flag);
    }
    *error = 1;
  }
  if (stationbus::WireListAdd(field, count, p.data(), c.page, kWireTwice, c.kind) != 0) {
    Line("   Mező: ="_cp.c_str() + FieldName(field));
    Line(LayerLine(layer));
    // Every point line is located at the wire's first point in a field.
    PointLines(p, count, c.page, c.flag, first);
    *error = 1;
  }
}

// The symbol's entry in its database: the device's symbol (`stray` false) or a stray
// symbol, whose own name line the caller's `log` writes.
void SymbolFindings(int32_t symbol, const std::string& drawnName, const int32_t ids[3], bool stray,
                    const std::function<void(int32_t)>& log) {
  std::string stored;
  char line[192];
  const SymbolLookup found = SymbolLook(symbol, drawnName, &stored);
  if (found == SymbolLookup::kMissing) {
    log(ids[0]);
  } else if (found == SymbolLookup::kUnnamed) {
    log(ids[1]);
    std::snprintf(line, sizeof line, "   Az adatbázis szimból azonosító: %i"_cp.c_str(), static_cast<int>(symbol));
    Line(line);
  } else if (found == SymbolLookup::kOtherName && stray) {
    log(ids[2]);
    Line("   Az adatbázis szimból neve: "_cp.c_str() + stored);
  } else if (found == SymbolLookup::kOtherName) {
    log(ids[2]);
    std::snprintf(line, sizeof line, "   A rajzon lévő készülék szimbólum neve: %s, [Azonosító: %i]"_cp.c_str(),
                  drawnName.c_str(), static_cast<int>(symbol));
    Line(line);
    Line("   Az adatbázis a szimból neve: "_cp.c_str() + stored);
  }
}

void DeviceCheck(const LevelCheck& c) {
  SingleLinePlacementData placing{};
  JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
  // Where the group stands is its header's insertion point, which every move and paste
  // carries along (the placement data keep where it was placed).
  double reference[3] = {placing.x, placing.y, placing.angle};
  DbElemFrameGet(nullptr, reference);
  const double x = reference[0], y = reference[1], angle = reference[2];
  const int32_t device = placing.device;
  const int32_t layer = get_record_layer();
  const int32_t group = get_record_adress(kCurrentRecord);
  int error = 0;
  Apparatus().record = ApparatusRecord{};
  if (device > 0) ApparatusRecordRead(FieldUnit().unit, device, 1, 1);
  ApparatusRecord& r = Apparatus().record;
  std::string status = "Készülék: "_cp.c_str();
  FieldSignAppend(status, r.place - 1, 1);
  char place[64] = {};
  PlaceSignText(0, r.place, r.rail, place);
  status += Bounded(place, sizeof place) + "-" + Bounded(r.designation, sizeof r.designation) +
            "   Típus: "_cp.c_str() + Bounded(r.typeText, sizeof r.typeText);
  ProgressStatusText(status.c_str());
  auto log = [&](int32_t id) { stationbus::SingleLineLogDevice(&error, id, x, y, angle, c.page, c.flag); };
  if (!c.OnDeviceLayer(layer)) {
    log(kDeviceLayer);
    Line(LayerLine(layer));
  }
  const int32_t role = EnclosedRoleOf(r);
  const int32_t symbol = r.singleLineSymbol;
  const bool enclosedWithoutSymbol = role == kEnclosedDeviceRole && symbol <= 0 && r.singleLinePageKind == kSingleLinePlan;
  const std::string recordedName = Bounded(r.singleLineSymbolName, sizeof r.singleLineSymbolName);
  if (!enclosedWithoutSymbol) {
    if (symbol <= 0) {
      log(kDeviceWithoutSymbol);
    } else {
      static const int32_t kIds[3] = {kSymbolMissing, kSymbolUnnamed, kSymbolNameDiffers};
      SymbolFindings(symbol, recordedName, kIds, false, log);
      if (symbol > utilitymode::UtilityMode().UtilitySymbolIdLimit) {
        log(kSymbolBeyondStamp);
        char line[128];
        std::snprintf(line, sizeof line, "   A szimbólum neve: %s, [Azonosító: %i]"_cp.c_str(), recordedName.c_str(),
                      static_cast<int>(symbol));
        Line(line);
      }
    }
  }
  char start[64];
  std::snprintf(start, sizeof start, "   Készülék pozíció: %i.lap "_cp.c_str(), static_cast<int>(r.singleLinePage));
  const bool numbered = device >= 1 && device <= kSingleLineCheckDevices;
  if (numbered && c.seen[device - 1] != 0) {
    log(kDrawnTwice);
    PlacedAt(start, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, c.flag);
  }
  if (c.planCheck && (r.singleLineX != x || r.singleLineY != y || r.singleLineAngle != angle ||
                      r.singleLinePage != c.page)) {
    log(kPlacementDiffers);
    PlacedAt(start, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, c.flag);
  }
  stationbus::SingleLineCatalogueCheck(&error, r.typeNumber, Bounded(r.typeText, sizeof r.typeText).c_str(), r.secondNumber,
                           Bounded(r.nominal, sizeof r.nominal).c_str(), x, y, angle, c.page, c.flag);
  const int32_t field = FindVectorItemAtPoint(x, y);
  if (field < 0) {
    log(kDeviceInNoField);
  } else if (r.place < 1 || PlaceFieldIndex(r.place - 1) != field) {
    log(kDeviceInOtherField);
    Line("   Elhelyezési pont szerinti mező: ="_cp.c_str() + FieldName(field));
  }
  int32_t kind = r.singleLineDataValue, voltage = 0;
  if (r.typeNumber < 1)
    log(kWithoutType);
  else if (!BelixCodeIdentify(&kind, &voltage))
    log(kDeviceCodeUnknown);
  if (numbered) c.seen[device - 1] = 2;
  if (c.graphics) DrawGroupMarked(error);
  const std::string typeText = Bounded(r.typeText, sizeof r.typeText);
  const bool samePlan = r.singleLinePageKind == c.pageKind;
  int32_t found = 0;
  DeviceCheckLocate(c.page, x, y, angle, c.flag);
  if (enclosedWithoutSymbol && samePlan)
    found = EnclosedDeviceCheckBelix(nullptr, r.singleLineDataValue, r.typeNumber, typeText.c_str(), r.place, 0, 1);
  else
    found = DeviceCheckBelix(nullptr, r.singleLineDataValue, r.typeNumber, typeText.c_str(), symbol, r.builtInMark,
                             r.place, 1, 1, 1, 0, 1);
  if (found) error = 1;
  if (samePlan) {
    DrawingDataAdress(1);
    set_record_adress(group);
    record_data_read(REC_GROUP_START);
    const int32_t log = c.planCheck ? 0 : 1;
    if (role == kEnclosedDeviceRole) {
      // The frame check leaves out the current enclosed device: this one.
      EnclosedCurrentNumber() = device;
      if (EnclosedFrameCheck(0, log) != 0) return;
    } else {
      EnclosedMembershipUpdate(0, log);
    }
  }
  if (error) return;
  stationbus::PageDeviceEntry entry;
  entry.field = field;
  entry.kind = kind;
  entry.apparatus = device;
  entry.enclosedFlags = Apparatus().record.placementBits;
  entry.enclosing = Apparatus().record.compoundNumber;
  entry.x = x;
  entry.y = y;
  entry.angle = angle;
  stationbus::PageDeviceAdd(entry);
}

void StraySymbolCheck(const LevelCheck& c) {
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
          static_cast<int32_t>(sizeof item) ||
      item.kind != kSymbolSingleLine || item.number < 1)
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char names[3][51] = {};
  DbElemNamesGet(names[0], names[1], names[2]);
  const std::string name = Bounded(names[0], 36);
  const int32_t symbol = item.number;
  ProgressStatusText(("Szimból: "_cp.c_str() + name).c_str());
  ErrorListAddMessage(kStraySymbol, -1, 0, 0);
  char nameLine[128];
  std::snprintf(nameLine, sizeof nameLine, "   A rajzon lévő szimból neve: %s, [Azonosító: %i]"_cp.c_str(),
                name.c_str(), static_cast<int>(symbol));
  Line(nameLine);
  char status[128];
  std::snprintf(status, sizeof status, "Szimból: %s, [Azonosító: %i]"_cp.c_str(), name.c_str(), static_cast<int>(symbol));
  ProgressStatusText(status);
  SymbolPlacedAt(reference[0], reference[1], reference[2], c.page, c.flag);
  int error = 1;
  const int32_t layer = get_record_layer();
  auto log = [&](int32_t id) {
    ErrorListAddMessage(id, -1, 0, 0);
    Line(nameLine);
    SymbolPlacedAt(reference[0], reference[1], reference[2], c.page, c.flag);
  };
  if (c.OnDeviceLayer(layer)) {
    static const int32_t kIds[3] = {kPlainMissing, kPlainUnnamed, kPlainNameDiffers};
    SymbolFindings(symbol, name, kIds, true, log);
    if (symbol > utilitymode::UtilityMode().UtilitySymbolIdLimit) log(kPlainBeyondStamp);
  } else {
    ErrorListAddMessage(kStrayLayer, -1, 0, 0);
    Line(LayerLine(layer));
  }
  if (c.graphics) DrawGroupMarked(error);
}

}  // namespace

void VoltageLevelPageCheck(uint8_t* seen, int32_t planCheck) {
  if (!seen) return;
  SingleLineCheckTextsSet();
  FieldIdentifierCheck(planCheck ? 0 : 1);
  if (!WorkerKeepRunning()) return;
  PageListsClear();
  LevelCheck c{};
  for (int i = 0; i < 3; ++i) {
    const int32_t bus = LayerIndexByName(cp1250::FromUtf8(kBusBarLayers[i]).c_str());
    const int32_t dev = LayerIndexByName(cp1250::FromUtf8(kDeviceLayers[i]).c_str());
    c.busBarLayer[i] = bus >= 0 ? bus + 1 : -1;
    c.deviceLayer[i] = dev >= 0 ? dev + 1 : -1;
  }
  c.page = CurrentFieldState().pageNumber;
  c.pageKind = CurrentFieldState().pageKind;
  c.planCheck = planCheck != 0;
  c.graphics = BelixSettings().Graphics != 0;
  c.seen = seen;
  c.flag = planCheck ? 0 : 1;
  c.kind = stationbus::CheckLocationKind(c.flag);
  ApplDllVezMu* host = ModuleHost();
  const int32_t walking = host ? host->GroupSkipMode : 0;
  DrawingDataAdress(1);
  rewind_record();
  for (;;) {
    if (host) host->GroupSkipMode = 2;
    const uint8_t t = next_record(252, 1);
    if (t == 0 || !WorkerKeepRunning()) break;
    const int32_t at = get_record_adress(kCurrentRecord);
    const int32_t layer = get_record_layer();
    record_data_read(t);
    const int32_t type = GetGrafikType();
    int error = 0;
    bool examined = true;
    if ((t == REC_SYMBOL || t == REC_POINT_SYMBOL) && c.OnBusBarLayer(layer))
      ConnectionPointCheck(c, &error);
    else if (t == REC_POLYLINE && type >= kBusBarTypeFirst && type <= kBusBarTypeLast)
      BusBarCheck(c, type - kBusBarTypeFirst, &error);
    else if (t == REC_POLYLINE && c.OnBusBarLayer(layer))
      WireCheck(c, &error);
    else
      examined = false;
    if (t == REC_GROUP_START && type == kBoundSingleLineGroup)
      DeviceCheck(c);
    else if (t == REC_GROUP_START && type == kUnboundSingleLineGroup)
      StraySymbolCheck(c);
    DrawingDataAdress(1);
    set_record_adress(at);
    // The step from a group's start takes the group's length from the start as read:
    // the checks above read other groups, and the marking walks inside this one.
    record_data_read(t);
    if (examined && c.graphics) DrawRecordMarked(error, t);
  }
  if (host) host->GroupSkipMode = walking;
  if (WorkerKeepRunning()) stationbus::ConnectDotClassify(c.page, kDotUnjoined, c.flag);
  if (c.planCheck) PageListsClear();
}

void UnnamedLayerCheck() {
  const ApplDllVezMu* host = ModuleHost();
  const LayerTable* layers = host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
  if (!layers) return;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0 && WorkerKeepRunning(); t = next_record(252, 1)) {
    const int32_t layer = get_record_layer();
    if (layer < 1 || layer > LAYER_COUNT || layers->Names[layer - 1][0] != 0) continue;
    ErrorListAddMessage(kUnnamedLayerFound, -1, 0, 0);
    return;
  }
}
