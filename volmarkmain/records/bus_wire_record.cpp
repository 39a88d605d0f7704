// The bus-wire record on the open field database (segment 1 of element 3 of level 0).
#include <cstring>
#include <vector>

#include "bus_wire_large.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "records_internal.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

BusWireLargeRecord g_busWires;

// The shell never keeps a project of the large form.
bool LargeForm() { return false; }

int32_t FormLength() {
  return LargeForm() ? static_cast<int32_t>(sizeof(BusWireLargeRecord)) : static_cast<int32_t>(sizeof(BusWireRecord));
}

}  // namespace

BusWireLargeRecord& BusWireBuffer() { return g_busWires; }

void BusWireRecordReset() { BusWireLargeReset(g_busWires); }

void BusWireRecordFromV800() { BusWireLargeFromV800(g_busWires, LargeForm()); }

int32_t BusWireRecordRead() {
  BusWireRecordReset();
  int length = 0;
  const int result = DataBaseSegmensRead(FieldUnit().unit, 0, 3, 1, &g_busWires, FormLength(), &length);
  if (result < 0) {
    BusWireRecordReset();
    return result;
  }
  if (std::strncmp(g_busWires.small.version, "V8.00", 6) == 0) {
    BusWireRecordFromV800();
  } else if (std::strncmp(g_busWires.small.version, "V10.0", 6) != 0) {
    const std::vector<uint8_t> old(reinterpret_cast<const uint8_t*>(&g_busWires.small),
                                   reinterpret_cast<const uint8_t*>(&g_busWires.small) + sizeof(BusWireRecord));
    BusWireConvertOld(g_busWires.small, old.data(), length < 0 ? 0 : static_cast<size_t>(length));
  }
  return result == 0 ? length : result;
}

int32_t BusWireRecordWrite() {
  const int unit = FieldUnit().unit;
  const int result = DataBaseSegmensWrite(unit, 0, 3, 1, &g_busWires, FormLength());
  DataBaseUnitCloseOpen(unit);
  EllRecord().ProjectChanged = 1;
  return result;
}

}  // namespace volmark
