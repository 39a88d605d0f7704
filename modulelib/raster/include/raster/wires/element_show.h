// Showing a part of the current device on its page: a placed symbol (kind 2) or a box
// connection part (kind 1) brought onto the screen with its cells marked, the mouse
// cursor on it, and with `all` every other placed part of the device on that page
// marked too.
// Where a part stands comes from the device's placement records.
#pragma once

#include <cstdint>

namespace raster {

constexpr int32_t kShowBoxPart = 1;
constexpr int32_t kShowSymbol = 2;

// Where a part of the current device stands: its page, its origin cell (the symbol's or
// the box's), the part code its cells carry and the point the cursor goes to. 0 found;
// 1 nothing to show (no part, not placed); 2 bad device data, with `error` the text of
// the message.
struct ShownElementPlace {
  int32_t page = 0;
  int32_t originColumn = 0, originRow = 0;
  int32_t partCode = 0;
  double x = 0, y = 0;
  // The box part's own cell and what its column offset says (-1 the left edge, 32000
  // the right one, else inside).
  int32_t column = 0, row = 0, columnOffset = 0;
  const char* error = nullptr;
};
int32_t ShownElementLocate(int32_t kind, int32_t part, int32_t symbol, ShownElementPlace* place);

// kind 2: symbol index 0-247 with part 1 and up (its connection point) or 0; kind 1: box
// part index 0-509. 0 shown; 1 nothing shown (no device, no such part, or its data told
// as wrong).
int32_t ShowElementOnPage(int32_t kind, int32_t part, int32_t symbol, int32_t all);

}  // namespace raster
