// The project's logical symbol database, the symbols the raster's devices are drawn
// with.
#pragma once

#include <cstdint>

namespace raster {

// The unit of the logical symbol database, -1 while it is not open.
constexpr int32_t kLogicalSymbolUnit = 4;
int32_t& LogicalSymbolDataBaseUnit();

// Opens "Rezevovo.Msf" of the folder as unit 4 and checks its identification (V8.4, V8.0
// or V6.0). 0 when open; 0 with the unit -1 when the file cannot be opened, for the
// module runs without it; 1 after message 70 with the path for another identification.
int32_t LogicalSymbolDataBaseOpen(const char* folder);

}  // namespace raster
