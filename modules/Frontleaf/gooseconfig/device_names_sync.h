// The names and function texts of the current field's physical devices in the project
// database compared with their circuit devices: in check mode a difference only raises
// the GOOSE list's differences bit, in update mode each row is rewritten with a progress
// line in edit 2049 of the dialog.
#pragma once

#include <cstdint>

#include "win32.h"

// Always false; a Cancel in an error box sets the keep-running word, which stops the
// caller too.
// The field data file is read on `unit`.
bool PhysicalDeviceNamesSync(HWND dialog, bool update, int32_t* listBoxFlags, int unit);
// The same for the current field's own unit.
bool PhysicalDeviceNamesSync(HWND dialog, bool update, int32_t* listBoxFlags);
// The loading worker's check of the physical devices (mode 0 checks, else updates): the
// differences bit into the GOOSE summary; non-zero when a stop was asked.
int32_t PhysicalApparatusNamesCheck(HWND owner, int32_t mode);
// In update mode for every field in use (state 2), each made current in turn on the
// other field's unit; a field that cannot be opened, or a stop, ends the walk.
void PhysicalDeviceNamesSyncAllFields(HWND dialog, int32_t* listBoxFlags);
