// The rubber tool window: the small pop-up beside the cursor that shows the length,
// the deltas, the radii or the angles of the figure being dragged. A text call arms
// timer 64200 of the main window; the window appears only when the timer fires, that
// is when the mouse has rested for the user's delay.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

namespace drawcmd {
// One instance; the window itself is the point input's RubberToolWindow, which
// RubberToolClose destroys.
struct RubberToolState {
  char RubberToolText[512];      // lines separated by a single line feed
  int32_t RubberToolAnchor[2];   // screen position of the top-left corner
  int32_t RubberToolClassPending = 1;
};
}  // namespace drawcmd

#define RUBBER_TOOL_TIMER 64200
#define RUBBER_TOOL_CLASS "TarvoPointRubberTool"
// Bits of the host's point-option word that the measuring commands set.
#define POINT_OPTION_ANGLE_DISPLAY 0x40000000

extern "C" {
// Anchors the text 5 pixels right of and below the pixel the rubber band last drew at.
TARVO_EXPORT void SetPointRubberToolText(const char* text);
// The same with an anchor in work-area client pixels.
TARVO_EXPORT void SetPointRubberToolTextPont(const char* text, int32_t x, int32_t y);
// The length (or, with the angle display, the direction) of the line from 1 to 2.
TARVO_EXPORT void SetPointDeltaRubberToolText(double x1, double y1, double x2, double y2);
// Diameters (0) or radii of the work-area arc, and its angles unless it is closed.
TARVO_EXPORT void SetPointRubberRadiusToolText(int32_t radius);
// Axes of the work-area ellipse, and its angles when it is partial.
TARVO_EXPORT void SetEllipseRubberToolText(void);
// Timer 64200 of the work-area window procedure: creates and shows the window.
TARVO_EXPORT void RubberToolShow(void);
TARVO_EXPORT LRESULT CALLBACK RubberToolWndProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
}

// The tool window's text and anchor, for the tools that show it.
extern "C" TARVO_EXPORT drawcmd::RubberToolState* RubberToolStateRecord(void);
