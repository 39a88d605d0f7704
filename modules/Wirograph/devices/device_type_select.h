// A new catalogue type for a stored device in the device modify dialog: the type chosen in
// the catalogue, its parts matched with the device's placed parts (the check shows the
// user the match when a placed part moves or finds no place), then the symbol and
// terminal records rebuilt with every placed part kept on its page.
#pragma once

#include <cstdint>

#include "win32.h"

// Works on the module's device editing state. What happened: 0 the type was replaced,
// 1 nothing changed (no choice, no catalogue, a refused or failed match, too many parts),
// 2 the user cancelled the check (the caller offers the choice again).
int32_t SelectDeviceTypeForDevice(HWND owner);

// The current appended type of the appended types dialog given a catalogue type: its
// parts matched with the type's placed parts as for the device's own type (the check
// shows the user the match), the type's records rebuilt in its backup and the device's
// arrays joined again. 0 done; 1 nothing changed (no choice, a cancelled or refused match,
// too many parts with message 290).
int32_t AppendedTypeFromCatalogue(HWND owner);
// The same for a type already chosen, its lists in the catalogue lists.
namespace modulelib {
struct DeviceTypeChoice;
}  // namespace modulelib
int32_t AppendedTypeChangeTo(HWND owner, const modulelib::DeviceTypeChoice& choice);
