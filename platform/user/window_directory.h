// The top-level windows of this process as the other processes of the user see them,
// and theirs as this one sees them: FindWindow and EnumWindows on Windows look at every
// window of the desktop, where a program asks whether another one runs, and a message
// posted to one reaches the program that owns it.
#pragma once

#include <vector>

#include "win32_user.h"

namespace platform::user {

// Publishes this process's top-level windows (their handles, classes and titles) anew,
// once they changed.
void WindowDirectoryPublish();
// A top-level window of another live process of the user on the same drive whose class
// (without regard to case) and title match, each when given; null when there is none.
// Its handle names no window of this process: only a post reaches it.
HWND WindowDirectoryFind(const char* className, const char* title);
// The top-level windows of the other live processes of the user on the same drive.
std::vector<HWND> WindowDirectoryWindows();
// Posts the message to another process's top-level window, into the queue of its
// thread there; false when no live process of the drive lists the window, or when a
// parameter of the message is a pointer, which means nothing in another process
// (ERROR_MESSAGE_SYNC_ONLY, as Windows refuses such a post).
bool WindowDirectoryPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user
