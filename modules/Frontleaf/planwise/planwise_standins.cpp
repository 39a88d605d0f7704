// The Planwise element dialogs' steps of later work.
#include "planwise/planwise_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

void LogicalDeviceBoxesStandIn(HWND owner) {
  constexpr int32_t kNotAvailable = 901, kInformationIcon = 64;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotAvailable, "", kInformationIcon, 0);
}
