// The small drawing steps the part list rows share: a filled band, a text fitted into
// its cell, a line in a pen of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

void RowFill(HDC dc, const RECT& r, COLORREF colour);
// The text (at most `length` bytes of it) shortened with "..." to fit the cell, from
// `indent` pixels right of its left edge, on one line.
void RowText(HDC dc, const char* text, size_t length, RECT r, int32_t indent, UINT format);
void RowLine(HDC dc, COLORREF colour, int style, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
