// The circuit diagram module's data start on a field (at module start and whenever the
// field is loaded again): the field's places, bus wires, terminal and wire types, the
// qualified and the logical symbol databases (wires/logical_symbols.h), the page state
// and the raster planes.
#pragma once

#include <cstdint>

// 0 when the module may run on the field, 1 when it must not (its service has told the
// user why).
int32_t WirographDataStart();
