// The position row of the attribute lists: a label and a description of what the logical
// raster holds at a cell (a page connector's target, a terminal with its place, rail and
// number, a symbol with its device), with the row flag of the painter (0x1000 red, 0x2000
// blue).
#pragma once

#include <cstdint>

constexpr int32_t kCellTextSize = 260;
constexpr int32_t kRowRed = 0x1000;
constexpr int32_t kRowBlue = 0x2000;

// The label and the description hold kCellTextSize bytes each.
int32_t RasterCellDescription(int32_t column, int32_t row, char* label, char* description, int32_t* rowFlag);

