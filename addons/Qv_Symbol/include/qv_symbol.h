// Qv_Symbol, the symbol window add-on of the graphic base: the entry the base calls by
// name after loading it by path. The add-on and the base declare it from here alone.
#pragma once

#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;
// Opens the window over the main window: its handle, or null when nothing was opened.
TARVO_EXPORT HWND SzimbolMain(ApplDllVezMu* host);
