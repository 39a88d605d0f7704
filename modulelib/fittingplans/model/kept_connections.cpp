// The kept connection order of a terminal strip, applied to and rebuilt from the
// connection-point table in memory; the table's fields as the strip steps read them and
// the neighbour connections of bridged terminals it gets as it is read.
#include "kept_connections.h"

#include <algorithm>
#include <cstring>

#include "frame/ell.h"
#include "fittingplans/strip_pages.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "fittingplans/junction_lists.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "terminal_positions.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr char kKeptVersion[6] = "V10.1";
constexpr int kKeptLevel = 3;
constexpr int kLevelSlotsNeeded = 255;

// The designer learns that the connection-wire file kept the old order (storing and
// emptying have a text each); the project counts as changed only when it was written.
constexpr int kKeptStateUnwritten = 494, kKeptStateNotEmptied = 495;
bool Written(int result, int message) {
  if (result >= 0) {
    if (Ell* ell = ModuleEll()) ell->ProjectChanged = 1;
    return true;
  }
  ErrorListAddMessage(message, -1, -1, -1);
  return false;
}

void Reset() {
  KeptConnectionState& k = KeptConnections();
  std::memset(&k, 0, sizeof k);
  std::memcpy(k.version, kKeptVersion, sizeof k.version);
}

int16_t Word(const uint8_t* at) {
  int16_t v = 0;
  std::memcpy(&v, at, sizeof v);
  return v;
}
void PutWord(uint8_t* at, int16_t v) { std::memcpy(at, &v, sizeof v); }

const uint8_t* Raw(const ConnectionReferenceGroup& s) { return reinterpret_cast<const uint8_t*>(&s); }

// The levels of a terminal the order is kept for: the first only when it has one.
int Levels(const ConnectionPointEntry& e) { return e.subPoints <= 1 ? 1 : std::min<int>(e.subPoints, 4); }

int TerminalsKept() {
  const int table = std::clamp<int>(ConnectionPoints().count, 0, kConnectionPointsStored);
  return std::min<int>(table, std::clamp<int>(KeptConnections().count, 0, kKeptTerminals));
}

// The slot's fields as a kept record of its kind.
// The kept record of a slot; a bus-wire slot (kind 4) keeps the level's bus wire.
KeptSlotRecord RecordOf(const ConnectionReferenceGroup& s, int16_t busWire) {
  KeptSlotRecord r{};
  const uint8_t* raw = Raw(s);
  const int8_t kind = static_cast<int8_t>(s.head[0]);
  if (kind < 1 || kind > 8) return r;
  r.kind = static_cast<uint8_t>(kind);
  switch (kind) {
    case 1:
      r.data[0] = s.head[1];
      r.data[1] = s.head[2];
      PutWord(r.data + 2, s.values[1]);
      r.data[4] = raw[28];
      break;
    case 2:
      PutWord(r.data, s.values[1]);
      PutWord(r.data + 2, s.values[0]);
      PutWord(r.data + 4, s.values[2]);
      break;
    case 3:
      PutWord(r.data, s.head[1]);
      r.data[2] = raw[12];
      PutWord(r.data + 3, s.values[1]);
      r.data[5] = raw[15];
      break;
    case 4:
      PutWord(r.data, busWire);
      break;
    case 5:
    case 8:
      PutWord(r.data, s.values[0]);
      break;
    case 6:
    case 7:
      std::memcpy(r.data, raw + 10, 17);
      std::memcpy(r.data + 17, raw + 27, 9);
      break;
    default:
      break;
  }
  return r;
}

int32_t Matches(const ConnectionReferenceGroup& s, const KeptSlotRecord& kept) {
  const int8_t kind = static_cast<int8_t>(s.head[0]);
  if (kind < 1 || kind > 8) return 1;
  if (kept.kind != static_cast<uint8_t>(kind)) return 0;
  // The kept bus wire against the slot's value at 4.
  if (kind == 4) return Word(kept.data) == s.values[0];
  const KeptSlotRecord now = RecordOf(s, 0);
  switch (kind) {
    case 1:
      return Word(now.data + 2) == Word(kept.data + 2) && now.data[4] == kept.data[4] && now.data[0] == kept.data[0] &&
             now.data[1] == kept.data[1];
    case 2:
      return std::memcmp(now.data, kept.data, 6) == 0;
    case 3:
      return Word(now.data) == Word(kept.data) && now.data[2] == kept.data[2] &&
             Word(now.data + 3) == Word(kept.data + 3) && now.data[5] == kept.data[5];
    case 5:
    case 8:
      return Word(now.data) == Word(kept.data);
    default:
      return std::strncmp(reinterpret_cast<const char*>(now.data), reinterpret_cast<const char*>(kept.data), 17) == 0 &&
             std::strncmp(reinterpret_cast<const char*>(now.data + 17), reinterpret_cast<const char*>(kept.data + 17),
                          9) == 0;
  }
}

bool Free(const ConnectionReferenceGroup& s) { return static_cast<int8_t>(s.head[0]) < 1; }

int32_t ElementOf(int32_t place) {
  const PlaceStore& p = Places();
  if (place < 1 || place > static_cast<int32_t>(p.records.size())) return 0;
  return p.records[static_cast<size_t>(place - 1)].valueA;
}

}  // namespace

KeptConnectionState& KeptConnections() {
  static KeptConnectionState state;
  return state;
}

int32_t KeptConnectionMatches(int32_t t, int32_t l, int32_t s, int32_t d) {
  if (t < 0 || t >= kKeptTerminals || l < 0 || l > 3 || s < 0 || s > 3 || d < 0 || d > 3) return 0;
  return Matches(ConnectionPoints().entries[t].sub[l].references[s], KeptConnections().terminal[t].slot[l][d]);
}

int32_t ApplyKeptLevelOrder(int32_t t, int32_t l) {
  ConnectionReferenceGroup* slots = ConnectionPoints().entries[t].sub[l].references;
  int mark[4];
  bool unmatched = false;
  for (int s = 0; s < 4; ++s) {
    mark[s] = Free(slots[s]) ? 2 : KeptConnectionMatches(t, l, s, s) ? 1 : 0;
    unmatched |= mark[s] == 0;
  }
  if (!unmatched) return 0;
  bool again = true;
  while (again) {
    again = false;
    for (int p = 0; p < 4; ++p) {
      if (mark[p] != 0) continue;
      for (int m = 0; m < 4; ++m) {
        if (m == p || (mark[m] != 0 && mark[m] != 2) || !KeptConnectionMatches(t, l, p, m)) continue;
        int e = -1;
        for (int i = 0; i < 4 && e < 0; ++i)
          if (i != m && mark[i] == 0) e = i;
        if (e < 0) continue;
        mark[m] = 2;
        mark[e] = 1;
        std::swap(slots[e], slots[m]);
        if (p == 3) again = true;
        break;
      }
    }
  }
  auto kind = [&](int s) { return static_cast<int8_t>(slots[s].head[0]); };
  if (kind(1) > 1 && Free(slots[0])) std::swap(slots[0], slots[1]);
  if (kind(2) > 1 && Free(slots[3])) std::swap(slots[2], slots[3]);
  if (kind(0) == 1 && Free(slots[1])) std::swap(slots[0], slots[1]);
  if (kind(3) == 1 && Free(slots[2])) std::swap(slots[3], slots[2]);
  return 1;
}

int32_t ApplyKeptConnectionOrder() {
  int32_t result = 0;
  const int n = TerminalsKept();
  for (int t = 0; t < n; ++t) {
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    if (!TerminalHeld(e)) continue;
    for (int l = 0; l < Levels(e); ++l) result |= ApplyKeptLevelOrder(t, l);
  }
  return result;
}

void StoreKeptLevel(int32_t t, int32_t l) {
  const ConnectionPointLevel& level = ConnectionPoints().entries[t].sub[l];
  for (int s = 0; s < 4; ++s) KeptConnections().terminal[t].slot[l][s] = RecordOf(level.references[s], level.potential);
}

void BuildKeptConnectionState() {
  const int n = std::clamp<int>(ConnectionPoints().count, 0, kConnectionPointsStored);
  for (int t = 0; t < n; ++t) {
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    if (!TerminalHeld(e)) continue;
    for (int l = 0; l < Levels(e); ++l) StoreKeptLevel(t, l);
  }
  KeptConnections().count = static_cast<int16_t>(n);
}

int32_t SyncKeptTerminalConnections(int32_t unit, int32_t place, int32_t strip, int32_t store, int32_t force) {
  Reset();
  KeptConnectionState& k = KeptConnections();
  int slots = 0;
  if (place < 1 || strip < 1 || GetHiearcElems(unit, kKeptLevel, &slots) != 0 || slots < kLevelSlotsNeeded) return 0;
  const int32_t element = ElementOf(place);
  if (element < 1 || element > slots) return 0;
  int16_t values[2] = {0, 0};
  if (DataBaseJellemzoRead(unit, kKeptLevel, element, values, 2) < 0) values[0] = 0;
  const bool cleared = (values[0] >> 8) != 0;
  int32_t applied = 0;
  int segments = 0;
  int lengths[256] = {};
  if (!cleared || force) {
    if (DataBaseGetSegmens(unit, kKeptLevel, element, &segments, lengths, 256) < 0) return 0;
    if (segments >= strip) {
      int length = 0;
      if (DataBaseSegmensRead(unit, kKeptLevel, element, strip, &k, sizeof k, &length) < 0 || length < 8) Reset();
      if (k.count > 0 && std::memcmp(k.version, kKeptVersion, sizeof k.version) == 0) {
        k.count = static_cast<int16_t>(std::min<int>(k.count, (std::max(length, 8) - 8) / 432));
        applied = ApplyKeptConnectionOrder();
      } else {
        Reset();
      }
    }
  }
  if (store && !cleared) {
    BuildKeptConnectionState();
    if (segments < strip) {
      if (k.count == 0) return applied;
      if (DataBaseSetSegmens(unit, kKeptLevel, element, strip) < 0) {
        ErrorListAddMessage(kKeptStateUnwritten, -1, -1, -1);
        return applied;
      }
    }
    Written(DataBaseSegmensWrite(unit, kKeptLevel, element, strip, &k, 8 + 432 * k.count), kKeptStateUnwritten);
  }
  return applied;
}

KeptStripState StripKeptState(int32_t unit, int32_t place, int32_t strip) {
  KeptStripState state;
  state.loaded = SyncKeptTerminalConnections(unit, place, strip, 0, 1) != 0;
  state.exists = KeptConnections().count > 0;
  Reset();
  return state;
}

int32_t KeptStateCleared(int32_t unit, int32_t place) {
  int slots = 0;
  const int32_t element = ElementOf(place);
  if (element < 1 || GetHiearcElems(unit, kKeptLevel, &slots) != 0 || element > slots) return 0;
  int16_t values[2] = {0, 0};
  if (DataBaseJellemzoRead(unit, kKeptLevel, element, values, 2) < 0) return 0;
  return (values[0] >> 8) != 0 ? 1 : 0;
}

int32_t SetKeptStateClearedFlag(int32_t unit, int32_t place, int32_t cleared) {
  int slots = 0;
  const int32_t element = ElementOf(place);
  if (element < 1 || GetHiearcElems(unit, kKeptLevel, &slots) != 0 || element > slots) return -1;
  // The flag is the high byte of the first value; the two values are written whole.
  const int16_t values[2] = {static_cast<int16_t>(cleared ? 0x100 : 0), 0};
  return DataBaseJellemzoWrite(unit, kKeptLevel, element, values, 2) < 0 ? -1 : 0;
}

int32_t KeptStripStateClear(int32_t unit, int32_t place, int32_t strip) {
  int slots = 0;
  const int32_t element = ElementOf(place);
  if (element < 1 || strip < 1 || GetHiearcElems(unit, kKeptLevel, &slots) != 0 || slots < kLevelSlotsNeeded ||
      element > slots)
    return 0;
  int segments = 0;
  int lengths[256] = {};
  if (DataBaseGetSegmens(unit, kKeptLevel, element, &segments, lengths, 256) < 0 || segments < strip) return 0;
  Reset();
  return Written(DataBaseSegmensWrite(unit, kKeptLevel, element, strip, &KeptConnections(), 8), kKeptStateNotEmptied)
             ? 1
             : 0;
}

int32_t KeptStatesDelete(int32_t unit, int32_t place) {
  int slots = 0;
  const int32_t element = ElementOf(place);
  if (element < 1 || GetHiearcElems(unit, kKeptLevel, &slots) != 0 || element > slots) return 0;
  // Every strip's state emptied; the element stays, as it carries the place's flags.
  int segments = 0;
  int lengths[256] = {};
  if (DataBaseGetSegmens(unit, kKeptLevel, element, &segments, lengths, 256) < 0) return 0;
  Reset();
  for (int strip = 1; strip <= segments && strip <= 256; ++strip) {
    // The first write that fails ends it: the file is not to be written further.
    if (lengths[strip - 1] > 8 &&
        !Written(DataBaseSegmensWrite(unit, kKeptLevel, element, strip, &KeptConnections(), 8), kKeptStateNotEmptied))
      return -1;
  }
  return 1;
}

int32_t ReadStripConnectionTables(int32_t place, int32_t strip, int32_t align, bool chainWires) {
  ReadFieldConnectionPoints(kConnectionPointsUnit, place, strip);
  SyncKeptTerminalConnections(kConnectionWiresUnit, place, strip, 0, 0);
  if (chainWires) ApplyChainWiresToTerminals(place, strip);
  ReadFieldConnectionWires(kConnectionWiresUnit, place, strip, align);
  MergeWireFlagsIntoPoints();
  AddNeighbourBridgeConnections();
  return std::clamp<int32_t>(ConnectionPoints().count, 0, kConnectionPointsStored);
}

const uint8_t* StripLevelBytes(int32_t terminal, int32_t level) {
  if (terminal < 0 || terminal >= kConnectionPointsBuffer || level < 0 || level > 3) return nullptr;
  return reinterpret_cast<const uint8_t*>(&ConnectionPoints().entries[terminal].sub[level]);
}

int16_t StripLevelWord(int32_t terminal, int32_t level, int32_t at) {
  const uint8_t* l = StripLevelBytes(terminal, level);
  int16_t v = 0;
  if (l) std::memcpy(&v, l + at, sizeof v);
  return v;
}

int32_t StripBusWire(int32_t terminal, int32_t level) { return StripLevelWord(terminal, level, 0); }

int32_t StripLevelCount(int32_t terminal) {
  if (terminal < 0 || terminal >= kConnectionPointsBuffer) return 0;
  return ConnectionPoints().entries[terminal].subPoints;
}

int32_t StripSlotOfPosition(int32_t terminal, int32_t level, int32_t position) {
  if (terminal < 0 || terminal >= std::min<int32_t>(ConnectionWires().count, kConnectionWiresMaximum)) return position;
  const uint8_t slot = ConnectionWires().entries[terminal].slot[level].order[position];
  return slot <= 3 ? slot : position;
}

ConnectionReferenceGroup& StripSlot(int32_t terminal, int32_t level, int32_t slot) {
  return ConnectionPoints().entries[std::clamp(terminal, 0, kConnectionPointsBuffer - 1)].sub[level & 3].references[slot & 3];
}

void AddNeighbourBridgeConnections() {
  const int32_t count = std::clamp<int32_t>(ConnectionPoints().count, 0, kConnectionPointsStored);
  for (int32_t j = 0; j < count; ++j) {
    const uint8_t* l0 = StripLevelBytes(j, 0);
    const uint8_t flags = l0[124];
    if (l0[6] == 0 || !(flags & 0x09)) continue;
    if (flags & 0x12) AddNeighbourBridgeConnection(16, flags, j);
    if (flags & 0x24) AddNeighbourBridgeConnection(32, flags, j);
  }
}

void AddNeighbourBridgeConnection(int32_t side, int32_t flags, int32_t j) {
  const bool next = side == 16;
  const int32_t kind = next ? 10 : 11;
  const int32_t n = next ? j + 1 : j - 1;
  if (n < 0 || n >= kConnectionPointsBuffer) return;
  int32_t d = 0, e = 0;
  if (flags & (next ? 0x10 : 0x20)) {
    const bool swap = (flags & (next ? 0x40 : 0x80)) != 0;
    d = swap ? 1 : 0;
    e = swap ? 0 : 1;
  } else if (flags & (next ? 0x02 : 0x04)) {
    const int32_t mask = next ? 0x42 : 0x84;
    const bool swap = (flags & mask) == mask;
    d = swap ? 2 : 3;
    e = swap ? 3 : 2;
  }
  auto take = [&](int32_t zone) -> ConnectionReferenceGroup* {
    ConnectionReferenceGroup& g = StripSlot(j, 0, StripSlotOfPosition(j, 0, zone));
    return g.head[0] == 255 || g.head[0] == kind ? &g : nullptr;
  };
  ConnectionReferenceGroup* slot = take(d);
  if (!slot) slot = take(e);
  if (!slot) return;
  slot->head[0] = static_cast<uint8_t>(kind);
  slot->values[1] = static_cast<int16_t>(n + 1);
  // The current place and strip: every reader of a strip's table has made them current.
  slot->head[1] = static_cast<uint8_t>(FittingGeneration().currentPlace);
  uint8_t* raw = reinterpret_cast<uint8_t*>(slot);
  raw[12] = CurrentFieldState().placeMark;
  const int32_t pair = next ? j : j - 1;
  slot->head[3] = pair >= 0 ? static_cast<uint8_t>(StripLevelBytes(pair, 0)[125] & 0x1F) : 0;
  const ConnectionPointEntry& neighbour = ConnectionPoints().entries[n];
  if (neighbour.nameMode != 0) {
    raw[14] = 1;
    std::memcpy(raw + 27, StripLevelBytes(n, 0) + 44, 9);
  }
}

}  // namespace fittingplans
