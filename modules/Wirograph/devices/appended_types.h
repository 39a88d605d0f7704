// The appended types of a device: their designations and the clearing of all of them.
// Also the catalogue type, the nominal data and the designation of the appended types
// dialog's current type; the removal of an appended type's placed parts (and of the
// type) from a stored device is the device store's.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit

// 1 when an appended type in use carries exactly this designation; 0 for an empty text.
int32_t AppendedDesignationUsed(const char* text);
// The clearing of all appended types is the module library's (`ClearAppendedTypes`).

// The current appended type of the appended types dialog given a catalogue type: its
// symbol parts and terminals follow what is placed (the type change check decides);
// nothing changes when the user cancels or a check refuses.
void SetAppendedTypeFromCatalogue(HWND owner);
// The nominal data (construction) of the current appended type chosen in the catalogue:
// message 126 when the slot has no type, a beep without a current type.
void ChooseAppendedTypeNominalData(HWND owner);
// "ConnectDeviceSignSetBox" for the current appended type's designation (a designation
// another appended type has is refused); a beep without a current type.
void RenameAppendedTypeDesignation(HWND owner);
