// Dialogs for the other units of the window layer (common dialogs).
#pragma once

#include <vector>

#include "win32_automation.h"
#include "win32_user.h"

namespace platform::user {

// A dialog that stands for a message box: where its text is, its MB_* type and the
// control that gives each answer.
struct MessageBoxDialog {
  int textControl = 0;
  UINT type = 0;
  std::vector<AutomationBoxButton> buttons;
};

// Answers such a dialog as MessageBoxA's box is answered: logs it as a message box and
// clicks the control of the answer chosen. False when nothing answers it for the user
// of a display, who then answers it in its window.
bool AnswerMessageBoxDialog(HWND dialog, const MessageBoxDialog& box);

// A dialog from a template of a module's resources, not modal; null when the
// template is missing.
HWND CreateFromTemplate(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal);

// A dialog made without a template: the dialog class with `proc` as its dialog
// procedure, sent WM_INITDIALOG with `param`; hidden.
HWND CreateCodeDialog(HWND parent, DWORD style, const RECT& rect, LPCSTR caption, DLGPROC proc,
                      LPARAM param);

}  // namespace platform::user
