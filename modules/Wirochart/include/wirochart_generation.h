// Wirochart's entries of total generation, which the plan analysis module reaches by
// loading Volmark\Wirochart.Dll by path: `WirochartGenMain` prepares the module and
// releases it again, `TotalisGeneralasVegrehajtas` generates the tables of one field.
// The module and every caller declare the entries from this header, so that a call
// through GetProcAddress binds the signature the module defines.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
}  // namespace modulekit

// mode 1 prepares a run (the shared records are checked, the resource library, the
// device catalogue and the project database opened): 0 ready, 1 refused. mode 0
// releases what a prepare took (the other arguments are not read) and returns 0.
extern "C" TARVO_EXPORT int32_t WirochartGenMain(int32_t mode, ApplDllVezMu* host, modulekit::Ell* ell, HWND mainWindow,
                                                 HWND dialogWindow);

// The per-field entry, exported as `TotalisGeneralasVegrehajtas` (every generation
// module exports one under that name, each with its own arguments): the device tables
// and/or the cable tables of the current field from its place records (placeCount of
// them), the project's designation table (fieldNames) and the field title table
// (fieldRecord, taken whole when not null).
using WirochartTotalGeneration = void(int32_t deviceTables, int32_t cableTables, const void* placeList,
                                      int32_t placeCount, const char* fieldNames, const uint8_t* fieldRecord);
