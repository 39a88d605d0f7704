// The module's stand-ins: each tells the user that the feature is not in this build.
#include "baylogic_standins.h"

#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 899;
constexpr int32_t kInformationIcon = 64;

}  // namespace

void StationBusCommandStandIn(int32_t) {
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kNotInThisBuild, "",
                     kInformationIcon, 0);
}
