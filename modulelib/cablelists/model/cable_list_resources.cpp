// The cable lists' own resource library: the texts whose numbers the module library's
// string table gives other texts, so that both come out as their own.
#include <cstdint>
#include <string>

#include "cablelists/cable_list.h"
#include "frame/module_shell.h"
#include "frame/module_root.h"

using namespace modulekit;

namespace cablelists {

HINSTANCE CableListResources() {
  static HINSTANCE loaded = nullptr;
  if (!loaded) {
    const std::string path = std::string(ModuleInstallRoot()) + "TarvoWin32\\Volmark\\CableListsRc.dll";
    HINSTANCE library = LoadLibraryA(path.c_str());
    if (reinterpret_cast<uintptr_t>(library) > 31) loaded = library;
  }
  // Without it the texts are looked for in the module's own.
  return loaded ? loaded : ModuleResourceInstance();
}

}  // namespace cablelists
