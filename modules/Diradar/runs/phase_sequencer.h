// An analysis run of one field: the phases chosen in the main dialog, run by the
// sequencer over passes A to D of the field's pages on a worker behind the progress
// dialog "Diradar", with the run's error log, its end texts and its end sound.
#pragma once

#include <cstdint>

#include "base/analysis_run.h"
#include "win32.h"

// The expected steps of a RunAnalysisPhases call.
int32_t AnalysisStepTotal(int32_t withPageWork);
// 0 finished, 1 broken off.
int RunAnalysisPhases(int32_t withPageWork);
DWORD WINAPI AnalysisWorkerThread(LPVOID);
void RunSingleFieldAnalysis(HWND owner, int32_t phase);
