// Dialogs for the other units of the window layer (common dialogs).
#pragma once

#include "win32_user.h"

namespace platform::user {

// A dialog from a template of a module's resources, not modal; null when the
// template is missing.
HWND CreateFromTemplate(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal);

// A dialog made without a template: the dialog class with `proc` as its dialog
// procedure, sent WM_INITDIALOG with `param`; hidden.
HWND CreateCodeDialog(HWND parent, DWORD style, const RECT& rect, LPCSTR caption, DLGPROC proc,
                      LPARAM param);

}  // namespace platform::user
