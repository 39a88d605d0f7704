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

#include "tarvo_export.h"
#include "win32.h"

// Result codes of an input (PointInputState::PointResult). Only the low byte reaches
// the base state's PointStatus, so a computed point reads as 1.
#define POINT_RESULT_POINT 1
#define POINT_RESULT_END 2
#define POINT_RESULT_CANCEL 3
#define POINT_RESULT_RIGHT_BUTTON 200
#define POINT_RESULT_RESTART 32000
#define POINT_RESULT_COMPUTED 32001

// Effective point modes beyond the user's 0..10: a step whose flag byte is set picks
// an existing element.
#define POINT_MODE_PICK 11

// Bits of the host's interaction (point-option) word that point input reads.
#define POINT_OPTION_FROM_PREVIOUS 0x1   // "KurzorElozoPontra": start at the last point
#define POINT_OPTION_FROM_MOUSE 0x2      // start at the mouse position, once
#define POINT_OPTION_MAIN_DIRECTION 0x10 // main-direction input allowed in this command

// One instance for the process; plain values, no locks (window thread only). Pixels
// are client coordinates of the work-area window, points user coordinates.
struct PointInputState {
  int32_t PointInputFlag;      // 1 while an input runs
  int32_t PointResult;         // POINT_RESULT_*; 2 at start
  uint8_t PointMod;            // effective mode of the running input
  uint8_t ModDlgMode;          // mode picked in the point-mode dialog or by a quick key
  int32_t SavedPointMod;       // the base state's PointMod when the input started
  int32_t CrossStyle;          // the step's flag byte, or 11
  double StartPoint[2];
  double RubPoint[2];          // current rubber point
  double RubOldPoint[2];       // where the rubber band was last drawn from
  double ComputedPoint[2];     // found by a snap search, a dialog or the intersection
  int32_t ComputedPending;     // a typed distance waits in ComputedPoint
  int32_t MousePos[2];
  int32_t RubPixel[2];
  int32_t StartPixel[2];       // rubber bands overwrite it with the pixel they drew at
  int32_t CrossShown;          // 0 nothing, 1 cursor cross, 2 auto-snap marker
  int32_t CrossPos[2];
  int32_t CrossPosStyle;       // the style the shown cross was drawn with
  int32_t MarkerPos[2];
  int32_t RubberShown;         // the step's rubber band and the cross are on the screen
  int32_t PromptPending;       // set before each step; Point shows the prompt
  int32_t KeepRubPoint;        // one shot: the next Point keeps both rubber points
  int32_t NoCursorWarp;        // one shot: the next Point does not move the cursor
  int32_t SkipStartSetup;      // one shot: the next Point keeps its start point
  double OrtoRefPoint[2];      // main-direction reference, kept between steps
  int32_t OrtoRefValid;
  int32_t GridStepPixel[2];    // arrow-key step; 1, 1 outside grid input
  int32_t CursorLimits[4];     // the host's work-area rectangle
  uint8_t InterPickCount;      // mode 7: elements picked, 0 or 1
  uint8_t InterKinds[2];       // mode 7: 2 segment, 3 circle or arc
  double InterGeom[8];         // mode 7: per element two points (ends, or box corners)
  double InterClick[2];        // mode 7: the click that chooses between two results
  int32_t DialogOpen;          // a dialog of the input is open: moves leave the band
  int32_t DlgPlacement;
  int32_t KeyHandled;          // a quick key already switched the mode
  int32_t AutoSnapOrto;        // mode 9 options
  int32_t AutoSnapGrid;
  int32_t MouseInWork;
  // Mode 9: the marker found by the last update (kind 0 none) and its pixel.
  int32_t MarkerKind;
  int32_t MarkerPending[2];
  // The mode remembered while a typed distance is taken as a free point.
  int32_t ComputedSavedMod;
  // Shared with the mouse handler: the cursor of the work area during an input (set
  // by Point and by SetPointInputCursor) and the button beside which the next dialog
  // opens (set by SetGombMellette).
  HCURSOR PointInputCursor;
  HWND GombMellette;
  // The rubber tool window, while it is shown.
  HWND RubberToolWindow;
};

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
