// The device type of the current catalogue that a pasted block's device (or one of its
// parts) takes: found automatically by name and fit, or the user's redirection from
// the device's row when it fits. Works on the module's current device buffers.
#pragma once

#include <cstdint>

namespace circuit {

// The type's symbols tried on the current device: -1 into `type` when a used symbol is
// not in its list, else the device's symbol records rebuilt in the type's order and
// `symbolCount` the type's. Returns 0.
int32_t TypeSymbolsTry(int32_t* type, int32_t* symbolCount);
// The type's terminals given to the current device's terminal records: -1 into `type`
// when the type has fewer than the device uses. Returns 0.
int32_t TypeTerminalsApply(int32_t* type, int32_t* terminalCount);
// The data number kept when it lies within the data table and its entry is empty or
// belongs to the type; else -1. Returns 0.
int32_t TypeDataCheck(int32_t type, int32_t* data);
// The current device's symbol records rebuilt in the order of the type symbol list
// buffer, each used symbol paired with the entry of its number (at its own position
// first); 1, with nothing changed, when a used symbol has no entry.
int32_t FitSymbolsToCatalogueType(int32_t usedSymbols);

// The type and data entry of block device `device`, part `part` (-1 the device itself)
// resolved into `type` and `data` (-1 none), the row of the device list updated and the
// current device buffers left as the type makes them. 1 when no working copy could be
// had (nothing changed), else 0.
int32_t DeviceTypeResolve(int32_t device, int32_t part, int32_t* type, int32_t* data, const char* typeName,
                          const char* dataText);

// The block's device pass, run again from the devices as read whenever a redirection
// changes: every device takes its symbols' redirected numbers and the type and data
// entry the resolution gives it (the type text of no type without one; the data text
// as read when no data entry is found); a device of a qualified manufacturer database
// keeps its own. A device with parts has its own rows and each part resolved apart, a
// part taken over only while the device stays within 248 symbols and 510 terminals.
// 1 when a resolution or a working copy had no memory, else 0.
int32_t BlockDevicesRedirectApply();
// The same pass right after a block file was read: the raster point entries of the
// device symbols are taken as naming the symbols of the tables as read, and every
// later run maps them from there onto the places the resolution gives the symbols.
int32_t RefreshBlockDeviceTypes();

}  // namespace circuit
