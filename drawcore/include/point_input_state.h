// The record of the running point input, which the point step, the mouse and key
// handlers, the rubber bands, the point dialogs and the redraw probe share.
#pragma once

#include <cstdint>

#include "win32.h"

// Result codes of an input (PointInputState::PointResult). Only the low byte reaches
// the base state's PointStatus, so a computed point reads as 1.
#define POINT_RESULT_POINT 1
#define POINT_RESULT_END 2
#define POINT_RESULT_CANCEL 3
#define POINT_RESULT_RIGHT_BUTTON 200
#define POINT_RESULT_RESTART 32000
#define POINT_RESULT_COMPUTED 32001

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
