// The fitting module's commands and buttons whose dialogs later work builds: each tells
// the user so with the module's message 901 and returns.
#pragma once

#include "win32.h"

void TerminalEditorStartStandIn(HWND owner);
// Buttons of the generation and settings dialogs (and of the multi-place list): the wire
// list settings dialog and the terminal strip settings.
