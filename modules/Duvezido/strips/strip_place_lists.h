// The strips of the current mounting place as the terminal strip placement window
// keeps them: each rail's strip list from the field's connection place unit and its
// terminals from the connection points file, handed to the strip editor, and the lists
// the editor changed written back.
#pragma once

#include <cstdint>

#include "win32.h"

// The field's units the terminal row window reads and stores through while it is open:
// the connection wires (10), the connection points (13), the connection place unit (8,
// made when the field has none) and the placed apparatus (15, when the field has it).
// True when they are open; otherwise the one that failed has told the user and those
// opened before it are closed again, so the window does not open on what it cannot read.
bool StripPlaceUnitsOpen();
void StripPlaceUnitsClose();
// Whether the window holds the field's placed-apparatus file.
bool StripPlaceAparatsHeld();
// Reads every rail of `place` (1-based) into the editor's place data: a rail is handed
// over with its strip list (a list of an older layout converted, an empty one where the
// unit holds none) when its segment could be read; through the units the window holds,
// or else through its own opening of them (when that fails no rail is read). The window keeps what was read until `StripPlaceListsRelease`.
void StripPlaceListsLoad(int32_t place);
// Writes the list of every rail the editor marked changed back into the connection
// place unit and clears the mark: the number of lists that could not be written.
int32_t StripPlaceListsWrite();
void StripPlaceListsRelease();
// The connection place unit open for writing while the strip editor runs, with the level
// that holds the strips' accessory records (a unit without it is given it, a missing
// unit is made and the place's rails take their empty lists from it; one that may only
// be read is opened as it stands, the user told so over `owner` with message 1395): 0
// ready, 314 when the unit cannot be opened, told apart or given the level (message 314
// shown, the unit closed). `StripAccessoryUnitClose` ends the editor's use.
int32_t StripAccessoryUnitOpen(HWND owner);
void StripAccessoryUnitClose();
