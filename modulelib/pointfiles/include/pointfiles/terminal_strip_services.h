// Services over the terminal work files that the terminal analysis and the fitting
// module's strip editing share: which records of a strip belong to one group, the
// orientation check of the two-cell terminals of a group, the compaction of the
// connection wire unit, the removal of a place's level-3 element, the save of a place's
// settings record and its terminal text record.
#pragma once

#include <cstdint>

#include "pointfiles/point_records.h"

namespace modulelib {

constexpr int kPlaceTerminalTextEntries = 1022;
constexpr int kMessageUnitNotChanged = 305;

#pragma pack(push, 1)
// One text zone of a terminal in a rail's terminal text record (its destination table):
// the other end's field and place designations, a reserved part, and two texts with the
// wire type code; the second text has the ten bytes before the code.
struct [[gnu::packed]] ConnectionTextZone {
  char field[18];
  char place[18];
  char reserved[17];
  char text1[18];
  char text2[10];
  uint8_t wireType;
};
static_assert(sizeof(ConnectionTextZone) == 82);
static_assert(offsetof(ConnectionTextZone, text1) == 53);
static_assert(offsetof(ConnectionTextZone, text2) == 71);

// The terminal text record of a rail: segment `rail` of the place's element at level 2
// of the connection wire file; int16 count, "V8.41", 328 bytes per terminal.
constexpr int kConnectionTextEntries = kPlaceTerminalTextEntries;
struct [[gnu::packed]] ConnectionTextTable {
  int16_t count;
  char version[6];
  ConnectionTextZone entries[kConnectionTextEntries][4];
};
static_assert(sizeof(ConnectionTextTable) == 8 + 1022 * 328);

// The older layout "V8.30": 66-byte parts.
struct [[gnu::packed]] ConnectionTextZoneV830 {
  char field[18];
  char place[18];
  uint8_t value36;
  char text1[18];
  char text2[10];
  uint8_t wireType;
};
static_assert(sizeof(ConnectionTextZoneV830) == 66);
static_assert(offsetof(ConnectionTextZoneV830, text1) == 37);
static_assert(offsetof(ConnectionTextZoneV830, text2) == 55);
static_assert(offsetof(ConnectionTextZoneV830, wireType) == 65);
#pragma pack(pop)

// The module-wide text record.
ConnectionTextTable& PlaceTerminalTexts();

// 1 when record i and record i + 1 belong together (links, jumper runs, with
// `jumperGroups` the group marks), else 0.
int32_t TerminalGroupStarts(const ConnectionPointTable& table, int32_t i, int32_t jumperGroups);
// 1 when record i continues the group of record i - 1, else 0.
int32_t TerminalGroupContinues(const ConnectionPointTable& table, int32_t i, int32_t jumperGroups);
// The groups of the current terminal table holding both basic and reversed two-cell
// terminals: message `messageId` and a line for each of their two-cell terminals.
void TerminalGroupOrientationCheck(int32_t place, int32_t rail, int32_t numberOffset, int32_t messageId,
                                   int32_t jumperGroups);
// The connection wire unit brought to 255 level-3 elements through a compacted copy:
// -1 done or nothing to do, 305 when the unit may not be changed or memory is short.
int32_t ConectPointUnitCompact(int32_t unit);
// The place's element of level 3 of the unit deleted; false when the unit did not take
// the deletion (the database manager has told why), true also when there was none.
bool PlaceLevel3ElementDelete(int32_t unit, int32_t place);
// The place's settings record written (with the shared default copy when it asks).
void FieldSettingsRecordSave(int32_t place);
// The place's text record of the rail read into the module record (an empty "V8.41"
// record when there is none or it is unknown), converted from "V8.30".
void PlaceTerminalTextsRead(int32_t unit, int32_t place, int32_t rail);
void PlaceTerminalTextsConvert(ConnectionTextTable& record);
// The module record written back with the current terminal table's count; false, with
// message 496 in the error list, when the connection-wire file does not take it.
bool PlaceTerminalTextsWrite(int32_t place, int32_t rail);

}  // namespace modulelib
