// The plan number generator's dialog ("PlanNumberBox", "PlanRootBox" for the common
// part): numbers the plans of the current field kind by kind.
#pragma once

#include "win32.h"

// 1 after numbering, else 0. openFlag 1: the worker opens the field and the technical
// plan database itself; 0: both are open already.
int ShowPlanNumberDialog(HWND owner, int openFlag);
