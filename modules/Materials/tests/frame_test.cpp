// The materials module's frame: the commands it keeps with their starts, its menu and
// texts in its resource library, and the refusal of every command while a job runs.
#include <set>

#include <gtest/gtest.h>

#include "module_resources_fixture.h"
#include "materials_commands.h"
#include "frame/module_shell.h"
#include "materials_frame.h"
#include "materialsedit/materials_work_data.h"
#include "module_menus.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulelib;

namespace {

using S = ModuleCommandStart;
using A = ModuleCommandAfter;

TEST(MaterialsCommands, TheModuleKeepsItsCommandsWithTheirStarts) {
  const struct {
    int32_t id;
    ModuleCommandStart start;
    bool clearWithId;
    bool press;
    ModuleCommandAfter after;
  } kept[] = {
      {13759, S::kFull, false, true, A::kEnableAll},     {13760, S::kFull, false, true, A::kEnableAll},
      {1007, S::kPageTool, false, false, A::kNothing},   {8805, S::kPageTool, true, false, A::kNothing},
      {32121, S::kNone, false, false, A::kNothing},      {31724, S::kNone, false, false, A::kNothing},
      {1001, S::kPageTool, true, false, A::kNothing},    {1003, S::kFull, true, true, A::kEnableAll},
      {1010, S::kFull, true, true, A::kEnableAll},       {13801, S::kFull, true, false, A::kNothing},
      {13003, S::kPageTool, true, true, A::kEnableExact}, {13005, S::kPageTool, true, true, A::kEnableExact},
      {655, S::kPageTool, true, true, A::kEnableExact},  {13007, S::kFull, true, true, A::kEnableAll},
  };
  for (const auto& k : kept) {
    const ModuleCommand* c = MaterialsCommandOf(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->start, k.start) << k.id;
    EXPECT_EQ(c->clearWithId, k.clearWithId) << k.id;
    EXPECT_EQ(c->press, k.press) << k.id;
    EXPECT_EQ(c->after, k.after) << k.id;
  }
  // The symbol tools and the other modules' commands are not this module's.
  for (int32_t id : {13013, 13016, 13757, 13702, 32113}) EXPECT_EQ(MaterialsCommandOf(id), nullptr) << id;
}

constexpr char kResources[] = MATERIALS_RC;
using MaterialsResources = ModuleResourcesTest<kResources>;

TEST_F(MaterialsResources, TheMenuReachesEveryCommandAndTheTextsAndPicturesAreThere) {
  const std::set<int32_t> ids = ModuleMenuCommands(resources_, "ModulMenu");
  for (int32_t id : {13759, 13760, 1001, 13003, 13004, 13005, 1003, 13007, 13008, 13009, 13010, 655, 656, 657, 1007,
                     1010, 13801, 103, 32121})
    EXPECT_TRUE(ids.count(id)) << id;
  for (int32_t id : ids) EXPECT_TRUE(id == 103 || MaterialsCommandOf(id) != nullptr) << id;
  for (int32_t id : {1, 2, 11, 25, 26, 27, 51, 52, 53, 54, 69, 701, 703, 704, 705, 723, 724, 725, 726, 754, 755, 1006}) {
    char text[256] = "";
    EXPECT_GT(LoadStringA(resources_, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  for (int32_t id = 301; id <= 306; ++id) EXPECT_NE(LoadBitmapA(resources_, MAKEINTRESOURCEA(id)), nullptr) << id;
  EXPECT_NE(LoadBitmapA(resources_, "TervLap"), nullptr);
}

// While a materials job runs nothing else starts: no dialog opens, the module does not
// end (not even on its end commands or another module's start), and each command is
// answered with the module's message 2.
TEST_F(MaterialsResources, WhileAJobRunsEveryCommandIsRefused) {
  materialsedit::MaterialsBusy() = 1;
  MaterialsModule().started = 1;
  for (int32_t id : {101, 21002, 21004, 13759, 32105, 32121, 1001}) {
    AutomationLogClear();
    EXPECT_EQ(MaterialsWndProc(nullptr, WM_COMMAND, static_cast<WPARAM>(id), 0), 0) << id;
    EXPECT_EQ(MaterialsModule().started, 1) << id;
  }
  MaterialsModule().started = 0;
  materialsedit::MaterialsBusy() = 0;
}

}  // namespace
