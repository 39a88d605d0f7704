// Screen-only marks that are not drawing elements: the point and cross markers, the
// cursor cross of point input (inverting, so a second drawing removes it), the capture
// glyphs that show what kind of point the cursor caught, and the pixel conversions
// they share.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void DrawScreenPointMarker(HDC dc, int32_t x, int32_t y, int32_t noInvert);
TARVO_EXPORT void DrawScreenCrossMarker(int8_t target);
TARVO_EXPORT void PointDraw(const double* point);
// 1 when the cross was drawn, 0 when it was already shown.
TARVO_EXPORT int32_t DrawPreviousCursor(void);
TARVO_EXPORT void DrawCursorCross(HDC dc, int32_t x, int32_t y, int32_t noInvert, int32_t kind);
TARVO_EXPORT void DrawCaptureGlyph(HDC dc, int32_t x, int32_t y, int32_t kind, int32_t restore, int32_t size, COLORREF color);
TARVO_EXPORT void PixelToUser(int32_t pixelX, int32_t pixelY, double* outX, double* outY);
TARVO_EXPORT int32_t UserToScreenWrapper(const double* x, const double* y, int32_t* outX, int32_t* record);
