// The plan register module's frame: its menu reaches every command it keeps, its texts
// and pictures are in its resource library, the commands of later work tell the user,
// and every command is refused while a register run works.
#include <set>

#include <gtest/gtest.h>

#include "plans_resources.h"
#include "commands.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "module_menus.h"
#include "plans_frame.h"
#include "register/register_run.h"
#include "win32_automation.h"

namespace {

class PlansResources : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = PlansResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    PlansResourcesFree(resources_);
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(PlansResources, TheMenuReachesEveryCommandAndTheTextsAndPicturesAreThere) {
  const std::set<int32_t> ids = ModuleMenuCommands(resources_, "ModulMenu");
  for (int32_t id : {13755, 13756, 13761, 1001, 13003, 13004, 13005, 1003, 13007, 13008, 13009, 13010, 655, 656, 657,
                     31724, 31730, 1007, 1010, 13801, 103, 32121})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || PlansCommandOf(id) != nullptr) << id;
  for (int32_t id : {1, 2, 200, 201, 203, 823, 832, 909, 1006, 841, 848, 202, 22001}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources_, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 310; ++id) EXPECT_NE(LoadBitmapA(resources_, MAKEINTRESOURCEA(id)), nullptr) << id;
}

// The refusal's box is the shell's; here it is enough that nothing runs: no dialog
// opens and the module does not end.
TEST_F(PlansResources, WhileARegisterRunWorksEveryCommandIsRefused) {
  RegisterRun().busy = 1;
  PlansModule().started = 1;
  for (int32_t id : {101, 103, 13755, 13756, 21004, 32105, 32121}) {
    AutomationLogClear();
    EXPECT_EQ(PlansWndProc(nullptr, WM_COMMAND, static_cast<WPARAM>(id), 0), 0) << id;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1) << id;
    EXPECT_EQ(PlansModule().started, 1) << id;
  }
  PlansModule().started = 0;
  RegisterRun().busy = 0;
}

}  // namespace
