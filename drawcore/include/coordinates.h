// User coordinates (doubles, y up) and window pixels (y down): the conversions both
// ways with the grid and main-direction snapping of point input in the plain, the
// ortho and the turned frame, rectangle tests, and the pixel frame of the work-area
// text.
#pragma once

#include <cstdint>

#include "win32.h"

TARVO_EXPORT void PointFromSreenToUser(int32_t pixelX, int32_t pixelY, double* outX, double* outY, int32_t mode);
TARVO_EXPORT int32_t PointFromUserToSreen(const double* x, const double* y, int32_t* outX, int32_t* outY);
TARVO_EXPORT void UserToScreenExact(const double* x, const double* y, double* outX, double* outY);
TARVO_EXPORT void DrawUserPointMarker(const double* x, const double* y, int32_t kind);
TARVO_EXPORT int32_t AskPoint(const double* x, const double* y, const double* x1, const double* y1, const double* x2, const double* y2);
TARVO_EXPORT void TextScreenFrame(HDC dc, int32_t* x, int32_t* y, int32_t* x2, int32_t* y2, const double* originX, const double* originY, const double* angle, int32_t alignment);
TARVO_EXPORT void SetWindowPointMod(void);
TARVO_EXPORT void SetOldWindowPointMod(void);
