// The designation signs box over a settings record of the test's: the characters typed
// into their fields, the style and its limit on the grid reference, the offset refused
// beyond its range and stepped to its ends, and the checks of OK.
#include "settings/designation_signs_box.h"

#include <gtest/gtest.h>

#include <string>

#include "settings_fixture.h"
#include "stores/designation_sign_defaults.h"

namespace {

class DesignationSignsBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    DesignationSignDefaults(*record_);
    record_->changed = 255;
  }
  INT_PTR Run(std::vector<BoxAction> actions) { return SettingsBoxTest::Run("SetAlfaBox", SetAlfaBoxRun, std::move(actions)); }
};

TEST_F(DesignationSignsBoxTest, TypedSignsAndSeparatorsAreStored) {
  EXPECT_EQ(Run({Type(6002, "#"), Type(6005, ""), Type(32110, "_"), Type(32111, ""), Type(32105, "b"), Click(IDOK)}), 1);
  EXPECT_EQ(std::string(record_->designationChars, 5), "=#-:/") << "an emptied prefix sign keeps its sign";
  EXPECT_EQ(+record_->terminalSeparator, '_');
  EXPECT_EQ(+record_->fieldMark, '#') << "an emptied field mark keeps its mark";
  EXPECT_EQ(+record_->designationChar2, 'b');
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(DesignationSignsBoxTest, AnOldStyleOpensAsTheFullStyleAndTheFullStyleLimitsTheGridReference) {
  record_->frameKind = '-';
  bool fullChecked = false;
  EXPECT_EQ(Run({Look([&](HWND box) { fullChecked = IsDlgButtonChecked(box, 32101) == BST_CHECKED; }), Click(IDCANCEL)}),
            0);
  EXPECT_TRUE(fullChecked);
  EXPECT_EQ(+record_->frameKind, 1);
  EXPECT_EQ(+record_->changed, 1);

  record_->frameKind = 2;
  record_->gridReferenceMode = 3;
  EXPECT_EQ(Run({Click(32101), Click(IDOK)}), 1);
  EXPECT_EQ(+record_->frameKind, 1);
  EXPECT_EQ(+record_->gridReferenceMode, 1);
  EXPECT_FALSE(DesignationStyleSet(*record_, 0)) << "the style already chosen is no change";
}

TEST_F(DesignationSignsBoxTest, AnOffsetBeyondTheRangeIsShownAtItsEndAndNotStored) {
  std::string shown;
  bool beeped = false;
  EXPECT_EQ(Run({Type(32108, "1.5"), Look([](HWND box) { SetFocus(GetDlgItem(box, 6001)); }), Look([&](HWND box) {
                   shown = ControlText(box, 32108);
                   beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(shown, "1.00");
  EXPECT_TRUE(beeped);
  EXPECT_EQ(+record_->designationSize, 0.25);

  EXPECT_EQ(Run({Type(32108, "0.6"), Leave(32108), Click(IDOK)}), 1);
  EXPECT_EQ(+record_->designationSize, 0.6);
}

TEST_F(DesignationSignsBoxTest, TheSpinsStopAtTheEndsAndDisableThemselves) {
  struct Case {
    double start;
    int spin;
    const char* shown;
    bool upEnabled, downEnabled;
  };
  const Case cases[] = {
      {0.95, 32208, "1.00", false, true},
      {0.05, 32308, "0.00", true, false},
      {0.25, 32208, "0.30", true, true},
  };
  for (const Case& c : cases) {
    record_->designationSize = c.start;
    std::string shown;
    bool up = false, down = false;
    EXPECT_EQ(Run({Click(c.spin), Look([&](HWND box) {
                     shown = ControlText(box, 32108);
                     up = Enabled(box, 32208);
                     down = Enabled(box, 32308);
                   }),
                   Click(IDOK)}),
              1);
    EXPECT_EQ(shown, +c.shown) << c.start;
    EXPECT_EQ(up, +c.upEnabled) << c.start;
    EXPECT_EQ(down, +c.downEnabled) << c.start;
  }
}

TEST_F(DesignationSignsBoxTest, OkSwitchesAnEmptySeparatorPairOff) {
  EXPECT_EQ(Run({Type(32104, ""), Type(32105, ""), Click(IDOK)}), 1);
  EXPECT_EQ(+record_->designationOption, 0);
  EXPECT_EQ(+record_->designationChar1, 0);
}

TEST_F(DesignationSignsBoxTest, TheDefaultsComeBackWhole) {
  EXPECT_EQ(Run({Type(6001, "X"), Type(32110, "|"), Click(32106), Click(1120), Click(IDOK)}), 1);
  EXPECT_EQ(std::string(record_->designationChars, 5), "=+-:/");
  EXPECT_EQ(+record_->terminalSeparator, '/');
  EXPECT_EQ(+record_->designationOption2, 1);
  EXPECT_EQ(+record_->designationValues[0], 2);
  EXPECT_EQ(+record_->designationValues[1], 1);
}

}  // namespace
