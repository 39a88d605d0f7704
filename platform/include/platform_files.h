// What the platform offers beyond the Win32 file calls to code that writes files beside
// their place under the names "<name>.<pid>.<n>.tmp".
#pragma once

#include "tarvo_export.h"
#include "win32_base.h"

// Removes the temporaries of that pattern beside the file (a Windows path) whose writing
// process has ended: a kill leaves them behind its rename. A process looks once for each
// file, since a kill leaves them only before it began.
TARVO_EXPORT void PlatformStaleTemporariesRemove(const char* windowsPath);

// Why a file could not be written, as the designer reads it (code page 1250): the
// sentence for a Win32 error of a write ("Megtelt a lemez.", ...), or the error's code.
// The number of bytes put in `buffer`, which always ends in a zero.
TARVO_EXPORT int PlatformWriteFailureReason(DWORD error, char* buffer, int size);
