// The single-line page and place bookkeeping.
#include "page_bookkeeping.h"

#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "plans/device_placement.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/catalogue_loaders.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "symbol_choice.h"

namespace {

int32_t g_placesPending = 0;

// The device of the group at the cursor, 0 for a group that carries none.
int32_t GroupDevice(int32_t address) {
  if (DbElemReadAt(address) != 1) return 0;
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return 0;
  return placing.device;
}

// Calls `each` with the address and device of every device group of the drawing; the
// walk goes on where it was after each call. The number of calls.
template <typename Each>
int32_t DeviceGroupsWalk(Each each) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t skipMode = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 2;
  int32_t count = 0;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    if (t != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    const int32_t device = GroupDevice(address);
    if (device > 0) {
      each(address, device);
      ++count;
    }
    DrawingDataAdress(1);
    set_record_adress(address);
  }
  if (host) host->GroupSkipMode = skipMode;
  return count;
}

}  // namespace

int32_t& SingleLinePlacesPending() { return g_placesPending; }

int32_t SingleLinePlacesWrite(int32_t mode) {
  g_placesPending = 0;
  return PlacesWrite(mode);
}

int32_t StampPageIntoSingleLineDevices(int16_t page) {
  int32_t written = 0;
  DeviceGroupsWalk([&](int32_t address, int32_t device) {
    double reference[3] = {};
    DbElemReadAt(address);
    DbElemFrameGet(nullptr, reference);
    const int unit = FieldUnit().unit;
    if (ApparatusRecordRead(unit, device, 0, 0) < 0) return;
    ApparatusRecord& r = Apparatus().record;
    r.singleLineX = reference[0];
    r.singleLineY = reference[1];
    r.singleLineAngle = reference[2];
    r.singleLinePage = page;
    if (ApparatusRecordWrite(unit, device, 1, 0, 0) == 0) ++written;
  });
  return written;
}

int32_t ReleaseSingleLineDevicesOfPage() {
  return DeviceGroupsWalk([](int32_t, int32_t device) { RemoveDeviceSymbol(device, -1, -1); });
}

void PagePrintRun0() { PagePrintModuleRun(0); }
void PagePrintRun1() { PagePrintModuleRun(1); }
