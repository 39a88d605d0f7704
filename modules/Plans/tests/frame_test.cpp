// The plan register module's frame: its menu reaches every command it keeps, its texts
// and pictures are in its resource library,
// and every command is refused while a register run works.
#include <set>

#include <gtest/gtest.h>

#include "plans_resources.h"
#include "plans_commands.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "module_menus.h"
#include "plans_frame.h"
#include "register/register_run.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "win32_automation.h"

using namespace modulekit;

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
  for (int32_t id : {1, 2, 200, 201, 203, 823, 832, 1006, 841, 848, 202, 22001}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources_, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 310; ++id) EXPECT_NE(LoadBitmapA(resources_, MAKEINTRESOURCEA(id)), nullptr) << id;
}

bool Enabled(HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) == 0; }

// A pull-down of the module menu opening: its page entries follow the current page and
// the field's page count, its marker entries the shell's page (none open here), and the
// register's own by the field's write access; the symbol tools go on to the previous
// procedure.
TEST_F(PlansResources, TheMenuEntriesFollowThePageTheFieldAndTheMarkers) {
  HMENU menu = LoadMenuA(resources_, "ModulMenu");
  ASSERT_NE(menu, nullptr);
  ModuleMenu() = menu;
  PageList().currentCount = 3;
  const struct {
    int16_t page;
    int32_t editable;
    bool down, up, newPage, titles, generate;
  } cases[] = {
      {1, 1, false, true, true, true, true},
      {3, 1, true, true, true, true, true},
      {4, 0, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    CurrentFieldState().pageNumber = c.page;
    PlansModule().fieldEditable = c.editable;
    PlansWndProc(nullptr, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(Enabled(menu, 13004), c.down) << c.page;
    EXPECT_EQ(Enabled(menu, 13005), c.up) << c.page;
    EXPECT_EQ(Enabled(menu, 1001), c.newPage) << c.page;
    EXPECT_EQ(Enabled(menu, 13008), c.titles) << c.page;
    EXPECT_EQ(Enabled(menu, 13756), c.generate) << c.page;
    for (UINT id : {31724u, 31725u, 31730u, 31736u}) EXPECT_FALSE(Enabled(menu, id)) << id;
  }
  ModuleMenu() = nullptr;
  DestroyMenu(menu);
  PlansModule().fieldEditable = 0;
  CurrentFieldState().pageNumber = 0;
  PageList().currentCount = 0;
  for (int32_t id = 13013; id <= 13016; ++id) EXPECT_EQ(PlansCommandOf(id), nullptr) << id;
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
