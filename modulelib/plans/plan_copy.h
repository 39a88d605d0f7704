// Copying technical plans and pages from another project or field into the current
// field: the source project, field and plan chosen in the copy dialog.
#pragma once

#include <cstdint>

#include "win32.h"

struct ListControlDesc;

// The copy dialog's state: the source project remembered for the next copy (kept for
// the module's life), whether a source project is open, the page marks of the source
// plan and the names of the field states.
struct PlanCopyState {
  char sourceName[33] = "";
  int32_t sourceOpen = 0;
  uint8_t pageMarks[512] = {};
  char stateNames[3][17] = {};
  int32_t stateNamesLoaded = 0;
};
PlanCopyState& PlanCopy();
// The source project's field list ("SetFieldList", control 2025).
ListControlDesc& PlanCopyFieldListRecord();

// Runs the plan copy dialog over the plan list dialog; 1 when plans were copied.
int PlanCopyOpen(HWND dialog);
// Opens the project named as current project as the copy's source: 0 open, 1 without a
// name (or of an unknown version, after message 51), else the database error.
int CopySourceProjectOpen(HWND dialog);
// Shows the source project (or that none is open), its current field and its field list.
void CopySourceProjectShow(HWND dialog);
// Shows the source field and lists its technical plans.
void CopySourceFieldShow(HWND dialog);
