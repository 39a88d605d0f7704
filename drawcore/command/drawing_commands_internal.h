// What the drawing commands' units share: drawing the work-area element on the screen
// and on the virtual display.
#pragma once

#include "../render/render_state.h"

namespace drawcmd {

// Draws the work-area element with one of the screen primitives on the window and,
// while it is on, on the virtual display.
void DrawWorkElement(void (*draw)());

}  // namespace drawcmd
