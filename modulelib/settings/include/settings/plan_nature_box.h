// The plan nature box "SetPlanNatureBox": how the plans of the project are broken down
// (off, break-down, construction, or the third way), on a working copy of the
// plan-nature record that OK puts in force and saves into the project.
#pragma once

#include "plan_nature.h"
#include "win32.h"

namespace settings {

constexpr int32_t kPlanNatureHelpTopic = 127;

// Defaults (1120) and the user default read over them (1122) keep the chosen mode and
// the names of the two blocks that had one.
void PlanNatureResetKeeping(PlanNatureRecord& working, bool withUserDefault);

// The working copy the box edits while it is open.
PlanNatureRecord& PlanNatureWorking();
// The mode part of the box: the mode's radio, its block's button and compare project,
// and OK while the project is writable and the working copy differs from the live one.
void PlanNatureKindShow(HWND dialog);
// The read-only summary of the live record in the generation dialogs of the analysis
// and fitting modules: the compare project (32103) and the mode's text (32102).
void PlanNatureSummaryShow(HWND dialog);

INT_PTR SetPlanNatureBoxShow(HWND owner);
INT_PTR CALLBACK SetPlanNatureDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
