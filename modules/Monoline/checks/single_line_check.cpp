// The QXV-PELO check of one single-line page.
#include "checks/single_line_check.h"
#include "checks/bus_bar_catalogue_check.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "stationbus/check_log.h"
#include "checks/device_check.h"
#include "checks/field_identifier_check.h"
#include "checks/page_check_lines.h"
#include "checks/page_marking.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "device_kinds.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/page_fields.h"
#include "moduleentry/progress_dialogs.h"
#include "base/monoline_module_state.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stationbus/single_line_log.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "bus_wire_list.h"
#include "stationbus/topology_lists.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"
#include "base/variants.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

using namespace pagecheck;

namespace {

constexpr int32_t kUnnamedBusWire = 2132, kBusBarLayer = 2310, kBusBarWithoutType = 2167;
constexpr int32_t kBusBarCodeUnknown = 2303, kBusBarNotBusBar = 2304, kBusBarTwice = 2170;
constexpr int32_t kWireInNoField = 2171, kWireTwice = 2169;
constexpr int32_t kDotInNoField = 2173, kDotTwice = 2168, kDotUnjoined = 2174;
constexpr int32_t kDeviceWithoutSymbol = 2162, kDeviceLayer = 2308, kSymbolMissing = 2152, kSymbolUnnamed = 2153;
constexpr int32_t kSymbolNameDiffers = 2154, kNoSymbolNumber = 2155, kDrawnTwice = 2156, kSymbolBeyondSet = 2305;
constexpr int32_t kPlacementDiffers = 2157, kDeviceInNoField = 2140, kDeviceInOtherField = 2138;
constexpr int32_t kWithoutType = 2128, kDeviceCodeUnknown = 2301;
constexpr int32_t kSymbolLayer = 2309, kPlainMissing = 2159, kPlainUnnamed = 2160, kPlainNameDiffers = 2161;
constexpr int32_t kPlainBeyondSet = 2306;
constexpr int32_t kPeloBusBarKind = 7;
constexpr int32_t kQualifiedFrom = 2048;
constexpr int kLocationKind = 3;
constexpr int32_t kCurrentRecord = 1002;
constexpr int32_t kFieldCaption = 106, kPageCaption = 101;

enum PageLayer { kBusBars, kDevices, kWires, kBusBarDots, kWireDots, kSymbols, kPageLayers };
constexpr const char* kLayerNames[kPageLayers] = {"Gyűjtősínek", "Készülékek", "Összekötő vezetékek",
                                                  "Gyűjtősín kötéspontok", "Vezeték kötéspontok",
                                                  "Azonosítatlan szimbólok"};

struct PageCheck {
  int32_t layer[kPageLayers];
  int32_t page;
  bool graphics;
  uint8_t* met;
};

// Bus bar of bus wire w, its points in the work area.
void BusBarCheck(const PageCheck& c, int32_t w, int* error) {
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
  auto log = [&](int32_t id, int busBar) { stationbus::BusWireLogError(error, id, c.page, busBar, layer, count, p.data(), 0); };
  if (name.empty() || name[0] == '?' || wires.order[w] == 0) {
    log(kUnnamedBusWire, -1);
    return;
  }
  if (layer != c.layer[kBusBars]) log(kBusBarLayer, w);
  if (utility.typeNumber[w] < 1) {
    log(kBusBarWithoutType, w);
  } else {
    int32_t kind = utility.utilityCode[w], voltage = 0;
    if (!PeloCodeIdentify(&kind, &voltage))
      log(kBusBarCodeUnknown, w);
    else if (kind != kPeloBusBarKind)
      log(kBusBarNotBusBar, w);
  }
  BusBarCatalogueCheck(error, utility.typeNumber[w], Bounded(utility.typeName[w], sizeof utility.typeName[w]).c_str(),
                       utility.nominalNumber[w], Bounded(utility.nominalText[w], sizeof utility.nominalText[w]).c_str(),
                       w, layer - 1, 0);
  if (count == 2) {
    if (p[0] == p[2] && p[1] > p[3]) std::swap(p[1], p[3]);
    if (p[1] == p[3] && p[0] > p[2]) std::swap(p[0], p[2]);
  }
  if (stationbus::MainRailListAdd(w, count, p.data(), c.page, kBusBarTwice, kLocationKind) != 0) {
    Line("   Gyűjtősín: "_cp.c_str() + name);
    Line(LayerLine(layer));
    *error = 1;
  }
}

void WireCheck(const PageCheck& c, int* error) {
  const int32_t layer = get_record_layer();
  int32_t count = 0;
  const std::vector<double> p = WorkLine(&count);
  int32_t field = -1;
  for (int32_t i = 0; i < count && field < 0; ++i) field = FindVectorItemAtPoint(p[2 * i], p[2 * i + 1]);
  char position[48];
  std::snprintf(position, sizeof position, "   Pozíció: %i.lap"_cp.c_str(), static_cast<int>(c.page));
  if (field < 0) {
    ErrorListAddMessage(kWireInNoField, -1, 0, 0);
    Line(position);
    Line(LayerLine(layer));
    PointLines(p, count, c.page, 0);
    *error = 1;
    return;
  }
  if (stationbus::WireListAdd(field, count, p.data(), c.page, kWireTwice, kLocationKind) != 0) {
    Line("   Mező: ="_cp.c_str() + FieldName(field));
    Line(LayerLine(layer));
    PointLines(p, count, c.page, 0);
    *error = 1;
  }
}

void ConnectionPointCheck(const PageCheck& c, int* error) {
  SymbolAttrib attrib{};
  double at[2] = {}, angle = 0;
  GetSymbol(&attrib, at, &angle);
  const int32_t field = FindVectorItemAtPoint(at[0], at[1]);
  if (field < 0) {
    ErrorListAddMessage(kDotInNoField, -1, 0, 0);
    char start[48];
    std::snprintf(start, sizeof start, "   Pozíció: %i.lap "_cp.c_str(), static_cast<int>(c.page));
    At(start, at[0], at[1], c.page, 0);
    Line(LayerLine(get_record_layer()));
    *error = 1;
    return;
  }
  if (stationbus::ConnectDotAdd(field, at[0], at[1], c.page, kDotTwice, kLocationKind) != 0) *error = 1;
}

void DeviceCheck(const PageCheck& c) {
  SingleLinePlacementData placing{};
  JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
  const double x = placing.x, y = placing.y, angle = placing.angle;
  const int32_t device = placing.device;
  const int32_t layer = get_record_layer();
  int error = 0;
  Apparatus().record = ApparatusRecord{};
  if (device > 0) ApparatusRecordRead(FieldUnit().unit, device, 1, 1);
  const ApparatusRecord& r = Apparatus().record;
  const std::string deviceName = Bounded(r.designation, sizeof r.designation);
  std::string status = "Készülék: "_cp.c_str();
  FieldSignAppend(status, r.place - 1, 1);
  char place[64] = {};
  PlaceSignText(0, r.place, r.rail, place);
  status += Bounded(place, sizeof place) + "-" + deviceName + "   Típus: "_cp.c_str() +
            Bounded(r.typeText, sizeof r.typeText);
  ProgressStatusText(status.c_str());
  auto log = [&](int32_t id) { stationbus::SingleLineLogDevice(&error, id, x, y, angle, c.page, 0); };
  const int32_t symbol = r.singleLineSymbol;
  const std::string recordedName = Bounded(r.singleLineSymbolName, sizeof r.singleLineSymbolName);
  if (symbol <= 0) {
    log(kDeviceWithoutSymbol);
  } else {
    if (layer != c.layer[kDevices]) {
      log(kDeviceLayer);
      Line(LayerLine(layer));
    }
    std::string stored;
    char line[192];
    const SymbolLookup found = SymbolLook(symbol, recordedName, &stored);
    switch (found) {
      case SymbolLookup::kMissing:
      case SymbolLookup::kUnnamed:
        log(found == SymbolLookup::kMissing ? kSymbolMissing : kSymbolUnnamed);
        std::snprintf(line, sizeof line, "   Az adatbázis szimból azonosító: %i"_cp.c_str(), static_cast<int>(symbol));
        Line(line);
        break;
      case SymbolLookup::kOtherName:
        log(kSymbolNameDiffers);
        std::snprintf(line, sizeof line, "   A rajzon lévő készülék szimbólum neve: %s, [Azonosító: %i"_cp.c_str(),
                      recordedName.c_str(), static_cast<int>(symbol));
        Line(line);
        Line("   Az adatbázis a szimból neve: "_cp.c_str() + stored);
        break;
      case SymbolLookup::kSame:
        break;
    }
  }
  if (symbol < 1) log(kNoSymbolNumber);
  char start[64];
  std::snprintf(start, sizeof start, "   Készülék pozíció: %i.lap "_cp.c_str(), static_cast<int>(r.singleLinePage));
  const bool numbered = device >= 1 && device <= kSingleLineCheckDevices;
  if (numbered && c.met[device - 1] != 0) {
    log(kDrawnTwice);
    PlacedAt(start, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, 0);
  }
  if (symbol > utilitymode::UtilityMode().UtilitySymbolIdLimit) {
    log(kSymbolBeyondSet);
    char line[128];
    std::snprintf(line, sizeof line, "   A szimbólum neve: %s, [Azonosító: %i]"_cp.c_str(), recordedName.c_str(),
                  static_cast<int>(symbol));
    Line(line);
  }
  if (r.singleLineX != x || r.singleLineY != y || r.singleLineAngle != angle || r.singleLinePage != c.page) {
    log(kPlacementDiffers);
    PlacedAt(start, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, 0);
  }
  stationbus::SingleLineCatalogueCheck(&error, r.typeNumber, Bounded(r.typeText, sizeof r.typeText).c_str(), r.secondNumber,
                           Bounded(r.nominal, sizeof r.nominal).c_str(), x, y, angle, c.page, 0);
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
  else if (!PeloCodeIdentify(&kind, &voltage))
    log(kDeviceCodeUnknown);
  if (numbered) c.met[device - 1] = 2;
  if (c.graphics) DrawGroupMarked(error);
  DeviceCheckLocate(c.page, x, y, angle, 0);
  DeviceCheckPelo(nullptr, r.singleLineDataValue, r.typeNumber, Bounded(r.typeText, sizeof r.typeText).c_str(), symbol,
                  r.builtInMark, r.place, 1, 1, 1, 0, 1);
}

void PlainSymbolCheck(const PageCheck& c, int32_t symbol, const std::string& name, double x, double y, double angle) {
  ProgressStatusText(("Szimból: "_cp.c_str() + name).c_str());
  char nameLine[128];
  std::snprintf(nameLine, sizeof nameLine, "   A rajzon lévő szimból neve: %s, [Azonosító: %i]"_cp.c_str(),
                name.c_str(), static_cast<int>(symbol));
  const int32_t layer = get_record_layer();
  if (layer != c.layer[kSymbols]) {
    ErrorListAddMessage(kSymbolLayer, -1, 0, 0);
    Line(nameLine);
    SymbolPlacedAt(x, y, angle, c.page, 0);
    Line(LayerLine(layer));
    if (c.graphics) DrawGroupMarked(1);
  }
  std::string stored;
  const SymbolLookup found = SymbolLook(symbol, name, &stored);
  char line[128];
  switch (found) {
    case SymbolLookup::kMissing:
      ErrorListAddMessage(kPlainMissing, -1, 0, 0);
      Line(nameLine);
      break;
    case SymbolLookup::kUnnamed:
      ErrorListAddMessage(kPlainUnnamed, -1, 0, 0);
      std::snprintf(line, sizeof line, "   Az adatbázis szimból azonosító: %i"_cp.c_str(), static_cast<int>(symbol));
      Line(line);
      break;
    case SymbolLookup::kOtherName:
      ErrorListAddMessage(kPlainNameDiffers, -1, 0, 0);
      Line(nameLine);
      Line("   Az adatbázis szimból neve: "_cp.c_str() + stored);
      break;
    case SymbolLookup::kSame:
      if (symbol <= utilitymode::UtilityMode().UtilitySymbolIdLimit) {
        if (c.graphics) DrawGroupMarked(0);
        return;
      }
      ErrorListAddMessage(kPlainBeyondSet, -1, 0, 0);
      std::snprintf(line, sizeof line, "   A szimbólum neve: %s, [Azonosító: %i]"_cp.c_str(), name.c_str(),
                    static_cast<int>(symbol));
      Line(line);
      break;
  }
  SymbolPlacedAt(x, y, angle, c.page, 0);
  if (c.graphics) DrawGroupMarked(1);
}

// A single-line symbol group that is not a device: its kind word and symbol id.
void SymbolGroupCheck(const PageCheck& c) {
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
          static_cast<int32_t>(sizeof item) ||
      item.kind != kSymbolSingleLine || item.number < 1)
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  PlainSymbolCheck(c, item.number, Bounded(name, 36), reference[0], reference[1], reference[2]);
}

void PageListsClear() {
  stationbus::MainRailListClear();
  stationbus::WireListClear();
  stationbus::ConnectDotListClear();
  stationbus::DotListClear();
}

}  // namespace

void SingleLineCheckTextsSet() {
  stationbus::EvaluationTexts& t = stationbus::EvaluationTextsOfModule();
  std::snprintf(t.fieldLabel, sizeof t.fieldLabel, "%s", SingleLineDefaultText(kFieldCaption));
  std::snprintf(t.pageWord, sizeof t.pageWord, "%s", SingleLineDefaultText(kPageCaption));
  stationbus::CheckLog() = stationbus::CheckLogContext{};
}

void BuildSingleLineCheckReport(uint8_t* met) {
  if (!met) return;
  SingleLineCheckTextsSet();
  FieldIdentifierCheck(0);
  if (!WorkerKeepRunning()) return;
  PageListsClear();
  PageCheck c{};
  for (int i = 0; i < kPageLayers; ++i) {
    const int32_t index = LayerIndexByName(cp1250::FromUtf8(kLayerNames[i]).c_str());
    c.layer[i] = index >= 0 ? index + 1 : -1;
  }
  c.page = CurrentFieldState().pageNumber;
  c.graphics = UtilitySettingsLive().checkGraphics != 0;
  c.met = met;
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
    bool examined = false;
    if (t == REC_POLYLINE && type >= kBusBarTypeFirst && type <= kBusBarTypeLast) {
      BusBarCheck(c, type - kBusBarTypeFirst, &error);
      examined = true;
    } else if (t == REC_POLYLINE && layer > 0 && layer == c.layer[kWires]) {
      WireCheck(c, &error);
      examined = true;
    } else if ((t == REC_SYMBOL || t == REC_POINT_SYMBOL) && layer > 0 &&
               (layer == c.layer[kBusBarDots] || layer == c.layer[kWireDots])) {
      ConnectionPointCheck(c, &error);
      examined = true;
    } else if (t == REC_GROUP_START && type == kBoundSingleLineGroup) {
      DeviceCheck(c);
    } else if (t == REC_GROUP_START && type == kUnboundSingleLineGroup) {
      SymbolGroupCheck(c);
    }
    DrawingDataAdress(1);
    set_record_adress(at);
    if (examined && c.graphics) {
      record_data_read(t);
      DrawRecordMarked(error, t);
    }
  }
  if (host) host->GroupSkipMode = walking;
  if (WorkerKeepRunning()) stationbus::ConnectDotClassify(c.page, kDotUnjoined, 0);
  OutlineSegmentsClear();
  PageFieldListClear();
  PageListsClear();
}
