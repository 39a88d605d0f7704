// The device data dialog "KeszulekMegadBox" that a placed symbol opens to become a part
// of a device: the designation letter and number choose a stored device or make a new
// one, the dialog edits its name, state, options and catalogue type and picks which of
// its symbol parts the symbol is; after OK the device is stored with the part placed.
#pragma once

#include <cstdint>

#include "win32.h"

// What the dialog stored: the device (its element number) and the symbol slot the placed
// symbol took (-1 none).
struct DeviceDataResult {
  int32_t number = 0;
  int32_t slot = -1;
};

// The symbol being placed, as the placing command gives it to the dialog.
struct DeviceDataPlacing {
  int32_t symbol = 0;      // the current symbol number, below 1 none
  int32_t rotation = 0;    // 0..3
  int32_t place = 0;       // the mounting place and rail of the picked cell
  int32_t rail = 0;
  double point[2] = {};    // the symbol's reference point on the page
};

// The dialog for the symbol placed at the cell, then the store: 0 nothing stored (the
// command ends).
int32_t DeviceDataBox(int32_t column, int32_t row, const DeviceDataPlacing& placing, DeviceDataResult* out);

// The designation letter codes that a circuit symbol offers (segment 2 of its element: a
// count and up to 12 codes of 4 bytes), as the texts of list 10401: a single "?" when it
// offers none.
int32_t SymbolLetterCodes(const uint8_t* record50, char codes[12][4]);

// OK of the dialog: a slot is selected and the device is stored or new.
bool DeviceDataOkAllowed(int32_t slot, int32_t slotCount, int32_t device);

