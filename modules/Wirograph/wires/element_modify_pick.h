// The pick of an element on the page's logical raster: the origin cell and the device
// part of a picked cell, and the element modify command that opens the editor of what
// the user picked.
#pragma once

#include <cstdint>

// The cell's content word: the box bit of a box part.
constexpr uint32_t kCellBoxPart = 0x400000;

// The placed part at the cell (column, row) of the loaded page: its origin cell, box bit,
// element (the device, or the symbol number of a free symbol) and part code (1-based,
// 0 a free symbol). 0 found; 1 an empty cell or a part code above 248; 2 no origin cell
// of that part on the page (message 109 when `message` is set).
int32_t RasterSymbolOrigin(int32_t column, int32_t row, int32_t* originColumn, int32_t* originRow, int32_t* box,
                           int32_t* device, int32_t* part, int32_t message);

// Command 13030: a one-point pick on the raster whose cell's device part opens the device
// modify dialog, and whose free symbol the device data dialog, again until the user ends
// it. Only symbols are edited yet: another element picked is told so and the pick goes on.
void ElementModifyPickStandIn();
