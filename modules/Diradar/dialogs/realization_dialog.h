// The realization plan box "Realization_Plan_Box" (command 32102 of the main dialog): the
// fields, the plan kinds and the groups of the realization work on them (signs deleted,
// cost codes to existing, cables and terminals fixed, the title block data) on the
// realization block of the plan-nature record, its name pair picker and the run it
// starts (realization_run.h).
#pragma once

#include <cstdint>
#include <string>

#include "plan_nature.h"
#include "win32.h"

// What the box ends with: nothing (store and close, or close), every group, or one group.
enum RealizationRunKind : int32_t {
  kRealizationRunNone = 0,
  kRealizationRunAll = 1,
  kRealizationRunSigns = 2,
  kRealizationRunCostCodes = 3,
  kRealizationRunFixed = 4,
  kRealizationRunData = 5,
};

void OpenRealizationPlanBox(HWND parent);
INT_PTR CALLBACK RealizationPlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RealizationStampSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The show routines and keep-one rules over a block, callable without the box: each
// repairs the block as the box does when it shows the group.
void RealizationSignsRepair(PlanNatureRealization& block);
void RealizationCostCodeRepair(PlanNatureRealization& block);
void RealizationFixedRepair(PlanNatureRealization& block);
// The boss and controller names of a source (0 the user, 1 the project header, 2 the
// current field header) into the block, as the source holds them (an empty name too).
void RealizationPairTake(PlanNatureRealization& block, int which);
// The argument of message 54 for a field not in use that asked for its marker: the
// system paths record's label (the project's name), " =" and the field's name.
std::string RealizationFieldNotInUseText(int field);
