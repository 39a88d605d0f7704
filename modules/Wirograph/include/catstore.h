// Catstore, the outside master-data library that the circuit diagram module loads by
// path for the optical connectors: the entry of it that is fixed, declared once here so
// that the module takes its type from this declaration. Catstore's start is
// Catpicker's `SetTorzsMain`.
#pragma once

#include <cstdint>

#include "win32.h"

// The dialog window, the button window and the 12-byte connector code, changed in place:
// non-zero when it changed.
extern "C" int32_t SetTerminalOpticalNature(HWND dialog, HWND button, uint8_t* code);
