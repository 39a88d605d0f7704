// The command rows of the wire commands of a circuit page: wires drawn and removed, bus
// wires, typed wires, cable marks and the pick commands on the raster.
#include "wirecommands/wirecommands_commands.h"

#include "appl_dll_vez_mu.h"
#include "ui/circuit_command_starts.h"
#include "moduleentry/module_entry.h"
#include "plans/bus_wire_editing.h"
#include "raster/wires/bus_wires.h"
#include "wirecommands/cable_marks.h"
#include "wirecommands/drawn_wire_commands.h"
#include "wirecommands/wire_connection.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace C = CircuitStart;

// The direction modes of the bus wire command, only while it runs on an editable
// project.
ModuleCommandOutcome BusWireMode(HWND, int32_t id, LPARAM) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || host->CommandMenuId != raster::kBusWireCommand || !host->EditAllowed) return ModuleCommandOutcome::kPassOn;
  raster::BusWireModeSet(id <= 31721 ? 0 : 1, (id & 1) ? 1 : 0);
  return ModuleCommandOutcome::kDone;
}

const ModuleCommand kRows[] = {
    {WireCommandId::kWireDraw, C::kFlag, WireConnectionStart},
    {WireCommandId::kWireDrawButton, C::kFlag, WireConnectionStart},
    {WireCommandId::kWireDelete, C::kFlag, WireDeleteStart},
    {WireCommandId::kBusWireDraw, C::kFlag, raster::BusWireCommandStart},
    {WireCommandId::kBusWireDrawButton, C::kFlag, raster::BusWireCommandStart},
    {WireCommandId::kBusWireList, C::kTool, [] { BusWireListCommand(); }},
    {WireCommandId::kBusWireName, C::kFlag, raster::BusWireNameStart},
    {WireCommandId::kBusWireChange, C::kFlag, raster::BusWireChangeStart},
    {WireCommandId::kBusWireModeFirst, WireCommandId::kBusWireModeLast, C::kNone, BusWireMode},
    {WireCommandId::kWireTypeList, C::kCommand, WireTypeListCommand},
    {WireCommandId::kTypedWire, C::kFlag, DrawnWireStart},
    {WireCommandId::kWireConvert, C::kFlag, [] { WireConvertStart(1); }},
    {WireCommandId::kWireTypeArea, C::kFlag, DrawnWireAreaStart},
    {WireCommandId::kCableMarkPlace, C::kFlag, CableMarkPlaceStart},
    {WireCommandId::kCableMarkDelete, C::kFlag, CableMarkDeleteStart},
};

}  // namespace

std::span<const ModuleCommand> WireCommands() { return kRows; }
