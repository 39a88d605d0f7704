// The layout data of the mounting place the module works on: the choice of the place,
// and the switch to its layout pages.
#pragma once

#include <cstdint>

// Keeps the current mounting place when it is in use, else takes the first one in use
// (message 64 with the project's name and 1 when there is none); the field state record
// takes the layout pages (kind 10) and their kept page, marked changed when either
// changes; the field's bus wires and terminal types are read for the place's strips;
// the layout table itself is the module library's one buffer (`PlaceAparats`).
// 0 when ready, 1 on failure.
int LayoutPlaceOpen();
// Switches to the layout pages of `place`, keeping the state record's page.
void LayoutPlaceSelect(int place);
