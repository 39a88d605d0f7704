// What the single-line module calls of work that is not built yet: the current texts
// of the utility voltage table, device data and the utility dialogs. Each tells the
// user, or gives the answer the callers take for "none" (cmake/standin_register.txt
// names what each waits for).
#pragma once

#include <cstdint>

#include "win32.h"

// The current text of a device's voltage in the utility's voltage table: "", none, while
// the utility element tables carry no currents.
const char* VoltageCurrentTextStandIn(int32_t voltage);
// Whether the PELO single-line settings ask for "<< Üres >>" in place of the designation
// below a placed symbol: no, since those settings come with the PELO base dialog.
bool PeloEmptyDesignationStandIn();
