// The per-field file of the user's page selections ("Selected" ".Inf") and the module's
// in-memory selection state of one field: load, fit to the page counts, sums, the
// field's difference summary and the save of what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "docfiles/page_selection.h"

namespace modulekit {

constexpr int kSelectedPagesUnit = 15;
constexpr int kSelectionFields = 255;
constexpr int kSelectionPlaces = 255;
constexpr int kSelectionGeneralPlans = 256;
constexpr int kDifferenceSlots = 775;

struct SelectedPagesState {
  int fieldIndex = 0;                               // field number less one
  PageSelectionSummary fieldSummary[kSelectionFields] = {};
  PageSelectionSummary projectSummary = {};
  PageSelectionSet circuit[4] = {};
  PageSelectionSummary circuitSum = {};
  PageSelectionSet singleLine = {};
  PageSelectionSet planRegister = {};
  PageSelectionSet cablePlan = {};
  PageSelectionSet materialList = {};
  PageSelectionSet layout[kSelectionPlaces] = {};
  PageSelectionSet fitting[kSelectionPlaces] = {};
  PageSelectionSet general[kSelectionGeneralPlans] = {};
  PageSelectionSummary generalSum = {};
  int generalCount = 0;
  int16_t generalNumbers[kSelectionGeneralPlans] = {};
  int currentGeneral = 0;
  PageSelectionSet working = {};
  std::vector<int32_t> differenceSummary;           // 255 x 775, made on first build
  int32_t differenceOr[kSelectionFields] = {};
  int open = 0;
  int missing = 1;
  int writable = 0;
};
SelectedPagesState& SelectedPages();

// out holds 256 characters.
void SelectedPagesPath(const char* ending, char* out);
int SelectedPagesOpen(bool create);
void SelectedPagesUpgrade();
int SelectedPagesLoad(bool fit);
void SelectedPagesSave();

void CircuitSelectionsResize();
void SingleLineSelectionResize();
void PlanRegisterSelectionResize();
void CableSelectionResize();
void MaterialListSelectionResize();
void LayoutSelectionsResize();
void FittingSelectionsResize();
void GeneralSelectionsResize();

// The field's summary from all its selections.
void SelectedPagesFieldTotals();
void FieldDifferenceSummaryBuild(int fieldIndex);
// Whether place p (1-based) of the current field takes part in the selections.
bool SelectionPlaceInUse(int place);

}  // namespace modulekit
