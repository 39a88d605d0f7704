// The redirection of a pasted block onto the open field: the block's own mounting
// places, bus wires with their groups, terminal types and wire types as the last block
// file read them, the automatic target each found there and the target the user chose
// in the control boxes, and the apply steps that map them onto the field's lists.
#pragma once

#include <cstdint>

#include "stores/field_records.h"
#include "stores/places.h"

namespace circuit {

constexpr int32_t kBlockPlaces = 255;
constexpr int32_t kBlockBusWires = 254;
constexpr int32_t kBlockWireTypes = 128;

// Targets are 1-based entries of the field's list, 0 none; the resolved target is the
// manual one, else the automatic one, else a new entry the paste creates.
struct BlockRedirectState {
  modulekit::PlaceRecord* places = nullptr;  // kBlockPlaces records
  int32_t placeCount = 0;
  int32_t placeRow = 0;
  int32_t placeOrder[kBlockPlaces] = {};
  int32_t placeTarget[kBlockPlaces] = {};
  int32_t placeMatch[kBlockPlaces] = {};
  modulekit::BusWireRecord* busWires = nullptr;
  int32_t busWireCount = 0;
  int32_t busWireRow = 0;
  int32_t busWireTarget[modulekit::kBusWires] = {};
  int32_t busWireMatch[modulekit::kBusWires] = {};
  int32_t busWireGroup[modulekit::kBusWires] = {};  // the wire's own group in the block, 1-32
  int32_t busGroupCount = 0;
  int32_t busGroupTarget[modulekit::kBusWireGroups] = {};
  int32_t busGroupCreated[modulekit::kBusWireGroups] = {};
  modulekit::TerminalTypesRecord* terminalTypes = nullptr;
  int32_t terminalTypeCount = 0;
  int32_t terminalTypeRow = 0;
  int32_t terminalTypeTarget[modulekit::kTerminalTypes] = {};
  int32_t terminalTypeMatch[modulekit::kTerminalTypes] = {};
  modulekit::WireTypeEntry* wireTypes = nullptr;  // kBlockWireTypes entries
  int32_t wireTypeCount = 0;
  int32_t wireTypeRow = 0;
  int32_t wireTypeTarget[kBlockWireTypes] = {};
  int32_t wireTypeMatch[kBlockWireTypes] = {};
  // Of the block area: the place and rail the block was cut from, and those a file
  // names as the block's framing place.
  int32_t basePlace = 1;
  int32_t baseRail = 0;
  int32_t framingPlace = 0;
  int32_t framingRail = 0;
  int32_t framingPlaceSet = 0;
};
BlockRedirectState& BlockRedirect();
// The four record buffers given back and the record emptied.
void BlockRecordsFree();

// The apply steps over the block planes standing in for the page's (columns and rows
// 0 to the block work's last indexes): store flag 0 maps on working copies of the
// field's lists for a preview, 1 also creates the new entries, writes the field's
// lists and keeps the created entries as automatic targets for a second paste. Each
// step starts again from the field's lists as they were before the block operation.
void ApplyPlaceRedirection(int32_t store);
void ApplyBusWireRedirection(int32_t store);
void ApplyTerminalTypeRedirection(int32_t store);
// The wire types, rewriting the wire polylines of the current drawing data from its
// start to `endAddress` (all records when 0).
void ApplyWireTypeRedirection(int32_t store, int32_t endAddress = 0);
int32_t HasWireTypeRedirection();
// The three steps over the block planes in their order, the field's lists kept for
// them while they run.
void BlockRedirectApply(int32_t store);
// The automatic targets of the block's terminal types in the field's list; the ones
// left without a match that name a catalogue type are refreshed from the catalogue.
void MatchBlockTerminalTypes();
// The names and type data of the block's unmatched terminal types read again from the
// terminal catalogue "Sorkapoc" (or the manufacturer's own): an element the catalogue
// no longer holds becomes -1. The catalogue's negative open result, else its close's.
int32_t ReadSwitchPointDatabase();

// The field list entry a block entry lands on under its targets (1-based, 0 new).
inline int32_t ResolvedTarget(int32_t manual, int32_t automatic) {
  return manual > 0 ? manual : automatic > 0 ? automatic : 0;
}

}  // namespace circuit
