// Dbflister's entries of total generation, which the plan analysis module reaches by
// loading Volmark\Dbflister.Dll by path: `DbflisterGenMain` prepares the module and
// releases it again, `TotalisGeneralasVegrehajtas` writes the dBASE lists of one field.
// The module and every caller declare the entries from this header, so that a call
// through GetProcAddress binds the signature the module defines.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
struct PlaceRecord;
}  // namespace modulekit

// start 1 prepares a run (the module's state is read, the project-wide lists created
// when they go to the project's folder): 0 ready, 1 refused; target (may be null) out:
// 1 the lists go to each field's folder, 0 to the project's. start 0 finishes the lists
// and releases what a prepare took, and returns 0.
extern "C" TARVO_EXPORT int32_t DbflisterGenMain(int32_t start, ApplDllVezMu* host, modulekit::Ell* ell, HWND owner,
                                                 int32_t* target);

// The per-field entry, exported as `TotalisGeneralasVegrehajtas` (every generation
// module exports one under that name, each with its own arguments): the chosen lists of
// the current field from its place records and the project's designation table
// (fieldNames); the field title table (fieldTitles) is not read.
using DbflisterTotalGeneration = void(const modulekit::PlaceRecord* places, int32_t placeCount, const char* fieldNames,
                                      const uint8_t* fieldTitles);
