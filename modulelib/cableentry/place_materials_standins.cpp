// The place materials dialog's stand-in: it tells that the cabinet pick is not in this build.
#include "place_materials_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

int CabinetSymbolPickStandIn(HWND owner, int32_t*, char*) {
  constexpr int32_t kNotInThisBuild = 9990, kInformationIcon = 64;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0);
  return 0;
}
