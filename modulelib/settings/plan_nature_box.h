// The plan nature box "SetPlanNatureBox": how the plans of the project are broken down
// (off, break-down, construction, or the third way), on a working copy of the
// plan-nature record that OK puts in force and saves into the project.
#pragma once

#include "plan_nature.h"
#include "win32.h"

constexpr int32_t kPlanNatureHelpTopic = 127;

// Defaults (1120) and the user default read over them (1122) keep the chosen mode and
// the names of the two blocks that had one.
void PlanNatureResetKeeping(PlanNatureRecord& working, bool withUserDefault);

INT_PTR SetPlanNatureBoxShow(HWND owner);
INT_PTR CALLBACK SetPlanNatureDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
