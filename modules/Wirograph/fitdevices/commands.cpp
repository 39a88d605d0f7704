// The command rows of the two device lists of the device menu.
#include "fitdevices/fitdevices_commands.h"

#include "ui/circuit_command_starts.h"
#include "fitdevices/fit_devices.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {FitDeviceCommandId::kDevicePlanList, C::kTool, circuit::DevicePlanListCommand},
    {FitDeviceCommandId::kFitDeviceList, C::kTool, circuit::FitDeviceListCommand},
};

}  // namespace

std::span<const ModuleCommand> FitDeviceCommands() { return kRows; }
