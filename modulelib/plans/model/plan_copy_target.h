// The target of a plan copy: the plan the copied pages go into (a new plan appended to
// the target field's plans, an empty plan reused, or the target's current plan) with a
// drawing number no other target plan has, the path of the next copied page, and the
// copy of one page file.
#pragma once

#include <cstdint>

#include "plandata/technical_plan_database.h"
#include "win32.h"

namespace modulelib {

// The target field's plans as they were when the copy dialog opened; the run updates
// this copy.
struct PlanCopyTarget {
  char projectName[256] = "";
  char projectFolder[256] = "";
  int32_t versionCode = 0;
  int32_t field = 0;
  modulekit::TechnicalPlanEntry list[modulekit::kTechnicalPlanMaximum + 1] = {};
  int16_t count = 0;
  int16_t numbers[modulekit::kTechnicalPlanMaximum] = {};
  int32_t currentRow = -1;
  int32_t currentPlan = 0;
  // The plan of the run: its number (-1 none) and row, whether an empty plan is reused,
  // the drawing number it gets, and whether that name or the plan needed a warning.
  int32_t plan = -1;
  int32_t row = -1;
  int32_t reuse = 0;
  char drawingNumber[25] = "";
  int32_t warning = 0;
};
PlanCopyTarget& PlanCopyTargetState();

// An empty plan: "?" drawing number and code and no pages.
bool TechnicalPlanEmpty(const modulekit::TechnicalPlanEntry& entry);
// The source drawing number made unique among the target plans by appended "*" (only
// while shorter than 24 characters); true when it had to be changed.
bool CopyTargetNameMake(const PlanCopyTarget& target, const char* source, char* out25);
// Chooses the plan of the run for a copy of `source`: appended (the lowest number not in
// the target index, or the lowest whose plan is empty, reused) or, without appending, the
// target's current plan (reused when empty). 1 when the name had to be changed or no
// plan number is free (plan -1), else 0.
int CopyTargetChoose(PlanCopyTarget& target, const modulekit::TechnicalPlanEntry& source, int32_t append);
// Copies one page file: written beside the target and renamed over it, so that a target
// is either the whole copy or untouched. The questions 75-78 (open, read, create, write
// failures) let the user go on (0, counted as copied) or stop (1); a missing source with
// `ask` 0 counts as copied.
int FileCopyAsk(HWND owner, const char* source, const char* target, int32_t ask);

}  // namespace modulelib
