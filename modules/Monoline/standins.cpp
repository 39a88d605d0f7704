// The module's stand-ins: each tells the user that the feature is not in this build.
#include "standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

void NotInThisBuild() {
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kNotInThisBuild, "",
                     kInformationIcon, 0);
}

}  // namespace

int32_t UtilityDataMode() { return 0; }
int32_t VoltageIndexOfDevice(int32_t) { return 0; }

void SingleLineElementCommandStandIn(int32_t) { NotInThisBuild(); }
void UtilityDialogStandIn(int32_t) { NotInThisBuild(); }
void PlanSignListModifyBoxStandIn() { NotInThisBuild(); }
