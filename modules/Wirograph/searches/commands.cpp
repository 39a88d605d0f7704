// The command rows of the searches over the plan analysis's work files and the device
// search.
#include "searches/searches_commands.h"

#include "ui/circuit_command_starts.h"
#include "searches/device_search.h"
#include "searches/logical_searches.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {SearchCommandId::kDeviceSearch, C::kCommand, DeviceSearchCommand},
    {SearchCommandId::kDeviceSearchButton, C::kCommand, DeviceSearchCommand},
    {SearchCommandId::kPlaceSearch, C::kCommand, PlaceSearchCommand},
    {SearchCommandId::kPlaceSearchButton, C::kCommand, PlaceSearchCommand},
    {SearchCommandId::kBusWireSearch, C::kCommand, BusWireSearchCommand},
    {SearchCommandId::kBusWireSearchButton, C::kCommand, BusWireSearchCommand},
    {SearchCommandId::kScrewPointSearch, C::kCommand, ScrewPointSearchCommand},
};

}  // namespace

std::span<const ModuleCommand> SearchCommands() { return kRows; }
