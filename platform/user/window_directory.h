// The top-level windows of this process as the other processes of the user see them,
// and theirs as this one sees them: FindWindow on Windows looks at every window of the
// desktop, where a program asks whether another one runs.
#pragma once

#include "win32_user.h"

namespace platform::user {

// Publishes this process's top-level windows (their handles, classes and titles) anew,
// once they changed.
void WindowDirectoryPublish();
// A top-level window of another live process of the user on the same drive whose class
// (without regard to case) and title match, each when given; null when there is none.
// Its handle only names it: this process has no such window to send to.
HWND WindowDirectoryFind(const char* className, const char* title);

}  // namespace platform::user
