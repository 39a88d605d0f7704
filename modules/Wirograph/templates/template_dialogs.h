// The hooks of the template libraries' file dialogs: while the user browses they read
// the chosen template, show its description, its counts and its comparison with the
// device; on OK they refuse a useless template (load) or write the file (save).
#pragma once

#include <cstdint>

#include "win32.h"

UINT_PTR CALLBACK LoadBoxConnectTemplateCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK SaveBoxConnectTemplateCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK LoadDeviceFunctionsCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK SaveDeviceFunctionsCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The terminal rows of the hooks' part lists (the largest terminal count, at least 8).
int32_t& TemplatePartRowTerminals();
