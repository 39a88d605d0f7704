// The device store of the circuit diagram module: the device being edited committed into
// its record in the field data file, a new device created with its element and its entry
// in the designation letter's device list, and the part being placed recorded.
#pragma once

#include <cstdint>

// The rail of a terminal-type device, which the module library's edit state does not
// carry: its position on the rail (-1 none), the rail number and the option byte.
struct DeviceRailFields {
  int16_t position = -1;
  uint8_t number = 0;
  uint8_t option = 0;
};
DeviceRailFields& DeviceRail();

// column, row: the origin cell of the placed part; symbol, box: a symbol part or a box
// part is being placed; full: the placement values of the symbol go into the record as
// well. 1 stored; 0 the device number is invalid or a database step failed (the steps
// before it stay done).
int32_t StoreDevice(int32_t column, int32_t row, int32_t symbol, int32_t box, int32_t full);
