// The module's stand-ins: each tells the user that the feature is not in this build.
#include "cablerun_standins.h"

#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

}  // namespace

void CableLayingCommandStandIn(int32_t) {
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kNotInThisBuild, "",
                     kInformationIcon, 0);
}

int32_t ActiveLayerGuardStandIn(void (*)(int32_t), int32_t) {
  const int32_t layer = ActiveLayerGet();
  if (layer != 2 && layer != 3) return 0;
  MessageBeep(0);
  return 1;
}
