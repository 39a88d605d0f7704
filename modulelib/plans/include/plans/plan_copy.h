// Copying technical plans and pages from another project or field into the current
// field: the source project, field and plan chosen in the copy dialog.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "stores/page_lists.h"
#include "win32.h"

struct ListControlDesc;

namespace modulelib {

// The copy dialog's state: the source project remembered for the next copy (kept for
// the module's life), whether a source project is open, the page marks of the source
// plan and the names of the field states.
struct PlanCopyState {
  char sourceName[33] = "";
  int32_t sourceOpen = 0;
  uint8_t pageMarks[512] = {};   // 0 not marked, 1 to copy, 2 copied
  char stateNames[3][17] = {};
  int32_t stateNamesLoaded = 0;
  // "PlansAppend" (a new plan for the copy, else the target's current plan) and
  // "StepMod" (every marked page in one run, else one page per start).
  int32_t plansAppend = 1;
  int32_t stepMode = 1;
  std::atomic<int32_t> running{0};
  int32_t firstPending = 0;
  int32_t somethingCopied = 0;
  int32_t marked = 0;
  HWND runDialog = nullptr;
  // The source's page titles, kept while the target's take their place in the page
  // context list for the run.
  int32_t titlesCarried = 0;
  std::vector<char> sourceTitles;
  int32_t sourceTitleStart[modulekit::kPageTitleStarts] = {};
};
PlanCopyState& PlanCopy();
// The source project's field list ("SetFieldList", control 2025).
ListControlDesc& PlanCopyFieldListRecord();
// The source field's plans ("SetPlanListCopy", control 1651).
ListControlDesc& PlanCopySourcePlanRecord();

// Runs the plan copy dialog over the plan list dialog: the module works on the source
// project while it is open, and the target project, field, plan database, plan list and
// index are given back afterwards. 1 when pages were copied.
int PlanCopyOpen(HWND dialog);
INT_PTR CALLBACK PlanCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The source chosen by its row in the copy dialog's lists.
void CopySourceProjectSelect(HWND dialog);
void CopySourceFieldSelect(HWND dialog, int row);
void CopySourcePlanSelect(HWND dialog, int row);
// "CopyPagesDlgBox": the source plan's pages marked for the copy.
void CopyPagesOpen(HWND owner);
INT_PTR CALLBACK CopyPagesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "MadePlansCopyBox": the run of the copy over the marked pages; its result, 0 when
// refused (a run already going or no page marked).
int CopyRunOpen(HWND dialog);
INT_PTR CALLBACK CopyRunDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Counts the marked pages, shows source and target and chooses the target plan: 1 when
// the target's name had to be changed or no plan number is free.
int CopyTargetPrepare(HWND dialog);
// The target's file of the next copied page (512 characters); its page number.
int CopyTargetPagePath(char* out);
DWORD WINAPI PageCopyWorker(LPVOID);
// Opens the project named as current project as the copy's source: 0 open, 1 without a
// name (or of an unknown version, after message 51), else the database error.
int CopySourceProjectOpen(HWND dialog);
// The source open that the copy dialog runs: a module whose data folder follows other
// rules than the project folder puts its own form here (0 or a null entry: the shared
// one above).
struct PlanCopyServiceProcs {
  int (*sourceOpen)(HWND dialog) = nullptr;
  // The copy that the plan list's button runs: a module that keeps more than the shared
  // copy gives back puts its own form here (a null entry: PlanCopyOpen).
  int (*planCopy)(HWND dialog) = nullptr;
};
PlanCopyServiceProcs& PlanCopyServices();
// Shows the source project (or that none is open), its current field and its field list.
void CopySourceProjectShow(HWND dialog);
// Shows the source field and lists its technical plans.
void CopySourceFieldShow(HWND dialog);

}  // namespace modulelib
