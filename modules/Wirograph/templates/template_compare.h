// The comparison of a template just read with the device being edited: every entry
// marked, the function template's match maps filled, the result written into the
// dialog, and a useless template put to the user.
#pragma once

#include <cstdint>

#include "win32.h"

// `status` is the reader's (0 read); the answer of the question when one was asked,
// else the status.
int32_t CompareBoxConnectsTemplate(HWND dialog, int32_t status, int32_t ask);
int32_t CompareFunctionsTemplate(HWND dialog, int32_t status, int32_t ask);
