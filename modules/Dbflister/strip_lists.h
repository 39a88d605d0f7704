// The field's connection place unit ("ConectPlace" ".Inf", unit 8): one element per
// mounting place, one segment per rail holding the rail's terminal strip list, the rows
// of everything that sits on the rail in its order. The dBASE terminal list reads from
// it what follows each terminal: its separator plates, part ends, end plates and end
// brackets.
#pragma once

#include <cstdint>
#include <memory>

constexpr int kConnectionPlaceUnit = 8;
constexpr int kStripRowsMaximum = 1278;

#pragma pack(push, 1)
struct [[gnu::packed]] TerminalStripRow {
  char designation[14];
  char manufacturer[33];
  char typeText[37];
  char article[21];
  uint8_t entryByte2;
  uint8_t bridge1;
  uint8_t connectionKind;
  uint8_t upperLink;
  uint8_t bridge2;
  uint8_t lowerLink;
  uint8_t marking;
  uint8_t state;             // the terminal entry's installation state
  int16_t wireFlagsA;
  int16_t wireFlagsB;
  uint8_t iconColumns[5];
  int16_t busWire;
  double width;
  double height;
  double position;
  int16_t number;            // terminal index of a 'd' row
  char kind;                 // 'd' terminal, 'g' device, 'h' separator, 'i' part end, 'j' end bracket, 'k' end plate, 'l' empty part
  uint8_t flags;
  int16_t catalogueId;
  int16_t deviceValue2;
  int16_t deviceValue4;
  int16_t accessoryId;
  int16_t rowNumber;
  int16_t makerValue;
  uint8_t olderByte;
  uint8_t makerIndex;
  uint8_t reserved[24];
};
static_assert(sizeof(TerminalStripRow) == 190);
static_assert(offsetof(TerminalStripRow, entryByte2) == 105);
static_assert(offsetof(TerminalStripRow, state) == 112);
static_assert(offsetof(TerminalStripRow, busWire) == 122);
static_assert(offsetof(TerminalStripRow, number) == 148);
static_assert(offsetof(TerminalStripRow, kind) == 150);
static_assert(offsetof(TerminalStripRow, catalogueId) == 152);
static_assert(offsetof(TerminalStripRow, accessoryId) == 158);
static_assert(offsetof(TerminalStripRow, makerIndex) == 165);

struct [[gnu::packed]] TerminalStripList {
  char version[6];
  int32_t count;
  TerminalStripRow rows[kStripRowsMaximum];
};
static_assert(sizeof(TerminalStripList) == 242830);
#pragma pack(pop)

// Opens the unit, making it with its identification when the field has none yet; an
// older unit is taken as it is. Negative when it cannot be had (the unit closed).
int ReadConnectionPlaceFile(int unit);
// The strip list of (place from 1, rail from 1), the two older layouts converted; an
// empty list (count 0) when the rail has none.
void TerminalStripListRead(int unit, int place, int rail, TerminalStripList& list);
