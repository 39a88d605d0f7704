// Handing documents, folders and addresses to the desktop: the program the desktop
// opens them with (xdg-open, or the one TARVO_DESKTOP_OPENER names), started only when
// a display takes the user's input; headless runs write the request to the shell log.
#pragma once

#include <string>

#include "win32_base.h"

namespace platform::shell {

// Opens a Linux path or an address with the desktop's opener. Answers ShellExecuteA's
// code: above 32 when the opener took it (or, headless, when it was logged), else the
// error code, after telling the designer why in a message box owned by `owner`; the
// box names the file's Linux place, the shell log `shown` (the system's own name for it).
intptr_t DesktopOpen(HWND owner, const std::string& target, const std::string& shown);

}  // namespace platform::shell
