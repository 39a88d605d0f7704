// The frame's start on the sample project: a project that may not be written takes the
// host's edit permission away, so that the module saves no page; a writable one keeps it.
#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "frame/module_shell.h"
#include "materials_frame.h"
#include "platform_paths.h"
#include "sample_project_open.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class MaterialsFrameStart : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void BeforeFirstPage() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MATERIALS_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ModuleResourceInstance() = resources_;
  }
  void TearDown() override {
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    FieldPagesTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(MaterialsFrameStart, AProjectThatMayNotBeWrittenTakesTheEditPermissionAway) {
  ASSERT_NE(resources_, nullptr);
  for (const int32_t writable : {1, 0}) {
    // The start brings its own database manager and opens the project itself.
    SampleCurrentFieldRecord(1);
    DataBaseUnitClose(1);
    ASSERT_EQ(DataBaseStop(), 0);
    ell_->ProjectWritable = writable;
    TitleBlockHost()->EditAllowed = 1;
    ASSERT_EQ(StartModule(), 0) << writable;
    EXPECT_EQ(TitleBlockHost()->EditAllowed, writable);
    StopModule();
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  }
}

}  // namespace
