// A copy of the sample project opened by the cover page module with its resources, field
// 1 current; the tests of commands that go into another field start here.
#pragma once

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "frame/sql_access.h"
#include "moduleentry/project_open.h"
#include "platform_paths.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "title_blocks.h"
#include "win32_automation.h"

class CoverSampleProjectTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(modulelib::ProjectOpen(), 0);
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    ASSERT_EQ(modulekit::FieldUnit().currentField, 1);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    modulelib::ProjectClose();
    for (int slot = 0; slot < modulekit::kSqlSlotCount; ++slot) modulekit::SqlClose(slot);
    modulekit::ModuleGlobalsRecord().host = nullptr;
    modulekit::ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};
