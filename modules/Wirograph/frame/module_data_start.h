// The circuit diagram module's data start on a field (at module start and whenever the
// field is loaded again): the field's places, bus wires, terminal and wire types, the
// qualified and the logical symbol databases, the page state and the raster planes.
#pragma once

#include <cstdint>

// The unit of the logical symbol database, -1 while it is not open.
constexpr int32_t kLogicalSymbolUnit = 4;
int32_t& LogicalSymbolDataBaseUnit();

// Opens "Rezevovo.Msf" of the folder as unit 4 and checks its identification (V8.4, V8.0
// or V6.0). 0 when open; 0 with the unit -1 when the file cannot be opened, for the
// module runs without it; 1 after message 70 with the path for another identification.
int32_t LogicalSymbolDataBaseOpen(const char* folder);

// 0 when the module may run on the field, 1 when it must not (its service has told the
// user why).
int32_t WirographDataStart();
