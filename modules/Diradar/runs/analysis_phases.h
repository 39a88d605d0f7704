// The steps that the phase sequencer calls: the resets, the per-page work and the
// closing steps of the connection and equipment analyses, and the services of the
// circuit shell and the settings dialogs that a run needs. Each step is reached through
// one slot of the step table.
#pragma once

#include <cstdint>

#include "base/analysis_steps.h"

// The step's slot and its name.
int32_t AnalysisStepCall(AnalysisStep step, int32_t page = 0, int32_t argument = 0);
const char* AnalysisStepName(AnalysisStep step);
// Tests replace a slot to watch the order of the calls; null puts the product's back.
void AnalysisStepInstall(AnalysisStep step, AnalysisStepProc proc);
