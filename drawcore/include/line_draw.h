// Polylines of the element work area on screen: GDI pen styles for line types 0..7,
// dashes scaled to wide pens, the special line patterns of "Vminta.bin" from type 32
// up, clipping to the drawing window and the capture index fed with every visible
// segment.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void LineDrawScreen(void);
TARVO_EXPORT void LineDraw(int8_t target);
TARVO_EXPORT void SpecVonalNevOlv(int32_t lineType, char* buffer, int32_t size);
TARVO_EXPORT void DrawSpecialPatternSegment(int16_t type, int32_t color, int16_t penWidth, HDC dc, const double* x0, const double* y0, const double* x1, const double* y1);
TARVO_EXPORT void RestartLinePattern(void);
TARVO_EXPORT void LoadLinePatternFile(void);
TARVO_EXPORT void FreeLinePatternFile(void);
