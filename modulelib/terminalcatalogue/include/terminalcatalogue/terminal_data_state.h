// A project's accessory assignments of one terminal maker: the terminal data state file
// ("<prefix>-Terminal.Term" in the project's ".All" folder), a segment unit of its own
// with the rail choice, the accessories of each rail type and of each terminal item.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"

namespace terminalcatalogue {

constexpr char kTerminalDataStateIdentification[] = "TerminalDataState for TarvoCAD VOLMARK V9.3";
constexpr int32_t kTerminalDataStateSegment = 5;  // of a rail type (level 2) or an item (level 3)
constexpr int32_t kTerminalDataStateMakers = 8;
constexpr int32_t kManufacturerFileNameSize = 21;

#pragma pack(push, 1)
// A catalogue item of the maker's terminal catalogue with the database it belongs to.
struct [[gnu::packed]] AccessoryRef {
  int16_t group;  // level 1; 0 or less none
  int16_t type;   // level 2
  int16_t item;   // level 3
  ManufacturerReference database;
};
static_assert(sizeof(AccessoryRef) == 39);
static_assert(offsetof(AccessoryRef, type) == 2);
static_assert(offsetof(AccessoryRef, item) == 4);
static_assert(offsetof(AccessoryRef, database) == 6);

// What goes with a terminal type (segment 5 of an item element): the short-circuit
// bridge, lamella and busbar sets (three references each, chosen together), then the
// end plate, the separator and the small separator fitted onto the terminal.
enum AccessoryGroup : int32_t { kBridgeSet, kLamellaSet, kBusbarSet };
enum AccessorySingle : int32_t { kEndPlateSingle, kSeparatorSingle, kFittedSeparatorSingle };
struct [[gnu::packed]] TerminalAccessoryRecord {
  AccessoryRef groups[3][3];
  AccessoryRef singles[3];
};
static_assert(sizeof(TerminalAccessoryRecord) == 468);
static_assert(offsetof(TerminalAccessoryRecord, groups[1]) == 117);
static_assert(offsetof(TerminalAccessoryRecord, groups[2]) == 234);
static_assert(offsetof(TerminalAccessoryRecord, singles[0]) == 351);
static_assert(offsetof(TerminalAccessoryRecord, singles[1]) == 390);
static_assert(offsetof(TerminalAccessoryRecord, singles[2]) == 429);

// What goes with a rail (segment 5 of its type element): the rail and its accessory.
struct [[gnu::packed]] RailAccessoryRecord {
  AccessoryRef rail;
  AccessoryRef accessory;
};
static_assert(sizeof(RailAccessoryRecord) == 78);
static_assert(offsetof(RailAccessoryRecord, accessory) == 39);

// The maker's rails (segment 2 of element 2 of level 0).
struct [[gnu::packed]] RailChoiceRecord {
  int32_t changed = 0;  // 0 in the file; in memory not zero: to be written
  int16_t rail32 = 0;   // type element of the TS 32 rail (rail kind 0)
  int16_t rail35 = 0;   // of the TS 35 rail (NS 35 of the third maker; rail kind 1)
  uint8_t kind = 1;  // 0 or 1: the rail of the maker's strips
};
static_assert(sizeof(RailChoiceRecord) == 9);
static_assert(offsetof(RailChoiceRecord, rail32) == 4);
static_assert(offsetof(RailChoiceRecord, rail35) == 6);
static_assert(offsetof(RailChoiceRecord, kind) == 8);
#pragma pack(pop)

// A reference counts as set when its type and item are both at least 1.
bool AccessoryRefSet(const AccessoryRef& ref);

// The file-name prefix of maker number 0..7 ("" 0, "Weidmuller" 1, "WAGO" 2,
// "Phoenix_Contact" 3, "Next" 4, "" 5-7 and out of range).
const char* ManufacturerFileName(int32_t maker);

// The file name of a prefix: the projects folder, the project name, ".All\", the
// prefix, "-Terminal.Term"; false when it does not fit the database manager (127).
bool TerminalDataStatePath(const char* prefix, char* out /* 260 */);

// Opens (with `create` also creates) the file of a maker prefix in the first free unit
// (17..127) and returns it, open for the caller; -1 for an empty prefix, no free unit,
// a missing file without `create`, a failed creation, or another identification (the
// file is then left as it is and not used).
int32_t TerminalDataStateOpen(const char* prefix, int32_t create);

// Segment 5 of an element into `buffer` (zeroed first, `size` bytes): 1 when at least
// `size` bytes are stored, or when unit or element is 0 or less; 0 when there are fewer
// segments, segment 5 is empty or shorter (its bytes are kept, zeros after) or the read
// fails.
int32_t AccessoryRecordRead(int32_t unit, int32_t element, int32_t level, void* buffer, int32_t size);
// Writes segment 5 of the element, its segment count raised to 5 first; nothing for an
// element of 0 or less, and nothing reported.
void AccessoryRecordWrite(int32_t unit, int32_t element, int32_t level, const void* record, int32_t size);
// The rail choice record in element 2 of level 0, raised to 2 segments when needed:
// read 1 when all 9 bytes came (else the record is left as new: rail kind 1), write 0
// written.
int32_t RailChoiceRead(int32_t unit, RailChoiceRecord* record);
int32_t RailChoiceWrite(int32_t unit, const RailChoiceRecord& record);

// The level-0 element of the project's terminal database that held a maker's rail
// choice in older projects: 16 for 2, 30 for 3, else 2.
int32_t LegacyRailChoiceElement(int32_t maker);

}  // namespace terminalcatalogue
