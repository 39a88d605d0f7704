// Arcs, ellipses, fills and pictures on the screen: arcs become the work-area polyline
// and enter the capture index (ellipses are curve_lines.h's), filled
// polylines, arcs and ellipses are painted with the work-area fill attribute, and
// pictures are stretched from the picture memory into their rectangle.
#pragma once

#include <cstdint>

#include "curve_lines.h"
#include "tarvo_export.h"

TARVO_EXPORT void ArcDrawScreen(void);
TARVO_EXPORT void EllipseDrawScreen(void);
TARVO_EXPORT void ArcDraw(int8_t target);
TARVO_EXPORT void EllipseDraw(int8_t target);
TARVO_EXPORT void MadeLineFromArc(int32_t penWidth, int32_t close, int32_t record);
TARVO_EXPORT void FillLineDrawScreen(void);
TARVO_EXPORT void FillArcDrawScreen(void);
TARVO_EXPORT void FillEllipseDrawScreen(void);
TARVO_EXPORT void FillLineDraw(int8_t target);
TARVO_EXPORT void FillArcDraw(int8_t target);
TARVO_EXPORT void FillEllipseDraw(int8_t target);
TARVO_EXPORT void FillRectBackground(int32_t left, int32_t top, int32_t width, int32_t height);
TARVO_EXPORT void BitmapDraw(int8_t target);
// The picture of bitmap slot 1 into the work-area picture rectangle on the current
// output, clipped to the window: -1 when no picture is loaded (nothing drawn).
TARVO_EXPORT int32_t PictureDrawScreen(void);
