// The plan nature run behind "PlanNature_M": for every marked field in use the fitting
// module compares the field with the compare project of the active plan-nature block,
// the circuit diagrams and the disposition drawings are marked, the cost codes set and
// the fitting plans made with their marks; at the end the device tables and the dBASE
// list of the marked fields are generated.
#pragma once

#include <cstdint>

#include "win32.h"

// What the box ends with: nothing, every method that is on, or one method whatever its
// switch.
enum PlanNatureRunKind : int32_t {
  kPlanNatureRunNone = 0,
  kPlanNatureRunAll = 1,
  kPlanNatureRunCircuit = 2,
  kPlanNatureRunFitting = 3,
  kPlanNatureRunDisposition = 4,
};

// The run of what the plan nature box ended with (1 every method that is on, 2-4 one
// method whatever its switch) in its progress dialog; 0 when another run is going.
int32_t RunPlanNatureAnalysis(int32_t kind);
DWORD WINAPI PlanNatureAnalysisWorker(LPVOID);
// The field loop around the fitting module; `keptField` is the field current when the
// run began. 0 finished, 1 failed or broken off.
uint8_t RunPlanNatureFittingForFields(int32_t keptField);
// A field of the circuit marks' second pass reopened with the status and log lines of
// its first pass (the field, its description and second text), without the lines of what
// the run does, which that first pass wrote already. 0 open.
int PlanNatureSecondPassFieldOpen(int field);
