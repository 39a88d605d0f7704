// Test support: a dialog answered by a function of the test, run while the dialog is
// open; the dialog then ends as the function left it.
#pragma once

#include <functional>

#include "win32.h"
#include "win32_automation.h"

using Handler = std::function<void(HWND)>;

inline int RunHandler(HWND dialog, const char*, void* context) {
  (*static_cast<Handler*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}
