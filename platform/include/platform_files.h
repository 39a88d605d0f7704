// What the platform offers beyond the Win32 file calls to code that writes files beside
// their place under the names "<name>.<pid>.<n>.tmp".
#pragma once

#include "tarvo_export.h"

// Removes the temporaries of that pattern beside the file (a Windows path) whose writing
// process has ended: a kill leaves them behind its rename. A process looks once for each
// file, since a kill leaves them only before it began.
TARVO_EXPORT void PlatformStaleTemporariesRemove(const char* windowsPath);
