// The passes over a place that fill its potential list and its circuit wire list when
// no drawing step did: the devices off and on rails, the terminals of its strips and
// the cable cores that end on a bus wire.
#include "connection_passes.h"
#include "fittingplans/strip_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "fitting_cables.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "fittingplans/junction_lists.h"
#include "../model/kept_connections.h"
#include "frame/worker.h"
#include "fittingplans/junction_chaining.h"
#include "moduleentry/progress_dialogs.h"
#include "page_wire_reading.h"
#include "plans/error_log.h"
#include "../model/potencial_list.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "../model/terminal_positions.h"
#include "terminal_texts.h"
#include "block_cables.h"
#include "volmarkmain.h"
#include "../model/wire_list.h"
#include "../model/wire_list_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kBrokenMessage = 448;
constexpr int32_t kHighestNumber = 8976;

bool Running() { return WorkerKeepRunning(); }

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

const PlaceRecord* PlaceAt(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || static_cast<size_t>(place) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}


// One connection as the tables hold it: a device's side or a strip terminal's slot.
struct Connection {
  int32_t kind, place, dataField, wireType, a, b, c;
  const uint8_t* target;   // 17 bytes
  const uint8_t* point;    // 9 bytes
};

Connection SideOf(const AparatPointEntry& e, int s) {
  const auto* base = reinterpret_cast<const uint8_t*>(&e);
  return {static_cast<uint8_t>(e.connection[s]) == 255 ? -1 : e.connection[s],
          e.value2[s],
          e.value4[s],
          e.value6[s],
          e.value8[s],
          e.value12[s],
          e.value16[s],
          base + 20 + 17 * s,
          base + 54 + 9 * s};
}

Connection SlotOf(const ConnectionReferenceGroup& g) {
  const auto* base = reinterpret_cast<const uint8_t*>(&g);
  return {g.head[0] == 255 ? -1 : g.head[0], g.head[1], g.head[2], g.head[3], g.values[0], g.values[1], g.values[2],
          base + 10, base + 27};
}

std::string Bytes(const uint8_t* text, size_t size) { return Field(reinterpret_cast<const char*>(text), size); }

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value); }

int16_t Int16At(const uint8_t* text, int at) {
  int16_t value = 0;
  std::memcpy(&value, text + at, sizeof value);
  return value;
}

// The entries of one connection; `detail` names the source for a broken connection.
void ConnectionEntriesOf(const Connection& c, int32_t state, bool devicePass, const std::string& detail) {
  if (c.kind < 0) return;
  PotencialListClearTo();
  const int32_t place = FittingGeneration().currentPlace;
  switch (c.kind) {
    case 2:
      if (c.place != place && c.place > 0) PotencialListSetToPlace(c.place);
      PotencialListAdd(1, Bytes(c.target, 17).c_str(), Bytes(c.point, 9).c_str(), Byte(c.wireType), Byte(state));
      break;
    case 3: {
      const int32_t rail = c.target[2] == 0 ? 1 : c.target[2];
      const PlaceRecord* p = PlaceAt(c.place > 0 ? c.place : place);
      const int32_t offset = p && rail <= kPlaceRails ? p->railValue[rail - 1] : 0;
      AppendStripTargetRow(c.place > 0 ? c.place : place, c.b + offset, rail, c.wireType, c.target[4], c.target[5],
                           Bytes(c.point, 9).c_str(), state);
      break;
    }
    case 6:
    case 7:
      PotencialListAdd(0, Bytes(c.target, 17).c_str(), Bytes(c.point, 9).c_str(), Byte(c.wireType), Byte(state));
      break;
    case 8: {
      const int32_t index = std::clamp(c.a, 0, kBusWires - 1);
      const std::string name = Field(FieldRecords().busWires.name[index], 11);
      PotencialListAdd(0, name.c_str(), "", Byte(c.wireType), Byte(state));
      AppendWireListRow(devicePass ? 2 : 3, index, c.wireType);
      break;
    }
    case 9: {
      ReadFittingPageWire(0, 1, -1, -1, 0, 0, c.dataField, c.a, c.b, c.c, 0, 0, 0, Int16At(c.target, 0),
                          Int16At(c.target, 2), Int16At(c.target, 4), 0);
      break;
    }
    case 64:
      PotencialListAdd(0, cp1250::FromUtf8("Kapcsolat hiba!...").c_str(), "", Byte(c.wireType), Byte(state));
      ErrorListAddMessage(kBrokenMessage, -1, -1, -1);
      HibaNaplo(kErrorContinuation, detail.c_str());
      break;
    default:
      break;
  }
}

std::string DeviceName() {
  const ApparatusRecord& r = Apparatus().record;
  return Field(r.designation, sizeof r.designation);
}

void DeviceStatus() {
  char text[80];
  std::snprintf(text, sizeof text, "%s=-%s", DeviceLabelText().c_str(), DeviceName().c_str());
  ProgressStatusText(text);
}

// A point's label: its group name, the separator and its text, or its text alone.
std::string Label(int32_t record, int table, const char* text) {
  char group[8] = "", label[16] = "";
  TerminalGroupNameGet(record, table, group);
  TerminalLabelJoin(label, group, text);
  return label;
}

void CollectDeviceRows(int32_t apparatus, bool devicePass) {
  if (ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) < 0) return;
  DeviceStatus();
  const ApparatusStore& a = Apparatus();
  const int32_t state = a.record.state;
  const std::string name = DeviceName();
  const int terminals = std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals);
  const int symbols = std::clamp<int>(a.record.symbolCount, 0, kApparatusSymbols);
  if (terminals > 0) {
    ReadAparatPointData(apparatus, 0, terminals);
    ApplyChainWiresToDevicePoints(apparatus, 1);
    for (int t = 0; t < terminals && Running(); ++t) {
      const std::string label = Label(t, 1, a.terminals.point[t].number);
      PotencialListSetFrom(name.c_str(), label.c_str());
      WireListOriginSet(name.c_str(), label.c_str());
      for (int s = 0; s < 2; ++s)
        ConnectionEntriesOf(SideOf(AparatPoints().entries[t], s), state, devicePass, "-" + name + ":" + label);
    }
  }
  if (symbols > 0) {
    ReadAparatPointData(apparatus, symbols, 0);
    ApplyChainWiresToDevicePoints(apparatus, 0);
    for (int i = 0; i < symbols && Running(); ++i) {
      const ApparatusSymbolRecord& symbol = a.symbols.symbol[i];
      if (symbol.symbolNumber == -1) continue;
      const int points = std::clamp<int>(symbol.terminalTextCount, 0, kAparatGroupEntries);
      for (int k = 0; k < points && Running(); ++k) {
        const std::string label = Label(i, 0, symbol.terminalText[k].text);
        PotencialListSetFrom(name.c_str(), label.c_str());
        WireListOriginSet(name.c_str(), label.c_str());
        const AparatPointEntry& e = AparatGroups().entries[i * kAparatGroupEntries + k];
        for (int s = 0; s < 2; ++s) ConnectionEntriesOf(SideOf(e, s), state, devicePass, "-" + name + ":" + label);
      }
    }
  }
}

// The devices of the place's table: off the rails (`onRails` false) or on them.
int32_t CollectTableDevices(bool onRails, bool devicePass) {
  int error = OpenPlaceAparatsFile(0);
  if (error > 0) return error;
  error = OpenAparatPointsFile(0);
  if (error > 0) {
    DataBaseUnitClose(kPlaceAparatsUnit);
    return error;
  }
  ReadFieldPlaceAparats(FittingGeneration().currentPlace, 0, 1);
  const PlaceAparatTable& table = PlaceAparats();
  const int count = std::clamp<int>(table.count, 0, kPlaceAparatsMaximum);
  if (count > 1 && !onRails) {
    const PlaceRecord* p = PlaceAt(FittingGeneration().currentPlace);
    CurrentFieldState().placeMark = p && p->kind != 0 ? 1 : 0;
  }
  for (int k = 1; k < count && Running(); ++k) {
    const PlaceAparatEntry entry = table.entries[k];
    if ((entry.railPosition >= 0) == onRails && entry.deviceNumber > 0) CollectDeviceRows(entry.deviceNumber, devicePass);
  }
  DataBaseUnitClose(kPlaceAparatsUnit);
  DataBaseUnitClose(kAparatPointsUnit);
  return 0;
}


void StripTerminalConnectionEntries(const ConnectionPointEntry& e, int32_t index, int32_t level, int32_t offset,
                                 const std::string& strip) {
  const ConnectionPointLevel& l = e.sub[level];
  if (!TerminalHeldOnLevel(e, level)) return;
  for (int slot = 0; slot < 4 && Running(); ++slot) {
    const Connection c = SlotOf(l.references[slot]);
    if (c.kind != 2 && c.kind != 3 && c.kind != 6 && c.kind != 7 && c.kind != 8 && c.kind != 9 && c.kind != 64)
      continue;
    const char* text = reinterpret_cast<const char*>(&l) + 44;
    SetStripConnectionOrigin(index, e.nameMode, e.subPoints > 1 ? level : 0, offset, Field(text, 4).c_str());
    WireListOriginSet(strip.c_str(),
                      StripPointText(index, e.nameMode, e.subPoints > 1 ? level : 0, offset, Field(text, 4).c_str()).c_str());
    char detail[64];
    std::snprintf(detail, sizeof detail, "-%s:%i", strip.c_str(), offset + index + 1);
    ConnectionEntriesOf(c, 0, false, detail);
  }
}

void CollectRailConnections(int32_t rail) {
  const int32_t place = FittingGeneration().currentPlace;
  ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
  const ConnectionPointTable& table = ConnectionPoints();
  const int count = std::clamp<int>(table.count, 0, kConnectionPointsStored);
  if (count == 0) return;
  const PlaceRecord* p = PlaceAt(place);
  const int32_t offset = p ? p->railValue[rail - 1] : 0;
  const std::string strip = p ? Field(p->stripName[rail - 1], 17) : std::string();
  SyncKeptTerminalConnections(kConnectionWiresUnit, place, rail, 0, 0);
  ReadFieldConnectionWires(kConnectionWiresUnit, place, rail, 0);
  MergeWireFlagsIntoPoints();
  CurrentFieldState().placeMark = static_cast<uint8_t>(rail);
  AddNeighbourBridgeConnections();
  ApplyChainWiresToTerminals(place, rail);
  for (int i = 0; i < count && Running(); ++i) {
    const ConnectionPointEntry& e = table.entries[i];
    const int levels = std::clamp<int>(e.subPoints, 1, 4);
    for (int l = 0; l < levels; ++l) StripTerminalConnectionEntries(e, i, l, offset, strip);
  }
}

}  // namespace

// A strip terminal's text: its own name (4 characters) or its number, with the level.
std::string StripPointText(int32_t index, int32_t textFlags, int32_t level, int32_t offset, const char* text) {
  std::string point;
  if (textFlags != 0 && text && text[0]) point = std::string(text, strnlen(text, 4));
  else point = std::to_string(std::clamp(offset + index + 1, 0, kHighestNumber));
  return point + TerminalLevelSuffix(level);
}


void SetStripConnectionOrigin(int32_t index, int32_t textFlags, int32_t level, int32_t offset, const char* text) {
  // The strip being laid out numbers its terminals from the rail's offset one by one.
  StripNumbering& numbering = StripNumberingOfLayout();
  numbering.rail = CurrentFieldState().placeMark;
  numbering.base = static_cast<int16_t>(offset);
  if (index >= 0 && index < kStripNumberingTerminals) numbering.offset[index] = static_cast<int16_t>(index);
  PotencialListSetFromTerminal(index, static_cast<uint8_t>(textFlags), level > 0 ? 1 : 0, level - 1, text);
}


void PotencialListDeviceCollect() {
  if (!Running() || (!PotencialListCollecting() && !WireList().active)) return;
  PotencialListDevicePass();
  JunctionDataPrepare();
  const int32_t error = CollectTableDevices(false, true);
  if (error > 0) ErrorListAddMessage(error, -1, -1, -1);
  JunctionDataRelease();
}

void PotencialListStripCollect() {
  if (!Running() || (!PotencialListCollecting() && !WireList().active)) return;
  PotencialListStripPass();
  PlaceConnectionPass pass;
  if (!pass.Open()) return;
  const int32_t place = FittingGeneration().currentPlace;
  LoadFieldSettingsRecord(place);
  const int32_t devices = CollectTableDevices(true, false);
  if (devices > 0) ErrorListAddMessage(devices, -1, -1, -1);
  const PlaceRecord* p = PlaceAt(place);
  for (int32_t rail = 1; rail <= kPlaceRails && Running(); ++rail) {
    if (p && p->kind != 0 && p->railName[rail - 1][0] == '.') continue;
    CurrentFieldState().placeMark = static_cast<uint8_t>(rail);
    CollectRailConnections(rail);
  }
  CurrentFieldState().placeMark = 0;
}

void CollectCableCircuitWires() {
  WireListState& w = WireList();
  if (!Running() || !w.active) return;
  MarkCablePassDone();
  CurrentFieldState().placeMark = 0;
  uint8_t fields[255];
  std::memset(fields, 255, sizeof fields);
  PlaceFieldsMark(fields);
  const CableStoreKept kept;
  CableFieldFolderSet(FieldUnit().currentField);
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceRecord* p = PlaceAt(place);
  for (int32_t f = 1; f <= 254 && Running(); ++f) {
    if (fields[f] == 255 || CableFileRead(f) != 2) continue;
    auto cores = [&](int32_t rail) {
      CableStore& s = Cables();
      for (int32_t cable = 0; cable < kCableIndexRead && Running(); ++cable) {
        CableIndexEntry& e = s.index[cable];
        if (e.offset == 0 || CableRecordRead(cable, 2) != 2) continue;
        for (int end = 0; end < 2; ++end) {
          const bool here = end == 0 ? e.place1 == place && e.rail1 == rail : e.place2 == place && e.rail2 == rail;
          if (!here) continue;
          const CableRecord& r = s.record;
          for (int n = 0; n < std::min<int>(r.coreCount, kCableCoresMaximum); ++n) {
            const CableCore& c = r.core[n];
            if ((end == 0 ? c.end1Kind : c.end2Kind) != -4) continue;
            const int32_t index = std::min<int32_t>(reinterpret_cast<const uint8_t*>(&c)[end == 0 ? 82 : 91], 254);
            AppendCableWireListRow(cable + FittingCableNumberBase(f), Field(r.fieldText, 17).c_str(), n + 1, index,
                                   Field(FieldRecords().busWires.name[index], 11).c_str());
          }
          e.rail1 = e.rail2 = -1;
          break;
        }
      }
    };
    if (p && p->kind == 2) {
      for (int32_t rail = 1; rail <= kPlaceRails && Running(); ++rail) {
        if (p->railName[rail - 1][0] == '.') continue;
        CurrentFieldState().placeMark = static_cast<uint8_t>(rail);
        cores(rail);
      }
      CurrentFieldState().placeMark = 0;
    } else {
      cores(0);
    }
  }
  if (Running()) CollectForeignCablesForList();
}

void PotencialListFinish() {
  const PotencialListPasses passes = PotencialListPassState();
  if (!passes.collecting) return;
  if (!passes.devicePassDone) PotencialListDeviceCollect();
  if (!passes.stripPassDone) PotencialListStripCollect();
  PotencialListClose();
}

}  // namespace fittingplans
