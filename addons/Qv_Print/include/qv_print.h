// Qv_Print, the print add-on of the graphic base: the entries the base calls by name
// after loading it by path for one command. The add-on and the base declare them from
// here alone.
#pragma once

#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;
// Command 1010: prints the drawing in memory through the print dialog.
TARVO_EXPORT void PrintDraw(HWND owner, ApplDllVezMu* host);
// Command 1011: the printer setup; gives the host record back.
TARVO_EXPORT ApplDllVezMu* SetTarvoPrinter(HWND owner, ApplDllVezMu* host);
