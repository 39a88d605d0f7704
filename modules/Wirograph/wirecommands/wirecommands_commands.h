// The wire commands of a circuit page: wires drawn and removed, bus wires, typed wires,
// cable marks and the pick commands on the raster: the ids of their commands, as the
// module's menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "raster/raster_command_ids.h"
#include "ui/wirograph_command_ids.h"
#include "plans/plan_list_command_ids.h"

struct WireCommandId {
  enum : int32_t {
    kWireDraw = 10030,
    kWireDrawButton = IDM_WIROGRAPH_WIRE_DRAW,
    kWireDelete = 10117,
    kBusWireDraw = 10031,
    kBusWireDrawButton = IDM_RASTER_BUS_WIRE_DRAW,
    kBusWireList = IDM_BUS_WIRE_LIST,
    kBusWireName = IDM_RASTER_BUS_WIRE_NAME,
    kBusWireChange = IDM_RASTER_BUS_WIRE_CHANGE,
    kBusWireModeFirst = 31720,
    kBusWireModeLast = 31723,
    kWireTypeList = IDM_WIROGRAPH_WIRE_TYPE_LIST,
    kTypedWire = IDM_WIROGRAPH_DRAWN_WIRE,
    kWireConvert = IDM_WIROGRAPH_WIRE_CONVERT,
    kWireTypeArea = IDM_WIROGRAPH_DRAWN_WIRE_AREA,
    kCableMarkPlace = IDM_WIROGRAPH_CABLE_MARK_PLACE,
    kCableMarkDelete = IDM_WIROGRAPH_CABLE_MARK_DELETE,
    kCellMark = 10102,
    kCellMarkButton = IDM_WIROGRAPH_CELL_MARK,
    kElementDelete = 10103,
    kElementDeleteButton = IDM_WIROGRAPH_ELEMENT_DELETE,
    kSymbolDelete = IDM_WIROGRAPH_SYMBOL_DELETE,
    kBoxPinRemove = IDM_WIROGRAPH_BOX_PIN_REMOVE,
  };
};

std::span<const modulelib::ModuleCommand> WireCommands();
