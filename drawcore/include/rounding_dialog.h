// The rounding dialog "BoxLekerekites" that asks the radius of the rounded shapes and
// of the arcs from a line end, and the rounded-rectangle, tangent-line and
// line-end-arc construction commands that use it.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The radius of the rounded rectangles (the dialog's value) and the radius of the
// last rounded shape drawn.
extern "C" TARVO_EXPORT double RoundRadius;
extern "C" TARVO_EXPORT double ShapeRadius;

extern "C" {

// Opens the radius dialog (corner_commands.h) with the rounding title and the help
// topic, starting from the stored radius; OK sets RoundRadius and the stored radius.
TARVO_EXPORT int32_t RoundingDialogOpen(int32_t helpTopic);

// Rectangle (309, 623, 627) and rounded rectangle (637-639 through the dialog, 624,
// 625, 628 with a dragged radius); the parameter: bit 0 outline, bit 1 fill.
TARVO_EXPORT int32_t CreateRectangleCommand(int32_t commandId, int32_t parameter);
TARVO_EXPORT int32_t RoundRectCommand(int32_t commandId, int32_t parameter);
// Draws the rounded rectangle between two points with RoundRadius: target 3 writes
// and draws on the screen and the virtual display, 0 draws into the current DC.
TARVO_EXPORT int32_t RubberShapeDraw(int32_t target, const double* first, const double* second, int32_t withText);

// Tangent line from an arc end (642) and arc from a line end (640, 641).
TARVO_EXPORT void TangentLineCommand(void);
TARVO_EXPORT void TangentLineSteps(void);
TARVO_EXPORT int32_t LineEndArcStart(int32_t commandId);

}  // extern "C"
