// The equipment analyses' entries in the sequencer's step table.
#pragma once

#include "runs/analysis_phases.h"

// The equipment step behind a slot of the step table; null for the other slots.
AnalysisStepProc EquipmentStep(AnalysisStep step);
