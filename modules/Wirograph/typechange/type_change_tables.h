// The project's change tables "CableTypeChange.Csv" and "DeviceTypeChange.Csv": which
// catalogue type (From) was last replaced by which (To), one row per From type, in the
// project's data folder. Read and written through the ";" separated line files of the
// templates; the table operations give true on failure or at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "typechange/type_change_model.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kChangeTableRead = 0;
constexpr int32_t kChangeTableWrite = 1;

// The project's data folder: projects path, project name, ".All\".
std::string ChangeTablePath(const char* name);

bool CableChangeTableOpen(int32_t write);
bool DeviceChangeTableOpen(int32_t write);
void ChangeTableClose();
bool CableChangeHeaderRead();
bool DeviceChangeHeaderRead();
bool CableChangeHeaderWrite();
bool DeviceChangeHeaderWrite();
// Both sides cleared, then one row read into them; true at the end of the file or when
// an id is out of its bound (the side being filled then stays cleared).
bool CableChangeRowRead(CableTypeChangeSide& from, CableTypeChangeSide& to);
bool DeviceChangeRowRead(DeviceTypeChangeSide& from, DeviceTypeChangeSide& to);
bool CableChangeRowWrite(const CableTypeChangeSide& from, const CableTypeChangeSide& to);
bool DeviceChangeRowWrite(const DeviceTypeChangeSide& from, const DeviceTypeChangeSide& to);

// The leading decimal digits of a text (leading blanks passed over); 0 without digits.
int32_t ChangeTableNumber(const char* text);

// The To side the table keeps for the From side's key (type id with construction id or
// nominal id): false, with the To side untouched, when the table has no such row.
bool CableChangeTableFind(const CableTypeChangeSide& from, CableTypeChangeSide& to);
bool DeviceChangeTableFind(const DeviceTypeChangeSide& from, DeviceTypeChangeSide& to);

// The device target side cleared and filled from the table.
void LookupDeviceTypeChange();
// The cable target side cleared and filled from the table; without a target type it
// reads "Nincs tipusa" and "Nincs...  ".
void LookupCableTypeChange(HWND owner);
void LoadTargetCableType(HWND owner);
// The current From/To pair written into its table: the first row of the same key takes
// the To side, else the pair is appended; a table whose header does not read, or that
// holds a row with an id out of its bound, is kept as it is.
void StoreCableTypeChange();
void StoreDeviceTypeChange();

}  // namespace circuit
