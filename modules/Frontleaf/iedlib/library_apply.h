// The IED of a physical device replaced by the library the user opened: the device
// becomes a compound device built from the apparatus template tables, its Planwise
// elements are drawn again where their content changed, and the device, its logical
// nodes and its functions are saved in one database transaction.
#pragma once

#include <cstdint>

#include "win32.h"

// The field data unit the device's field is read through while it is not the current
// field.
constexpr int32_t kOtherFieldUnit = 127;

// The field state a switch to another field changes, kept to be put back.
struct FieldSwitch {
  bool switched = false;
  int field = 0;
  int unit = 0;
  int fieldOpen = 0;
  int fieldWritable = 0;
};
// Makes `field` current with its field data file opened on kOtherFieldUnit. False when
// it cannot be opened: everything is as it was then.
bool FieldSwitchOpen(HWND owner, int field, FieldSwitch& kept);
// Back to the field that was current.
void FieldSwitchUndo(const FieldSwitch& kept);

// Applies the apparatus template tables to physical device row `devicePosition`
// (0-based) of the device tables. 0 when done; 1 when the field data file of the
// device's field cannot be opened, when the user cancelled an error box while the
// device's logical devices were loaded (nothing is written then), or when there is no
// such row or its apparatus record cannot be read (nothing is changed then). `owner`
// owns every error box.
int32_t IedLibraryApplyToDevice(HWND owner, int32_t devicePosition);
