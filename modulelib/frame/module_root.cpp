// The installation root of the running module.
#include "frame/module_root.h"

#include <string>

namespace modulekit {

namespace {
std::string g_root = "C:\\";
}

const char* ModuleInstallRoot() { return g_root.c_str(); }

void ModuleInstallRootSet(const char* root) {
  g_root = root && *root ? root : "C:\\";
  if (g_root.back() != '\\') g_root += '\\';
}

}  // namespace modulekit
