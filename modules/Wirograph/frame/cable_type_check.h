// The default cable type of the project settings checked against the cable database it
// was chosen from (the project's own "Kabelek" or a manufacturer's): a type whose group
// or construction is gone, or is now under another name, is reset to "no type"; a
// database older than the one the type was chosen from is reported and the type kept.
#pragma once

#include <cstdint>

// Once while the module stays loaded, again with `force`. Every finding goes to the
// system log; the settings record is marked changed when the type was reset or its core
// count corrected.
void CableTypeCheck(int32_t force);
// code -2 keeps the type; any other code resets it to "Nincs tipusa" "(48x?.?mm2)" with
// 48 cores, no catalogue and no core designations.
void CableTypeReset(int32_t code);
// 1 once the check ran while the module is loaded.
uint8_t CableTypeCheckDone();
