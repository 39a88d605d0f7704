// The messages of the single-line module's readers and dialogs: the text of the
// module's string id, or the Hungarian text the code carries when the resource library
// lacks it, shown in the base's message box.
#pragma once

#include <cstdint>

#include "win32.h"

// flags as BaseMessageBox's; the answer is its answer.
int32_t IoMessageBox(HWND owner, int32_t id, const char* fallback, const char* argument, uint32_t flags);
