// The kept connection order of a terminal strip: the slot each connection of a terminal
// level had at the last generation, stored per strip on level 3 of the connection-wire
// unit ("V10.1", 432 bytes per terminal), so that a strip the plan analysis rebuilt is
// drawn with its connections in their old text zones.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fittingplans/fitting_plans.h"
#include "pointfiles/point_records.h"

namespace fittingplans {

constexpr int kKeptTerminals = 1022;
constexpr int kKeptRecordSize = 27;

#pragma pack(push, 1)
// One kept slot: its kind (0 nothing kept) and the fields that identify its connection.
struct [[gnu::packed]] KeptSlotRecord {
  uint8_t kind;
  uint8_t data[kKeptRecordSize - 1];
};
struct [[gnu::packed]] KeptTerminalRecord {
  KeptSlotRecord slot[4][4];   // level, slot
};
struct [[gnu::packed]] KeptConnectionState {
  int16_t count;
  char version[6];             // "V10.1"
  KeptTerminalRecord terminal[kKeptTerminals];
};
#pragma pack(pop)
static_assert(sizeof(KeptSlotRecord) == 27);
static_assert(sizeof(KeptTerminalRecord) == 432);
static_assert(sizeof(KeptConnectionState) == 441512);
static_assert(offsetof(KeptConnectionState, terminal) == 8);

KeptConnectionState& KeptConnections();

// A strip's connection-point table as its pages show it, for every reader of the fitting
// plans: the table of the place's strip read (unit 13), its connections put back into
// their kept slots, the chained wires in free slots when `chainWires` is set, the
// connection-wire table read (unit 10; `align` as ReadFieldConnectionWires does) and its
// flags merged, and the neighbour connections of bridged terminals added. The neighbour
// connections name the field state's current strip, which the caller has set. The
// table's terminal count.
int32_t ReadStripConnectionTables(int32_t place, int32_t strip, int32_t align, bool chainWires);


int32_t ApplyKeptConnectionOrder();
int32_t ApplyKeptLevelOrder(int32_t terminal, int32_t level);
// 1 when slot `slot` of the table's terminal level holds the connection of kept record `kept`.
int32_t KeptConnectionMatches(int32_t terminal, int32_t level, int32_t slot, int32_t kept);
void BuildKeptConnectionState();
void StoreKeptLevel(int32_t terminal, int32_t level);

}  // namespace fittingplans
