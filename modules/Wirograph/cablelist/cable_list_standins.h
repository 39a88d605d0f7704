// What the cable list editor calls of the core order dialogs, the optical cable dialog
// and the core renumbering page walk until they are built: each tells the user and
// changes nothing.
#pragma once

#include <cstdint>

#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

// The position order of the record's placed cores against `map`: whether it differs;
// with `store` the order goes into the map. Until built: no difference, the map stays.
bool CoreOrderByPositionStandIn(const CableRecord& record, int32_t* map, int32_t store);
// The core arrangement dialog "KabelErRendezeseBox" over `map`; 0 (nothing arranged).
int32_t CoreArrangeDialogStandIn(HWND owner, int32_t* map, int32_t count);
// The optical cable dialog on the module's cable buffer; 0 (cancelled).
int32_t OpticalCableDialogStandIn(HWND owner);
// The type change of every cable of the edit table with the current cable's type
// ("AllCableTypeModificBox"); 0 (nothing changed).
int32_t AllCableTypeChangeStandIn(HWND owner, int32_t current);
// The core renumbering page walk of the cable list, which saves at its end: tells the
// user that the list was not saved.
void CoreRenumberPageWalkStandIn(HWND owner);

}  // namespace circuit
