// The status line's texts in the automation log's lines: scripts and their tests read
// where a job's file went from the sentence the status line shows.
#pragma once

#include "win32_base.h"

// A text the status line shows (CP1250), as the line "[status line] <text>" where the
// automation log's entries' lines go. It is no entry of the log: nobody answers a
// status line, and the entries a test counts stay as they were.
TARVO_EXPORT void AutomationStatusLineEcho(const char* text);
