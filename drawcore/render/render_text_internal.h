// Internal to the renderer's text drawer: the text cell outline it draws around a text.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace drawrender {

// The text cell outline of a text at a pixel position, turned by an angle (y down).
void DrawTextFrame(HDC dc, int32_t x, int32_t y, double angle, int32_t alignment, double width, double height);

}  // namespace drawrender
