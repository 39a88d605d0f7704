// A page connect whose partner is sought in another field, on a copy of the sample
// project: the designer ending the partner pick there is taken back to the field and
// the page the command started on.
#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/sql_access.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "moduleentry/project_open.h"
#include "platform_paths.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "win32_automation.h"

namespace {

class PageConnectPartnerField : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(ProjectOpen(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    ASSERT_EQ(FieldUnit().currentField, 1);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    PageConnectWorking() = PageConnectWork{};
    ProjectClose();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    ModuleGlobalsRecord().host = nullptr;
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};

TEST_F(PageConnectPartnerField, EndingThePartnerPickInTheOtherFieldGoesBackToTheStartField) {
  PageConnectWork& w = PageConnectWorking();
  w.actions = kActionPartnerOtherField;
  w.startField = 1;
  w.startPage = CurrentFieldState().pageNumber > 0 ? CurrentFieldState().pageNumber : 1;
  w.targetField = 2;
  ASSERT_EQ(SwitchNavigationField(2, 1), 0);
  ASSERT_EQ(FieldUnit().currentField, 2);

  TitleBlockHost()->BaseStateRecord->PointStatus = 3;  // the pick ended with Escape
  PageConnectPartnerStep();
  EXPECT_EQ(FieldUnit().currentField, 1) << "still in the partner's field";
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
}

}  // namespace
