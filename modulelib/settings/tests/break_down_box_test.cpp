// The break-down settings box over the plan-nature working copy: the distances held in
// their range when an edit is left, the fitting flags that follow their plan flags, OK
// only for a real change of a writable project, and the block taken over only on OK.
#include "settings/break_down_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings/plan_nature_box.h"
#include "settings_fixture.h"
#include "moduleentry/plan_nature_defaults.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class BreakDownBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    PlanNatureDefaultsSet(settings::PlanNatureWorking());
    settings::PlanNatureWorking().Mode = 1;
  }
  INT_PTR Box(std::vector<BoxAction> actions) { return Run("SetBreakDownBox", settings::BreakDownSettingsEdit, std::move(actions)); }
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
  EXPECT_EQ(+settings::PlanNatureWorking().BreakDown.Elem, 10.0);
}

// The line samples are enabled and disabled by the marking they belong to: opening the box
// with the outline on and off neither opens the line dialog nor beeps.
TEST_F(BreakDownBoxTest, OpeningNeitherOpensTheLineDialogNorBeeps) {
  for (int32_t mode : {0x0, 0x1, 0x3}) {
    SCOPED_TRACE(mode);
    AutomationLogClear();
    settings::PlanNatureWorking().BreakDown.Mode = mode;
    EXPECT_EQ(Box({Click(IDCANCEL)}), 0);
    EXPECT_LT(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
    EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "SetLineAttribBox", 0), 0);
  }
}

TEST_F(BreakDownBoxTest, AFittingFlagFollowsItsPlanFlagAndOkNeedsARealChange) {
  settings::PlanNatureWorking().BreakDown.Rail = 0;
  settings::PlanNatureWorking().BreakDown.RailFitting = 1;
  const PlanNatureMethod before = settings::PlanNatureWorking().BreakDown;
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
  EXPECT_EQ(std::memcmp(&before, &settings::PlanNatureWorking().BreakDown, sizeof before), 0);
}

TEST_F(BreakDownBoxTest, AReadOnlyProjectKeepsOkOffAndTheModeNamesTheBlock) {
  ell_->ProjectWritable = 0;
  bool ok = true;
  EXPECT_EQ(Box({Click(32115), Look([&](HWND d) { ok = Enabled(d, IDOK); }), Click(IDCANCEL)}), 0);
  EXPECT_FALSE(ok);

  // Any mode but 1 edits the construction block.
  ell_->ProjectWritable = 1;
  settings::PlanNatureWorking().Mode = 2;
  char title[128] = "";
  EXPECT_EQ(Box({Click(32115), Look([&](HWND d) { GetWindowTextA(d, title, sizeof title); }), Click(IDOK)}), 1);
  EXPECT_EQ(std::string(title).back(), ':');
  EXPECT_NE(+settings::PlanNatureWorking().Construction.SameDevice, settings::PlanNatureWorking().BreakDown.SameDevice);
}

// The pixels of a control other than its corner's colour, after it painted itself.
int Inked(HWND dialog, int control) {
  HWND window = GetDlgItem(dialog, control);
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  RECT r{};
  GetClientRect(window, &r);
  HDC dc = GetDC(window);
  const COLORREF corner = GetPixel(dc, 1, 1);
  int n = 0;
  for (int y = 2; y < r.bottom - 2; ++y)
    for (int x = 2; x < r.right - 2; ++x) n += GetPixel(dc, x, y) != corner;
  ReleaseDC(window, dc);
  return n;
}

// The three previews draw their scenes marked as the block says: the terminal scene's
// marking widens with the element distance, the symbol box gets its cross lines.
TEST_F(BreakDownBoxTest, ThePreviewsDrawTheirScenesAndTheMarkingFollowsTheBlock) {
  // The graphic base draws the scenes.
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  TitleBlockHost()->MainWindowHandle = main;
  PlanNatureMethod& block = settings::PlanNatureWorking().BreakDown;
  block.Mode = 0x1;
  const BrushAttrib fill{0, 3, 0, 0};
  block.Brush = fill;
  const double none = 0;
  std::memcpy(&block.Elem, &none, sizeof none);
  static int first[3], widened, crossed;
  Box({Look([](HWND d) {
         for (int i = 0; i < 3; ++i) first[i] = Inked(d, (const int[]){1673, 32130, 32120}[i]);
       }),
       Type(32103, "4"), Look([](HWND d) { widened = Inked(d, 1673); }), Click(32114),
       Look([](HWND d) { crossed = Inked(d, 32130); }), Click(IDCANCEL)});
  for (int i = 0; i < 3; ++i) EXPECT_GT(first[i], 20) << i;
  EXPECT_GT(widened, first[0]);
  EXPECT_NE(crossed, first[1]);
  ModuleGlobalsRecord().host = nullptr;
  DestroyWindow(main);
}

// A module's own chooser of the compare project takes the picker's place: what it chose
// is the block's compare project after OK, and nothing of it after Cancel.
int g_picks = 0;
INT_PTR OwnPick(HWND, char* name) {
  ++g_picks;
  std::snprintf(name, 33, "%s", "Regi");
  return 1;
}
INT_PTR BoxWithOwnPick(HWND owner) { return settings::BreakDownSettingsEditWith(owner, OwnPick); }

TEST_F(BreakDownBoxTest, AModulesOwnChooserGivesTheCompareProject) {
  std::strcpy(settings::PlanNatureWorking().BreakDown.CompareProject, "Minta");
  g_picks = 0;
  EXPECT_EQ(Run("SetBreakDownBox", BoxWithOwnPick, {Click(1617), Click(IDCANCEL)}), 0);
  EXPECT_EQ(g_picks, 1);
  EXPECT_STREQ(settings::PlanNatureWorking().BreakDown.CompareProject, "Minta");
  std::string shown;
  EXPECT_EQ(Run("SetBreakDownBox", BoxWithOwnPick,
                {Click(1617), Look([&](HWND d) { shown = ControlText(d, 2002); }), Click(IDOK)}),
            1);
  EXPECT_EQ(g_picks, 2);
  EXPECT_EQ(shown, "Regi");
  EXPECT_STREQ(settings::PlanNatureWorking().BreakDown.CompareProject, "Regi");
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "SetBreakDownProjectBox", 0), 0) << "the shared picker stays shut";
}

}  // namespace
