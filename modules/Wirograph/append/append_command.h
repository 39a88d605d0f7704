// The page append command (13762): the append dialog chooses the source and the pages,
// the run starts when it is confirmed.
#pragma once

#include <cstdint>

#include "win32.h"

void PageAppendCommand(HWND owner);
// Runs the append and shows its outcome; a run in progress is refused with a beep.
void PageAppendStart(HWND owner);
