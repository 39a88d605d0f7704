// The circuit wire list of a place's fitting generation: for every bus wire of the field
// the device points, terminals and cable cores tied to it, gathered for the circuit wire
// pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fittingplans {

#pragma pack(push, 1)
struct [[gnu::packed]] WireListRow {
  int32_t group;            // bus wire 0..254; 255 known by name; 256.. name groups; -1 drawn
  int32_t kind;             // 1 cable core, 2 device point or terminal, 3 strip terminal
  int16_t cableNumber;
  char cableName[17];
  uint8_t core;
  char fromSign[18];
  char fromPoint[10];
  uint8_t wireType;
  int32_t changeItem;        // the row's item in its bus wire of the place's record
  int32_t changeSubItem;     // that bus wire's position in the record
  char busWireName[11];
  uint8_t endMark;          // 13
};
#pragma pack(pop)
static_assert(sizeof(WireListRow) == 77);
static_assert(offsetof(WireListRow, cableName) == 10);
static_assert(offsetof(WireListRow, fromSign) == 28);
static_assert(offsetof(WireListRow, busWireName) == 65);

constexpr int kWireListRowsMaximum = 8191;
constexpr int32_t kWireListFullMessage = 504;

struct WireListState {
  bool active = false;
  bool fullArmed = true;
  bool devicePassDone = false, stripPassDone = false, cablePassDone = false;
  std::vector<WireListRow> rows;
};
WireListState& WireList();

// Clears the rows and the pass marks and arms the "full" report; with the flag the list
// is collected.
void WireListStart(bool collect);
void WireListRelease();
// The cable step has run: the list does not gather the cables' bus-wire cores again.
void MarkCablePassDone();
// Row groups of bus wires known only by name: the bus wire of that name, else one new
// group (256, 257, ...) per name.
void WireListResolveGroups();

void AppendCableWireListRow(int32_t cableNumber, const char* cableName, int32_t core, int32_t group,
                            const char* busWireName);
// With the potential list's current entry as its source (strip or device and its point).
void AppendBusWireListRow(int32_t kind, int32_t group, int32_t wireType, const char* busWireName);
// The source that the next device and terminal rows name: device prefix and designation,
// terminal-strip prefix and label (kept whether the potential list is collected or not).
void WireListOriginSet(const char* deviceName, const char* label);
// A row of kind `kind` (2 a bus wire of a device terminal) for group `number` from that source.
void AppendWireListRow(int32_t kind, int32_t number, int32_t wireType);
// A row made whole by the caller (the place data's bus wires).
void WireListRowAppend(const WireListRow& row);

}  // namespace fittingplans
