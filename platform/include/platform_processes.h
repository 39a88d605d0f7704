// What the platform offers beyond the Win32 process calls to a program that another
// one started.
#pragma once

#include "tarvo_export.h"
#include "win32_base.h"

// Whether the process that started this one still runs. A program left behind by its
// starter is handed to another parent (init, or the session's reaper) when the starter
// ends, so the parent it had when the platform was loaded is its parent no longer.
TARVO_EXPORT BOOL PlatformStarterRunning(void);
