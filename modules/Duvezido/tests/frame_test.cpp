// The cabinet layout module's window procedure while a placement window is open: the
// placing commands only beep, and the main window's menu shows the open window checked
// and the placing entries greyed until it closes.
#include <gtest/gtest.h>

#include "frame/duvezido_commands.h"
#include "frame/duvezido_frame.h"
#include "win32_automation.h"

namespace {

class OpenPlacementWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    LayoutModuleState& m = LayoutModule();
    m.layoutListOpen = 1;
    m.placementKind = 1;
    m.openWindowCommand = -13702;
  }
  void TearDown() override {
    LayoutModule() = LayoutModuleState{};
    AutomationReset();
  }
};

TEST_F(OpenPlacementWindow, PlacingCommandsBeepAndDoNothingElse) {
  for (int id : {13403, 13405, 13702, 13703, 13704, 13705, 14651, 14661}) {
    AutomationLogClear();
    EXPECT_EQ(LayoutWndProc(nullptr, WM_COMMAND, static_cast<WPARAM>(id), 0), 0) << id;
    EXPECT_EQ(AutomationLogCount(), 1) << id;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << id;
  }
}

TEST_F(OpenPlacementWindow, TheMenuBarShowsTheOpenWindowAndGreysThePlacingEntries) {
  HMENU bar = CreateMenu();
  for (UINT id : {13403u, 13702u, 13703u, 13704u, 13705u, 13405u, 14651u, 14661u, 13015u, 13016u, 1001u})
    AppendMenuA(bar, MF_STRING, id, "x");
  LayoutInitMenu(bar);
  EXPECT_TRUE(GetMenuState(bar, 13702, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(bar, 13703, MF_BYCOMMAND) & MF_CHECKED);
  for (UINT id : {13403u, 13702u, 13703u, 13704u, 13705u, 13405u, 14651u, 14661u, 13015u})
    EXPECT_TRUE(GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  for (UINT id : {13016u, 1001u}) EXPECT_FALSE(GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED) << id;
  LayoutModule().layoutListOpen = 0;
  LayoutInitMenu(bar);
  EXPECT_FALSE(GetMenuState(bar, 13702, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(bar, 13405, MF_BYCOMMAND) & MF_GRAYED);
  DestroyMenu(bar);
}

}  // namespace
