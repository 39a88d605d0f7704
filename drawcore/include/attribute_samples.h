// Live samples of line, fill and symbol attributes drawn into a rectangle of a device
// context, as the drawing shows them.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// inset leaves a pixel free at the top and bottom; background non-zero fills with the
// drawing's background colour.
TARVO_EXPORT void LineSampleDraw(HDC dc, RECT r, LineAttrib attrib, int32_t inset, int32_t background);
TARVO_EXPORT void FillSampleDraw(HDC dc, RECT r, BrushAttrib attrib, int32_t inset, int32_t background);
TARVO_EXPORT void SymbolSampleDraw(HDC dc, RECT r, SymbolAttrib attrib, int32_t inset, int32_t background,
                                   double angle);
}
