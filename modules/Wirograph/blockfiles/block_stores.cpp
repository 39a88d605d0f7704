// The transfer store, the rotation snapshot and the field record snapshot.
#include "blockfiles/block_stores.h"

#include <new>

#include "blockfiles/block_data_groups.h"
#include "blocks/block_devices.h"
#include "stores/field_records.h"
#include "stores/places.h"

using namespace modulekit;

namespace circuit {

namespace {

FieldRecordSnapshot& Kept() { return SavedFieldRecords(); }

void KeptFree() {
  FieldRecordSnapshot& k = Kept();
  delete k.places;
  delete k.busWires;
  delete k.terminalTypes;
  delete k.wireTypes;
  k = FieldRecordSnapshot{};
}

}  // namespace

FieldRecordSnapshot& SavedFieldRecords() {
  static FieldRecordSnapshot kept;
  return kept;
}

int32_t AllocBlockTransferStore() {
  if (AllocBlockWork() != 0) return 1;
  // Every read starts from empty block records and without an earlier block's devices.
  BlockRecordsFree();
  FreeBlockDeviceTables();
  return 0;
}

BlockPlanes& RotationSnapshot() {
  static BlockPlanes snapshot;
  return snapshot;
}

int32_t AllocRotationSnapshot() {
  BlockPlanes& s = RotationSnapshot();
  if (s.Ready()) return 1;
  if (BlockPlanesAllocate(s)) return 1;
  BlockPlanesFree(s);
  return 0;
}

void RotationSnapshotRelease() { BlockPlanesFree(RotationSnapshot()); }

int32_t SaveFieldRecordPointers() {
  KeptFree();
  FieldRecordSnapshot& k = Kept();
  FieldRecordStore& field = FieldRecords();
  k.places = new (std::nothrow) PlaceStore(Places());
  k.busWires = k.places ? new (std::nothrow) BusWireRecord(field.busWires) : nullptr;
  k.terminalTypes = k.busWires ? new (std::nothrow) TerminalTypesRecord(field.terminalTypes) : nullptr;
  k.wireTypes = k.terminalTypes ? new (std::nothrow) WireTypeList(field.wireTypes) : nullptr;
  if (k.wireTypes) return 1;
  KeptFree();
  return 0;
}

void FieldRecordPointersRestore() {
  FieldRecordSnapshot& k = Kept();
  FieldRecordStore& field = FieldRecords();
  if (k.places) Places() = *k.places;
  if (k.busWires) field.busWires = *k.busWires;
  if (k.terminalTypes) field.terminalTypes = *k.terminalTypes;
  if (k.wireTypes) field.wireTypes = *k.wireTypes;
  KeptFree();
}

}  // namespace circuit
