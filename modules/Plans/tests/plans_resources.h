// Test support: the module's resource library as the module's resources.
#pragma once

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "win32.h"

// Null when the library cannot be loaded.
inline HINSTANCE PlansResourcesLoad() {
  char windows[4096];
  if (PlatformWindowsPath(PLANS_RC, windows, sizeof windows) == 0) return nullptr;
  HINSTANCE resources = LoadLibraryA(windows);
  modulekit::ModuleResourceInstance() = resources;
  return resources;
}

inline void PlansResourcesFree(HINSTANCE resources) {
  modulekit::ModuleResourceInstance() = nullptr;
  if (resources) FreeLibrary(resources);
}
