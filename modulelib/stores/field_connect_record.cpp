// The entry of a cable of the field connect cables file, filled from its cable file.
#include "stores/field_connect_record.h"

#include <cstring>

#include "stores/cable_file.h"
#include "stores/places.h"

namespace modulekit {

namespace {

// The place list's order number of a place (the sort key of the cable ends).
int PlaceOrderOf(int place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int>(places.records.size())) return 0;
  return places.records[static_cast<size_t>(place - 1)].order;
}

void EndFill(FieldConnectCableEnd& end, int place, int rail, const char* device, uint8_t assigned, uint8_t state) {
  std::memset(&end, 0, sizeof end);
  const PlaceStore& places = Places();
  if (place >= 1 && place <= static_cast<int>(places.records.size())) {
    const PlaceRecord& record = places.records[static_cast<size_t>(place - 1)];
    std::memcpy(end.PlaceName, record.name, sizeof end.PlaceName - 1);
    if (rail > 0 && rail <= kPlaceRails) std::memcpy(end.RailName, record.railName[rail - 1], sizeof end.RailName - 1);
    end.PlaceField = record.field == 0 ? 1 : record.field;
  }
  std::memcpy(end.DeviceSign, device, sizeof end.DeviceSign - 1);
  end.Assigned = assigned;
  end.State = state;
}

// The record's bytes from `offset` on, copied as they stand.
template <size_t N>
void CopyBytes(uint8_t (&out)[N], const CableRecord& record, size_t offset) {
  static_assert(N <= sizeof(CableRecord));
  std::memcpy(out, reinterpret_cast<const uint8_t*>(&record) + offset, N);
}

}  // namespace

void FieldConnectCableFill(int cableIndex, FieldConnectCableData& d, CableSearchCore* cores) {
  const CableStore& store = Cables();
  if (cableIndex < 0 || cableIndex >= kCableIndexRead) return;
  const CableRecord& r = store.record;
  const CableIndexEntry& entry = store.index[static_cast<size_t>(cableIndex)];
  int place1 = 0, rail1 = 0, place2 = 0, rail2 = 0;
  const int placeCount = static_cast<int>(Places().records.size());
  const int swapped = CableEndsGet(cableIndex, &place1, &rail1, &place2, &rail2, placeCount, PlaceOrderOf);
  if (swapped) {
    EndFill(d.EndA, place1, rail1, r.end2Device, r.end2Defined, r.end2State);
    EndFill(d.EndB, place2, rail2, r.end1Device, r.end1Defined, r.end1State);
  } else {
    EndFill(d.EndA, place1, rail1, r.end1Device, r.end1Defined, r.end1State);
    EndFill(d.EndB, place2, rail2, r.end2Device, r.end2Defined, r.end2State);
  }
  d.ListMark = entry.marks.listMark;
  d.Sign = static_cast<uint8_t>(entry.marks.sign);
  d.SignFixed = static_cast<uint8_t>(entry.marks.signFixed);
  d.TypeNumber = r.typeLevel1;
  CopyBytes(d.Manufacturer, r, 789);
  std::memcpy(d.TypeName, r.groupName, sizeof d.TypeName);
  std::memcpy(d.Construction, r.typeName, sizeof d.Construction);
  d.CoreCount = r.coreCount > kFieldConnectCores ? kFieldConnectCores : r.coreCount;
  d.SpareCores = r.spareCores;
  d.State = r.zero78;
  d.NumberMark = static_cast<uint8_t>(r.markChar);
  d.Length = r.length;
  std::memcpy(d.Name, r.name, sizeof d.Name);
  std::memcpy(d.Designation, r.fieldText, sizeof d.Designation);
  d.LengthSource = r.lengthSource;
  d.MeasuredLength = r.measuredLength;
  CopyBytes(d.Record173, r, 173);
  d.Flags = r.flags;
  CopyBytes(d.OpticalData, r, 182);
  CopyBytes(d.OpticalEnds, r, 236);
  for (int k = 0; k < d.CoreCount; ++k) {
    CableSearchCore& core = cores[k];
    std::memcpy(core.CoreName, r.core[k].designation, sizeof core.CoreName);
    core.Connected = r.core[k].inUse > 0 && r.core[k].confirmed > 0 ? 1 : 0;
  }
}

}  // namespace modulekit
