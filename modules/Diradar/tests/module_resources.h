// The module's resource library loaded from the build for a test that opens the
// module's own dialogs: made the module's resource instance while the object lives.
#pragma once

#include <gtest/gtest.h>

#include "moduleentry/module_entry.h"
#include "platform_paths.h"
#include "win32_system.h"

class DiradarResources {
 public:
  DiradarResources() {
    char windows[4096];
    EXPECT_GT(PlatformWindowsPath(DIRADAR_RC, windows, sizeof windows), 0u);
    instance_ = LoadLibraryA(windows);
    EXPECT_NE(instance_, nullptr);
    modulekit::ModuleResourceInstance() = instance_;
  }
  ~DiradarResources() {
    modulekit::ModuleResourceInstance() = nullptr;
    if (instance_) FreeLibrary(instance_);
  }
  DiradarResources(const DiradarResources&) = delete;
  DiradarResources& operator=(const DiradarResources&) = delete;
  bool Loaded() const { return instance_ != nullptr; }

 private:
  HINSTANCE instance_ = nullptr;
};
