// The row list of one rail's terminal strip as the strip editor and its check keep it
// in memory (and the connection place unit stores it): terminals, devices between
// them, separators, end plates, end brackets and the ends of strip parts in rail order,
// with the strip's connection points beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qualified_db.h"
#include "win32.h"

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

// What the strip editor keeps of each terminal's connection point (the row's number).
struct StripConnectionPoint {
  int16_t potentialGroup = -1;  // negative: none
  uint8_t bridgeMark[2] = {255, 255};  // 255: none
  int16_t bridgeNumber[2] = {};
  uint8_t connectionKind = 0;  // 1 lamella start, 2 middle, 3 end
  uint8_t busbarCode[2] = {};
};
struct StripConnectionPoints {
  const StripConnectionPoint* points = nullptr;
  int32_t count = 0;
};

// The strip's view of a rail's connection-point table, entry for entry (a terminal row's
// number indexes both): the first level's potential group, its two bridge group marks
// with their group identities, its jumper run kind and its two code bridge marks.
struct ConnectionPointTable;
void StripConnectionPointsTake(const ConnectionPointTable& table, std::vector<StripConnectionPoint>& out);

// A row continues into the next one (a bridge 'e', a lamella start or middle, a busbar
// start, middle or through), or from the previous one (a lamella middle or end, a busbar
// end, middle or through).
bool RowContinuesNext(const TerminalStripRow& row);
bool RowContinuesPrevious(const TerminalStripRow& row);
// A busbar code that goes on past the row, or that ends a run there.
bool BusbarCodeJoinsBack(uint8_t code);  // 2, 3, 4, 20, 30

// Numbers the rows by kind (a terminal keeps its connection point), gives end plates and
// separators the larger size of their neighbours and runs the positions up, starting
// again behind every part end.
void TerminalStripRowsLayout(TerminalStripRowList* list);
// The maker number most terminal rows carry (8 and above not counted); a tie goes to
// the lower number; 0 without terminal rows.
int32_t StripMajorityMakerGet(const TerminalStripRowList& list);
// The status of the nearest terminal row: direction 2 the rows before (nearest first),
// then those after; direction 1 only those after; 0 when none.
uint8_t NearestTerminalStatus(const TerminalStripRowList& list, int32_t row, int32_t direction);

// The rows of a strip built anew from its connection points (the terminal row code of
// the layout module, not in this build): meanwhile the rows stay as they are, the
// system log says so and the user is told once per rebuild command (text 1399).
void StripRowsRebuildStandIn(HWND owner, int32_t strip);
// A rebuild command starts: its first rebuilt strip tells the user again.
void StripRowsRebuildNoticeReset();
