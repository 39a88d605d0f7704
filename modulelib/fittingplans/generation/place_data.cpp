// The fitting data of the current place built from the field's work files: the devices
// of the placed-apparatus table with their parts and points, each point's connections
// from the apparatus points file, the bus wires those connections reach and the place's
// potential list with its local wires paired.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "../model/kept_connections.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "../drawing/block_cables.h"
#include "circuitshell/junction_list.h"
#include "../model/core_connections.h"
#include "../drawing/fitting_cables.h"
#include "fittingplans/junction_chaining.h"
#include "fittingplans/junction_lists.h"
#include "plans/symbol_data.h"
#include "../model/symbol_frames.h"
#include "../model/terminal_positions.h"
#include "../drawing/terminal_texts.h"
#include "../drawing/page_wire_reading.h"
#include "pointfiles/field_settings.h"
#include "moduleentry/progress_dialogs.h"
#include "../model/plan_nature_fitting.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kConnectionErrorMessage = 448;
constexpr int32_t kWireTypesDifferMessage = 508;
constexpr int32_t kDeviceProgressText = 184;
constexpr int32_t kWiresProgressText = 189;
constexpr int32_t kBusWiresProgressText = 187;

bool Running() { return WorkerKeepRunning(); }

// A bounded copy that always keeps the terminating zero.
template <size_t N>
void Put(char (&field)[N], const char* text, size_t limit = N - 1) {
  std::memset(field, 0, N);
  if (!text) return;
  std::snprintf(field, N, "%.*s", static_cast<int>(std::min(limit, N - 1)), text);
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void ModuleProgressText(int32_t id) {
  char text[260] = "";
  LoadStringA(ModuleResourceInstance(), id, text, sizeof text);
  ProgressInfoText(text);
}


std::string WireTypeName(int32_t type) {
  const WireTypeList& list = FieldRecords().wireTypes;
  const int count = std::clamp<int>(list.count, 0, kWireTypesMaximum);
  for (int i = 0; i < count; ++i)
    if (list.entry[i].number == type && type > 0) return Text(list.entry[i].name);
  return std::string();
}

// Kind 1: the cable's texts from its record, read in the field of the connection (that
// field's data base opened for it); "???" when the record cannot be had.
// The texts of a core of cable `cable` (from 1) whose end lies at (place, rail): its
// cable's type, text and designation, and as the core's text where its cable goes on,
// the designation of the cable's other end as the strip pages' cable rows show it.
void CableTextsFill(ConnectionItem& item, int32_t field, int32_t cable, int32_t place, int32_t rail) {
  CableRecordOfField(field, item.cableField, cable, [&](bool read) {
    if (!read) {
      Put(item.placeText, "???");
      Put(item.extraText, "???");
      Put(item.typeText, "???");
      Put(item.designation, "???");
      return;
    }
    const CableRecord& r = Cables().record;
    Put(item.placeText, Text(r.groupName).c_str());
    Put(item.extraText, CableEndsText(-1, cable - 1, place, rail).c_str());
    Put(item.typeText, Text(r.typeName).c_str());
    Put(item.designation, Text(r.fieldText).c_str());
  });
}

// Another place's field name and designation for an item that leads there.
void OtherPlaceTexts(ConnectionItem& item, int32_t place) {
  const PlaceStore& places = Places();
  const int32_t current = FittingGeneration().currentPlace;
  if (place == current || place < 1 || place > static_cast<int32_t>(places.records.size())) return;
  const PlaceRecord& p = places.records[place - 1];
  const int32_t currentField = current > 0 && current <= static_cast<int32_t>(places.records.size())
                                   ? places.records[current - 1].field
                                   : 0;
  if (p.field != 0 && p.field != currentField) Put(item.placeText, FittingFieldName(p.field).c_str());
  char sign[64] = "";
  PlaceSignText(0, place, 0, sign);
  Put(item.extraText, sign);
}

void PairEntry(PotencialListEntry& e, const char* fromSign, const char* fromPoint, const ConnectionItem& item) {
  std::memset(&e, 0, sizeof e);
  char prefix[8] = "";
  AppendDevicePrefix(prefix);
  char strip[8] = "";
  AppendTerminalStripPrefix(strip);
  Put(e.fromSign, (std::string(prefix) + fromSign).c_str());
  Put(e.fromPoint, (std::string(strip) + fromPoint).c_str());
  if (item.placeText[0]) {
    char field[8] = "";
    AppendFieldPrefix(field);
    Put(e.toField, (field + Text(item.placeText)).c_str());
  }
  if (item.extraText[0]) {
    char place[8] = "";
    AppendPlacePrefix(place);
    Put(e.toPlace, (place + Text(item.extraText)).c_str());
  }
  const bool prefixed = item.kind == 2 || item.kind == 3;
  Put(e.toSign, ((prefixed ? std::string(prefix) : std::string()) + Text(item.designation)).c_str());
  Put(e.toPoint, ((prefixed ? std::string(strip) : std::string()) + Text(item.pointLabel)).c_str());
  e.wireType = item.coreNumber;
  e.state = 1;
}

void WireAdd(FittingPlaceData& record, const char* fromSign, const char* fromPoint, const ConnectionItem& item) {
  if (item.kind == 0 || item.kind == 1 || item.kind == 4) return;
  PotencialListEntry e;
  PairEntry(e, fromSign, fromPoint, item);
  record.wires.push_back(e);
}

bool Same(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }

// The item's owner: of what kind it is and the apparatus, point and index it belongs to.
void OwnerTake(ConnectionItem& item, const ConnectionItem& from, uint8_t kind) {
  item.ownerKind = kind;
  item.ownerApparatus = from.ownerApparatus;
  item.ownerPoint = from.ownerPoint;
  item.ownerIndex = from.ownerIndex;
}

// One point's items into a bus wire's collection.
void BusLinkAdd(FittingBusWire& collected, const ConnectionItem& from, int32_t n, uint8_t kind, const char* designation,
                const char* label) {
  if (from.kind != 8 || from.number != n) return;
  ConnectionItem item{};
  item.kind = kind;
  Put(item.designation, designation);
  Put(item.pointLabel, label);
  Put(item.extraText, Text(from.designation).c_str(), 10);
  if (from.coreNumber > 0) item.coreNumber = from.coreNumber;
  std::memcpy(item.typeText, from.typeText, sizeof item.typeText);
  OwnerTake(item, from, 2);
  collected.items.push_back(item);
}

void GatherDeviceBusLinks(const FittingPlaceData& record, FittingBusWire& collected, int32_t n) {
  for (const FittingDevice& d : record.devices)
    for (const FittingDevicePart& p : d.parts) {
      for (const FittingPointGroup& g : p.groups)
        for (const FittingDevicePoint& pt : g.points)
          for (const ConnectionItem& it : pt.item) BusLinkAdd(collected, it, n, 2, d.sign, pt.label);
      for (const FittingSinglePoint& s : p.singles)
        for (const ConnectionItem& it : s.item) BusLinkAdd(collected, it, n, 2, d.sign, s.label);
    }
}

void GatherTerminalBusLinks(const FittingPlaceData& record, FittingBusWire& collected, int32_t n) {
  for (const FittingStrip& s : record.strips)
    for (const FittingTerminal& t : s.terminals)
      for (const FittingTerminalLevel& l : t.levels)
        for (const ConnectionItem& it : l.item) BusLinkAdd(collected, it, n, 3, s.name, l.label);
}

// A core on the bus wire is listed as the cable's core: the cable's type, designation and
// text with the core's number and the keys that find the cable again.
void GatherCableBusLinks(const FittingPlaceData& record, FittingBusWire& collected, int32_t n) {
  for (const FittingCable& c : record.cables)
    for (size_t k = 0; k < c.cores.size(); ++k) {
      const ConnectionItem& from = c.cores[k].item;
      if (from.kind != 8 || from.number != n) continue;
      ConnectionItem item{};
      item.kind = 1;
      Put(item.placeText, Text(c.type).c_str());
      Put(item.extraText, Text(from.designation).c_str(), 10);
      Put(item.designation, Text(c.designation).c_str());
      Put(item.typeText, Text(c.text).c_str());
      item.coreNumber = static_cast<uint8_t>(std::min<size_t>(k + 1, 255));
      item.cableField = c.cableField;
      item.number = c.number;
      item.secondCoreCode = c.indexByte;
      OwnerTake(item, from, from.ownerKind);
      std::memcpy(item.coreKeys, from.coreKeys, sizeof item.coreKeys);
      collected.items.push_back(item);
    }
}

void BuildFittingBusWire(FittingPlaceData& record, int32_t n) {
  FittingBusWire collected;
  collected.number = static_cast<int16_t>(n);
  GatherDeviceBusLinks(record, collected, n);
  GatherTerminalBusLinks(record, collected, n);
  GatherCableBusLinks(record, collected, n);
  if (collected.items.empty()) return;
  if (n < 255) {
    const BusWireRecord& bus = FieldRecords().busWires;
    Put(collected.name, Text(bus.name[n]).c_str());
    Put(collected.title, Text(bus.text[n]).c_str());
    record.busWires.push_back(std::move(collected));
    return;
  }
  SplitUnnumberedBusLinks(record, collected);
}

}  // namespace

void FillPointConnection(ConnectionItem& item, const ConnectionDescriptor& d) {
  const ConnectionItem kept = item;
  std::memset(&item, 0, sizeof item);
  item.flags = kept.flags;
  item.sideKey = kept.sideKey;
  item.terminalKey = kept.terminalKey;
  OwnerTake(item, kept, kept.ownerKind);
  if (d.kind == 255) return;
  item.kind = d.kind;
  switch (d.kind) {
    case 1: {
      const int32_t field = d.field == 0 ? CurrentProjectSettings().currentField : d.field;
      const int32_t cable = std::clamp<int32_t>(d.second, 1, 1022);
      int32_t core = static_cast<uint8_t>(d.point[1]);
      int32_t second = static_cast<uint8_t>(d.point[0]);
      core = std::clamp(core == 0 ? 1 : core, 1, 126);
      second = std::clamp(second == 0 ? 1 : second, 1, 124);
      item.originField = static_cast<uint8_t>(field);
      // A reference field of 0 is the mark's own field: the field the connection lies in.
      item.cableField = static_cast<uint8_t>(ReferencedField(d.fourth, field));
      item.number = static_cast<int16_t>(cable);
      item.coreNumber = static_cast<uint8_t>(core);
      item.secondCoreCode = static_cast<uint8_t>(second);
      item.cableKeys[0] = static_cast<int16_t>(field);
      item.cableKeys[1] = item.cableField;
      item.cableKeys[2] = static_cast<int16_t>(cable);
      item.cableKeys[3] = static_cast<int16_t>(core);
      CableTextsFill(item, field, cable, d.first, static_cast<uint8_t>(d.name[0]));
      return;
    }
    case 2: {
      Put(item.designation, d.name, 17);
      Put(item.pointLabel, d.point, 8);
      item.kindCopy = 2;
      item.devicePointKeys[0] = d.second;
      item.devicePointKeys[1] = d.first;
      item.devicePointKeys[2] = d.third;
      OtherPlaceTexts(item, d.fourth == 255 ? 254 : d.fourth);
      break;
    }
    case 3: {
      const int32_t place = d.fourth == 255 ? 254 : d.fourth;
      // The name's first two bytes are the terminal cell's column and row, the third
      // the terminal's rail.
      const int32_t rail = static_cast<uint8_t>(d.name[2]);
      item.terminalPlace = static_cast<uint8_t>(place);
      item.terminalRail = static_cast<int16_t>(rail);
      const PlaceStore& places = Places();
      int32_t first = 0;
      if (place >= 1 && place <= static_cast<int32_t>(places.records.size()))
        first = places.records[place - 1].railValue[std::clamp(rail - 1, 0, 61)];
      item.terminalNumber = static_cast<int16_t>(first + d.second);
      TerminalLabelText(item.designation, item.pointLabel, place, first + d.second, rail,
                        static_cast<uint8_t>(d.name[4]), static_cast<int8_t>(d.name[5]), d.point);
      item.endCode = static_cast<int16_t>(std::min(std::max(d.first - 1, 0), 3));
      OtherPlaceTexts(item, place);
      break;
    }
    case 6:
    case 7:
      Put(item.designation, d.name, 17);
      Put(item.pointLabel, d.point, 8);
      break;
    case 8: {
      const int32_t n = std::clamp<int32_t>(d.first, 0, 254);
      item.number = static_cast<int16_t>(n);
      item.busWireKey = static_cast<int16_t>(n);
      Put(item.designation, Text(FieldRecords().busWires.name[n]).c_str());
      break;
    }
    case 64:
      Put(item.designation, cp1250::FromUtf8("Kapcsolat hiba!...").c_str(), 17);
      break;
    case 9: {
      // The other end in the other field's page connection file; the point's own cell
      // is kept in the first words of the descriptor's name.
      int16_t own[3] = {};
      std::memcpy(own, d.name, sizeof own);
      PageWireItemBegin();
      {
        const PageWireItemOnly itemOnly;
        ReadFittingPageWire(0, 1, -1, -1, 0, 0, d.field, d.first, d.second, d.third, 0, 0, 0, own[0], own[1], own[2], 0);
      }
      PageWireItemApply(item);
      break;
    }
    default:
      item.kind = 0;
      return;
  }
  item.coreNumber = d.wireType;
  const std::string type = WireTypeName(d.wireType);
  if (!type.empty()) Put(item.typeText, type.c_str());
}

void TerminalLabelText(char* stripOut, char* labelOut, int32_t place, int32_t number, int32_t rail,
                       int32_t labelFlags, int32_t level, const char* fixedLabel) {
  std::memset(stripOut, 0, 17);
  std::memset(labelOut, 0, 9);
  const PlaceStore& places = Places();
  const int32_t p = std::clamp(place - 1, 0, 254);
  const int32_t r = std::clamp(rail - 1, 0, 61);
  if (p < static_cast<int32_t>(places.records.size()))
    std::snprintf(stripOut, 17, "%.16s", places.records[p].stripName[r]);
  if ((labelFlags & 0xFF) != 0) {
    std::snprintf(labelOut, 9, "%.4s", fixedLabel ? fixedLabel : "");
    if (!(labelFlags & 16)) return;
  } else {
    std::snprintf(labelOut, 9, "%i", std::clamp(number, 0, 8976));
  }
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  if (static_cast<int8_t>(level) > 0 && settings[9318] != 0) {
    size_t n = std::strlen(labelOut);
    if (static_cast<int8_t>(settings[9319]) > 0 && n < 8) labelOut[n++] = static_cast<char>(settings[9319]);
    if (static_cast<int8_t>(settings[9320]) > 0 && n < 8) labelOut[n++] = static_cast<char>(settings[9320] + level - 1);
    labelOut[n] = 0;
  }
}

void AppendFittingPlaceData(FittingPlaceList& list, const FittingPlaceData& record) { list.push_back(record); }

FittingKinds FittingKindsWanted() {
  const int32_t c = FittingGeneration().choice;
  const bool all = c == kFitGenerateAll;
  const FittingStepOptions o = all ? FittingStepOptionsRead() : FittingStepOptions{};
  const bool k101 = c == kFitGenerateDevices || o.devices;
  const bool k102 = c == kFitGenerateStripReport || o.stripReport;
  const bool k103 = c == kFitGenerateCables || o.cables;
  const bool k104 = c == kFitGenerateCircuitWires || o.circuitWires;
  const bool k105 = c == kFitGenerateConnectionList || o.connectionList;
  const bool k110 = c == kFitGenerateWireListDbase || o.wireListDbase;
  const bool k120 = c == kFitGenerateChainingList || o.chainingList;
  FittingKinds k;
  k.devices = k101 || k102 || k104 || k105 || k110;
  k.deviceReport = k101 || k104 || k105 || k110;
  k.strips = k102 || k104 || k105 || k110;
  k.cables = k103 || k104;
  k.busWires = k104;
  k.junctions = k120;
  k.wires = k105 || k110;
  return k;
}

void EnsureJunctionChains() {
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return;
  if (places.records[place - 1].planned != 0) return;
  // The update opens the junction list (its failure code reported), chains and frees
  // the run's blocks.
  JunctionChainingUpdateInGeneration();
}

void BuildFittingPlaceData(int32_t target, int32_t place, int32_t fieldIndex, const char* designation,
                           const char* title) {
  FittingPlaceData record;
  record.place = static_cast<int16_t>(place);
  record.fieldIndex = static_cast<int16_t>(fieldIndex);
  Put(record.designation, designation, 17);
  Put(record.title, title, 33);
  EnsureJunctionChains();
  const FittingKinds k = FittingKindsWanted();
  if (k.devices && Running()) CollectPlaceDevices(record);
  if (k.strips && Running()) CollectPlaceStrips(record);
  if (k.cables && Running()) CollectPlaceCables(record);
  if (k.busWires && Running()) CollectPlaceBusWires(record);
  if (k.junctions && Running()) CollectPlaceJunctions(record);
  if (k.wires && Running()) CollectPlaceWires(record);
  if (!Running()) return;
  if (target == 1) AppendFittingPlaceData(CurrentPlaceList(), record);
  else if (target == 0) AppendFittingPlaceData(ReferencePlaceList(), record);
}

void CollectPlaceDevices(FittingPlaceData& record) {
  ModuleProgressText(kDeviceProgressText);
  // The wires the chaining made take the free slots of the points read. The chaining
  // may run here and open the points files itself: it is done before they are opened.
  JunctionDataPrepare();
  int error = OpenPlaceAparatsFile(0);
  if (error > 0) {
    ErrorListAddMessage(error, -1, -1, -1);
    JunctionDataRelease();
    return;
  }
  error = OpenAparatPointsFile(0);
  if (error > 0) {
    DataBaseUnitClose(kPlaceAparatsUnit);
    ErrorListAddMessage(error, -1, -1, -1);
    JunctionDataRelease();
    return;
  }
  // The place current in the module: in the reference project that place's own number.
  const int32_t place = FittingGeneration().currentPlace;
  ReadFieldPlaceAparats(place, 0, 1);
  const PlaceStore& places = Places();
  if (place >= 1 && place <= static_cast<int32_t>(places.records.size()))
    CurrentFieldState().placeMark = places.records[place - 1].kind != 0 ? 1 : 0;
  const PlaceAparatTable& table = PlaceAparats();
  const int count = std::clamp<int>(table.count, 0, kPlaceAparatsMaximum);
  // The devices are read one after another into the module's buffer: the table is kept.
  std::vector<PlaceAparatEntry> entries(table.entries + std::min(count, 1), table.entries + std::max(count, 1));
  for (const PlaceAparatEntry& e : entries) {
    if (!Running()) break;
    FittingDevice device;
    if (BuildFittingDevice(device, e.deviceNumber, e.railPosition, e.railNumber)) record.devices.push_back(std::move(device));
  }
  JunctionDataRelease();
  DataBaseUnitClose(kPlaceAparatsUnit);
  DataBaseUnitClose(kAparatPointsUnit);
}

bool BuildFittingDevice(FittingDevice& device, int32_t apparatus, int32_t placement, int32_t placementByte) {
  if (apparatus <= 0 || ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) < 0 || Apparatus().number != apparatus)
    return false;
  ApparatusRecord& r = Apparatus().record;
  char status[80];
  std::snprintf(status, sizeof status, "%s=-%s", DeviceLabelText().c_str(), Text(r.designation).c_str());
  ProgressStatusText(status);
  device.apparatus = static_cast<int16_t>(apparatus);
  device.placement = static_cast<int16_t>(placement);
  device.placementByte = static_cast<uint8_t>(placementByte);
  device.kindByte = r.cablable;
  device.secondKindByte = r.state;
  Put(device.sign, Text(r.designation).c_str());
  Put(device.text, Text(r.comment).c_str());
  const int symbols = std::clamp<int>(r.symbolCount, 0, kApparatusSymbols);
  const int terminals = std::clamp<int>(r.terminalCount, 0, kApparatusTerminals);
  int16_t mainGroups = r.tableAStart, mainSingles = r.tableBStart;
  if (r.groupType[0] < 1) {
    mainGroups = static_cast<int16_t>(symbols);
    mainSingles = static_cast<int16_t>(terminals);
  }
  if (symbols > 0) {
    ReadAparatPointData(apparatus, symbols, 0);
    ApplyChainWiresToDevicePoints(apparatus, 0);
  }
  if (terminals > 0) {
    ReadAparatPointData(apparatus, 0, terminals);
    ApplyChainWiresToDevicePoints(apparatus, 1);
  }
  auto part = [&](const char* name, const char* texts, int16_t g0, int16_t g1, int16_t s0, int16_t s1) {
    FittingDevicePart p;
    Put(p.partName, name, 36);
    char t[3][21] = {};
    TabTextSplit3(texts, t[0], t[1], t[2]);
    for (int i = 0; i < 3; ++i) Put(p.text[i], Trimmed(t[i]).c_str());
    p.firstGroupPoint = g0;
    p.endGroupPoint = g1;
    p.firstSinglePoint = s0;
    p.endSinglePoint = s1;
    FillDevicePartPoints(p, device, apparatus);
    device.parts.push_back(std::move(p));
  };
  char mainTexts[64] = {};
  std::memcpy(mainTexts, r.nominal, sizeof r.nominal);
  part(Text(r.typeText).c_str(), mainTexts, 0, mainGroups, 0, mainSingles);
  int16_t g = mainGroups, s = mainSingles;
  for (int k = 0; k < kApparatusGroups && r.groupType[k] > 0 && Running(); ++k) {
    char texts[64] = {};
    std::memcpy(texts, r.groupNominal[k], sizeof r.groupNominal[k]);
    const int16_t g1 = static_cast<int16_t>(g + r.tableA[k]), s1 = static_cast<int16_t>(s + r.tableB[k]);
    part(Text(r.groupTypeText[k]).c_str(), texts, g, g1, s, s1);
    g = g1;
    s = s1;
  }
  return true;
}

void FillDevicePartPoints(FittingDevicePart& part, const FittingDevice& device, int32_t apparatus) {
  const ApparatusStore& a = Apparatus();
  const int symbols = std::clamp<int>(a.record.symbolCount, 0, kApparatusSymbols);
  const int terminals = std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals);
  auto fill = [&](ConnectionItem (&items)[2], const AparatPointEntry& e, int16_t point, int16_t index,
                  const char* label, bool single) {
    for (int side = 0; side < 2; ++side) {
      const ConnectionDescriptor d = AparatPointDescriptor(e, side);
      if (d.kind == 64) {
        ErrorListAddMessage(kConnectionErrorMessage, -1, -1, -1);
        char line[120];
        if (single)
          std::snprintf(line, sizeof line, "%s= -%s:%s", DeviceLabelText().c_str(), device.sign, label);
        else
          std::snprintf(line, sizeof line, "-%s:%s", device.sign, label);
        HibaNaplo(kErrorContinuation, line);
      }
      ConnectionItem& item = items[side];
      item.sideKey = static_cast<int16_t>(side);
      item.ownerApparatus = static_cast<int16_t>(apparatus);
      item.ownerPoint = point;
      item.ownerIndex = index;
      FillPointConnection(item, d);
    }
  };
  for (int s = std::max<int>(part.firstGroupPoint, 0); s < std::min<int>(part.endGroupPoint, symbols) && Running(); ++s) {
    const ApparatusSymbolRecord& symbol = a.symbols.symbol[s];
    if (symbol.symbolNumber <= 0) continue;
    FittingPointGroup group;
    group.groupId = symbol.symbolNumber;
    // The group is the sub-part whose range holds the point, and its name leads each
    // point's label as the pages show it.
    char groupName[16] = {};
    TerminalGroupNameGet(s, 0, groupName);
    Put(group.groupName, groupName);
    int points = symbol.terminalTextCount;
    if (points < 1) {
      // A group without its count takes the points of its symbol's frame.
      SymbolFrameRecordLoad(kFittingSymbolUnit, symbol.symbolNumber);
      points = CurrentSymbolData().terminalCount;
    }
    points = std::clamp<int>(points, 0, kAparatGroupEntries);
    for (int p = 0; p < points; ++p) {
      FittingDevicePoint point;
      Put(point.label, JoinedLabel(s, 0, Text(symbol.terminalText[p].text).c_str()).c_str(), 8);
      fill(point.item, AparatGroups().entries[s * kAparatGroupEntries + p], static_cast<int16_t>(s),
           static_cast<int16_t>(p), point.label, false);
      group.points.push_back(point);
    }
    part.groups.push_back(std::move(group));
  }
  for (int t = std::max<int>(part.firstSinglePoint, 0); t < std::min<int>(part.endSinglePoint, terminals) && Running(); ++t) {
    const TerminalPointRecord& record = a.terminals.point[t];
    FittingSinglePoint single;
    Put(single.pointName, Text(record.label).c_str(), 72);
    Put(single.label, JoinedLabel(t, 1, Text(record.number).c_str()).c_str(), 8);
    if (record.placement != -1)
      fill(single.item, AparatPoints().entries[t], -1, static_cast<int16_t>(t), single.label, true);
    part.singles.push_back(single);
  }
}

namespace {

constexpr int32_t kStripsProgressText = 185;
constexpr int32_t kDuplicateStripMessage = 911;

std::string TerminalTypeName(int32_t type) {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  if (type < 0 || type >= kTerminalTypes || t.name[type][0] == 0) return cp1250::FromUtf8("Nincs tipusa");
  return Trimmed(Text(t.name[type]));
}

std::string TerminalSecondTypeName(int32_t type) {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  if (type < 0 || type >= kTerminalTypes || t.name[type][0] == 0) return cp1250::FromUtf8("Nincs tipusa");
  return Trimmed(Text(t.article[type]));
}

std::string PlaceLine(const FittingPlaceData& record) {
  char word[32] = "";
  ElSysString(387, word, sizeof word);
  const std::string field = record.fieldIndex >= 0 ? FittingFieldName(record.fieldIndex + 1) : std::string();
  return std::string(word) + ": =" + (field.empty() ? std::string("ME??") : field) + "+" + Text(record.designation) +
         " - " + Text(record.title);
}

}  // namespace

void FillTerminalConnection(ConnectionItem& item, const ConnectionDescriptor& d) {
  // A terminal slot reached through the trace of a terminal (kind 3 or 4) names the
  // reached terminal's place, rail and number as the point files of the devices do.
  FillPointConnection(item, d);
}

void BuildTerminalLevel(FittingTerminal& terminal, const ConnectionPointEntry& entry, int32_t level, int32_t firstNumber) {
  const ConnectionPointLevel& l = entry.sub[level];
  FittingTerminalLevel out;
  out.level = static_cast<int16_t>(level);
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  const bool levels = entry.subPoints > 1;
  std::string label;
  if (entry.nameMode == 0) {
    label = std::to_string(terminal.pointIndex + 1 + firstNumber);
  } else {
    const uint8_t* drawn = reinterpret_cast<const uint8_t*>(&l) + 44;
    label.assign(reinterpret_cast<const char*>(drawn), strnlen(reinterpret_cast<const char*>(drawn), 4));
  }
  if (levels && (entry.nameMode == 0 || (entry.nameMode & 16)) && settings[9318] != 0) {
    if (static_cast<int8_t>(settings[9319]) > 0) label.insert(label.begin(), static_cast<char>(settings[9319]));
    if (static_cast<int8_t>(settings[9320]) > 0)
      label += level < entry.subPoints ? static_cast<char>(settings[9320] + level) : '?';
  }
  Put(out.label, label.c_str(), 8);
  for (int k = 0; k < 4; ++k) {
    out.item[k].sideKey = static_cast<int16_t>(k / 2);
    out.item[k].terminalKey = terminal.pointIndex;
    FillTerminalConnection(out.item[k], SlotDescriptor(l.references[k]));
  }
  terminal.levels.push_back(out);
}

void TerminalMarkCheck(int32_t pointIndex) {
  const ConnectionPointTable& table = ConnectionPoints();
  if (pointIndex < 0 || pointIndex >= kConnectionPointsBuffer) return;
  // The second flag word of level 0 holds the bridge flags the connection wires merged in.
  const ConnectionPointLevel& l = table.entries[pointIndex].sub[0];
  const int32_t flags = l.continuation[1] & 0xFF;
  if (l.kind != 0 && (flags & (1 | 8))) MarkTerminalBridgePoints(flags, pointIndex);
}

void MarkTerminalBridgePoints(int32_t flags, int32_t position) {
  if (flags & 0x12) MarkTerminalBridgeSide(16, flags, position);
  if (flags & 0x24) MarkTerminalBridgeSide(32, flags, position);
}

void MarkTerminalBridgeSide(int32_t side, int32_t flags, int32_t position) {
  const bool first = side == 16;
  const int32_t far = first ? 64 : 128, near = first ? 2 : 4;
  int c = 0, d = 0;
  if (flags & side) {
    c = 0, d = 1;
    if (flags & far) c = 1, d = 0;
  } else if (flags & near) {
    c = 3, d = 2;
    if (flags & far) c = 2, d = 3;
  }
  if (position < 0 || position >= kConnectionWiresMaximum) return;
  const uint8_t* order = ConnectionWires().entries[position].slot[0].order;
  ConnectionPointLevel& level = ConnectionPoints().entries[position].sub[0];
  auto kindOf = [&](int x) -> uint8_t& { return level.references[std::min<int>(order[x] & 3, 3)].head[0]; };
  auto free = [](uint8_t k) { return k == 255 || k == 10 || k == 11; };
  uint8_t& chosen = free(kindOf(c)) ? kindOf(c) : kindOf(d);
  if (free(chosen)) chosen = 3;
}

namespace {

int32_t Nibble(int32_t value) { return value > 4 ? 0 : value; }

// The bridge bits of terminal i of the rail's table: its link to the next terminal (the
// same link number read on the same page), from the previous one, and the bridge marks
// the connection wires merged into its second flag word.
uint8_t BridgeBits(const ConnectionPointTable& table, int count, int i, int side, uint8_t previous) {
  const ConnectionPointLevel& l = table.entries[i].sub[0];
  const int8_t link = side == 0 ? l.sideA : l.sideB;
  const int16_t page = side == 0 ? l.chainA : l.chainB;
  const uint8_t to = side == 0 ? 1 : 8, from = side == 0 ? 2 : 16, marked = side == 0 ? 4 : 32;
  uint8_t bits = 0;
  if (i + 1 < count && link > 0) {
    const ConnectionPointLevel& next = table.entries[i + 1].sub[0];
    if ((side == 0 ? next.sideA : next.sideB) == link && (side == 0 ? next.chainA : next.chainB) == page) bits |= to;
  }
  if (previous & to) bits |= from;
  if (l.continuation[1] & (side == 0 ? 1 : 8)) bits |= marked;
  return bits;
}

// A level label of an end terminal: its number, with the level affixes of the settings on
// a terminal of levels.
std::string EndTerminalLabel(int32_t number, int32_t levels, int32_t level) {
  std::string label = std::to_string(number);
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  if (levels >= 2 && settings[9318] != 0) {
    if (static_cast<int8_t>(settings[9319]) > 0) label.insert(label.begin(), static_cast<char>(settings[9319]));
    if (static_cast<int8_t>(settings[9320]) > 0) label += static_cast<char>(settings[9320] + level);
  }
  return label;
}

// The end terminals the field settings give the rail, numbered on after its terminals.
void AddRailEndTerminals(FittingStrip& strip, int32_t rail, int32_t tableCount, int32_t firstNumber) {
  if (strip.terminals.empty() || rail < 1 || rail > 61) return;
  const FieldSettingsRecord& f = CurrentFieldSettings();
  const int32_t count = f.pageValue16[2][rail - 1];
  const int32_t code = f.pageValue8[rail - 1];
  if (count < 1 || code < 2 || code > 63) return;
  const int32_t type = code - 2;
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const int32_t levels = type < kTerminalTypes ? types.values9[type][0] : 0;
  for (int32_t k = 0; k < count && tableCount + k < kConnectionPointsStored; ++k) {
    FittingTerminal t;
    t.pointIndex = static_cast<int16_t>(tableCount + k);
    t.typeIndex = static_cast<uint8_t>(code);
    Put(t.typeName, TerminalTypeName(type).c_str());
    Put(t.secondTypeName, TerminalSecondTypeName(type).c_str());
    t.firstNumber = static_cast<int16_t>(firstNumber);
    const int32_t number = tableCount + k + 1 + firstNumber;
    for (int32_t l = 0; l < std::max<int32_t>(levels < 2 ? 1 : std::min<int32_t>(levels, 4), 1); ++l) {
      FittingTerminalLevel level;
      level.level = static_cast<int16_t>(l);
      Put(level.label, EndTerminalLabel(number, levels, l).c_str(), 8);
      t.levels.push_back(level);
    }
    strip.terminals.push_back(std::move(t));
  }
}

}  // namespace

void BuildFittingTerminal(FittingStrip& strip, int32_t pointIndex, int32_t firstNumber, const uint8_t bridges[2]) {
  const ConnectionPointEntry& e = ConnectionPoints().entries[pointIndex];
  FittingTerminal t;
  t.pointIndex = static_cast<int16_t>(pointIndex);
  t.typeIndex = e.typeCode;
  Put(t.typeName, TerminalTypeName(ConnectionPointTypeIndex(e)).c_str());
  Put(t.secondTypeName, TerminalSecondTypeName(ConnectionPointTypeIndex(e)).c_str());
  t.terminalKind = e.value2;
  t.firstNumber = static_cast<int16_t>(firstNumber);
  const int levels = std::clamp<int>(e.subPoints, 1, 4);
  if (levels == 1) {
    const ConnectionPointLevel& l = e.sub[0];
    const uint8_t* w = pointIndex < kConnectionWiresMaximum
                           ? reinterpret_cast<const uint8_t*>(&ConnectionWires().entries[pointIndex].slot[0])
                           : nullptr;
    t.connectionKind = static_cast<uint8_t>(ConnectionPointEffectiveKind(pointIndex));
    t.wireEndKind = static_cast<uint8_t>(ConnectionWireEndKind(pointIndex));
    t.connectionFlags = static_cast<int16_t>((l.continuation[0] & 9) | ((l.continuation[1] & 9) << 8));
    t.run1 = l.thirdSource;
    t.run2 = l.fourthSource;
    // A turned two-cell terminal fixes its tracks; else the connection-wire entry gives them.
    const bool turned = l.marker != 0, reversed = (l.marker & 8) != 0;
    if (t.run1 == 1 || t.run1 == 10) t.display1 = turned ? (reversed ? 3 : 4) : static_cast<uint8_t>(w ? Nibble(w[2] & 0x0F) : 0);
    if (t.run2 == 1 || t.run2 == 10) t.display2 = turned ? (reversed ? 4 : 3) : static_cast<uint8_t>(w ? Nibble(w[2] >> 4) : 0);
    t.bridge1 = bridges[0];
    t.bridge2 = bridges[1];
    t.bridgeDisplay1 = turned ? (reversed ? 0 : 2) : static_cast<uint8_t>(w ? Nibble(w[0] & 0x0F) : 0);
    t.bridgeDisplay2 = turned ? (reversed ? 2 : 0) : static_cast<uint8_t>(w ? Nibble(w[0] >> 4) : 0);
  }
  for (int l = 0; l < levels; ++l) BuildTerminalLevel(t, e, l, firstNumber);
  strip.terminals.push_back(std::move(t));
}

bool BuildFittingStrip(FittingPlaceData& record, int32_t rail, bool devicesOnRail) {
  const int32_t place = FittingGeneration().currentPlace;
  // The strip as its pages show it: the kept slot order, the chained wires in free slots,
  // the wire flags and the bridges between neighbours.
  const int count = ReadStripConnectionTables(place, rail, 0, true);
  if (count == 0 && !devicesOnRail) return false;
  const ConnectionPointTable& table = ConnectionPoints();
  FittingStrip strip;
  strip.rail = static_cast<int16_t>(rail - 1);
  const PlaceStore& places = Places();
  int32_t firstNumber = 0;
  if (place >= 1 && place <= static_cast<int32_t>(places.records.size())) {
    Put(strip.name, Text(places.records[place - 1].stripName[rail - 1]).c_str());
    firstNumber = places.records[place - 1].railValue[rail - 1];
  }
  char status[80];
  std::snprintf(status, sizeof status, "%s=-%s", StripLabelText().c_str(), strip.name);
  ProgressStatusText(status);
  uint8_t previous[2] = {0, 0};
  for (int i = 0; i < count && Running(); ++i) {
    const ConnectionPointEntry& e = table.entries[i];
    if (!TerminalHeld(e)) {
      previous[0] = previous[1] = 0;
      continue;
    }
    TerminalMarkCheck(i);
    const uint8_t bridges[2] = {BridgeBits(table, count, i, 0, previous[0]), BridgeBits(table, count, i, 1, previous[1])};
    previous[0] = bridges[0];
    previous[1] = bridges[1];
    BuildFittingTerminal(strip, i, firstNumber, bridges);
  }
  AddRailEndTerminals(strip, rail, count, firstNumber);
  record.strips.push_back(std::move(strip));
  return true;
}

void CollectPlaceStrips(FittingPlaceData& record) {
  ModuleProgressText(kStripsProgressText);
  // The chained wires of the place reach the terminals read.
  PlaceConnectionPass pass;
  if (!pass.Open()) return;
  const int32_t place = FittingGeneration().currentPlace;
  LoadFieldSettingsRecord(place);
  const PlaceStore& places = Places();
  const PlaceRecord* p =
      place >= 1 && place <= static_cast<int32_t>(places.records.size()) ? &places.records[place - 1] : nullptr;
  // The rails that carry devices of the place get a strip even without terminals.
  bool onRail[kPlaceRails + 1] = {};
  for (const FittingDevice& d : record.devices)
    if (d.placement >= 0 && d.placementByte >= 1 && d.placementByte <= kPlaceRails) onRail[d.placementByte] = true;
  for (int32_t rail = 1; rail <= kPlaceRails && p && Running(); ++rail) {
    if (p->kind != 0 && p->railName[rail - 1][0] == '.') continue;
    BuildFittingStrip(record, rail, onRail[rail]);
  }
  // Strips of one name: told once under the first, every further one listed.
  for (size_t a = 0; a < record.strips.size(); ++a) {
    FittingStrip& first = record.strips[a];
    if (first.flags & 64) continue;
    bool told = false;
    for (size_t b = a + 1; b < record.strips.size(); ++b) {
      FittingStrip& other = record.strips[b];
      if (std::strncmp(first.name, other.name, sizeof first.name) != 0) continue;
      char strip[64] = "";
      ElSysString(312, strip, sizeof strip);
      char line[200];
      if (!told) {
        ErrorListAddMessage(kDuplicateStripMessage, -1, -1, -1);
        HibaNaplo(kErrorContinuation, PlaceLine(record).c_str());
        std::snprintf(line, sizeof line, "   %s -%s [%i.]", strip, first.name, first.rail + 1);
        HibaNaplo(kErrorContinuation, line);
        told = true;
      }
      std::snprintf(line, sizeof line, "      ---> %s -%s [%i.]", strip, other.name, other.rail + 1);
      HibaNaplo(kErrorContinuation, line);
      other.flags |= 64;
    }
  }
  for (FittingStrip& s : record.strips) s.flags &= static_cast<uint8_t>(~64);
}

namespace {

constexpr int32_t kCablesProgressText = 186;

// The core of cable `cable` (from 0) of the cable file read continues through the page
// connection file: the other end as the reader finds it. The core byte: the reader found
// the other field's terminal holding the core and the core's bit confirms it.
uint8_t CorePageWireItem(ConnectionItem& item, const CableCore& core, int32_t cable, int32_t number) {
  item.kind = 9;
  const int32_t file = Cables().currentFile;
  FittingCableKept& kept = FittingCurrentCable();
  kept = FittingCableKept{file, cable + 1, number, {}};
  std::snprintf(kept.name, sizeof kept.name, "%s", Text(Cables().record.fieldText).c_str());
  FittingTerminalFound() = 0;
  PageWireItemBegin();
  PageWireRecord next{};
  if (CoreContinuationFind(file, cable, core.page, core.column, core.row, next)) {
    const PageWireItemOnly itemOnly;
    ReadFittingPageWire(0, 2, -1, -1, cable, number, next.PartnerField, next.PartnerPage, next.PartnerColumn,
                        next.PartnerRow, 0, 0, 0, core.page, core.column, core.row, 0);
  }
  const uint8_t confirmed = FittingTerminalFound() && IsCoreConnected(cable + 1, number) ? 1 : 0;
  PageWireItemApply(item);
  return confirmed;
}

// One end's item of core `number` (from 1) of cable `cable` (from 0): the end's connection
// code and its texts; the core byte returned.
uint8_t CoreEndItem(ConnectionItem& item, const CableCore& core, int32_t end, const CableIndexEntry& index,
                    int32_t cable, int32_t number) {
  std::memset(&item, 0, sizeof item);
  const int16_t code = end == 1 ? core.end1Kind : core.end2Kind;
  const char* device = end == 1 ? core.end1Device : core.end2Device;
  const uint8_t* point = reinterpret_cast<const uint8_t*>(&core) + (end == 1 ? 82 : 91);
  const int16_t value = end == 1 ? core.end1Value : core.end2Value;
  char label[9] = {};
  std::memcpy(label, point, 8);
  switch (code) {
    case -5:
      return CorePageWireItem(item, core, cable, number);
    case -3:
      // The analysis keeps only the apparatus number of the device reached; it is what
      // ties the core to that device when the device changes.
      item.kind = 2;
      item.kindCopy = 2;
      item.devicePointKeys[0] = value;
      Put(item.designation, std::string(device, strnlen(device, 17)).c_str());
      Put(item.pointLabel, label);
      break;
    case -6:
      item.kind = 7;
      Put(item.designation, std::string(device, strnlen(device, 17)).c_str());
      Put(item.pointLabel, label);
      break;
    case -4: {
      const int32_t n = value == 255 ? 254 : std::clamp<int32_t>(value, 0, 254);
      item.kind = 8;
      item.number = static_cast<int16_t>(n);
      item.busWireKey = static_cast<int16_t>(n);
      Put(item.designation, Text(FieldRecords().busWires.name[n]).c_str());
      break;
    }
    case -64:
      item.kind = 64;
      Put(item.designation, cp1250::FromUtf8("Kapcsolat hiba!...").c_str(), 17);
      break;
    default:
      if (code <= 0) return 0;
      {
        const int32_t place = end == 1 ? index.place1 : index.place2;
        const int32_t rail = end == 1 ? index.rail1 : index.rail2;
        const PlaceStore& places = Places();
        int32_t first = 0;
        if (place >= 1 && place <= static_cast<int32_t>(places.records.size()) && rail >= 1 && rail <= kPlaceRails)
          first = places.records[place - 1].railValue[rail - 1];
        item.kind = 3;
        item.terminalPlace = static_cast<uint8_t>(std::clamp(place, 0, 254));
        item.terminalRail = static_cast<int16_t>(rail);
        item.terminalNumber = static_cast<int16_t>(first + code);
        item.endCode = static_cast<int16_t>(std::clamp(value - 1, 0, 3));
        // The analysis leaves the terminal cell's label mode and level in the end's
        // designation bytes and its label in the point text: a terminal with its own
        // label, a renumbered one and the levels show as on the strip.
        const uint8_t* cell = reinterpret_cast<const uint8_t*>(device);
        TerminalLabelText(item.designation, item.pointLabel, place, first + code, rail, cell[4],
                          static_cast<int8_t>(cell[5]), label);
        return IsCoreConnected(cable + 1, number) ? 1 : 0;
      }
  }
  return 0;
}

}  // namespace

void BuildFittingCable(FittingCable& cable, int32_t index, int32_t end) {
  const CableStore& store = Cables();
  const CableRecord& r = store.record;
  const CableIndexEntry& e = store.index[index];
  cable.number = static_cast<int16_t>(index + 1);
  Put(cable.designation, Text(r.fieldText).c_str());
  Put(cable.type, Text(r.groupName).c_str());
  Put(cable.text, Text(r.typeName).c_str());
  cable.indexByte = reinterpret_cast<const uint8_t*>(&e)[16];
  cable.state = reinterpret_cast<const uint8_t*>(&r)[78];
  const int32_t field = CurrentProjectSettings().currentField;
  const std::string second = CableEndSignText(r, field, e.place2, e.rail2, 0);
  const std::string first = CableEndSignTextReversed(r, field, e.place1, e.rail1, 0);
  // End 2 is asked for when this place holds the cable's first end.
  Put(cable.thisEnd, (end == 2 ? first : second).c_str());
  Put(cable.farEnd, (end == 2 ? second : first).c_str());
  const int cores = std::clamp<int>(r.coreCount, 0, kCableCoresMaximum);
  for (int k = 0; k < cores && Running(); ++k) {
    FittingCore core;
    core.coreByte = CoreEndItem(core.item, r.core[k], end == 2 ? 1 : 2, e, index, k + 1);
    core.item.coreKeys[0] = cable.currentField;
    core.item.coreKeys[1] = cable.cableField;
    core.item.coreKeys[2] = cable.number;
    core.item.coreKeys[3] = static_cast<int16_t>(k + 1);
    cable.cores.push_back(core);
  }
}

void AddFittingCable(FittingPlaceData& record, int32_t cableField, int32_t index, int32_t end) {
  FittingCable cable;
  cable.currentField = static_cast<uint8_t>(CurrentProjectSettings().currentField);
  cable.cableField = static_cast<uint8_t>(cableField);
  BuildFittingCable(cable, index, end);
  record.cables.push_back(std::move(cable));
}

void CollectFieldCablesAtPlace(FittingPlaceData& record, int32_t field, int32_t rail) {
  CableStore& store = Cables();
  const int32_t place = FittingGeneration().currentPlace;
  for (int32_t i = 0; i < 1022 && Running(); ++i) {
    CableIndexEntry& e = store.index[i];
    if (e.offset == 0) continue;
    const bool first = e.place1 == place && (rail < 0 || e.rail1 == rail);
    const bool second = e.place2 == place && (rail < 0 || e.rail2 == rail);
    if (!first && !second) continue;
    if (CableRecordRead(i, 0) < 0) continue;
    if (first) AddFittingCable(record, field, i, 2);
    if (second) AddFittingCable(record, field, i, 1);
    // A cable is taken once per place.
    if (first) e.place1 = -1;
    if (second) e.place2 = -1;
  }
}

void CollectPlaceCables(FittingPlaceData& record) {
  ModuleProgressText(kCablesProgressText);
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  const PlaceRecord* p =
      place >= 1 && place <= static_cast<int32_t>(places.records.size()) ? &places.records[place - 1] : nullptr;
  if (!p) return;
  // The chaining of the place made current, the connection files open and the work block
  // of the cores connected on the place: all let go again however the builder ends.
  PlaceConnectionPass pass;
  if (!pass.Open()) return;
  LoadFieldSettingsRecord(place);
  CoreConnectionsClear();
  const PageWireRecordsHeld pageWires;
  uint8_t marks[255];
  std::memset(marks, 255, sizeof marks);
  PlaceFieldsMark(marks);
  for (int32_t field = 1; field <= 254 && Running(); ++field) {
    if (marks[field] == 255 || CableFileRead(field) < 0) continue;
    ReadPlaceCoreConnections(field);
    if (p->kind == 2) {
      for (int32_t rail = 1; rail <= kPlaceRails; ++rail)
        if (p->railName[rail - 1][0] != '.') CollectFieldCablesAtPlace(record, field, rail);
    } else {
      CollectFieldCablesAtPlace(record, field, -1);
    }
  }
  if (!Running()) return;
  // The other fields' cables that end here, found through the page connection file.
  CollectForeignCables(
      [&](int32_t cableFile, int16_t cable, int32_t side) { AddFittingCable(record, cableFile, cable - 1, side); });
}

namespace {

constexpr int32_t kJunctionsProgressText = 188;

// A list segment of the place's element in the junction file: version text, int16 count
// at 5, entries from 7; the entries that the bytes read hold.
std::vector<uint8_t> JunctionListSegment(int32_t level, int32_t segment, int32_t entrySize, int32_t& count) {
  std::vector<uint8_t> bytes(7 + static_cast<size_t>(entrySize) * 2049);
  int read = 0;
  count = 0;
  if (DataBaseSegmensRead(circuitshell::kJunctionUnit, level, JunctionPlaceElement(), segment, bytes.data(),
                          static_cast<int>(bytes.size()), &read) != 0 || read < 7)
    return {};
  int16_t stored = 0;
  std::memcpy(&stored, bytes.data() + 5, sizeof stored);
  count = std::clamp<int32_t>(stored, 0, (read - 7) / entrySize);
  return bytes;
}

}  // namespace

void CollectPlaceJunctions(FittingPlaceData& record) {
  ModuleProgressText(kJunctionsProgressText);
  // The chains of the place as the chaining run leaves them in its working lists. A
  // junction list that cannot be opened is told in the error list (by the update when
  // it fails there) and ends the place's junctions, not the generation.
  JunctionChainingUpdateInGeneration();
  if (!Running() || JunctionChaining().listOpenFailed) return;
  const int32_t open = JunctionListOpenInGeneration(0);
  if (open > 0) ErrorListAddMessage(open, -1, -1, -1);
  if (open != -1) return;
  int32_t potentials = 0;
  const std::vector<uint8_t> list = JunctionListSegment(3, 1, kPotentialEntry, potentials);
  for (int32_t k = 0; k < potentials && Running(); ++k) BuildFittingJunction(record, list.data() + 7 + kPotentialEntry * k, k);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
}

void BuildFittingJunction(FittingPlaceData& record, const uint8_t* potential, int32_t index) {
  int32_t count = 0;
  const std::vector<uint8_t> chain = JunctionListSegment(3, index + 2, kChainingEntry, count);
  if (count < 1) return;
  FittingJunction junction;
  junction.potential = index;
  char name[18] = {}, suffix[9] = {};
  std::memcpy(name, potential + 7, 17);
  std::memcpy(suffix, potential + 25, 8);
  Put(junction.name, name);
  if (suffix[0]) {
    const char separator = CurrentProjectSettings().terminalSeparator;
    Put(junction.suffix, (std::string(1, separator) + suffix).c_str());
  }
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* e = chain.data() + 7 + kChainingEntry * i;
    FittingJumper jumper;
    jumper.index = i;
    jumper.role = e[53];
    char text[18] = {};
    std::memcpy(text, e + 1, 17);
    Put(jumper.fromDesignation, text);
    std::memset(text, 0, sizeof text);
    std::memcpy(text, e + 18, 8);
    Put(jumper.fromPoint, text);
    std::memset(text, 0, sizeof text);
    std::memcpy(text, e + 27, 17);
    Put(jumper.toDesignation, text);
    std::memset(text, 0, sizeof text);
    std::memcpy(text, e + 44, 8);
    Put(jumper.toPoint, text);
    junction.jumpers.push_back(jumper);
  }
  record.junctions.push_back(std::move(junction));
}

void CollectPlaceBusWires(FittingPlaceData& record) {
  ModuleProgressText(kBusWiresProgressText);
  // The bus wires follow the order the designer gave them, group after group as the
  // bus-wire list shows all of them, not their slots; a group the list is narrowed to
  // stays the list's.
  FieldRecordStore& store = FieldRecords();
  const int selection = store.currentBusWireGroup;
  store.currentBusWireGroup = 0;
  BusWireGroupOrderRebuild();
  std::vector<int16_t> order(std::begin(store.busWireDisplay), std::end(store.busWireDisplay));
  store.currentBusWireGroup = selection;
  if (selection != 0) BusWireGroupOrderRebuild();
  for (const int16_t n : order) {
    if (!Running()) return;
    if (n >= 0 && n < kBusWires) BuildFittingBusWire(record, n);
  }
  if (Running()) BuildFittingBusWire(record, 255);
}

void SplitUnnumberedBusLinks(FittingPlaceData& record, FittingBusWire& collected) {
  const BusWireRecord& bus = FieldRecords().busWires;
  std::vector<FittingBusWire> named;
  std::vector<FittingBusWire> grouped;
  for (const ConnectionItem& item : collected.items) {
    const std::string name = Text(item.extraText);
    int32_t used = -1;
    for (int32_t n = 0; n < kBusWires && used < 0; ++n)
      if (bus.order[n] != 0 && Text(bus.name[n]) == name) used = n;
    std::vector<FittingBusWire>& into = used >= 0 ? named : grouped;
    auto it = std::find_if(into.begin(), into.end(), [&](const FittingBusWire& w) { return Text(w.name) == name; });
    if (it == into.end()) {
      FittingBusWire w;
      w.number = static_cast<int16_t>(used >= 0 ? used : 256 + static_cast<int32_t>(grouped.size()));
      Put(w.name, name.c_str());
      if (used >= 0) Put(w.title, Text(bus.text[used]).c_str());
      into.push_back(std::move(w));
      it = into.end() - 1;
    }
    it->items.push_back(item);
  }
  for (FittingBusWire& w : named) record.busWires.push_back(std::move(w));
  for (FittingBusWire& w : grouped) record.busWires.push_back(std::move(w));
}

void CollectDeviceWires(FittingPlaceData& record) {
  for (const FittingDevice& d : record.devices) {
    if (!Running()) return;
    for (const FittingDevicePart& p : d.parts) {
      for (const FittingPointGroup& g : p.groups)
        for (const FittingDevicePoint& pt : g.points)
          for (const ConnectionItem& it : pt.item) WireAdd(record, d.sign, pt.label, it);
      for (const FittingSinglePoint& s : p.singles)
        for (const ConnectionItem& it : s.item) WireAdd(record, d.sign, s.label, it);
    }
  }
}

void CollectStripWires(FittingPlaceData& record) {
  for (const FittingStrip& s : record.strips) {
    if (!Running()) return;
    for (const FittingTerminal& t : s.terminals)
      for (const FittingTerminalLevel& l : t.levels)
        for (const ConnectionItem& it : l.item) WireAdd(record, s.name, l.label, it);
  }
}

void CollectPlaceWires(FittingPlaceData& record) {
  ModuleProgressText(kWiresProgressText);
  CollectDeviceWires(record);
  CollectStripWires(record);
  PairWireEnds(record);
}

void PairWireEnds(FittingPlaceData& record) {
  std::vector<PotencialListEntry>& list = record.wires;
  std::vector<PotencialListEntry> out;
  auto local = [](const PotencialListEntry& e) { return e.toField[0] == 0 && e.toPlace[0] == 0; };
  for (size_t a = 0; a < list.size(); ++a) {
    PotencialListEntry& A = list[a];
    if (A.paired || !local(A)) continue;
    for (size_t b = a + 1; b < list.size(); ++b) {
      PotencialListEntry& B = list[b];
      if (B.paired || !local(B)) continue;
      if (!Same(B.toSign, A.fromSign, 18) || !Same(B.toPoint, A.fromPoint, 10) || !Same(B.fromSign, A.toSign, 18) ||
          !Same(B.fromPoint, A.toPoint, 10))
        continue;
      if (A.wireType != B.wireType) {
        ErrorListAddMessage(kWireTypesDifferMessage, -1, -1, -1);
        char line[260];
        std::snprintf(line, sizeof line, "%s%s [%s]* <---> [%s] %s%s", A.fromSign, A.fromPoint,
                      WireTypeName(A.wireType).c_str(), WireTypeName(B.wireType).c_str(), A.toSign, A.toPoint);
        HibaNaplo(kErrorContinuation, line);
      }
      A.paired = B.paired = 1;
      out.push_back(A);
      break;
    }
  }
  for (PotencialListEntry& e : list)
    if (!e.paired) {
      e.paired = 1;
      out.push_back(e);
    }
  list = std::move(out);
}

}  // namespace fittingplans
