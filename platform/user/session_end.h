// The end of the session for a thread's windows, as Windows ends one at a forced
// log-off: the lost X server and a SIGTERM both end it so.
#pragma once

#include <vector>

#include "win32_user.h"

namespace platform::user {

// WM_QUERYENDSESSION, then WM_ENDSESSION, each with a forced log-off, to the top-level
// windows; then the process ends with exit code 0, as a Windows process does once its
// windows have heard of the session's end.
[[noreturn]] void SessionEndForced(const std::vector<HWND>& topLevelWindows);

// Called wherever the calling thread looks for messages: when a SIGTERM arrived and the
// thread is the one that asked for it, the session ends here.
void SessionEndCheck();

}  // namespace platform::user
