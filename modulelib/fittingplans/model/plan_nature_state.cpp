// What the plan-nature comparison keeps between its steps: the place lists of the current
// and of the reference project, and the change mark style the drawing asks for.
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "plan_nature_fitting.h"

using namespace modulekit;

namespace fittingplans {

FittingPlaceList& CurrentPlaceList() {
  static FittingPlaceList list;
  return list;
}

FittingPlaceList& ReferencePlaceList() {
  static FittingPlaceList list;
  return list;
}

const PlanNatureMethod& ChangeMarkStyleState::Method() const {
  return *reinterpret_cast<const PlanNatureMethod*>(block);
}

ChangeMarkStyleState& ChangeMarkStyle() {
  static ChangeMarkStyleState style;
  return style;
}

uint8_t PlanNatureModeByte() {
  const Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? ell->PlanNature[0] : 0;
}

}  // namespace fittingplans
