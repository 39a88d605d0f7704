// Where the main window opens: the rectangle the last session left it at, as the user
// state keeps it, fitted to the screens (a lost or too small one becomes the maximised
// window). What shows itself over the main window before it has been placed (the start
// picture) centres on this.
#pragma once

#include "tarvo_export.h"
#include "win32.h"

// Screen coordinates, valid once the user state has been read at start-up.
TARVO_EXPORT void MainWindowOpenRect(RECT* rect);
