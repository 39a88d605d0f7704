// Point input: the state that the Point step, the mouse and key handlers, the rubber
// bands and the point dialogs share, the start, update and finish of an input, and the
// small exports beside them (rubber points, the modules' paste rubber bands, placing a
// dialog beside a button).
//
// Calling order seen by a command: ProcessItem with Point for each point step ->
// CommandProcessing runs Point -> the mouse handler moves the rubber band through
// PointInputMouseMove / PointRubberUpdate and, on a click, a key or a menu command,
// sets PointResult and calls PointInputFinish -> the next step reads the status and
// the point history with GetPoint.
#pragma once

#include <cstdint>

#include "point_input_state.h"
#include "tarvo_export.h"
#include "win32.h"

// Effective point modes beyond the user's 0..10: a step whose flag byte is set picks
// an existing element.
#define POINT_MODE_PICK 11

// Bits of the host's interaction (point-option) word that point input reads.
#define POINT_OPTION_FROM_PREVIOUS 0x1   // "KurzorElozoPontra": start at the last point
#define POINT_OPTION_FROM_MOUSE 0x2      // start at the mouse position, once
#define POINT_OPTION_MAIN_DIRECTION 0x10 // main-direction input allowed in this command

// The running input's state, for the point dialogs and tools that work on it.
TARVO_EXPORT PointInputState* PointInputStateRecord(void);

// The standard point step: starts or restarts the input of the current step. Returns
// 18 (the scroll bars' width) while the host shows scroll bars, else 0.
TARVO_EXPORT int32_t Point(void);
TARVO_EXPORT int32_t GetPointInputState(void);
TARVO_EXPORT int32_t IsPointInputFlag(void);
TARVO_EXPORT double* GetRubPoint(double* out);
TARVO_EXPORT double* GetRubOldPoint(double* out);
// The report hook of rubber bands called with neither flag; does nothing.
TARVO_EXPORT void GumiModHiba(const char* code);
// Ends the running input without running a step.
TARVO_EXPORT void PointInputClose(void);
// Ends the input by PointResult and the mode, and runs the next step; keeps the input
// running when the mode's search or dialog gives nothing.
TARVO_EXPORT void PointInputFinish(void);
// 4 erase, 2 draw, 6 both; further bits go to the rubber-band callback.
TARVO_EXPORT void PointRubberUpdate(int32_t flags);
// A position inside the base state's window rectangle (edges included) becomes the
// mouse position and updates the band; positions outside are ignored.
TARVO_EXPORT void PointInputMouseMove(int32_t x, int32_t y, int32_t flags);
TARVO_EXPORT void RubberToolClose(void);
// Mode 7: 0 with ComputedPoint set, 1 when the picked pair gives no intersection.
TARVO_EXPORT int32_t IntersectionPointCalc(void);
// The screen was repainted: the band and the cross are no longer shown.
TARVO_EXPORT void InvalidateCursorCache(void);
// Draws the band and the cross again at the mouse after a repaint; 0 without input.
TARVO_EXPORT int32_t PointInputRepaint(void);

// The modules' block placement band and its parts.
TARVO_EXPORT void PasteBlockRubber(int32_t flags);
TARVO_EXPORT void PasteBlockRubberDraw(double x, double y, double angle);
TARVO_EXPORT void PasteRubberReDraw(int32_t flags);
// Places a dialog beside the remembered button; 0 when a rectangle cannot be read.
TARVO_EXPORT int32_t DialogBoxGombMellette(HWND dialog, int32_t back, int32_t gap);
