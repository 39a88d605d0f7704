// The technical plans of a field (plan kind 12): the plan database "Vuderav.Dat" in the
// field folder with its plan index and one element per plan, the plan list built from
// the plans' plan data, and the plan list dialog in which plans are chosen, created,
// deleted, described and re-ordered.
#pragma once

#include "plandata/technical_plan_database.h"
#include "win32.h"

namespace modulekit {
struct PlanDataRecord;
}  // namespace modulekit

namespace modulelib {

// The operations of the plan list dialog; `dialog` may be null where nothing is shown.
void PlanListEntryFill(int index);
// The six texts of a plan's data as a list entry showing page 1, without pages.
void TechnicalPlanEntryFromRecord(const modulekit::PlanDataRecord& record, modulekit::TechnicalPlanEntry& entry);
int PlanListBuild();
void PlanListFree();
void PlanListFill(HWND list, int currentPlan);
void PlanListButtonsUpdate(HWND dialog);
void PlanListRowSelect(HWND dialog, int row);
void PlanAdd(HWND dialog, int position);
void PlanDelete(HWND dialog);
void PlanDataEdit(HWND dialog);
void PlanListSortOpen(HWND dialog);
void PlanListSortByKey(int keyButton, int directionButton);
// 0 moved, 1 not (equal or out of range).
int PlanIndexMove(int target);
void PlanListDropMove(HWND dialog, int row);
void PlanDatabaseCleanup(HWND dialog, int ok);
void PlanSwitchPrepare();
// 1 refused (message shown) when the page lies before the protected page of the plan.
int PageProtectionCheck(int page);
void TechnicalPlanListOpen(HWND mainWindow);
INT_PTR CALLBACK PlanListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modulelib
