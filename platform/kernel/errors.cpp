// The per-thread last-error code.
#include "win32_base.h"

namespace {
thread_local DWORD g_lastError = ERROR_SUCCESS;
}

TARVO_EXPORT DWORD GetLastError(void) { return g_lastError; }
TARVO_EXPORT void SetLastError(DWORD dwErrCode) { g_lastError = dwErrCode; }
