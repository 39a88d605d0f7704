// The total generation in other modules: the chart module's device and cable tables,
// the fitting plans and the dBASE lists, generated field by field for the marked fields
// in use. The callee's library is loaded by path, initialised once, called per field
// and released and unloaded on every way out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/analysis_fields.h"
#include "vizazave_generation.h"
#include "win32.h"

// 0 all fields done, 1 broken off or failed.
int RunChartGenerationForFields();
int RunFittingGenerationForFields();
int RunDbaseListGenerationForFields();

// A callee's library or entry that could not be had, in the log (code -1).
void GenerationLoadError(const char* what);
// The fitting module's start (its `VizazaveGenMain` with 1) as both total generations call
// it: with the module's drawing store current and the title block field table just
// rebuilt; what was current before is current again after the call. 0 ready.
int32_t FittingModuleStart(decltype(&VizazaveGenMain) start, HWND progressDialog);
