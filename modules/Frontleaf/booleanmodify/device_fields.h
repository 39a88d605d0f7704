// The field choice of an in-board element's partner, over the Boolean editor's device
// routines.
#pragma once

#include <cstdint>

#include "boolean/field_devices.h"
#include "win32.h"

// The partner field of an in-board element chosen; 0 a field with a database was chosen
// (link request 4 for the current field, 8 for another), 1 otherwise.
int32_t BoardInputFieldChoose(HWND dialog);
