// Point and wire records: the module-wide tables, the older layouts and the merge of a
// page's wire flags into its connection points.
#include "pointfiles/point_records.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "pointfiles/connection_kind.h"
#include "pointfiles/field_settings.h"

namespace modulelib {

namespace {

// Holds a lazily created table per record type, upgrades older byte layouts of those tables in
// place, and settles a page's wire positions against its connection points. A converter expects
// the old bytes already lying in the module table: it copies them aside, zeroes the table, then
// spreads the old fields over the current layout and stamps a version. The merge works on the
// point and wire tables by matching index, first deriving continuation flags, then positions, then
// the duplicate bits that depend on both. The flags feed the effective kind, so the order of the
// passes matters. The potential text builder stands apart and reads the table it is given.
template <typename Table>
std::unique_ptr<Table>& BufferHeld() {
  static std::unique_ptr<Table> table(new Table{});
  return table;
}

// Dereferences without a check, which holds because the pointer starts with a table and the
// exchange refuses a null one.
template <typename Table>
Table& Buffer() {
  return *BufferHeld<Table>();
}

// The old table as the reader left it; null when no block can be had.
std::unique_ptr<uint8_t[]> OldCopy(const void* table, int length) {
  // The caller must keep length within the table's own storage, since that many bytes are read
  // from it. Zero or negative lengths give null, which the converters treat like a failed
  // allocation: the table ends up zeroed, with no count or version.
  if (length <= 0) return nullptr;
  std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
  if (copy) std::memcpy(copy.get(), table, static_cast<size_t>(length));
  return copy;
}

// Goes through memcpy because the old records are packed and the value may lie at an odd address.
int16_t I16(const uint8_t* at) {
  int16_t v;
  std::memcpy(&v, at, 2);
  return v;
}

// How many old entries really lie in what was read, held to the capacity.
int OldCount(const uint8_t* old, int length, int header, int entrySize, int capacity) {
  // The count is a 16-bit value in the first two bytes, so anything shorter holds none.
  if (old == nullptr || length < 2) return 0;
  const int stored = I16(old);
  // Whole entries are counted, so a cut-off last one is dropped. With length 2000, header 8 and
  // entry size 270 this gives 1992 / 270 = 7; a stored count of 10 is then cut to 7, and a
  // negative stored count becomes 0.
  const int present = length > header ? (length - header) / entrySize : 0;
  return std::clamp(std::min(stored, present), 0, capacity);
}

uint8_t* Raw(void* p) { return static_cast<uint8_t*>(p); }

// Offsets are plain byte positions within the record, so the converters depend on the exact memory
// layout of the current types. Moving or resizing a field there means changing the numbers here as
// well.
void Copy(void* to, int toAt, const uint8_t* from, int fromAt, int count) {
  std::memcpy(Raw(to) + toAt, from + fromAt, static_cast<size_t>(count));
}

// The unversioned layout's first 28 bytes (shared with the V6.0 one).
void FromUnversionedHead(ConnectionPointEntry& e, const uint8_t* o) {
  e.inUse = static_cast<int8_t>(o[0]);
  e.typeCode = o[1];
  e.wireColour = o[2];
  e.value2 = o[4];
  e.positionLock = static_cast<int8_t>(o[5]);
  ConnectionPointLevel& s = e.sub[0];
  s.potential = static_cast<int8_t>(o[3]);
  Copy(&s, 2, o, 6, 1);
  Copy(&s, 4, o, 7, 1);
  Copy(&s, 6, o, 10, 1);
  Copy(&s, 7, o, 11, 1);
  Copy(&s, 9, o, 12, 16);
}

// Serves two layouts that share a two-byte header and the same entry head. With whole set, each
// entry also yields a 36-byte block and four 32-byte references, ending at 91 + 4 * 32 = 219,
// which is the entry size that caller passes. Without it, the rest of the sub-point stays zero.
void ConvertUnversioned(int length, int entrySize, int capacity, bool whole) {
  ConnectionPointTable& table = ConnectionPoints();
  auto old = OldCopy(&table, length);
  const int count = OldCount(old.get(), length, 2, entrySize, capacity);
  // Must follow the copy and the count, because the old bytes live in this same memory.
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = old.get() + 2 + entrySize * i;
    ConnectionPointEntry& e = table.entries[i];
    FromUnversionedHead(e, o);
    if (!whole) continue;
    Copy(&e.sub[0], 49, o, 55, 36);
    for (int g = 0; g < 4; ++g) Copy(&e.sub[0].references[g], 0, o, 91 + 32 * g, 32);
  }
  table.count = static_cast<int16_t>(count);
  std::memcpy(table.version, "V10.0", 6);
}

// Values above 4 fall back to 0 here, whereas ConnectionWireEndKind holds them at 4.
uint8_t Position(uint8_t v) { return v > 4 ? 0 : v; }

bool Single(const ConnectionPointEntry& e) { return e.inUse > 0 && e.subPoints <= 1; }

// Widens a 64-byte entry by opening a gap: old bytes 0 to 58 keep their place, 59 to 63 move to 63
// to 67, and the bytes between stay zero.
AparatPointEntry From64(const uint8_t* o) {
  AparatPointEntry e{};
  Copy(&e, 0, o, 0, 54);
  Copy(&e, 54, o, 54, 5);
  Copy(&e, 63, o, 59, 5);
  return e;
}

}  // namespace

AparatGroupTable& AparatGroups() { return Buffer<AparatGroupTable>(); }
AparatPointTable& AparatPoints() { return Buffer<AparatPointTable>(); }
PlaceAparatTable& PlaceAparats() { return Buffer<PlaceAparatTable>(); }
ConnectionPointTable& ConnectionPoints() { return Buffer<ConnectionPointTable>(); }
ConnectionWireTable& ConnectionWires() { return Buffer<ConnectionWireTable>(); }

void ConnectionPointsExchange(std::unique_ptr<ConnectionPointTable>& table) {
  // Swaps ownership, so the caller leaves with the former module table. References taken earlier
  // from ConnectionPoints() still point at that former table and must be fetched again. A null
  // argument changes nothing, which keeps the held pointer valid.
  if (table) BufferHeld<ConnectionPointTable>().swap(table);
}

void ConnectionWireSlotDefault(ConnectionWireSlot& slot, int page) {
  const FieldSettingsRecord& settings = CurrentFieldSettings();
  // A page outside the settings uses the nearest valid one, so the index stays in range.
  const int p = std::clamp(page, 0, kSettingsPages - 1);
  slot.sides = settings.wireDefault[0][p];
  slot.end = settings.wireDefault[1][p];
  slot.positions = settings.wireDefault[2][p];
  slot.value3 = settings.wireDefault[3][p];
  slot.marks = 0;
  // The default order is the identity 0, 1, 2, 3.
  for (uint8_t k = 0; k < 4; ++k) slot.order[k] = k;
}

void ConvertConnectionPointsV900(int length) {
  ConnectionPointTable& table = ConnectionPoints();
  auto old = OldCopy(&table, length);
  // An entry is a 50-byte head and four sub-points of 286 bytes: 50 + 4 * 286 = 1194.
  constexpr int kEntry = 1194;
  const int count = OldCount(old.get(), length, 8, kEntry, kConnectionPointsBuffer);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = old.get() + 8 + kEntry * i;
    ConnectionPointEntry& e = table.entries[i];
    Copy(&e, 0, o, 0, 14);
    // The stored number of sub-points is held to 1 to 4, so a bad byte can neither skip the first
    // nor read past the entry. Sub-points beyond it stay zero.
    const int subs = std::clamp(static_cast<int>(o[9]), 1, 4);
    for (int k = 0; k < subs; ++k) {
      const uint8_t* os = o + 50 + 286 * k;
      ConnectionPointLevel& s = e.sub[k];
      Copy(&s, 0, os, 0, 25);
      Copy(&s, 43, os, 43, 6);
      Copy(&s, 49, os, 49, 36);
      Copy(&s, 122, os, 85, 4);
      Copy(&s, 126, os, 89, 3);
      // Old byte 89 is used twice: it opens the three bytes at 126 and also fills 129. The V8.10
      // map does the same.
      Copy(&s, 129, os, 89, 1);
      Copy(&s, 130, os, 93, 1);
      Copy(&s, 131, os, 94, 12);
      Copy(&s, 143, os, 142, 144);
    }
  }
  table.count = static_cast<int16_t>(count);
  std::memcpy(table.version, "V10.0", 6);
}

void ConvertConnectionPointsV810(int length) {
  ConnectionPointTable& table = ConnectionPoints();
  auto old = OldCopy(&table, length);
  constexpr int kEntry = 270;
  const int count = OldCount(old.get(), length, 8, kEntry, kConnectionPointsBuffer);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  // (new offset, old offset, bytes) of the head and of sub-point 0.
  static const int kHead[][3] = {{0, 0, 1}, {1, 1, 1}, {2, 4, 1}, {3, 5, 1}, {4, 45, 1},
                                 {5, 46, 2}, {7, 48, 1}, {8, 98, 1}, {10, 94, 4}};
  static const int kSub[][3] = {{0, 2, 2},     {2, 6, 1},     {3, 8, 1},     {4, 7, 1},     {5, 9, 1},
                                {6, 10, 1},    {7, 11, 1},    {8, 39, 1},    {9, 12, 8},    {17, 20, 4},
                                {21, 24, 4},   {43, 38, 1},   {44, 40, 4},   {48, 44, 1},   {49, 49, 36},
                                {122, 85, 4},  {126, 89, 1},  {127, 90, 1},  {128, 91, 1},  {129, 89, 1},
                                {130, 93, 1},  {131, 99, 8},  {139, 107, 4}, {143, 126, 144}};
  // An old entry had room for a single sub-point, so sub-points 1 to 3 remain zero.
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = old.get() + 8 + kEntry * i;
    ConnectionPointEntry& e = table.entries[i];
    for (const auto& m : kHead) Copy(&e, m[0], o, m[1], m[2]);
    for (const auto& m : kSub) Copy(&e.sub[0], m[0], o, m[1], m[2]);
  }
  table.count = static_cast<int16_t>(count);
  std::memcpy(table.version, "V10.0", 6);
}

void ConvertConnectionPointsV800(int length) {
  // The entry layout is otherwise handled as V8.10, so that conversion runs first and leaves a
  // combined word in the potential of sub-point 0. If it could not copy the old table, the count
  // is 0 and the loop below does nothing.
  ConvertConnectionPointsV810(length);
  ConnectionPointTable& table = ConnectionPoints();
  // The V8.00 word held a byte of the head below the potential index.
  for (int i = 0; i < table.count; ++i) {
    ConnectionPointEntry& e = table.entries[i];
    // The word is taken before potential is overwritten. For example 0x0503 gives wire colour 3
    // and potential 5, while 0xFF03 gives potential -1 through the signed cast.
    const uint16_t word = static_cast<uint16_t>(e.sub[0].potential);
    e.wireColour = static_cast<uint8_t>(word & 0xFF);
    e.sub[0].potential = static_cast<int8_t>(word >> 8);
  }
}

void ConvertConnectionPointsV63(int length) { ConvertUnversioned(length, 219, 512, true); }

void ConvertConnectionPointsV60(int length) { ConvertUnversioned(length, 179, 513, false); }

void ConvertConnectionWiresV800(int length, int page) {
  ConnectionWireTable& table = ConnectionWires();
  auto old = OldCopy(&table, length);
  const int count = OldCount(old.get(), length, 8, 9, kConnectionWiresMaximum);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = old.get() + 8 + 9 * i;
    ConnectionWireEntry& e = table.entries[i];
    Copy(&e.slot[0], 0, o, 0, 4);
    // Old byte 4 is left out, so that byte of the slot stays zero.
    Copy(&e.slot[0], 5, o, 5, 4);
    // The old entry described one slot; the other three get the page's defaults instead of zeros.
    for (int k = 1; k < 4; ++k) ConnectionWireSlotDefault(e.slot[k], page);
  }
  table.count = static_cast<int16_t>(count);
  std::memcpy(table.version, "V9.00", 6);
}

void ConvertConnectionWiresOldest(int length) {
  ConnectionWireTable& table = ConnectionWires();
  auto old = OldCopy(&table, length);
  const int count = OldCount(old.get(), length, 2, 8, 512);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = old.get() + 2 + 8 * i;
    ConnectionWireSlot& s = table.entries[i].slot[0];
    s.sides = o[0];
    s.positions = o[2];
    s.value3 = o[3];
    std::memcpy(s.order, o + 4, 4);
    // The old byte packed its flags in decimal. Values 10 to 99 become the remainder with 0x10,
    // and from 100 the remainder with 0x50, so 13 turns into 0x13 and 102 into 0x52. Smaller and
    // negative values are kept as they are. MergeWireFlagsIntoPoints reads 0x10 as the switch for
    // continuation and 0x40 as the choice of its second flag group.
    const int c = static_cast<int8_t>(o[1]);
    s.end = o[1];
    if (c >= 10 && c <= 99) s.end = static_cast<uint8_t>((c - 10) | 0x10);
    if (c >= 100) s.end = static_cast<uint8_t>((c - 100) | 0x50);
  }
  table.count = static_cast<int16_t>(count);
  std::memcpy(table.version, "V9.00", 6);
}

void ConvertAparatGroupsV800(int length) {
  AparatGroupTable& table = AparatGroups();
  auto old = OldCopy(&table, length);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  // There is no stored count; the number of groups follows from the length after a 6-byte header.
  // Old groups hold eight 72-byte entries, while the target index steps by kAparatGroupEntries.
  const int groups = std::min((length - 6) / (8 * 72), kAparatGroupsMaximum);
  for (int g = 0; g < groups; ++g)
    std::memcpy(&table.entries[g * kAparatGroupEntries], old.get() + 6 + g * 8 * 72, 8 * 72);
  std::memcpy(table.version, "V8.50", 6);
}

void ConvertAparatGroupsOldest(int length) {
  AparatGroupTable& table = AparatGroups();
  auto old = OldCopy(&table, length);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  // This layout has no header, and a group is 8 * 64 = 512 bytes. A length of 1300 gives two
  // groups and the remaining 276 bytes are ignored.
  const int groups = std::min(length / 512, kAparatGroupsMaximum);
  for (int g = 0; g < groups; ++g)
    for (int k = 0; k < 8; ++k) table.entries[g * kAparatGroupEntries + k] = From64(old.get() + 512 * g + 64 * k);
  std::memcpy(table.version, "V8.50", 6);
}

void ConvertAparatPointsOldest(int length) {
  AparatPointTable& table = AparatPoints();
  auto old = OldCopy(&table, length);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  // No header and no count here either: a trailing partial entry is dropped by the division.
  const int points = std::min(length / 64, kAparatPointsMaximum);
  for (int i = 0; i < points; ++i) table.entries[i] = From64(old.get() + 64 * i);
  std::memcpy(table.version, "V8.00", 6);
}

void ConvertPlaceAparatsOld(int length) {
  PlaceAparatTable& table = PlaceAparats();
  auto old = OldCopy(&table, length);
  constexpr int kEntry = 151;
  const int count = OldCount(old.get(), length, 2, kEntry, kPlaceAparatsMaximum);
  std::memset(&table, 0, sizeof table);
  if (!old) return;
  // Each row is new offset, old offset, byte count. The two text fields are copied separately
  // below.
  static const int kMap[][3] = {{0, 0, 8},     {8, 9, 2},     {10, 11, 1},   {98, 50, 32},  {130, 82, 4},
                                {134, 86, 2},  {136, 88, 1},  {161, 89, 2},  {163, 91, 24}, {187, 115, 2},
                                {191, 119, 1}, {192, 120, 8}, {200, 128, 1}};
  for (int i = 0; i < count; ++i) {
    const uint8_t* o = old.get() + 2 + kEntry * i;
    PlaceAparatEntry& e = table.entries[i];
    for (const auto& m : kMap) Copy(&e, m[0], o, m[1], m[2]);
    std::memcpy(e.designation, o + 12, sizeof e.designation);
    // 21 bytes from 29 end at 50, where the next mapped block begins; copying the full new field
    // size could pull in that block.
    std::memcpy(e.typeText, o + 29, 21);  // the old layout's type text was shorter
  }
  table.count = static_cast<int16_t>(count);
  std::memcpy(table.version, "V9.00", 6);
}

int8_t ConnectionPointEffectiveKind(int entry) {
  const ConnectionPointTable& table = ConnectionPoints();
  if (entry < 0 || entry >= kConnectionPointsBuffer) return 0;
  return ConnectionLevelEffectiveKind(table.entries[entry].sub[0]);
}

// Reduces the stored kind by the continuation bits of both words together. The low three bits and
// bits 3 to 5 form two groups with the same rule: the 3 pattern turns 2 into 3 and 1 into 0, the 5
// pattern turns 2 into 1 and 3 into 0, and both at once give 0. The groups apply in turn, so kind
// 2 with 0x03 and 0x28 set becomes 3 and then 0.
int8_t ConnectionLevelEffectiveKind(const ConnectionPointLevel& s) {
  int k = s.kind;
  const int f = s.continuation[0] | s.continuation[1];
  if (k <= 0) return static_cast<int8_t>(k);
  if (f & 0x01) {
    switch (f & 7) {
      case 3:
        if (k == 1) return 0;
        if (k == 2) k = 3;
        break;
      case 7:
        return 0;
      case 5:
        if (k == 3) return 0;
        if (k == 2) k = 1;
        break;
      default:
        break;
    }
  }
  // The second group works on the kind left by the first, not on the stored one.
  if (!(f & 0x08)) return static_cast<int8_t>(k);
  switch (f & 0x38) {
    case 0x18:
      return static_cast<int8_t>(k == 1 ? 0 : k == 2 ? 3 : k);
    case 0x38:
      return 0;
    case 0x28:
      return static_cast<int8_t>(k == 2 ? 1 : k == 3 ? 0 : k);
    default:
      return static_cast<int8_t>(k);
  }
}

int ConnectionWireEndKind(int entry) {
  if (entry < 0 || entry >= kConnectionWiresMaximum) return 0;
  const int v = ConnectionWires().entries[entry].slot[0].end & 0x0F;
  return v > 4 ? 4 : v;
}

int CheckConnectionSlotDuplicates() {
  ConnectionPointTable& points = ConnectionPoints();
  const ConnectionWireTable& wires = ConnectionWires();
  // The limit is the wire table's size, because both tables are read at the same index.
  const int n = std::clamp<int>(points.count, 0, kConnectionWiresMaximum);
  // Bit for each position value 0 to 4, in that order; the bits are not in ascending order.
  static const uint8_t kBit[5] = {0x01, 0x04, 0x10, 0x02, 0x08};
  for (int i = 0; i < n; ++i) {
    ConnectionPointLevel& s = points.entries[i].sub[0];
    // Cleared before the in-use test, so unused entries do not keep old bits.
    s.duplicates = 0;
    if (points.entries[i].inUse <= 0) continue;
    const ConnectionWireSlot& w = wires.entries[i].slot[0];
    int positions[5];
    int taken = 0;
    if (s.sideA > 0) positions[taken++] = w.sides & 0x0F;
    if (s.sideB > 0) positions[taken++] = w.sides >> 4;
    if (s.thirdSource != 0) positions[taken++] = w.positions & 0x0F;
    if (s.fourthSource != 0) positions[taken++] = w.positions >> 4;
    // The end takes part by its effective kind, so the continuation flags must be up to date
    // before this runs.
    if (ConnectionPointEffectiveKind(i) > 0) positions[taken++] = ConnectionWireEndKind(i);
    // With both sides in use and sides equal to 0x22, value 2 occurs twice and sets 0x10. Values
    // above 4 are not compared.
    for (int v = 0; v <= 4; ++v)
      if (std::count(positions, positions + taken, v) > 1) s.duplicates |= kBit[v];
  }
  return n;
}

// Rewrites both tables for the current page and returns the number of entries covered. Entries
// that are unused or have several sub-points are skipped as the source of a step.
int MergeWireFlagsIntoPoints() {
  ConnectionPointTable& points = ConnectionPoints();
  ConnectionWireTable& wires = ConnectionWires();
  const int n = std::clamp<int>(points.count, 0, kConnectionWiresMaximum);
  // A pass of its own, since the next loop also writes into entry i + 1; clearing there would wipe
  // flags just set by the predecessor.
  for (int i = 0; i < n; ++i) points.entries[i].sub[0].continuation[0] = points.entries[i].sub[0].continuation[1] = 0;

  for (int i = 0; i < n; ++i) {
    if (!Single(points.entries[i])) continue;
    ConnectionWireSlot& w = wires.entries[i].slot[0];
    if (!(w.end & 0x10)) {
      // Without 0x10 the other two flag bits mean nothing, so they are dropped; the low position
      // nibble and the top bit stay.
      w.end &= static_cast<uint8_t>(~0x70);
      continue;
    }
    const int kind = points.entries[i].sub[0].kind;
    if (kind != 1 && kind != 2) continue;
    const bool second = (w.end & 0x40) != 0;
    uint16_t* own = points.entries[i].sub[0].continuation;
    // The last entry has no successor to receive the other half of the flags.
    uint16_t* next = i < n - 1 ? points.entries[i + 1].sub[0].continuation : nullptr;
    // Bit 0x20 picks the second continuation word and 0x40 the flag group. With end 0x70 and marks
    // 0x25, own[1] becomes 0x500 | 0x40 | 0x18 = 0x558 and the next entry's word 1 gains 0x28.
    if (w.end & 0x20) {
      own[1] |= static_cast<uint16_t>((w.marks & 0x1F) << 8);
      if (w.marks & 0x20) own[1] |= 0x40;
      own[1] |= second ? 0x18 : 0x03;
      if (next) {
        if (w.marks & 0x40) next[1] |= 0x80;
        next[1] |= second ? 0x28 : 0x05;
      }
    } else {
      if (w.marks & 0x20) own[0] |= 0x100;
      if (w.marks & 0x40) own[0] |= 0x200;
      own[0] |= second ? 0x18 : 0x03;
      if (next) {
        if (w.marks & 0x20) next[0] |= 0x400;
        if (w.marks & 0x40) next[0] |= 0x800;
        next[0] |= second ? 0x28 : 0x05;
      }
    }
  }

  // One running value through the third, fourth and end positions.
  uint8_t v = 0;
  // A source of 1 or 10 starts a run and sets the value; later entries with a positive source
  // inherit it. Unmarked entries with sources 1, 2, 10 and low nibbles 2, 0, 3 end as 2, 2, 3. A
  // non-zero marker overrides the stored nibble.
  for (int i = 0; i < n; ++i) {
    if (!Single(points.entries[i])) continue;
    const ConnectionPointLevel& s = points.entries[i].sub[0];
    ConnectionWireSlot& w = wires.entries[i].slot[0];
    if (s.thirdSource == 1 || s.thirdSource == 10) {
      v = Position(w.positions & 0x0F);
      if (s.marker & 0x08) v = 3;
      else if (s.marker != 0) v = 4;
    }
    if (static_cast<int8_t>(s.thirdSource) > 0) w.positions = static_cast<uint8_t>((w.positions & 0xF0) | v);
  }
  // Same run logic on the high nibble, with the marker's 3 and 4 exchanged. The value is not
  // reset, so an entry before the first start takes what the previous pass left.
  for (int i = 0; i < n; ++i) {
    if (!Single(points.entries[i])) continue;
    const ConnectionPointLevel& s = points.entries[i].sub[0];
    ConnectionWireSlot& w = wires.entries[i].slot[0];
    if (s.fourthSource == 1 || s.fourthSource == 10) {
      v = Position(w.positions >> 4);
      if (s.marker & 0x08) v = 4;
      else if (s.marker != 0) v = 3;
    }
    if (static_cast<int8_t>(s.fourthSource) > 0) w.positions = static_cast<uint8_t>((w.positions & 0x0F) | (v << 4));
  }
  // Needs the continuation flags from the first pass. Effective kind 1 takes a new value from the
  // wire, other positive kinds inherit the running one, and the flag bits in the high nibble are
  // preserved.
  for (int i = 0; i < n; ++i) {
    if (!Single(points.entries[i])) continue;
    const int k = ConnectionPointEffectiveKind(i);
    if (k <= 0) continue;
    if (k == 1) v = static_cast<uint8_t>(ConnectionWireEndKind(i));
    ConnectionWireSlot& w = wires.entries[i].slot[0];
    w.end = static_cast<uint8_t>((w.end & 0xF0) | v);
  }

  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i + 1 < n; ++i) {
      if (!Single(points.entries[i])) continue;
      const ConnectionPointLevel& s = points.entries[i].sub[0];
      const ConnectionPointLevel& t = points.entries[i + 1].sub[0];
      const int a = side == 0 ? s.sideA : s.sideB;
      const int b = side == 0 ? t.sideA : t.sideB;
      const int chainA = side == 0 ? s.chainA : s.chainB;
      const int chainB = side == 0 ? t.chainA : t.chainB;
      // Neighbours share a position when they have the same positive source and the same chain on
      // this side.
      if (a <= 0 || a != b || chainA != chainB) continue;
      ConnectionWireSlot& w = wires.entries[i].slot[0];
      ConnectionWireSlot& u = wires.entries[i + 1].slot[0];
      const int shift = side == 0 ? 0 : 4;
      uint8_t c = Position(static_cast<uint8_t>((w.sides >> shift) & 0x0F));
      if (s.marker & 0x08) c = side == 0 ? 0 : 2;
      else if (s.marker != 0) c = side == 0 ? 2 : 0;
      const uint8_t keep = side == 0 ? 0xF0 : 0x0F;
      w.sides = static_cast<uint8_t>((w.sides & keep) | (c << shift));
      // Writing to the successor too lets the value travel on, since the next step reads it from
      // there. Three unmarked, linked entries with nibbles 1, 2, 3 all end with 1.
      u.sides = static_cast<uint8_t>((u.sides & keep) | (c << shift));
    }
  }

  // Runs after the position passes so the points receive the settled wire bytes.
  for (int i = 0; i < n; ++i) {
    if (!Single(points.entries[i])) continue;
    ConnectionPointLevel& s = points.entries[i].sub[0];
    const ConnectionWireSlot& w = wires.entries[i].slot[0];
    s.slotCopy[0] = w.positions;
    s.slotCopy[1] = w.sides;
    s.slotCopy[2] = w.value3;
    s.slotCopy[3] = w.end;
    s.duplicates = 0;
  }
  CheckConnectionSlotDuplicates();
  return n;
}

// Joins the names of a multi-level point's potentials with commas and returns 1 on a reportable
// result. The buffer has no size argument: starting empty, four texts of 73, three commas and the
// terminator need 296 bytes. When appending, text must already be a terminated string, and room
// for its contents comes on top.
int ConnectionPointPotentialText(const ConnectionPointTable& table, int entry, char* text, uint32_t named,
                                 uint32_t plain, uint32_t* colour, int mode, int append,
                                 PotentialNameLookup names) {
  if (entry < 0 || entry >= kConnectionPointsBuffer) return 0;
  const ConnectionPointEntry& e = table.entries[entry];
  if (e.subPoints < 2) return 0;
  if (!append) text[0] = 0;
  bool addedName = false;
  bool addedText = false;
  const int subs = std::min<int>(e.subPoints, 4);
  // Appending starts at sub-point 1, leaving out the first.
  for (int k = append ? 1 : 0; k < subs; ++k) {
    const ConnectionPointLevel& s = e.sub[k];
    const char* name = s.potential >= 0 && names ? names(s.potential) : nullptr;
    int limit = 11;
    // A negative potential means the sub-point's own text is used, with a longer limit; if that is
    // empty too, the sub-point is skipped.
    if (s.potential < 0 && s.text[0] != 0) {
      name = s.text;
      limit = 73;
    }
    if (name == nullptr || (s.potential >= 0 && name[0] == 0)) continue;
    if (text[0] != 0) std::strcat(text, ",");
    std::strncat(text, name, static_cast<size_t>(limit));
    (s.potential >= 0 ? addedName : addedText) = true;
  }
  if (!addedName && !addedText) return 0;
  constexpr uint32_t kMixed = 0x00802080;  // RGB(128, 32, 128)
  // Names alone give the named colour, own texts alone the plain one, and both together the mixed
  // one.
  if (!append) {
    *colour = !addedName ? plain : addedText ? kMixed : named;
    return 1;
  }
  // When appending with mode 0 the colour is left untouched and the result tells whether a name
  // was added; otherwise an own text decides.
  if (mode != 0) {
    if (!addedText) return 0;
    *colour = kMixed;
    return 1;
  }
  return addedName ? 1 : 0;
}

}  // namespace modulelib
