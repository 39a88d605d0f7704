// The break-down settings box over the plan-nature working copy: the distances held in
// their range when an edit is left, the fitting flags that follow their plan flags, OK
// only for a real change of a writable project, and the block taken over only on OK.
#include "settings/break_down_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings/plan_nature_box.h"
#include "settings_fixture.h"
#include "moduleentry/plan_nature_defaults.h"
#include "win32_automation.h"

namespace {

class BreakDownBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    PlanNatureDefaultsSet(PlanNatureWorking());
    PlanNatureWorking().Mode = 1;
  }
  INT_PTR Box(std::vector<BoxAction> actions) { return Run("SetBreakDownBox", BreakDownSettingsEdit, std::move(actions)); }
};

TEST_F(BreakDownBoxTest, ADistanceBeyondItsRangeIsKeptWhileTypedAndHeldWhenLeft) {
  std::string typed, left;
  bool beeped = false;
  EXPECT_EQ(Box({Type(32103, "12"), Look([&](HWND d) { typed = ControlText(d, 32103); }), Leave(32103),
                 Look([&](HWND d) {
                   left = ControlText(d, 32103);
                   beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
                 }),
                 Click(IDOK)}),
            1);
  EXPECT_EQ(typed, "12");
  EXPECT_EQ(left, "10.00 [mm]");
  EXPECT_TRUE(beeped);
  EXPECT_EQ(+PlanNatureWorking().BreakDown.Elem, 10.0);
}

// The line samples are enabled and disabled by the marking they belong to: opening the box
// with the outline on and off neither opens the line dialog nor beeps.
TEST_F(BreakDownBoxTest, OpeningNeitherOpensTheLineDialogNorBeeps) {
  for (int32_t mode : {0x0, 0x1, 0x3}) {
    SCOPED_TRACE(mode);
    AutomationLogClear();
    PlanNatureWorking().BreakDown.Mode = mode;
    EXPECT_EQ(Box({Click(IDCANCEL)}), 0);
    EXPECT_LT(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
    EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "SetLineAttribBox", 0), 0);
  }
}

TEST_F(BreakDownBoxTest, AFittingFlagFollowsItsPlanFlagAndOkNeedsARealChange) {
  PlanNatureWorking().BreakDown.Rail = 0;
  PlanNatureWorking().BreakDown.RailFitting = 1;
  const PlanNatureMethod before = PlanNatureWorking().BreakDown;
  bool shownOff = false, okAtStart = true, okAfterChange = false, okAfterReturn = true;
  EXPECT_EQ(Box({Look([&](HWND d) {
                   shownOff = IsDlgButtonChecked(d, 32110) == BST_UNCHECKED;
                   okAtStart = Enabled(d, IDOK);
                 }),
                 Click(32110), Click(32115), Look([&](HWND d) { okAfterChange = Enabled(d, IDOK); }), Click(32115),
                 Look([&](HWND d) { okAfterReturn = Enabled(d, IDOK); }), Click(IDCANCEL)}),
            0);
  EXPECT_TRUE(shownOff);
  EXPECT_FALSE(okAtStart);
  EXPECT_TRUE(okAfterChange);
  EXPECT_FALSE(okAfterReturn);
  EXPECT_EQ(std::memcmp(&before, &PlanNatureWorking().BreakDown, sizeof before), 0);
}

TEST_F(BreakDownBoxTest, AReadOnlyProjectKeepsOkOffAndTheModeNamesTheBlock) {
  ell_->ProjectWritable = 0;
  bool ok = true;
  EXPECT_EQ(Box({Click(32115), Look([&](HWND d) { ok = Enabled(d, IDOK); }), Click(IDCANCEL)}), 0);
  EXPECT_FALSE(ok);

  // Any mode but 1 edits the construction block.
  ell_->ProjectWritable = 1;
  PlanNatureWorking().Mode = 2;
  char title[128] = "";
  EXPECT_EQ(Box({Click(32115), Look([&](HWND d) { GetWindowTextA(d, title, sizeof title); }), Click(IDOK)}), 1);
  EXPECT_EQ(std::string(title).back(), ':');
  EXPECT_NE(+PlanNatureWorking().Construction.SameDevice, PlanNatureWorking().BreakDown.SameDevice);
}

}  // namespace
