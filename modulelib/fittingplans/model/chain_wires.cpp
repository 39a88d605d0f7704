// The wires of a place made from its chains and ties, each logged with the faults on the
// way, and the writing of those wires into the loaded device points and strip terminals.
#include <cstdio>
#include <cstring>
#include <string>

#include "core_connections.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "fitting_settings.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "fittingplans/junction_lists.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kSlotsLacking = 415, kRoleMisplaced = 416, kBothSlotsTaken = 417, kPointAlone = 449,
              kDeletedInChain = 452;

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// label + device prefix + name + " :" + second + " !", after the message.
void Fault(int message, int label, const char* name, const char* second) {
  ErrorListAddMessage(message, -1, -1, -1);
  char prefixed[40];
  DevicePrefixed(name, 17, prefixed, sizeof prefixed);
  const std::string line = std::string(JunctionLabelText(label)) + prefixed + " :" + Text(second, 9) + " !";
  HibaNaplo(kErrorContinuation, line.c_str());
}

void WireLine(const char* a, const char* as, const char* b, const char* bs) {
  const std::string line =
      "   -" + Text(a, 17) + " :" + Text(as, 9) + "   ___   -" + Text(b, 17) + " :" + Text(bs, 9);
  JunctionLogLine(line.c_str());
}

void Wire(const ChainEntry& from, const JunctionPointDescriptor& to, int toState) {
  AddChainConnectionEnd(0, &from.point, from.state);
  AddChainConnectionEnd(1, &to, toState);
}

void ChainWire(const ChainEntry& a, const ChainEntry& b) {
  WireLine(a.name, a.second, b.name, b.second);
  Wire(a, b.point, b.state);
}

const TerminationEntry* TieOf(const ChainEntry& e) {
  JunctionListView<TerminationEntry> terms = TerminationList();
  if (e.tieIndex < 0 || e.tieIndex >= terms.Count()) return nullptr;
  return &terms[e.tieIndex];
}

bool TieHasRoom(const TerminationEntry* t) { return t && t->freeSlots >= t->ties; }

void TieWire(const ChainEntry& e, const TerminationEntry& t) {
  WireLine(e.name, e.second, t.name, t.second);
  Wire(e, t.point, t.state);
}

void PointWires(int m) {
  JunctionListView<ChainEntry> chain = ChainList();
  const int n = chain.Count();
  const ChainEntry& e = chain[m];
  const bool last = m == n - 1, first = m == 0;
  const TerminationEntry* tie = TieOf(e);
  const int role = ChainFoldedRole(m);
  if (e.state == 255) Fault(kDeletedInChain, kLabelChainPoint, e.name, e.second);
  if ((role == 10 || role == 30 || role == 40) && tie && tie->state == 255)
    Fault(kDeletedInChain, kLabelTerminationPoint, tie->name, tie->second);
  switch (role) {
    case 0: {
      Fault(kPointAlone, kLabelChainPoint, e.name, e.second);
      AddChainConnectionEnd(0, &e.point, e.state);
      AddChainConnectionEnd(1, nullptr, 255);
      break;
    }
    case 1:
    case 2: {
      if (last || (role == 2 && first)) {
        Fault(kRoleMisplaced, kLabelChainPoint, e.name, e.second);
        break;
      }
      const ChainEntry& next = chain[m + 1];
      if (e.freeSlots < ChainRoleSlotsNeeded(role)) Fault(kSlotsLacking, kLabelChainPoint, e.name, e.second);
      else if (next.freeSlots < 1) Fault(kSlotsLacking, kLabelChainPoint, next.name, next.second);
      else ChainWire(e, next);
      break;
    }
    case 3:
      if (first) Fault(kRoleMisplaced, kLabelChainPoint, e.name, e.second);
      break;
    case 10: {
      if (last) {
        Fault(kRoleMisplaced, kLabelChainPoint, e.name, e.second);
        break;
      }
      const ChainEntry& next = chain[m + 1];
      if (!TieHasRoom(tie)) {
        Fault(kSlotsLacking, kLabelTerminationPoint, e.tieName, e.tieSecond);
      } else if (e.freeSlots >= 2 && next.freeSlots >= 1) {
        // The chain comes in from the termination: logged from it to the point.
        WireLine(tie->name, tie->second, e.name, e.second);
        Wire(e, tie->point, tie->state);
        ChainWire(e, next);
      } else if (e.freeSlots < 2) {
        Fault(kSlotsLacking, kLabelChainPoint, e.name, e.second);
      } else {
        Fault(kSlotsLacking, kLabelChainPoint, next.name, next.second);
      }
      break;
    }
    case 30:
    case 40: {
      if (role == 30 && first) {
        Fault(kRoleMisplaced, kLabelChainPoint, e.name, e.second);
        break;
      }
      if (e.freeSlots < ChainRoleSlotsNeeded(role)) Fault(kSlotsLacking, kLabelChainPoint, e.name, e.second);
      else if (!TieHasRoom(tie)) Fault(kSlotsLacking, kLabelTerminationPoint, e.tieName, e.tieSecond);
      else TieWire(e, *tie);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void AddChainConnectionEnd(int end, const JunctionPointDescriptor* point, int state) {
  JunctionListView<ChainConnectionEntry> list = ConnectionList();
  const int n = list.Count();
  if (n >= kChainMost) return;
  JunctionPointDescriptor& d = list[n].end[end ? 1 : 0];
  std::memset(&d, 0, sizeof d);
  d.kind = kPointEmptyEnd;
  if (point && state != 255) d = *point;
  if (end) list.CountSet(n + 1);
}

void BuildChainingList() {
  JunctionChainingState& j = JunctionChaining();
  if (!JunctionBuffersHeld()) return;
  ConnectionList().CountSet(0);
  JunctionListView<PotentialEntry> potentials = PotentialList();
  for (int k = 0; k < potentials.Count(); ++k) {
    if (!WorkerKeepRunning()) return;
    if (potentials[k].state == 255) continue;
    ReadPotentialLists(k, 1);
    char name[40];
    PotentialDisplayName(potentials[k], name, sizeof name);
    JunctionLogLine((std::string(JunctionLabelText(kLabelPotential)) + name).c_str());
    for (int m = 0; m < ChainList().Count(); ++m) {
      if (!WorkerKeepRunning()) return;
      PointWires(m);
    }
  }
  (void)j;
  WriteChainConnectionList();
}

namespace {


bool SlotFree(int8_t kind) { return static_cast<uint8_t>(kind) == 255 || kind == 4; }

// The other end into slot s of a 72-byte apparatus point.
void DeviceSlotWrite(AparatPointEntry& p, int s, const JunctionPointDescriptor& other) {
  p.connection[s] = static_cast<int8_t>(other.kind);
  p.value2[s] = other.number;
  p.value4[s] = other.carried;
  p.value6[s] = other.copied;
  p.value8[s] = other.page;
  p.value12[s] = other.position;
  p.value16[s] = other.point;
  uint8_t* raw = reinterpret_cast<uint8_t*>(&p);
  std::memcpy(raw + 20 + 17 * s, other.designation, 17);
  std::memcpy(raw + 54 + 9 * s, other.pointName, 9);
}

void DeviceEnd(const JunctionPointDescriptor& end, const JunctionPointDescriptor& other, int apparatus, int target) {
  if (end.kind != kPointDevice || end.apparatus != apparatus) return;
  AparatPointEntry* p = nullptr;
  const char* pointName = "";
  const ApparatusStore& a = Apparatus();
  if (target == 0 && end.part >= 0 && end.part < kAparatGroupsMaximum && end.point >= 0 && end.point < kAparatGroupEntries) {
    p = &AparatGroups().entries[end.part * kAparatGroupEntries + end.point];
    if (end.part < kApparatusSymbols) pointName = a.symbols.symbol[end.part].terminalText[end.point].text;
  } else if (target == 1 && end.part < 0 && end.point >= 0 && end.point < kAparatPointsMaximum) {
    p = &AparatPoints().entries[end.point];
    if (end.point < kApparatusTerminals) pointName = a.terminals.point[end.point].number;
  }
  if (!p) return;
  for (int s = 0; s < 2; ++s)
    if (SlotFree(p->connection[s])) {
      DeviceSlotWrite(*p, s, other);
      return;
    }
  ErrorListAddMessage(kBothSlotsTaken, -1, -1, -1);
  char device[40];
  DevicePrefixed(a.record.designation, sizeof a.record.designation, device, sizeof device);
  const std::string line = DeviceLabelText() + ": " + device + " :" + Text(pointName, 9);
  HibaNaplo(kErrorContinuation, line.c_str());
}

void StripEnd(const JunctionPointDescriptor& end, const JunctionPointDescriptor& other, int place, int rail) {
  JunctionPointDescriptor e = end;
  if (e.kind != kPointStrip || e.number != place || StripRail(e) != rail) return;
  ConnectionPointTable& table = ConnectionPoints();
  if (e.position < 1 || e.position > table.count) return;
  const int level = StripLevel(e);
  ConnectionPointLevel& l = table.entries[e.position - 1].sub[level <= 1 ? 0 : level >= 4 ? 3 : level - 1];
  static const int kCoreOrder[4] = {2, 1, 3, 0}, kOtherOrder[4] = {0, 3, 1, 2};
  const int* order = other.kind == kPointCore ? kCoreOrder : kOtherOrder;
  for (int i = 0; i < 4; ++i) {
    ConnectionReferenceGroup& slot = l.references[order[i]];
    if (static_cast<int8_t>(slot.head[0]) >= 1) continue;
    slot.head[0] = other.kind;
    slot.head[1] = other.number;
    slot.head[2] = other.carried;
    slot.head[3] = other.copied;
    slot.values[0] = other.page;
    slot.values[1] = other.position;
    slot.values[2] = other.point;
    uint8_t* raw = reinterpret_cast<uint8_t*>(&slot);
    std::memcpy(raw + 10, other.designation, 17);
    std::memcpy(raw + 27, other.pointName, 9);
    return;
  }
  ErrorListAddMessage(kBothSlotsTaken, -1, -1, -1);
  char strip[40] = "";
  const FittingGenerationState& g = FittingGeneration();
  int offset = 0;
  if (g.places && place >= 1 && place <= g.placeCount) {
    DevicePrefixed(g.places[place - 1].stripName[rail - 1], 17, strip, sizeof strip);
    offset = g.places[place - 1].railValue[rail - 1];
  }
  char line[120];
  std::snprintf(line, sizeof line, "%s: %s :%i", StripLabelText().c_str(), strip, e.position + offset);
  HibaNaplo(kErrorContinuation, line);
}

}  // namespace

void ApplyChainWiresToDevicePoints(int apparatus, int target) {
  if (!JunctionChaining().connectionList) return;
  JunctionListView<ChainConnectionEntry> list = ConnectionList();
  for (int i = 0; i < list.Count(); ++i) {
    DeviceEnd(list[i].end[0], list[i].end[1], apparatus, target);
    DeviceEnd(list[i].end[1], list[i].end[0], apparatus, target);
  }
}

void ApplyChainWiresToTerminals(int place, int rail) {
  if (!JunctionChaining().connectionList || rail < 1 || rail > kPlaceRails) return;
  JunctionListView<ChainConnectionEntry> list = ConnectionList();
  for (int i = 0; i < list.Count(); ++i) {
    StripEnd(list[i].end[1], list[i].end[0], place, rail);
    StripEnd(list[i].end[0], list[i].end[1], place, rail);
  }
}

bool ApplyChainWiresToFittingWires(int core, int side) {
  if (!JunctionChaining().connectionList || side < 0 || side > 1) return false;
  bool wrote = false;
  const FittingCableKept& current = FittingCurrentCable();
  CableRecord& record = Cables().record;
  JunctionListView<ChainConnectionEntry> list = ConnectionList();
  for (int i = 0; i < list.Count(); ++i) {
    ChainConnectionEntry& wire = list[i];
    // A core end as the plan analysis stores it, the way a terminal slot holds a core:
    // the field of the cable's file, the cable and, in the second byte of the point
    // text, the core.
    auto ours = [&](JunctionPointDescriptor e) {
      // The junction lists are the current field's: a field of 0 names that field.
      return e.kind == kPointCore && ReferencedField(e.number, FieldUnit().currentField) == current.file &&
             e.position == current.cable && CoreEnd(e) == core;
    };
    const int endIndex = ours(wire.end[0]) ? 0 : ours(wire.end[1]) ? 1 : -1;
    if (endIndex < 0 || core < 1 || core > kCableCoresMaximum) continue;
    JunctionPointDescriptor other = wire.end[1 - endIndex];
    CableCore& c = record.core[core - 1];
    int16_t reference = -1;
    char* name = side == 0 ? c.end1Device : c.end2Device;
    char* second = reinterpret_cast<char*>(&c) + (side == 0 ? 82 : 91);
    std::memset(name, 0, 17);
    std::memset(second, 0, 9);
    switch (other.kind) {
      case kPointDevice:
      case 6:
      case 7:
        reference = other.kind == kPointDevice ? kChainedDeviceEnd : kChainedTextEnd;
        std::memcpy(name, other.designation, 17);
        std::memcpy(second, other.pointName, 9);
        break;
      case kPointStrip:
        reference = other.position;
        name[2] = static_cast<char>(StripRail(other));
        break;
      default:
        reference = -64;
        break;
    }
    if (side == 0) c.end1Kind = reference;
    else c.end2Kind = reference;
    wrote = true;
  }
  return wrote;
}

}  // namespace fittingplans
