// The base's own menu, toolbar and key commands: the dispatcher that the main window
// procedure calls through the host record for every WM_COMMAND, and the two clear
// questions (the whole drawing, one layer) that it and the layer dialogs use.
#pragma once

#include <cstdint>

#include "layer_dialogs.h"
#include "tarvo_export.h"
#include "win32.h"

// The last command id when nothing can be repeated.
#define BASE_NO_LAST_COMMAND 105

// One command: the id is the low word of wParam. The sub-system has the first word.
TARVO_EXPORT void BaseCommandDispatch(WPARAM wParam, LPARAM lParam);
// Command 340: question 47 with the drawing's name; on yes every layer is cleared and
// the window redrawn.
TARVO_EXPORT void DrawingClearAsk(void);
