// Vizazave's entries of total generation, which the plan analysis module reaches by
// loading Volmark\Vizazave.Dll by path: `VizazaveGenMain` prepares the module and
// releases it again, `TotalisGeneralasVegrehajtas` generates the fitting plans of one
// field. The module and every caller declare the entries from this header, so that a
// call through GetProcAddress binds the signature the module defines.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
struct PlaceRecord;
}  // namespace modulekit

// start 1 prepares a run without the module's menu and window: 0 ready, 1 refused. start
// 0 releases what a prepare took and returns 0.
// stampFields is the caller's title block field text table, as its own `StampFieldsPrepare`
// built it just before the call: 106 text pointers, slot n the text that fills the title
// block texts of graphic type 660000 + n, null for a slot without text. The texts are the
// caller's and stay valid only for the prepare call; the callee copies none of them and
// keeps no pointer into the table (the fitting module builds its own table for its pages).
extern "C" TARVO_EXPORT int32_t VizazaveGenMain(int32_t start, ApplDllVezMu* host, modulekit::Ell* ell, HWND analysisWindow,
                                                HWND progressWindow, HWND progressBar,
                                                const char* const* stampFields);

// The per-field entry, exported as `TotalisGeneralasVegrehajtas` (every generation
// module exports one under that name, each with its own arguments): the fitting plans
// of the current field from its place records, the project's designation table
// (fieldNames), the field title table (projectFields) and the plan data record
// (planData). Returns 0.
using VizazaveTotalGeneration = int32_t(const modulekit::PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                        const void* projectFields, const uint8_t* planData);

// The plan-nature entries for the plan analysis, per field: the collect builds and
// compares the fitting data of the field's chosen places and, on a complete run, writes
// the address of the module's current place list (three pointer words over its records)
// into the cell `listOut` points to; the made generates the pages of the places that take
// part with their change marks; the clear ends the use of the list.
using VizazavePlanNatureCollect = int32_t(const modulekit::PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                          const void* projectFields, const uint8_t* planData, void* listOut);
using VizazavePlanNatureMade = int32_t(const modulekit::PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                       const void* projectFields, const uint8_t* planData);
using VizazaveCompareDataClear = int32_t();
