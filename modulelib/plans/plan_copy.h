// Copying technical plans and pages from another project or field into the current
// field.
#pragma once

#include "win32.h"

// Runs the plan copy dialog over the plan list dialog; 1 when plans were copied.
int PlanCopyOpen(HWND dialog);
