// The wire commands of a circuit page: wires drawn and removed, bus wires, typed wires,
// cable marks and the pick commands on the raster: the ids of their commands, as the
// module's menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct WireCommandId {
  enum : int32_t {
    kWireDraw = 10030,
    kWireDrawButton = 13022,
    kWireDelete = 10117,
    kBusWireDraw = 10031,
    kBusWireDrawButton = 13023,
    kBusWireList = 10034,
    kBusWireName = 10104,
    kBusWireChange = 10108,
    kBusWireModeFirst = 31720,
    kBusWireModeLast = 31723,
    kWireTypeList = 10550,
    kTypedWire = 10551,
    kWireConvert = 10552,
    kWireTypeArea = 10553,
    kCableMarkPlace = 10105,
    kCableMarkDelete = 10119,
    kCellMark = 10102,
    kCellMarkButton = 13035,
    kElementDelete = 10103,
    kElementDeleteButton = 13036,
    kSymbolDelete = 10115,
    kBoxPinRemove = 10116,
  };
};

std::span<const modulelib::ModuleCommand> WireCommands();
