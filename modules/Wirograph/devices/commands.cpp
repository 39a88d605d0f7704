// The command rows of the symbol placement, the new device, the device modify pick and
// the placement options.
#include "devices/devices_commands.h"

#include "ui/circuit_command_starts.h"
#include "devices/device_data.h"
#include "devices/device_modify_pick.h"
#include "devices/symbol_position.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {DeviceCommandId::kSymbolPlace, C::kFlag, StartSymbolPlaceCommand},
    {DeviceCommandId::kSymbolPlaceButton, C::kFlag, StartSymbolPlaceCommand},
    {DeviceCommandId::kNewDevice, C::kFlag, NewDeviceDataBox},
    {DeviceCommandId::kDeviceModify, C::kFlag, DeviceModifyStart},
    {DeviceCommandId::kPlacementOptionFirst, DeviceCommandId::kPlacementOptionLast, C::kNone,
     [](int32_t id) { SymbolPlacementOption(id - DeviceCommandId::kPlacementOptionFirst); }},
};

}  // namespace

std::span<const ModuleCommand> DeviceCommands() { return kRows; }
