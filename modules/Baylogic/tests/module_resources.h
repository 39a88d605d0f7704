// The station-bus module's resource library loaded for a test and made the module's
// resource instance while the holder lives.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "platform_paths.h"

class ModuleResourcesHeld {
 public:
  void Load() {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    library_ = LoadLibraryA(windows);
    ASSERT_NE(library_, nullptr);
    modulekit::ModuleResourceInstance() = library_;
  }
  ~ModuleResourcesHeld() {
    modulekit::ModuleResourceInstance() = nullptr;
    if (library_) FreeLibrary(library_);
  }

 private:
  HINSTANCE library_ = nullptr;
};
