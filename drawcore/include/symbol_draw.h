// The base's built-in point symbols: the interpreter of the symbol table's vector code
// (polylines, polygons, circles and arcs in a 20000-unit frame) drawn through the
// output primitives, painted straight into a device context, or hit-tested (the two
// dialogs that choose a symbol are symbol_dialogs.h's).
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// Draws symbol `number` (1-36) of `kind` (0-5) into the current output through the
// current user transformation; sizes are clamped to 1..1000 and written back.
TARVO_EXPORT void SimbolDrawScreen(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                                   double* sizeX, double* sizeY);
// The same between ScreenON and ScreenOFF.
TARVO_EXPORT void SimbolDraw(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                             double* sizeX, double* sizeY);
// The work-area symbol at its insertion point and angle, on draw target 0..3.
TARVO_EXPORT void SymDraw(int8_t target);
// Paints a symbol into a device context around the pixel point that the symbol pixel
// origin names; the sizes are in pixels.
TARVO_EXPORT void SymbolDrawDC(HDC dc, int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                               double* xPixels, double* yPixels);
// 1 when the identification's search point lies nearer to one of the symbol's lines
// or arcs than *best, which is lowered; the user transformation places the symbol.
TARVO_EXPORT int32_t SymbolShapeHit(int32_t kind, int32_t number, int32_t lineType, int32_t color, int32_t width,
                                    double sizeX, double sizeY, double* best);
