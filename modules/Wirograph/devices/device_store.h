// The device store of the circuit diagram module: the device being edited committed into
// its record in the field data file, a new device created with its element and its entry
// in the designation letter's device list, and the part being placed recorded.
#pragma once

#include <cstdint>

// The rail of a terminal-type device as a value: its position on the rail (-1 none),
// the rail number and the option byte.
struct DeviceRailFields {
  int16_t position = -1;
  uint8_t number = 0;
  uint8_t option = 0;
};
// The rail of the device being edited. It is held once, by the circuit module's device
// editing state: the dialogs that place a device and the store reach those fields here,
// so that a rail chosen in any device dialog is the one the store writes.
struct DeviceRailRef {
  int16_t& position;
  uint8_t& number;
  uint8_t& option;
  operator DeviceRailFields() const { return DeviceRailFields{position, number, option}; }
  const DeviceRailRef& operator=(const DeviceRailFields& rail) const {
    position = rail.position;
    number = rail.number;
    option = rail.option;
    return *this;
  }
};
DeviceRailRef DeviceRail();

// The rail of a device after its terminal-type flag was set or shown: a terminal-type
// device without a rail position takes the module's place (when above 0, else the
// settings' default rail index + 1) as its rail and the settings' default rail position;
// a device that is not terminal-type has no position and the low byte of its place as its
// rail.
void DeviceRailApply(DeviceRailFields& rail, bool terminalType, int32_t place, int16_t defaultPosition,
                     uint8_t defaultIndex);
// A terminal-type device without a rail position put on its default rail, with the
// defaults of the project settings; any other device is left as it is.
void ApplyDefaultRail(DeviceRailFields& rail, bool terminalType, int32_t place);
void ApplyDefaultRail(const DeviceRailRef& rail, bool terminalType, int32_t place);
// The rail of a device whose record names none: the module's place when above 0, else
// the default rail of the project settings.
uint8_t DefaultRailNumber(int32_t place);
// DeviceRailApply on the module's rail fields with the defaults of the project settings.
void DeviceRailDefaultsApply(bool terminalType, int32_t place);

// column, row: the origin cell of the placed part; symbol, box: a symbol part or a box
// part is being placed; full: the placement values of the symbol go into the record as
// well. 1 stored; 0 the device number is invalid or a database step failed (the steps
// before it stay done).
int32_t StoreDevice(int32_t column, int32_t row, int32_t symbol, int32_t box, int32_t full);

// The placed parts among symbol rows [firstSymbol, firstSymbol + symbols) and terminal
// rows [firstTerminal, firstTerminal + terminals) of the library's current apparatus,
// stored as `device`, taken off the pages: symbol parts unplaced (a device without type
// loses the whole row), terminals out of their boxes, their stored graphics emptied.
struct PlacedRowsCleared {
  bool symbols = false;
  bool boxes = false;
};
PlacedRowsCleared DevicePlacedRowsClear(int32_t device, int32_t firstSymbol, int32_t symbols, int32_t firstTerminal,
                                        int32_t terminals);
// A current apparatus with nothing placed any more is deleted from `unit` with its
// letter entry: true.
bool DeviceDeleteWhenUnplaced(int32_t unit, int32_t device);

// The placed parts of one appended type (`movedAppendedType` of the module's device
// editing state) taken off stored device `device`, the module library's current
// apparatus: its symbol parts unplaced (a device without type loses the whole record),
// its terminals out of their boxes, their stored graphics emptied. A device with nothing
// placed any more is deleted with its letter entry. With `movedTypeRemoved` the type
// itself leaves the device, the types after it moving up and their placed parts
// renumbered on the pages. 0 done; 1 nothing to do (no such appended type) or a write
// error.
int32_t RemoveAppendedTypeFromDevice(int32_t device);
