// The base's own drawing commands: circles and arcs from points, the ellipse in a
// rectangle, the regular polygon, the polyline, filling a closed element and placing
// and changing texts. Each set-up fills the command sequencer; its last step writes
// the element on the current layer in an undo step of its own, draws it and sets the
// same command up again, until the user escapes.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// The closed regular polygon of as many sides as the running command's parameter
// (1..255), oriented by the polygon bits of the construction flag word.
TARVO_EXPORT void RegularPolygonLine(const double* cx, const double* cy, const double* x, const double* y);

extern "C" {
// Circles and arcs; kind 1 outline, 2 filled, 3 both. The three-point circle takes
// the sign bit as well: the arc from the first to the second point through the third.
TARVO_EXPORT void CircleDiameterCommand(int32_t kind);
TARVO_EXPORT void CircleCentreCommand(int32_t kind);
TARVO_EXPORT void ArcCentreCommand(int32_t kind);
TARVO_EXPORT void CircleThreePointCommand(int32_t kind);
// The ellipse (partial 0) or the elliptic arc (partial 1) in a rectangle.
TARVO_EXPORT void EllipseCommand(int32_t partial);
// The regular polygon of 3 (command 308) or 4 (command 310) sides.
TARVO_EXPORT void RegularPolygonCommand(int32_t sides);
TARVO_EXPORT void FillElementCommand(void);

// The polyline from the input point list, and its point step.
TARVO_EXPORT void PolylineCommand(void);
TARVO_EXPORT int32_t PolylineStep(void);

// Text placement: with clear set the text is asked for anew, else the stored text is
// placed again.
TARVO_EXPORT void TextPlaceCommand(int32_t clear);
TARVO_EXPORT int32_t TextPlaceStep(void);
// Text change: mode 1 edits a picked text or text block, other modes write a new text
// at the entered point.
TARVO_EXPORT void TextModifyCommand(int32_t mode);
TARVO_EXPORT int32_t TextModifyStep(void);
// Edits the text read into the work area in the text dialog and replaces its record:
// 1 done (an emptied text is deleted), 0 cancelled.
TARVO_EXPORT int32_t TextEditDialog(void);
}

// The toolbar id of the built-in command that runs; a re-armed step presses it again.
extern "C" TARVO_EXPORT int32_t BuiltinToolbarId;
