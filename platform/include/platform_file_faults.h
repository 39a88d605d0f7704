// A test's seam into the file calls: the files whose path holds a given text fail as a
// full disk or a refused file fail them, so that a test can show what a job does when
// its output cannot be written. Nothing fails until a test sets a fault.
#pragma once

#include "win32_base.h"

// From now on the files whose Linux path holds `pathPart` (without regard to case):
// with ERROR_ACCESS_DENIED (or another error but the disk-full ones) an open for writing
// fails with it; with ERROR_DISK_FULL or ERROR_HANDLE_DISK_FULL the opens succeed and
// the writes fail with it once `bytesBefore` bytes of such files were written, counted
// from this call over every such file. The ini files and workbooks written whole fail
// their replacement the same way. A null or empty `pathPart` ends the fault.
TARVO_EXPORT void PlatformFileFaultSet(const char* pathPart, DWORD error, DWORD bytesBefore);
