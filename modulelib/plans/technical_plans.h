// The technical plans of a field (plan kind 12): the plan database "Vuderav.Dat" in the
// field folder with its plan index and one element per plan, the plan list built from
// the plans' plan data, and the plan list dialog in which plans are chosen, created,
// deleted, described and re-ordered.
#pragma once

#include "plans/technical_plan_database.h"
#include "win32.h"

struct PlanDataRecord;

// The operations of the plan list dialog; `dialog` may be null where nothing is shown.
void PlanListEntryFill(int index);
// The six texts of a plan's data as a list entry showing page 1, without pages.
void TechnicalPlanEntryFromRecord(const PlanDataRecord& record, TechnicalPlanEntry& entry);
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

// The field's technical plans at a page module's start: the plan database opened (0, else
// 1), the plan of the field's state (the first of the index when the state names none the
// index has) made current with its page counts, and the technical plan page the field
// was left on made the field's page, page 1 when the plan has no such page.
int FieldTechnicalPlansOpen(HWND mainWindow);
// At the module's end: the current page written back and kept as the page the field is
// left on, and the plan index written when it holds plans.
void FieldTechnicalPlansClose();
// The page jump of a page module (command 8805): the page given in the high word of
// `target`, of the technical plan given in its low word (0 or the current plan: the page
// of the current plan). The title block is loaded again when the jump crosses between
// the first page and the following ones.
void TechnicalPlanPageJump(LPARAM target);
bool TitleBlockKindChanges(int32_t from, int32_t to);
