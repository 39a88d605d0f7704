// The working lists of a place built from its project junction list: one potential per
// junction group, the chain of each potential in a first order, the terminations a
// chain may be tied to, and the free wire slots of every point.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "fitting_settings.h"
#include "kept_connections.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "fittingplans/junction_lists.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "text_table_sort.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kPotentialListFull = 181;

void Copy(char* out, size_t size, const char* text) {
  std::memset(out, 0, size);
  if (!text) return;
  std::strncpy(out, text, size - 1);
}

// The strip label and the cable label of the module's default texts.
std::string StripLabel() { return StripLabelText(); }
std::string CableLabel() { return CableLabelText(); }

const PlaceRecord* PlaceOf(int place) {
  const FittingGenerationState& g = FittingGeneration();
  if (g.places && place >= 1 && place <= g.placeCount) return &g.places[place - 1];
  const PlaceStore& s = Places();
  if (place >= 1 && place <= static_cast<int>(s.records.size())) return &s.records[static_cast<size_t>(place - 1)];
  return nullptr;
}

// The rail's terminal table read only when place or rail change.
struct TableCache {
  int place = -1;
  int rail = -1;
};
TableCache& Cache() {
  static TableCache cache;
  return cache;
}
// The table as the strip's pages show it: the slots a chain wire may take are the ones
// free there.
void TerminalTableRead(int place, int rail) {
  TableCache& c = Cache();
  if (c.place == place && c.rail == rail) return;
  c.place = place;
  c.rail = rail;
  ReadStripConnectionTables(place, rail, 1, false);
}
int TerminalCount() { return std::clamp<int>(ConnectionPoints().count, 0, kConnectionPointsStored); }
ConnectionPointEntry& Terminal(int position) { return ConnectionPoints().entries[position - 1]; }
int LevelCount(const ConnectionPointEntry& t) { return std::clamp<int>(t.subPoints, 1, 4); }

bool SlotFree(int8_t kind) { return static_cast<uint8_t>(kind) == 255 || kind == 4; }

int FreeOfPair(const int8_t* connection) { return SlotFree(connection[0]) + SlotFree(connection[1]); }

int FreeOfTerminal(const ConnectionPointEntry& t) {
  int free = 0;
  for (const ConnectionReferenceGroup& slot : t.sub[0].references) free += SlotFree(static_cast<int8_t>(slot.head[0]));
  return free;
}

// The free slots of one point; the apparatus and the rail read only when they change.
int PointFreeSlots(JunctionPointDescriptor& d, int* apparatus) {
  if (d.kind == kPointCore) return 1;
  if (d.kind == kPointStrip) {
    TerminalTableRead(d.number, StripRail(d));
    if (d.position < 1 || d.position > TerminalCount()) return 0;
    const ConnectionPointEntry& t = Terminal(d.position);
    StripGroup(d) = static_cast<uint8_t>(t.sub[0].kind);
    return FreeOfTerminal(t);
  }
  if (d.kind != kPointDevice) return 0;
  if (d.apparatus != *apparatus) {
    *apparatus = d.apparatus;
    ApparatusRecordRead(FieldUnit().unit, d.apparatus, 0, 0);
    const ApparatusRecord& a = Apparatus().record;
    if (a.symbolCount > 0) ReadAparatPointData(d.apparatus, std::min<int>(a.symbolCount, kAparatGroupsMaximum), 0);
    if (a.terminalCount > 0) ReadAparatPointData(d.apparatus, 0, std::min<int>(a.terminalCount, kAparatPointsMaximum));
  }
  const ApparatusRecord& a = Apparatus().record;
  if (d.part >= 0 && d.point >= 0 && a.symbolCount > 0 && d.part < kAparatGroupsMaximum && d.point < kAparatGroupEntries)
    return FreeOfPair(AparatGroups().entries[d.part * kAparatGroupEntries + d.point].connection);
  if (d.part == -1 && d.point >= 0 && a.terminalCount > 0 && d.point < kAparatPointsMaximum)
    return FreeOfPair(AparatPoints().entries[d.point].connection);
  return 2;
}

// Name before second name, both by the natural text order; equal keys keep their order.
template <typename Entry, size_t NameSize>
void SortByNames(JunctionListView<Entry> list, const char* (*name)(const Entry&), const char* (*second)(const Entry&),
                 bool copyOnlyWhenChanged) {
  const int n = list.Count();
  if (n < 2) return;
  std::vector<int> index(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) index[static_cast<size_t>(i)] = i;
  auto key = [&](const char* text, size_t size) {
    std::vector<uint8_t> k(size + 1, 0);
    std::memcpy(k.data(), text, strnlen(text, size));
    return k;
  };
  std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
    const auto na = key(name(list[a]), NameSize), nb = key(name(list[b]), NameSize);
    const int32_t byName = NaturalTextCompare(na.data(), nb.data(), static_cast<int32_t>(NameSize));
    if (byName != 2) return byName == 1;
    const auto sa = key(second(list[a]), 9), sb = key(second(list[b]), 9);
    return NaturalTextCompare(sa.data(), sb.data(), 9) == 1;
  });
  bool changed = false;
  for (int i = 0; i < n; ++i) changed |= index[static_cast<size_t>(i)] != i;
  if (copyOnlyWhenChanged && !changed) return;
  std::vector<Entry> copy(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) copy[static_cast<size_t>(i)] = list[index[static_cast<size_t>(i)]];
  for (int i = 0; i < n; ++i) list[i] = copy[static_cast<size_t>(i)];
}

void CoreNames(const JunctionPointDescriptor& d, char* name, size_t nameSize, char* second, size_t secondSize) {
  const int cable = d.number >= 1 && d.number <= 254 ? d.number : 1;
  std::snprintf(name, nameSize, "%s:(%i) %i", CableLabel().c_str(), cable, d.position);
  JunctionPointDescriptor copy = d;
  std::snprintf(second, secondSize, "/%i.", CoreEnd(copy));
}

void StripFieldsCopy(PotentialEntry& p, JunctionPointDescriptor d) {
  p.place = d.number;
  p.rail = StripRail(d);
  p.page = d.page;
  p.column = StripColumn(d);
  p.row = StripRow(d);
}

void ProgressPotential(const char* name, const char* second) {
  std::string line = std::string(JunctionLabelText(kLabelPotential)) + name + " " + second;
  ProgressStatusText(line.c_str());
}

}  // namespace

void BuildPotentialList() {
  const int count = ProjectJunctionCount();
  PotentialList().CountSet(0);
  if (count <= 0) return;
  const int groups = ProjectJunction(count - 1).group;
  for (int g = 1; g <= groups; ++g) {
    int first = -1;
    for (int i = 0; i < count; ++i)
      if (ProjectJunction(i).group == g) {
        first = i;
        break;
      }
    if (first < 0) continue;
    int last = first;
    while (last + 1 < count && ProjectJunction(last + 1).group == g) ++last;
    AddPotentialFromGroup(first, last);
  }
  SortPotentialList();
}

void AddPotentialFromGroup(int first, int last) {
  JunctionListView<PotentialEntry> list = PotentialList();
  const int n = list.Count();
  if (n >= kPotentialMost) {
    ErrorListAddMessage(kPotentialListFull, -1, -1, -1);
    HibaNaplo(kErrorContinuation, JunctionLabelText(kLabelPotentialList));
    return;
  }
  PotentialEntry p{};
  p.state = 1;
  p.accepted = -1;
  p.first = static_cast<int16_t>(first);
  p.last = static_cast<int16_t>(last);
  const JunctionPointDescriptor* core = nullptr;
  const JunctionPointDescriptor* device = nullptr;
  const JunctionPointDescriptor* strip = nullptr;
  int busWire = -1;
  for (int i = first; i <= last; ++i) {
    const ProjectJunctionEntry& e = ProjectJunction(i);
    if (e.busWire >= 0 && busWire < 0) busWire = e.busWire;
    for (const JunctionPointDescriptor& d : e.point) {
      if (d.kind == kPointCore && !core) core = &d;
      if (d.kind == kPointDevice && !device) device = &d;
      if (d.kind == kPointStrip && !strip) strip = &d;
    }
  }
  char shown[40] = "";
  if (busWire >= 0) {
    p.kind = static_cast<int16_t>(busWire + 1);
    if (busWire < kBusWires) Copy(p.name, 11, FieldRecords().busWires.name[busWire]);
  } else if (core) {
    p.kind = strip ? kPotentialCableStrip : kPotentialCable;
    p.triple[0] = static_cast<int16_t>(core->number >= 1 && core->number <= 254 ? core->number : 1);
    p.triple[1] = core->position;
    JunctionPointDescriptor copy = *core;
    p.triple[2] = CoreEnd(copy);
    CoreNames(*core, p.name, sizeof p.name, p.second, sizeof p.second);
    if (strip) StripFieldsCopy(p, *strip);
  } else if (device) {
    p.kind = strip ? kPotentialDeviceStrip : kPotentialDevice;
    DevicePrefixed(device->designation, sizeof device->designation, p.name, sizeof p.name);
    Copy(p.second, sizeof p.second, std::string(device->pointName, strnlen(device->pointName, 9)).c_str());
    p.triple[0] = device->apparatus;
    p.triple[1] = device->part;
    p.triple[2] = device->point;
    if (strip) StripFieldsCopy(p, *strip);
  } else {
    const ProjectJunctionEntry& head = ProjectJunction(first);
    p.kind = kPotentialStrip;
    const std::string name = " " + StripLabel() + "!";
    Copy(p.name, sizeof p.name, name.c_str());
    p.page = head.page;
    p.column = head.column;
    p.row = head.row;
    PageGridRefFormat(head.page + 1, head.column, head.row, shown);
  }
  list[n] = p;
  list.CountSet(n + 1);
  ProgressPotential(p.name, p.kind == kPotentialStrip ? shown : p.second);
}

void SortPotentialList() {
  SortByNames<PotentialEntry, 17>(
      PotentialList(), [](const PotentialEntry& e) -> const char* { return e.name; },
      [](const PotentialEntry& e) -> const char* { return e.second; }, true);
}

void SortTerminationList() {
  SortByNames<TerminationEntry, 17>(
      TerminationList(), [](const TerminationEntry& e) -> const char* { return e.name; },
      [](const TerminationEntry& e) -> const char* { return e.second; }, false);
}

void BuildAllChainingLists() {
  JunctionListView<PotentialEntry> potentials = PotentialList();
  for (int j = 0; j < potentials.Count() && WorkerKeepRunning(); ++j) {
    BuildChainingListOfPotential(j);
    JunctionChaining().currentPotential = j;
    SortChainingList(kSortAscending);
    JunctionChaining().chainingModified = 2;
    WriteChainingList(j, 1);
    PotentialEntry& p = potentials[j];
    JunctionListView<ChainEntry> chain = ChainList();
    if (p.kind == kPotentialDeviceStrip || p.kind == kPotentialDevice ||
        (p.kind == kPotentialStrip && chain.Count() > 0)) {
      if (chain.Count() > 0) {
        DevicePrefixed(chain[0].name, sizeof chain[0].name, p.name, sizeof p.name);
        std::memcpy(p.second, chain[0].second, sizeof p.second);
      }
    } else if (p.kind == kPotentialStrip) {
      Copy(p.name, sizeof p.name, cp1250::FromUtf8(" - Átkötéspont").c_str());
    }
  }
}

void BuildChainingListOfPotential(int potential) {
  JunctionListView<ChainEntry> chain = ChainList();
  chain.CountSet(0);
  const PotentialEntry& p = PotentialList()[potential];
  if (p.first < 0 || p.last < p.first || p.last >= ProjectJunctionCount()) return;
  int n = 0;
  for (int i = p.first; i <= p.last && n < kChainMost; ++i) {
    for (const JunctionPointDescriptor& d : ProjectJunction(i).point) {
      if (n >= kChainMost) break;
      ChainEntry e{};
      e.state = 1;
      e.role = 2;
      e.tie.kind = kPointNoTie;
      e.point = d;
      if (d.kind == kPointDevice) {
        std::memcpy(e.name, d.designation, sizeof e.name);
        e.name[16] = 0;
        std::memcpy(e.second, d.pointName, sizeof e.second);
        e.second[8] = 0;
      } else if (d.kind == kPointCore) {
        CoreNames(d, e.name, sizeof e.name, e.second, sizeof e.second);
        e.freeSlots = 1;
      } else if (d.kind == kPointStrip && p.kind == kPotentialStrip) {
        JunctionPointDescriptor copy = d;
        StripTerminalName(d.number, d.position, StripRail(copy), StripShift(copy), StripLevel(copy), d.pointName,
                          e.name, e.second);
      } else {
        continue;
      }
      chain[n++] = e;
    }
  }
  chain.CountSet(n);
  if (n > 0) chain[0].role = n > 1 ? 1 : 0;
  if (n >= 2) chain[n - 1].role = 3;
}

void StripTerminalName(int place, int position, int rail, int shift, int level, const char* label, char* name,
                       char* second) {
  std::memset(name, 0, 17);
  std::memset(second, 0, 9);
  rail = std::clamp(rail, 1, kPlaceRails);
  const PlaceRecord* record = PlaceOf(place);
  int offset = 0;
  if (record) {
    const char* strip = record->stripName[rail - 1];
    int i = 0;
    while (i < 16 && static_cast<uint8_t>(strip[i]) >= '!') {
      name[i] = strip[i];
      ++i;
    }
    offset = record->railValue[rail - 1];
  }
  char text[16] = "";
  if (shift != 0) {
    std::snprintf(text, sizeof text, "%.4s", label ? label : "");
  } else if (position == 0) {
    std::snprintf(text, sizeof text, "?");
  } else {
    std::snprintf(text, sizeof text, "%i", position + offset);
  }
  // A terminal's own number label takes the level letter only once it was renumbered.
  std::string full = text;
  if (shift == 0 ? position != 0 : (shift & 0x10) != 0) full += TerminalLevelSuffix(level);
  std::snprintf(second, 9, "%s", full.c_str());
}

void CountChainFreeSlots() {
  JunctionListView<ChainEntry> chain = ChainList();
  int apparatus = -1;
  Cache() = TableCache{};
  for (int i = 0; i < chain.Count(); ++i) chain[i].freeSlots = static_cast<int8_t>(PointFreeSlots(chain[i].point, &apparatus));
}

void CountTerminationFreeSlots() {
  JunctionListView<TerminationEntry> list = TerminationList();
  int apparatus = -1;
  Cache() = TableCache{};
  for (int i = 0; i < list.Count(); ++i) list[i].freeSlots = static_cast<int8_t>(PointFreeSlots(list[i].point, &apparatus));
}

void BuildTerminationList(int potential) {
  JunctionChaining().currentPotential = potential;
  TerminationList().CountSet(0);
  Cache() = TableCache{};
  CollectPotentialTerminations(potential);
  CountTerminationFreeSlots();
  SortTerminationList();
  JunctionChaining().terminationModified = 2;
  WriteTerminationList(potential, 1);
}

void BuildAllTerminationLists() {
  for (int j = 0; j < PotentialList().Count() && WorkerKeepRunning(); ++j) BuildTerminationList(j);
}

void CollectPotentialTerminations(int potential) {
  const PotentialEntry p = PotentialList()[potential];
  if (p.kind == kPotentialDeviceStrip || p.kind == kPotentialCableStrip) {
    TerminalTableRead(p.place, p.rail);
    AddStripTerminations(p.page, p.column, p.row, p.place, p.rail);
    if (p.first < 0 || p.last >= ProjectJunctionCount()) return;
    for (int i = p.first; i <= p.last; ++i)
      for (JunctionPointDescriptor d : ProjectJunction(i).point) {
        if (d.kind != kPointStrip) continue;
        TerminalTableRead(d.number, StripRail(d));
        AddStripTerminations(d.page, StripColumn(d), StripRow(d), d.number, StripRail(d));
      }
    return;
  }
  if (p.kind < 1) return;
  const int place = FittingGeneration().currentPlace;
  for (int rail = 1; rail <= kPlaceRails; ++rail) {
    TerminalTableRead(place, rail);
    for (int t = 1; t <= TerminalCount(); ++t) {
      const ConnectionPointEntry& terminal = Terminal(t);
      for (int level = 0; level < LevelCount(terminal); ++level) {
        if (terminal.sub[level].potential + 1 != p.kind) continue;
        AddTerminalDeviceTerminations(t, level);
        AddStripTermination(t, level, terminal.subPoints > 0, place, rail);
        AddWiredStripTerminations(t, level, t);
      }
    }
  }
}

void AddStripTerminations(int page, int column, int row, int place, int rail) {
  for (int t = 1; t <= TerminalCount(); ++t) {
    const ConnectionPointEntry& terminal = Terminal(t);
    for (int level = 0; level < LevelCount(terminal); ++level) {
      const ConnectionPointLevel& l = terminal.sub[level];
      for (int o = 0; o < 4; ++o) {
        if (l.values9[o] != page || l.values17[o] != column || l.values21[o] != row) continue;
        AddTerminalDeviceTerminations(t, level);
        AddStripTermination(t, level, terminal.subPoints > 0, place, rail);
        AddWiredStripTerminations(t, level, t);
        if (terminal.subPoints == 0) AddGroupTerminations(t, place, rail);
      }
    }
  }
}

void AddGroupTerminations(int terminal, int place, int rail) {
  const int group = Terminal(terminal).sub[0].kind;
  auto add = [&](int t) {
    AddTerminalDeviceTerminations(t, 0);
    AddStripTermination(t, 0, Terminal(t).subPoints > 0, place, rail);
    AddWiredStripTerminations(t, 0, t);
  };
  if (group == 1 || group == 2)
    for (int t = terminal + 1; t <= TerminalCount(); ++t) {
      add(t);
      if (Terminal(t).sub[0].kind == 3) break;
    }
  if (group == 2 || group == 3)
    for (int t = terminal - 1; t >= 1; --t) {
      add(t);
      if (Terminal(t).sub[0].kind == 1) break;
    }
}

void AddStripTermination(int terminal, int level, int hasLevels, int place, int rail) {
  (void)hasLevels;
  JunctionListView<TerminationEntry> list = TerminationList();
  const int n = list.Count();
  for (int i = 0; i < n; ++i) {
    JunctionPointDescriptor& d = list[i].point;
    if (d.kind == kPointStrip && d.number == place && d.position == terminal && StripLevel(d) == level &&
        StripRail(d) == rail)
      return;
  }
  if (n >= kChainMost) return;
  const ConnectionPointEntry& t = Terminal(terminal);
  TerminationEntry e{};
  e.state = 1;
  JunctionPointDescriptor& d = e.point;
  d.kind = kPointStrip;
  d.number = static_cast<uint8_t>(place);
  d.position = static_cast<int16_t>(terminal);
  StripRail(d) = static_cast<uint8_t>(rail);
  StripShift(d) = static_cast<uint8_t>(t.nameMode);
  StripLevel(d) = static_cast<uint8_t>(level);
  std::memcpy(d.pointName, reinterpret_cast<const uint8_t*>(&t.sub[level]) + 44, 5);
  char name[17], second[9];
  StripTerminalName(place, terminal, rail, t.nameMode, level, d.pointName, name, second);
  std::snprintf(e.name, sizeof e.name, " %.15s", name);
  std::memcpy(e.second, second, sizeof e.second);
  list[n] = e;
  list.CountSet(n + 1);
  char line[120];
  std::snprintf(line, sizeof line, "%s %s=%i.", JunctionLabelText(kLabelTermination), StripLabel().c_str(), terminal);
  ProgressStatusText(line);
}

void AddTerminalDeviceTerminations(int terminal, int level) {
  const ConnectionPointEntry& t = Terminal(terminal);
  for (const ConnectionReferenceGroup& slot : t.sub[level].references) {
    if (slot.head[0] != kPointDevice) continue;
    JunctionPointDescriptor d{};
    d.kind = kPointDevice;
    std::memcpy(d.designation, slot.text, sizeof slot.text);
    std::memcpy(d.pointName, reinterpret_cast<const uint8_t*>(&slot) + 27, 9);
    d.pointName[8] = 0;
    // The slot holds the device point as the wire trace gave it: symbol index, apparatus
    // number, point index.
    d.part = slot.values[0];
    d.apparatus = slot.values[1];
    d.point = slot.values[2];
    AddDeviceTermination(d);
  }
}

void AddDeviceTermination(const JunctionPointDescriptor& point) {
  JunctionListView<TerminationEntry> list = TerminationList();
  const int n = list.Count();
  for (int i = 0; i < n; ++i) {
    const JunctionPointDescriptor& d = list[i].point;
    if (d.kind == kPointDevice && d.apparatus == point.apparatus && d.part == point.part && d.point == point.point) return;
  }
  if (n >= kChainMost) return;
  TerminationEntry e{};
  e.state = 1;
  e.point = point;
  std::memcpy(e.name, point.designation, 16);
  std::memcpy(e.second, point.pointName, 8);
  list[n] = e;
  list.CountSet(n + 1);
  const std::string line = std::string(JunctionLabelText(kLabelTermination)) + e.name + " " + e.second;
  ProgressStatusText(line.c_str());
}

void AddWiredStripTerminations(int terminal, int level, int exceptPosition) {
  const ConnectionPointEntry t = Terminal(terminal);
  const TableCache current = Cache();
  for (const ConnectionReferenceGroup& slot : t.sub[level].references) {
    if (slot.head[0] != kPointStrip) continue;
    const int position = slot.values[1];
    const int place = slot.head[1];
    const int rail = static_cast<uint8_t>(slot.text[2]);
    if (position == exceptPosition && place == current.place && rail == current.rail) continue;
    // A terminal of another rail or place has its record in that rail's table.
    TerminalTableRead(place, rail);
    if (position >= 1 && position <= TerminalCount())
      AddStripTermination(position, 0, Terminal(position).subPoints > 0, place, rail);
  }
  // The callers go on through the table they were walking.
  TerminalTableRead(current.place, current.rail);
}

}  // namespace fittingplans
