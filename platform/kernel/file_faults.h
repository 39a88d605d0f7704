// The fault a test set on the file calls (platform_file_faults.h), asked by the calls.
#pragma once

#include <string>

#include "win32_base.h"

namespace platform {

// Whether a fault is set on the file at this Linux path.
bool FileFaultApplies(const std::string& linuxPath);
// The error an open for writing of such a file fails with; 0 when it opens.
DWORD FileFaultOpenError();
// How many of `size` bytes to such a file are written; the rest fail with `*error`.
DWORD FileFaultWriteAllowance(DWORD size, DWORD* error);

}  // namespace platform
