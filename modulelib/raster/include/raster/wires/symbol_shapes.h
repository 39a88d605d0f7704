// Which connection of a placed part of the current device lies at a cell of the raster:
// of a symbol part, or a terminal of a box part.
#pragma once

#include <cstdint>

namespace raster {

// The connection of symbol part `symbol` (1-based) of the current device whose point
// lies within 5/3 units of cell (column, row), the part's origin at (originColumn,
// originRow); the first in order, or -1.
int32_t FindSymbolConnectionAt(int32_t symbol, int32_t originColumn, int32_t originRow, int32_t column, int32_t row);

// The terminal of a box part at a cell (a part lower than 15 units is raised to 15
// first), or under the cursor (else the part's first terminal); -1 none.
int32_t BoxTerminalIndexAtCell(int32_t partCode, int32_t originColumn, int32_t originRow, int32_t column,
                               int32_t row);
int32_t BoxTerminalIndexAtCursor(int32_t originColumn, int32_t originRow, int32_t partCode);

}  // namespace raster
