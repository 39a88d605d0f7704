// The plan nature analysis box "PlanNature_Analyze_Box": the fields, the methods (marks
// on the circuit diagrams, the fitting plans, marks on the disposition drawings) and the
// options of a plan nature run on the active block of the plan-nature record, and the
// run it starts.
#pragma once

#include <cstdint>

#include "plan_nature.h"
#include "runs/plan_nature_run.h"
#include "win32.h"

// Command 32101 of the main dialog: the field marks taken from the project settings, the
// box, the run of its result, the marks given back.
void OpenPlanNatureAnalyzeBox(HWND owner);
INT_PTR CALLBACK PlanNatureAnalyzeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The working copy stored into the record's active block; the record saved into the
// user settings when it differs from `snapshot`.
void StorePlanNatureWorking(PlanNatureRecord& record, const PlanNatureMethod& working,
                            const PlanNatureRecord& snapshot);
