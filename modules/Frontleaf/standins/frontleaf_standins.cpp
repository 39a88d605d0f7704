// The cover page module's stand-ins: each tells the user, or the system log, that the
// feature is not in this build.
#include "standins/frontleaf_standins.h"


#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

}  // namespace

void DeviceSymbolReplaceStandIn(int32_t) {
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}
