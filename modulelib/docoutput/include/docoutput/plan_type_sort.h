// The order in which the print job and the DXF export output the plan types of a field,
// and the switch that keeps the layout and fitting pages of a mounting place together;
// kept per user and per project in section "PlansLists", edited in "TypeSortBox" and
// "TypeSortingBox".
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace docoutput {

constexpr int kPlanTypeCount = 8;

enum PlanTypeCode : int32_t {
  kPlanTypeRegister = 0,
  kPlanTypeCircuit = 1,
  kPlanTypeLayout = 2,
  kPlanTypeFitting = 3,
  kPlanTypeSingleLine = 4,
  kPlanTypeGeneral = 5,
  kPlanTypeCable = 6,
  kPlanTypeMaterial = 7,
};

#pragma pack(push, 1)
struct [[gnu::packed]] PlanTypeSlot {
  char name[21];    // display name of plan type k (names stay with their codes)
  int32_t code;     // the plan type at sort position k
};
struct [[gnu::packed]] PlanTypeSortRecord {
  int32_t layoutWithFitting;
  PlanTypeSlot slots[kPlanTypeCount];
};
#pragma pack(pop)
static_assert(sizeof(PlanTypeSlot) == 25);
static_assert(sizeof(PlanTypeSortRecord) == 204);
static_assert(offsetof(PlanTypeSortRecord, slots) == 4);

struct PlanTypeSortState {
  PlanTypeSortRecord record{};
  int32_t loaded = 0;
  int32_t selected = 0;     // the selected sort position of the dialogs
  // The user file's values as read, so that only changes are written there.
  int32_t userSwitch = 1;
  int32_t userCodes[kPlanTypeCount] = {};
};
PlanTypeSortState& PlanTypeSort();

// The default: switch on, codes 0-7 in order, the built-in (or loaded) names.
void PlanTypeSortDefaults(PlanTypeSortRecord& record);
// Loads the record once per module run: the user file, then the project's own file.
void PlanTypeSortLoad();
// Forgets the loaded record (module end).
void PlanTypeSortForget();
void PlanTypeSortSave();
// The code at sort position p (0-7).
int32_t PlanTypeAt(int position);
// Moves the code at the selected position to position p; 1 when refused.
int32_t PlanTypeMove(int position);

void PlanTypeSortCommand(HWND parent);
INT_PTR CALLBACK PlanTypeSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlanTypeMoveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace docoutput
