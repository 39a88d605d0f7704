// The technical plans of a field (plan kind 12): the plan database "Vuderav.Dat" in the
// field folder with its plan index and one element per plan, the plan list built from
// the plans' plan data, and the plan list dialog in which plans are chosen, created,
// deleted, described and re-ordered.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

constexpr int kTechnicalPlanKind = 12;
constexpr int kTechnicalPlanMaximum = 256;
constexpr int kPlanDatabaseUnit = 5;
constexpr int kPlanAppend = 32000;

#pragma pack(push, 1)
struct TechnicalPlanEntry {
  char drawingNumber[25];
  char drawingCode[25];
  char date[16];
  char planName[73];
  char planKind[73];
  char planType[73];
  int16_t shownPage;
  int16_t pageCount;
};
#pragma pack(pop)
static_assert(sizeof(TechnicalPlanEntry) == 289);
static_assert(offsetof(TechnicalPlanEntry, drawingCode) == 25);
static_assert(offsetof(TechnicalPlanEntry, date) == 50);
static_assert(offsetof(TechnicalPlanEntry, planName) == 66);
static_assert(offsetof(TechnicalPlanEntry, planKind) == 139);
static_assert(offsetof(TechnicalPlanEntry, planType) == 212);
static_assert(offsetof(TechnicalPlanEntry, shownPage) == 285);
static_assert(offsetof(TechnicalPlanEntry, pageCount) == 287);

// The plan database and the plan index of the open field.
struct TechnicalPlanState {
  int databaseOpen = 0;
  int16_t count = 0;
  int16_t numbers[kTechnicalPlanMaximum] = {};
  TechnicalPlanEntry* list = nullptr;   // 257 entries while the dialog runs
  int currentRow = -1;
  int currentPlan = 0;
  int indexChanged = 0;
  int planDeleted = 0;
  int planAdded = 0;
  int switchPrepared = 0;
  int orderChanged = 0;
  int32_t exampleIs = 0;
  int exampleCreated = 0;
  int sortKey = 32101;
  int sortDirection = 32107;
};
TechnicalPlanState& TechnicalPlans();

// 0 open, else the error (the database manager reports its own).
int OpenTechnicalPlanDatabase(HWND owner, int create, int write);
void CloseTechnicalPlanDatabase();
void ReadTechnicalPlanIndex(int create);
void WriteTechnicalPlanIndex();
// The 39-byte tag of generated pages: cleared unless it is "Planwize-V8.50".
int ReadPlanDatabaseTag(int unit, uint8_t* tag39);
// Makes plan `number` the module's current plan: its plan data, page list and pages.
void TechnicalPlanSelect(int number);

// The operations of the plan list dialog; `dialog` may be null where nothing is shown.
void PlanListEntryFill(int index);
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
