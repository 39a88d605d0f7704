// The block stores a block file and a turn need beside the block work: the transfer
// store (the block work taken for a file or the logical clipboard, with no block
// records left from an earlier block), the rotation snapshot of the block planes, and
// the snapshot of the open field's records while the block's own stand in for them.
#pragma once

#include <cstdint>

#include "blocks/block_work.h"
#include "stores/field_records.h"
#include "stores/places.h"

namespace circuit {

// 0 when the block planes and drawing buffers are ready and the block records of an
// earlier read are gone; 1 after everything was given back.
int32_t AllocBlockTransferStore();

// 1 when the five snapshot planes are ready, 0 (nothing kept) on failure.
int32_t AllocRotationSnapshot();
BlockPlanes& RotationSnapshot();
void RotationSnapshotRelease();

// 1 when the field's places, bus wires, terminal types and wire types are kept, 0 (and
// nothing kept) on failure. The restore puts them back and gives the copies back.
int32_t SaveFieldRecordPointers();
void FieldRecordPointersRestore();

// The field's records as they were before the block operation (null when not kept);
// the redirection's apply steps start again from them and keep a stored paste's lists.
struct FieldRecordSnapshot {
  modulekit::PlaceStore* places = nullptr;
  modulekit::BusWireRecord* busWires = nullptr;
  modulekit::TerminalTypesRecord* terminalTypes = nullptr;
  modulekit::WireTypeList* wireTypes = nullptr;
};
FieldRecordSnapshot& SavedFieldRecords();

}  // namespace circuit
