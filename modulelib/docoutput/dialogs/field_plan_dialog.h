// The plan selection of one field: "MezoTervBox" (and "MezoRootBox" for the common part,
// which has no circuit pages and no mounting places) with one group per plan kind, the
// place list with the layout and fitting state of every place, and the general plan
// dialog "VuderavTervBox". Every change goes to the module's in-memory selections.
#pragma once

#include <cstdint>

#include "frame/list_ctrl.h"
#include "win32.h"

namespace docoutput {

constexpr int kGeneralRowSize = 287;
constexpr int kGeneralRows = 257;
// Row offsets of the general plan texts and the plan data offsets they come from.
constexpr int kGeneralRowOffsets[6] = {0, 25, 50, 66, 139, 212};
constexpr int kGeneralRecordOffsets[6] = {10, 35, 60, 76, 149, 222};

struct FieldPlanDialogState {
  HWND dialog = nullptr;
  HWND placeList = nullptr;
  uint8_t* generalRows = nullptr;   // while "VuderavTervBox" runs
  HWND generalList = nullptr;
};
FieldPlanDialogState& FieldPlanDialog();
// The field being worked on is the common part: circuit and place work does nothing.
bool CommonPartField();

INT_PTR CALLBACK PlaceListSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GeneralPlanSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// 1 after OK (the copies committed), 0 otherwise.
int GeneralPlanSelect(HWND owner);

// Group displays; with no window only the sums are recomputed. `kind` is 6, 16, 18 or 20.
void PlanKindGroupShow(HWND dialog, int kind);
void CircuitTotalsUpdate(HWND dialog);
void GeneralTotalsUpdate(HWND dialog);
void PlaceLayoutGroupShow(HWND dialog);
void PlaceFittingGroupShow(HWND dialog);
void FieldTotalsUpdate(HWND dialog);
void FieldGroupTextsShow(HWND dialog);
void PlaceHeaderShow(HWND dialog);
void DifferenceButtonsEnable(HWND dialog);
void GeneralPlanGroupShow(HWND dialog, bool refill);

// Set routines: state 1 none, 3 all.
void PlanKindSet(int kind, int state);
void CircuitKindsSet(int state);
void GeneralPlansSet(int state);
void CurrentPlaceLayoutSet(int state);
void CurrentPlaceFittingSet(int state);
void AllPlacesLayoutSet(int state);
void AllPlacesFittingSet(int state);
void WholeFieldSet(int state);

// The changed pages of one group: 6, 16, 18, 20 of the field, 8 and 10 of the current
// place; circuit kinds with a positive slot; general plans with a positive slot; the
// layout and fitting of every place in use with a positive slot; the whole field.
void PlanKindDifferencesAdd(int kind);
void CircuitDifferencesAdd();
void GeneralDifferencesAdd();
void GeneralPlanDifferencesAdd(int index);
void PlacesDifferencesAdd();
void FieldDifferencesAdd();

void FieldPlanDialogCommand(HWND dialog, int id);
void GeneralPlanDialogCommand(HWND dialog, int id);
// The place of order entry `row` becomes current; false (a beep) below no place.
bool PlaceListRowClick(HWND dialog, int row);
// The general plan texts of a row (offset one of kGeneralRowOffsets); "" when none.
const char* GeneralPlanRowText(int index, int offset);

}  // namespace docoutput
