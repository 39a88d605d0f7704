// The steps of a fitting plan generation whose work is not in this build: each tells the
// error list of the run that its step is not available (message 951 with the step's
// name as detail line) and the generation goes on with the next step.
#pragma once

#include <cstdint>

// The message of a step that is not available.
constexpr int32_t kFitStepMissingMessage = 951;

void ReportTerminalStripChangesStandIn();
// Which steps reported themselves missing in this run (for the run's own record).
int32_t FittingMissingStepCount();
void FittingMissingStepsReset();
// A place's generation ended: the next place tells its missing steps again.
void FittingMissingStepsPlaceEnd();
