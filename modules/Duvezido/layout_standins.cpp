// The module's stand-ins: each tells that its feature is not in this build.
#include "layout_standins.h"

#include "duvezido_frame.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 909;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
}

}  // namespace

void LayoutCommandStandIn(int32_t) { Tell(ModuleMainWindow()); }


