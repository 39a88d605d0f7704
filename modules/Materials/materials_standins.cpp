// The module's stand-ins: each tells that its feature is not in this build.
#include "materials_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

void MaterialGeneralCommandStandIn(HWND owner) { Tell(owner); }
