// The module's stand-ins: each tells the user that the feature is not in this build.
#include "cablerun_standins.h"

#include <cstring>
#include <string>

#include "cable_list.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "places/place_element.h"
#include "plans/error_log.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kRoutePagesNotBuilt = 9346;

std::string ModuleText(int32_t id) {
  char text[512] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

}  // namespace

void CableRoutePagesStandIn() { HibaNaplo(kErrorPlainText, ModuleText(kRoutePagesNotBuilt).c_str()); }
