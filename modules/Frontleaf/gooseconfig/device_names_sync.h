// The names and function texts of the current field's physical devices in the project
// database compared with their circuit devices: in check mode a difference only raises
// the GOOSE list's differences bit, in update mode each row is rewritten with a progress
// line in edit 2049 of the dialog.
#pragma once

#include <cstdint>

#include "win32.h"

// Always false; a Cancel in an error box sets the keep-running word, which stops the
// caller too.
bool PhysicalDeviceNamesSync(HWND dialog, bool update, int32_t* listBoxFlags);
// The loading worker's check of the physical devices (mode 0 checks, else updates): the
// differences bit into the GOOSE summary; non-zero when a stop was asked.
int32_t PhysicalApparatusNamesCheck(HWND owner, int32_t mode);
