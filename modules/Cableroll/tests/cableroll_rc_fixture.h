// Test support: a drive with Segbase (segbase_fixture.h) and the module's resource
// library of the build loaded as the module's resources, the automation log emptied
// before and after.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "win32.h"
#include "win32_automation.h"

class CablerollResourcesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(CABLEROLL_RC, windows, sizeof windows), 0u);
    modulekit::ModuleResourceInstance() = LoadLibraryA(windows);
    ASSERT_NE(modulekit::ModuleResourceInstance(), nullptr);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    if (modulekit::ModuleResourceInstance()) FreeLibrary(modulekit::ModuleResourceInstance());
    modulekit::ModuleResourceInstance() = nullptr;
    SegbaseTest::TearDown();
  }
};
