// The device data dialog that a placed symbol opens to become a part of a device.
#pragma once

#include <cstdint>

// What the dialog stored: the device (its number, -1000 for a new one) and the symbol
// slot the placed symbol took (-1 none).
struct DeviceDataResult {
  int32_t number = 0;
  int32_t slot = -1;
};

// The dialog for the symbol placed at the cell: 0 nothing stored (the command ends).
int32_t DeviceDataBox(int32_t column, int32_t row, DeviceDataResult* out);
