// The sub-system library's background work, for a host that waits for the system to
// settle (a script's steps, the end of the start): the library's optional entry
// "SubSystemBackgroundWork" answers non-zero while work that it runs on threads of its
// own (its start, a background load) will still change its windows.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

typedef int32_t (*SubSystemBackgroundWorkProc)(void);

// The loaded library's answer; 0 without a library or without that entry (no box: the
// entry is optional).
TARVO_EXPORT int32_t SubSystemBackgroundWorkCall(void);
