// The plan number generator's dialog ("PlanNumberBox", "PlanRootBox" for the common
// part), which edits a copy of the numbering settings, and the progress dialog
// ("PlanNumberGenBox") of its run.
#pragma once

#include "win32.h"

namespace docoutput {

// 1 after numbering, else 0. openFlag 1: the worker opens the field and the technical
// plan database itself; 0: both are open already.
int ShowPlanNumberDialog(HWND owner, int openFlag);
INT_PTR CALLBACK PlanNumberGenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlanNumberProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace docoutput
