// The plan kind selectors: the one place where a plan kind is mapped to the unit,
// element and segments that hold its pages. Each makes its kind current in the field
// state record and fills the page store selector; none opens or reads a unit.
#pragma once

#include <cstdint>

namespace modulekit {

enum PlanKind : int32_t {
  kPlanKindCircuitCover = 1,
  kPlanKindCircuit = 2,
  kPlanKindCircuitThird = 3,
  kPlanKindCircuitFourth = 4,
  kPlanKindSingleLine = 6,
  kPlanKindFitting = 8,
  kPlanKindLayout = 10,
  kPlanKindGeneral = 12,
  kPlanKindDataLists = 14,
  kPlanKindPlanRegister = 16,
  kPlanKindCablePlan = 18,
  kPlanKindMaterialList = 20,
};

// The extended circuit option of the host's first option word: kinds 3 and 4 are
// offered, numbered on their own and keep plan data lists of their own.
constexpr int32_t kExtendedCircuitOption = 0x10000;
bool ExtendedCircuitOption();

// Set by the fitting and layout selectors for the logical page's place and field marks.
struct CurrentPlaceSelection {
  int32_t place = 0;        // 1-based place number
  int32_t fieldIndex = 0;   // the place's field number less one
};
CurrentPlaceSelection& CurrentPlace();

void SelectCircuitPlanPages(int kind);
void SelectSingleLinePlanPages();
void SelectPlanRegisterPages();
void SelectCablePlanPages();
void SelectMaterialListPlanPages();
// Both give the place's element (0 for a place the field does not have).
int32_t SelectLayoutPlanPages(int place);
int32_t SelectFittingPlanPages(int place);
// Gives the plan number.
int32_t SelectGeneralPlanPages(int planNumber);

}  // namespace modulekit
