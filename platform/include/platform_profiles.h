// What the platform offers beyond the Win32 profile calls to code that saves a store
// key by key.
#pragma once

#include "tarvo_export.h"
#include "win32_base.h"

// Between the two calls the thread's profile writes are kept; each file is replaced
// once when the outermost batch ends, with what the writes one by one would have left,
// and the thread's reads meanwhile see them. The end says whether every file could be
// written (else FALSE, with the first failed file's error).
TARVO_EXPORT void PlatformProfileBatchBegin(void);
TARVO_EXPORT BOOL PlatformProfileBatchEnd(void);
