// Entry layouts of the apparatus and connection point files, the module-wide table
// buffers they are read into, the conversions of the older layouts and the work on a
// page's connection points and wires after reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace modulelib {

constexpr int kAparatGroupsMaximum = 248;
constexpr int kAparatGroupEntries = 16;
constexpr int kAparatPointsMaximum = 510;
constexpr int kPlaceAparatsMaximum = 2049;
constexpr int kConnectionPointsBuffer = 1023;
constexpr int kConnectionPointsStored = 1022;
constexpr int kConnectionWiresMaximum = 1022;

#pragma pack(push, 1)
// One terminal of an apparatus, sides A and B interleaved.
struct [[gnu::packed]] AparatPointEntry {
  int8_t connection[2];      // 255 (-1) nothing connected; above 0 wired
  uint8_t value2[2];
  uint8_t value4[2];
  uint8_t value6[2];
  int16_t value8[2];
  int16_t value12[2];
  int16_t value16[2];
  char textA[16];
  uint8_t value36A;
  char textB[16];
  uint8_t value36B;
  int32_t value54A;
  uint8_t value58A;
  uint8_t addedA[4];
  int32_t value54B;
  uint8_t value58B;
  uint8_t addedB[4];
};
static_assert(sizeof(AparatPointEntry) == 72);
static_assert(offsetof(AparatPointEntry, textA) == 20);
static_assert(offsetof(AparatPointEntry, value36A) == 36);
static_assert(offsetof(AparatPointEntry, textB) == 37);
static_assert(offsetof(AparatPointEntry, value36B) == 53);
static_assert(offsetof(AparatPointEntry, value54A) == 54);
static_assert(offsetof(AparatPointEntry, addedA) == 59);
static_assert(offsetof(AparatPointEntry, value54B) == 63);
static_assert(offsetof(AparatPointEntry, addedB) == 68);

struct [[gnu::packed]] ConnectionReferenceGroup {
  uint8_t head[4];
  int16_t values[3];
  char text[16];
  uint8_t value26;
  int32_t value27;
  uint8_t value31;
  uint8_t tail[4];
};
static_assert(sizeof(ConnectionReferenceGroup) == 36);

struct [[gnu::packed]] ConnectionPointLevel {
  int16_t potential;          // index into the potential names; below 0 none
  int8_t sideA;
  int8_t sideB;
  uint8_t value4;
  uint8_t value5;
  int8_t kind;                // 1, 2, 3
  uint8_t thirdSource;        // 1 and 10 take a new position in the merge
  uint8_t fourthSource;
  int16_t values9[4];
  uint8_t values17[4];
  uint8_t values21[4];
  uint8_t unset25[18];
  uint8_t marker;             // bit 3 chooses between the merge's two positions
  // The point's own label (four characters and its end) shares its bytes with the two
  // values that older readers take from there.
  union [[gnu::packed]] {
    struct [[gnu::packed]] {
      int32_t value44;
      uint8_t value48;
    };
    char label[5];
  };
  char text[73];              // used when no named potential; the function description
  uint16_t continuation[2];
  uint8_t slotCopy[4];        // slot bytes 2, 0, 3, 1
  uint8_t duplicates;         // positions used twice
  int16_t chainA;
  int16_t chainB;
  int16_t values135[2];
  uint8_t values139[4];
  ConnectionReferenceGroup references[4];
};
static_assert(sizeof(ConnectionPointLevel) == 287);
static_assert(offsetof(ConnectionPointLevel, kind) == 6);
static_assert(offsetof(ConnectionPointLevel, values9) == 9);
static_assert(offsetof(ConnectionPointLevel, marker) == 43);
static_assert(offsetof(ConnectionPointLevel, label) == 44);
static_assert(offsetof(ConnectionPointLevel, text) == 49);
static_assert(offsetof(ConnectionPointLevel, continuation) == 122);
static_assert(offsetof(ConnectionPointLevel, slotCopy) == 126);
static_assert(offsetof(ConnectionPointLevel, duplicates) == 130);
static_assert(offsetof(ConnectionPointLevel, chainA) == 131);
static_assert(offsetof(ConnectionPointLevel, chainB) == 133);
static_assert(offsetof(ConnectionPointLevel, references) == 143);

struct [[gnu::packed]] ConnectionPointEntry {
  int8_t inUse;               // above 0 a terminal occupies the slot
  uint8_t typeCode;           // terminal type index + 2; 0 and 1 no type
  uint8_t value2;
  int8_t positionLock;        // above 0 fixed at its number; below 0 may be pushed on
  int8_t nameMode;            // 1 and 16: shown by its own name
  int16_t value5;
  uint8_t value7;
  uint8_t wireColour;         // 3 shows the wire type orange
  uint8_t subPoints;          // 0 and 1: the single sub-point 0
  int32_t value10;
  ConnectionPointLevel sub[4];
};
static_assert(sizeof(ConnectionPointEntry) == 1162);
static_assert(offsetof(ConnectionPointEntry, typeCode) == 1);
static_assert(offsetof(ConnectionPointEntry, positionLock) == 3);
static_assert(offsetof(ConnectionPointEntry, nameMode) == 4);
static_assert(offsetof(ConnectionPointEntry, wireColour) == 8);
static_assert(offsetof(ConnectionPointEntry, subPoints) == 9);
static_assert(offsetof(ConnectionPointEntry, sub) == 14);

// The terminal type index an entry's type code stands for (code - 2); -1 for no type.
inline int ConnectionPointTypeIndex(const ConnectionPointEntry& e) { return e.typeCode >= 2 ? e.typeCode - 2 : -1; }

struct [[gnu::packed]] ConnectionWireSlot {
  uint8_t sides;              // low half side A position, high half side B
  uint8_t end;                // low half end position; 0x10 continues, 0x20, 0x40
  uint8_t positions;          // low half third, high half fourth position
  uint8_t value3;
  uint8_t marks;              // bits 0-4 number, 0x20 own mark, 0x40 passed on
  uint8_t order[4];
};
static_assert(sizeof(ConnectionWireSlot) == 9);

struct [[gnu::packed]] ConnectionWireEntry {
  ConnectionWireSlot slot[4];
};
static_assert(sizeof(ConnectionWireEntry) == 36);

struct [[gnu::packed]] PlaceAparatEntry {
  int16_t deviceNumber;       // the device's element; 0 or below: no device
  int16_t typeElement;        // level 3 of the device catalogue
  int16_t secondElement;      // level 4
  uint8_t value6;
  uint8_t value7;
  int16_t railPosition;       // -1 not on a rail, 0 its beginning, 9999 its end, n a terminal position
  uint8_t railNumber;         // rail or panel 1..62 of the place
  char designation[17];
  char manufacturer[33];
  char typeText[37];
  char nominalText[63];       // up to three values separated by tabs
  int16_t page;
  double x;
  double y;
  double value179;
  int16_t symbolNumber;       // cabinet symbol (entry 0) or layout symbol
  uint8_t unset189[2];
  uint8_t value191;
  double value192;
  uint8_t flags;              // bit 0: the position on the rail is in conflict
  char name[31];
  int8_t cablable;            // above 0: the device can be wired
  uint8_t state;              // 0 new .. 4 to be replaced
  uint8_t texts234[33];
  char text267[36];
  uint8_t values303[85];
};
static_assert(sizeof(PlaceAparatEntry) == 388);
static_assert(offsetof(PlaceAparatEntry, railPosition) == 8);
static_assert(offsetof(PlaceAparatEntry, railNumber) == 10);
static_assert(offsetof(PlaceAparatEntry, designation) == 11);
static_assert(offsetof(PlaceAparatEntry, manufacturer) == 28);
static_assert(offsetof(PlaceAparatEntry, typeText) == 61);
static_assert(offsetof(PlaceAparatEntry, nominalText) == 98);
static_assert(offsetof(PlaceAparatEntry, page) == 161);
static_assert(offsetof(PlaceAparatEntry, x) == 163);
static_assert(offsetof(PlaceAparatEntry, y) == 171);
static_assert(offsetof(PlaceAparatEntry, symbolNumber) == 187);
static_assert(offsetof(PlaceAparatEntry, value191) == 191);
static_assert(offsetof(PlaceAparatEntry, value192) == 192);
static_assert(offsetof(PlaceAparatEntry, flags) == 200);
static_assert(offsetof(PlaceAparatEntry, name) == 201);
static_assert(offsetof(PlaceAparatEntry, cablable) == 232);
static_assert(offsetof(PlaceAparatEntry, state) == 233);
static_assert(offsetof(PlaceAparatEntry, texts234) == 234);
static_assert(offsetof(PlaceAparatEntry, text267) == 267);
static_assert(offsetof(PlaceAparatEntry, values303) == 303);

struct [[gnu::packed]] AparatGroupTable {
  char version[6];
  AparatPointEntry entries[kAparatGroupsMaximum * kAparatGroupEntries];
};
static_assert(sizeof(AparatGroupTable) == 285702);

struct [[gnu::packed]] AparatPointTable {
  char version[6];
  AparatPointEntry entries[kAparatPointsMaximum];
};
static_assert(sizeof(AparatPointTable) == 36726);

struct [[gnu::packed]] PlaceAparatTable {
  int16_t count;
  char version[6];
  uint8_t layout[2139];
  PlaceAparatEntry entries[kPlaceAparatsMaximum];
};
static_assert(sizeof(PlaceAparatTable) == 797159);
static_assert(offsetof(PlaceAparatTable, entries) == 2147);

struct [[gnu::packed]] ConnectionPointTable {
  int16_t count;
  char version[6];
  ConnectionPointEntry entries[kConnectionPointsBuffer];
};
static_assert(sizeof(ConnectionPointTable) == 1188734);

struct [[gnu::packed]] ConnectionWireTable {
  int16_t count;
  char version[6];
  ConnectionWireEntry entries[kConnectionWiresMaximum];
};
static_assert(sizeof(ConnectionWireTable) == 36800);
#pragma pack(pop)

// The module-wide buffers, one of each.
AparatGroupTable& AparatGroups();
AparatPointTable& AparatPoints();
PlaceAparatTable& PlaceAparats();
ConnectionPointTable& ConnectionPoints();
ConnectionWireTable& ConnectionWires();
// Puts `table` in the place of the module's connection point table and hands back the
// one that was there, without copying either (a table is over a megabyte): a reader that
// fills the module's table can fill a table of the caller's this way. No reference taken
// from `ConnectionPoints()` may be held across it.
void ConnectionPointsExchange(std::unique_ptr<ConnectionPointTable>& table);

// A wire slot with the page's defaults of the settings record (page 0-61).
void ConnectionWireSlotDefault(ConnectionWireSlot& slot, int page);

// Converters of the older layouts; `length` is what the reader got.
void ConvertConnectionPointsV900(int length);
void ConvertConnectionPointsV810(int length);
void ConvertConnectionPointsV800(int length);
void ConvertConnectionPointsV63(int length);
void ConvertConnectionPointsV60(int length);
void ConvertConnectionWiresV800(int length, int page);
void ConvertConnectionWiresOldest(int length);
void ConvertAparatGroupsV800(int length);
void ConvertAparatGroupsOldest(int length);
void ConvertAparatPointsOldest(int length);
void ConvertPlaceAparatsOld(int length);

// Work on the page in the buffers.
int MergeWireFlagsIntoPoints();
int8_t ConnectionPointEffectiveKind(int entry);
int ConnectionWireEndKind(int entry);
int CheckConnectionSlotDuplicates();
// Names: the potential name of an index, null when it has none.
using PotentialNameLookup = const char* (*)(int index);
int ConnectionPointPotentialText(const ConnectionPointTable& table, int entry, char* text, uint32_t named,
                                 uint32_t plain, uint32_t* colour, int mode, int append,
                                 PotentialNameLookup names);

}  // namespace modulelib
