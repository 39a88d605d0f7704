// Test support: a module's resource library of the build (its path as the build gives
// it) loaded as the module's resources for the test, with the automation log emptied
// before and after, for the tests of a module's dialogs and texts.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "win32.h"
#include "win32_automation.h"

template <const char* kResourcePath>
class ModuleResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(kResourcePath, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    modulekit::ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
  }
  HINSTANCE resources_ = nullptr;
};
