// The equipment analyses' entries in the sequencer's step table.
#pragma once

#include "base/analysis_steps.h"

// The equipment step behind a slot of the step table; null for the other slots.
AnalysisStepProc EquipmentStep(AnalysisStep step);
