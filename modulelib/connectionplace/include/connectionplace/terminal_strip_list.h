// The row list of one rail's terminal strip as the connection place unit stores it
// (one segment per rail: the first 10 + count x 190 bytes) and the strip editor keeps it
// in memory: terminals, devices between them, separators, end plates, end brackets and
// the ends of strip parts in rail order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"

namespace connectionplace {

constexpr int32_t kStripRowSize = 190;
constexpr int32_t kStripRowListMost = 1278;
constexpr int32_t kStripRowLimit = 1277;  // from this count on no row is added
constexpr int32_t kStripRowListHead = 10;
constexpr char kStripRowListVersion[] = "V10.0";

// Row kinds.
constexpr char kRowTerminal = 'd';
constexpr char kRowDevice = 'g';
constexpr char kRowSeparator = 'h';
constexpr char kRowPartEnd = 'i';
constexpr char kRowEndBracket = 'j';
constexpr char kRowEndPlate = 'k';
constexpr char kRowEmptyPart = 'l';

// Row flags (byte 151).
enum : uint8_t {
  kRowError = 0x02,
  kRowMade = 0x04,     // made or filled by the strip check
  kRowCatalogue = 0x08,  // taken from a catalogue
  kRowChanged = 0x10,
  kRowEdited = 0x20,   // a part popup is open for it
};

// Bridge marks of a terminal row (bytes 106 and 109).
constexpr uint8_t kBridgeToNext = 101;      // 'e'
constexpr uint8_t kBridgeToPrevious = 102;  // 'f'

#pragma pack(push, 1)
struct [[gnu::packed]] TerminalStripRow {
  char designation[14];  // "-X1:12", a device "-" and its plan mark
  ManufacturerReference maker;
  char typeText[37];
  char articleText[21];
  uint8_t function;  // 3 disconnect, 4 short-circuit use
  uint8_t bridge1;   // kBridgeToNext / kBridgeToPrevious
  uint8_t lamella;   // 1 start, 2 middle, 3 end of a lamella run
  uint8_t busbar1;   // 1/10 start, 2/20 end, 3/30 middle, 4 through
  uint8_t bridge2;
  uint8_t busbar2;
  uint8_t marking;
  uint8_t status;  // 0 new, 1 existing, 2 used, 3 to be dismantled, 4 to be replaced
  int16_t wireFlagsA;
  int16_t wireFlagsB;
  uint8_t iconColumns[5];  // [4] the extra mark 0x20
  int16_t busWire;
  double width;     // mm along the rail
  double height;    // mm
  double position;  // running, since the start of the strip part, this row included
  int16_t number;   // a terminal's connection point; the others' ordinal by kind
  char kind;
  uint8_t flags;
  int16_t type;    // catalogue level 2
  int16_t device154;
  int16_t device156;
  int16_t item;    // catalogue level 3
  int16_t key;     // the row's entry in the strip's accessory record
  int16_t group;   // catalogue level 1
  uint8_t kept164;
  uint8_t makerNumber;  // 0 other, 1 "Weidmuller", 2 "WAGO", 3 "Phoenix_Contact", 4 "Next"
  uint8_t reserved[24];
};
static_assert(sizeof(TerminalStripRow) == kStripRowSize);
static_assert(offsetof(TerminalStripRow, maker) == 14);
static_assert(offsetof(TerminalStripRow, typeText) == 47);
static_assert(offsetof(TerminalStripRow, articleText) == 84);
static_assert(offsetof(TerminalStripRow, function) == 105);
static_assert(offsetof(TerminalStripRow, bridge1) == 106);
static_assert(offsetof(TerminalStripRow, lamella) == 107);
static_assert(offsetof(TerminalStripRow, busbar1) == 108);
static_assert(offsetof(TerminalStripRow, bridge2) == 109);
static_assert(offsetof(TerminalStripRow, busbar2) == 110);
static_assert(offsetof(TerminalStripRow, status) == 112);
static_assert(offsetof(TerminalStripRow, iconColumns) == 117);
static_assert(offsetof(TerminalStripRow, width) == 124);
static_assert(offsetof(TerminalStripRow, height) == 132);
static_assert(offsetof(TerminalStripRow, position) == 140);
static_assert(offsetof(TerminalStripRow, number) == 148);
static_assert(offsetof(TerminalStripRow, kind) == 150);
static_assert(offsetof(TerminalStripRow, flags) == 151);
static_assert(offsetof(TerminalStripRow, type) == 152);
static_assert(offsetof(TerminalStripRow, item) == 158);
static_assert(offsetof(TerminalStripRow, key) == 160);
static_assert(offsetof(TerminalStripRow, group) == 162);
static_assert(offsetof(TerminalStripRow, makerNumber) == 165);

struct [[gnu::packed]] TerminalStripRowList {
  char version[6];  // "V10.0"
  int32_t count;
  TerminalStripRow rows[kStripRowListMost];
};
static_assert(sizeof(TerminalStripRowList) == 242830);
static_assert(offsetof(TerminalStripRowList, count) == 6);
static_assert(offsetof(TerminalStripRowList, rows) == kStripRowListHead);
#pragma pack(pop)

}  // namespace connectionplace
