// Services over the terminal work files that the terminal analysis and the fitting
// module's strip editing share: which records of a strip belong to one group, the
// orientation check of the two-cell terminals of a group, the compaction of the
// connection wire unit, the removal of a place's level-3 element, the save of a place's
// settings record and its terminal text record.
#pragma once

#include <cstdint>

#include "point_records.h"

constexpr int kPlaceTerminalTextEntries = 1022;
constexpr int kMessageUnitNotChanged = 305;

#pragma pack(push, 1)
// A part of a terminal text entry: four texts and a code byte, as the strip editor keeps
// them; the fourth text has the ten bytes before the code byte.
struct [[gnu::packed]] PlaceTerminalTextPart {
  char textA[18];
  char textB[18];
  uint8_t zero36[17];
  char textC[18];
  char textD[10];
  uint8_t code;
};
static_assert(sizeof(PlaceTerminalTextPart) == 82);
static_assert(offsetof(PlaceTerminalTextPart, textC) == 53);
static_assert(offsetof(PlaceTerminalTextPart, textD) == 71);
static_assert(offsetof(PlaceTerminalTextPart, code) == 81);

struct [[gnu::packed]] PlaceTerminalTextEntry {
  PlaceTerminalTextPart part[4];
};
static_assert(sizeof(PlaceTerminalTextEntry) == 328);

// Segment `rail` of the place's element at level 2 of the connection wire file.
struct [[gnu::packed]] PlaceTerminalTextRecord {
  int16_t count;
  char version[6];  // "V8.41"
  PlaceTerminalTextEntry entries[kPlaceTerminalTextEntries];
};
static_assert(sizeof(PlaceTerminalTextRecord) == 335224);

// The older layout "V8.30": 66-byte parts.
struct [[gnu::packed]] PlaceTerminalTextPartV830 {
  char textA[18];
  char textB[18];
  uint8_t value36;
  char textC[18];
  char textD[10];
  uint8_t code;
};
static_assert(sizeof(PlaceTerminalTextPartV830) == 66);
static_assert(offsetof(PlaceTerminalTextPartV830, textC) == 37);
static_assert(offsetof(PlaceTerminalTextPartV830, textD) == 55);
static_assert(offsetof(PlaceTerminalTextPartV830, code) == 65);
#pragma pack(pop)

// The module-wide text record.
PlaceTerminalTextRecord& PlaceTerminalTexts();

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
// The place's element of level 3 of the unit deleted.
void PlaceLevel3ElementDelete(int32_t unit, int32_t place);
// The place's settings record written (with the shared default copy when it asks).
void FieldSettingsRecordSave(int32_t place);
// The place's text record of the rail read into the module record (an empty "V8.41"
// record when there is none or it is unknown), converted from "V8.30".
void PlaceTerminalTextsRead(int32_t unit, int32_t place, int32_t rail);
void PlaceTerminalTextsConvert(PlaceTerminalTextRecord& record);
// The module record written back with the current terminal table's count.
void PlaceTerminalTextsWrite(int32_t place, int32_t rail);
