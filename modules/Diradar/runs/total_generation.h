// The total generation in other modules: the chart module's device and cable tables,
// the fitting plans and the dBASE lists, generated field by field for the marked fields
// in use. The callee's library is loaded by path, initialised once, called per field
// and released and unloaded on every way out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vizazave_generation.h"
#include "win32.h"

// 0 all fields done, 1 broken off or failed.
int RunChartGenerationForFields();
int RunFittingGenerationForFields();
int RunDbaseListGenerationForFields();

// The field marks the multi-field run works on (byte f - 1 for field f).
uint8_t* AnalysisFieldMarks();
// The field's data opened for a run and its header lines written to the log:
// "(%i.) " and the field in the progress dialog, the places read, the log lines, then
// the run's own lines of what it does (the selected phases without `headerLines`). 0 open.
int AnalysisFieldOpenAndLog(int field, int pageKind, void (*headerLines)() = nullptr);
// A callee's library or entry that could not be had, in the log (code -1).
void GenerationLoadError(const char* what);
// The fitting module's start (its `VizazaveGenMain` with 1) as both total generations call
// it: with the module's drawing store current and the title block field table just
// rebuilt; what was current before is current again after the call. 0 ready.
int32_t FittingModuleStart(decltype(&VizazaveGenMain) start, HWND progressDialog);
// Closes the open field's unit and makes `field` current: 0 open.
int AnalysisFieldSwitch(HWND owner, int field);
// Logs module text 601 and the location line of a field without places.
void AnalysisFieldWithoutPlaces(int field);
// The field bar 1623 of "Diradar_M": its expected total, and a step of n (-1 starts it).
int32_t& FieldProgressExpected();
void ProgressAdvance(int n);
