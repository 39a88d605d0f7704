// The bus-wire record on the open field database (segment 1 of element 3 of level 0).
#include <cstring>
#include <vector>

#include "bus_wire_large.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "records_internal.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

BusWireLargeRecord g_busWires;

// The shell never keeps a project of the large form.
bool LargeForm() { return false; }

}  // namespace

BusWireLargeRecord& BusWireBuffer() { return g_busWires; }

void BusWireRecordReset() { BusWireLargeReset(g_busWires); }

void BusWireRecordFromV800() { BusWireLargeFromV800(g_busWires, LargeForm()); }

namespace {

// The record of the field on `unit` into `record`, in the small or the large form.
int32_t RecordRead(int32_t unit, BusWireLargeRecord& record, bool large) {
  BusWireLargeReset(record);
  const int32_t size = large ? static_cast<int32_t>(sizeof(BusWireLargeRecord)) : static_cast<int32_t>(sizeof(BusWireRecord));
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 0, 3, 1, &record, size, &length);
  if (result < 0) {
    BusWireLargeReset(record);
    return result;
  }
  if (std::strncmp(record.small.version, "V8.00", 6) == 0) {
    BusWireLargeFromV800(record, large);
  } else if (std::strncmp(record.small.version, "V10.0", 6) != 0) {
    const std::vector<uint8_t> old(reinterpret_cast<const uint8_t*>(&record.small),
                                   reinterpret_cast<const uint8_t*>(&record.small) + sizeof(BusWireRecord));
    BusWireConvertOld(record.small, old.data(), length < 0 ? 0 : static_cast<size_t>(length));
  }
  return result == 0 ? length : result;
}

int32_t RecordWrite(int32_t unit, const BusWireLargeRecord& record, bool large) {
  const int32_t size = large ? static_cast<int32_t>(sizeof(BusWireLargeRecord)) : static_cast<int32_t>(sizeof(BusWireRecord));
  const int result = DataBaseSegmensWrite(unit, 0, 3, 1, const_cast<BusWireLargeRecord*>(&record), size);
  DataBaseUnitCloseOpen(unit);
  EllRecord().ProjectChanged = 1;
  return result;
}

}  // namespace

int32_t BusWireRecordRead() { return RecordRead(FieldUnit().unit, g_busWires, LargeForm()); }

int32_t BusWireRecordWrite() { return RecordWrite(FieldUnit().unit, g_busWires, LargeForm()); }

}  // namespace volmark

TARVO_EXPORT int32_t UtilityBusWireDataRead(int32_t unit, BusWireUtilityData* record, int32_t utilityForm) {
  return record ? volmark::RecordRead(unit, *record, utilityForm != 0) : -1;
}

TARVO_EXPORT int32_t UtilityBusWireDataWrite(int32_t unit, const BusWireUtilityData* record, int32_t utilityForm) {
  return record ? volmark::RecordWrite(unit, *record, utilityForm != 0) : -1;
}
