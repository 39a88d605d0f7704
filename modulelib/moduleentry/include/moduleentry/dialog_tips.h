// The dialog tooltips of a module's dialogs, on the shell's tooltip services.
#pragma once

#include "win32.h"

struct ToolTipList;

namespace modulelib {

// The dialog tooltips' share of a dialog's messages: the cursor and activation messages,
// the tooltip timer and the destruction. True when the message was the tooltip timer,
// which needs nothing more; every other message goes on to the dialog's own handling.
bool DialogToolTipMessage(ToolTipList* tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modulelib
