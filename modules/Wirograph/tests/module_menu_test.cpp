// The module menu in difference mode: the difference entries follow the pull-downs,
// which keep their positions (their enabling goes by them), after a separator, and the
// menu does not end in one.
#include <gtest/gtest.h>

#include "frame/circuit_module.h"
#include "frame/module_shell.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_user_menus.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

TEST(ModuleMenu, TheDifferenceEntriesFollowThePullDowns) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  HMENU menu = LoadMenuA(ModuleResourceInstance(), "AramMenu");
  ASSERT_NE(menu, nullptr);
  const int pullDowns = GetMenuItemCount(menu);
  ASSERT_GT(pullDowns, 2);
  HMENU devices = GetSubMenu(menu, 1);
  DifferenceItemsAppend(menu);
  ASSERT_EQ(GetMenuItemCount(menu), pullDowns + 5);
  EXPECT_EQ(GetSubMenu(menu, 1), devices);
  EXPECT_EQ(GetMenuItemID(menu, pullDowns), 0u) << "a separator before the entries";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetMenuItemID(menu, pullDowns + 1 + i), 32701u + i);
  EXPECT_EQ(GetMenuState(menu, 21002, MF_BYCOMMAND), static_cast<UINT>(-1)) << "no entry ends the module";
  DestroyMenu(menu);
}

}  // namespace
