// The circuit diagram module's field-dependent toolbar buttons.
#include "ui/field_buttons.h"

#include "marked_plans.h"
#include "plans/plan_pages.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Greyed while no field is open.
constexpr int32_t kFieldButtons[] = {13017, 13018, 13019, 13027, 13020, 13021, 13022, 13023, 13024, 13025, 13026,
                                     13030, 13031, 13032, 13043, 13033, 13034, 13035, 13036, 13042};

}  // namespace

int32_t PotentialsOn() { return SettingsFlagTest(CurrentProjectSettings(), 0) != 0 ? 1 : 0; }

void UpdateModuleToolbar() {
  const int32_t noField = FieldUnit().fieldOpen ? 0 : 1;
  for (int32_t button : kFieldButtons) DisabledVOLMARKToolBar(button, noField);
  CheckModulRootBars(noField);
  SetPageToolbarButtons();
  const int32_t potentials = PotentialsOn();
  for (int32_t button : {14655, 14656, 14657}) DisabledVOLMARKToolBar(button, !noField && potentials ? 0 : 1);
  DisabledVOLMARKToolBar(14658, potentials ? 0 : 1);
  MarkeredDisabledVOLMARKToolBar(0, 0);
}
