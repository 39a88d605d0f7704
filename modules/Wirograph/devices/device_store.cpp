// The device store: the module library's placement store with what a circuit device adds
// to it, the rail of a terminal-type device.
#include "devices/device_store.h"

#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/symbol_graphics.h"

namespace {

constexpr int32_t kNewDevice = -1000;
// The default rail of terminal-type devices in the project settings.
constexpr size_t kDefaultRailPosition = 221, kDefaultRailIndex = 225;

}  // namespace

DeviceRailFields& DeviceRail() {
  static DeviceRailFields rail;
  return rail;
}

void DeviceRailApply(DeviceRailFields& rail, bool terminalType, int32_t place, int16_t defaultPosition,
                     uint8_t defaultIndex) {
  if (!terminalType) {
    rail.position = -1;
    rail.number = static_cast<uint8_t>(place & 0xFF);
    return;
  }
  if (rail.position != -1) return;
  rail.number = static_cast<uint8_t>(place > 0 ? place : defaultIndex + 1);
  rail.position = defaultPosition;
}

void DeviceRailDefaultsApply(bool terminalType, int32_t place) {
  DeviceRailApply(DeviceRail(), terminalType, place, SymbolSettingsGet<int16_t>(kDefaultRailPosition),
                  SymbolSettingsGet<uint8_t>(kDefaultRailIndex));
}

int32_t StoreDevice(int32_t column, int32_t row, int32_t symbol, int32_t box, int32_t full) {
  const DeviceEditState& d = DeviceEdit();
  if (d.device < 0 && d.device != kNewDevice) return 0;
  DeviceRailFields& rail = DeviceRail();
  // A new device takes the rail of the cell it is placed on.
  if (d.device == kNewDevice && d.rail > 0) rail.number = static_cast<uint8_t>(d.rail);
  ApparatusRecord& r = Apparatus().record;
  r.railPosition = rail.position;
  r.railNumber = rail.number;
  r.oppositeSide = rail.option;
  return StoreDevicePlacement(column, row, symbol, box, full);
}
