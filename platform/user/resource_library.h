// The resources of a loaded module: a resource library exports its script and files
// (platform/rc/resource_image.h); the first call for a module parses them once.
#pragma once

#include <memory>
#include <vector>

#include "resource_image.h"
#include "resource_script.h"
#include "win32_base.h"

namespace platform::user {

// One file resource's bytes inside the loaded library.
struct ResourceBytes {
  const unsigned char* bytes = nullptr;
  DWORD size = 0;
};

struct ModuleResourceSet {
  const TarvoResourceImage* image = nullptr;
  uint64_t stamp = 0;  // the image's stamp when it was read: a later build at the same
                       // address has another
  rc::Script script;
  std::vector<ResourceBytes> files;  // parallel to script.files
};

// The resources of a module handle (null: the program), or null when the handle is
// not a loaded module or the module holds no resources (GetLastError tells which).
std::shared_ptr<const ModuleResourceSet> ModuleResources(HMODULE module);

}  // namespace platform::user
