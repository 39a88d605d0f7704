// The cable lists module's frame: the commands it keeps with their starts, its menu and
// texts in its resource library, and the refusal of every command while a job runs.
#include <cstring>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "module_resources_fixture.h"
#include "cablelists/cable_list.h"
#include "cableroll_frame.h"
#include "cableroll_commands.h"
#include "frame/module_globals.h"
#include "cableroll_generation.h"
#include "module_menus.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

TEST(CableListCommands, TheModuleKeepsItsCommandsWithTheirStarts) {
  const struct {
    int32_t id;
    ModuleCommandStart start;
    bool press;
    ModuleCommandAfter after;
  } kept[] = {
      {13757, S::kFull, true, A::kEnableAll}, {13758, S::kFull, true, A::kEnableAll},
      {32121, S::kNone, false, A::kNothing},  {1001, S::kPageTool, false, A::kNothing},
      {1003, S::kFull, true, A::kEnableAll},  {13005, S::kPageTool, true, A::kEnableExact},
      {1010, S::kFull, true, A::kEnableAll},  {13801, S::kFull, false, A::kNothing},
      {1007, S::kPageTool, false, A::kNothing},
  };
  for (const auto& k : kept) {
    const ModuleCommand* c = CableListCommandOf(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->start, k.start) << k.id;
    EXPECT_EQ(c->press, k.press) << k.id;
    EXPECT_EQ(c->after, k.after) << k.id;
  }
  for (int32_t id : {13851, 13852, 13759, 1002}) EXPECT_EQ(CableListCommandOf(id), nullptr) << id;
}

constexpr char kResources[] = CABLEROLL_RC;
using CableListResources = ModuleResourcesTest<kResources>;

TEST_F(CableListResources, TheMenuReachesEveryCommandAndTheTextsAndDialogsAreThere) {
  const std::set<int32_t> ids = ModuleMenuCommands(resources_, "ModulMenu");
  for (int32_t id : {13757, 13758, 1001, 13003, 13004, 13005, 1003, 13007, 13008, 13009, 13010, 655, 656, 657, 1007,
                     1010, 13801, 103, 32121})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || CableListCommandOf(id) != nullptr) << id;
  for (int32_t id : {1, 2, 733, 735, 736, 737, 738, 800, 810, 901, 902, 903, 904, 905, 1006, 4902, 4905, 22801, 22804,
                     820 + 32104, 820 + 32414}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources_, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 306; ++id) EXPECT_NE(LoadBitmapA(resources_, MAKEINTRESOURCEA(id)), nullptr) << id;
}

// The refusal's box is the shell's; here it is enough that nothing runs: no dialog
// opens, the module does not end and the command is answered.
TEST_F(CableListResources, WhileAJobRunsEveryCommandIsRefused) {
  Generation().jobRunning = 1;
  CablerollModule().started = 1;
  for (int32_t id : {101, 103, 13758, 13757, 21004, 32105, 32121}) {
    AutomationLogClear();
    EXPECT_EQ(CableListWndProc(nullptr, WM_COMMAND, static_cast<WPARAM>(id), 0), 0) << id;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1) << id;
    EXPECT_EQ(CablerollModule().started, 1) << id;
  }
  CablerollModule().started = 0;
  Generation().jobRunning = 0;
}

}  // namespace
