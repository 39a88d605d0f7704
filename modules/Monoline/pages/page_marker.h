// The page marker of the single-line module: the frame that shows the designer where the
// symbol of the device last shown on its page lies (the device list's show-on-page
// button), filled with a hatch in the highlight colour at once and again at every redraw
// of its page.
#pragma once

#include <cstdint>

#include "win32.h"

#pragma pack(push, 1)
struct [[gnu::packed]] SingleLineMarkerState {
  int32_t on;
  int32_t page;
  double corners[8];   // the group's frame, four corners x, y
};
#pragma pack(pop)
static_assert(sizeof(SingleLineMarkerState) == 72);

SingleLineMarkerState& SingleLineMarker();
// Mode 1 fills the frame on the screen at once, mode 0 into the current drawing target;
// nothing while the marker is off or its page is not the current one.
void SingleLineMarkerDraw(int mode);
void SingleLineMarkerClear();
// The marker drawn into the page image during a redraw.
void SingleLineMarkerRedraw(HDC dc);

// The view, widened to hold the frame with a margin of a tenth of the frame's size;
// false when the view holds it already (`out` is then the view).
bool SingleLineMarkerViewWidened(const double view[4], const double corners[8], double out[4]);

// Goes to the page of the edit state's device and frames the group of its symbol with
// the marker, widening the view when the symbol lies outside it; 0 with a beep when the
// device has no symbol on a page or its page holds no group of it.
int SingleLineDeviceShowOnPage();

// The module's pre-redraw hook: the work data's (log viewer marks, title block,
// differences), then the marker; nothing before the module has started.
void SingleLinePreRedrawHook(HDC dc);
