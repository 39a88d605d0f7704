// The cover page module's stand-ins: each tells the user, or the system log, that the
// feature is not in this build.
#include "standins/frontleaf_standins.h"

#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

}  // namespace

void CoverFeatureCommandStandIn(int32_t) {
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

void CoverFeatureStepStandIn(const char* step) {
  ModuleSystemLog("Fedőlap: ez a lépés ebben a változatban kimarad"_cp.c_str(), step ? step : "");
}

