// The device function box of the fitting plan graphics: the sizing and layout choices as
// option bits, the fixed size kept inside its range while typed and stepped, everything
// but the switch held while the drawing is off, and nothing written before OK. The
// fitting graphics box opens it from its button.
#include "settings/device_function_fitting_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/fitting_graphics_box.h"
#include "settings_fixture.h"
#include "stores/fitting_settings_defaults.h"

namespace {

class DeviceFunctionFittingBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    ProjectFolderMade();
    FittingSettingsDefaults(*record_);
    record_->changed = 255;
  }
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("DeviceFunctionFittingSet", DeviceFunctionFittingSettings, std::move(actions));
  }
};

TEST_F(DeviceFunctionFittingBoxTest, TheFixedSizeStaysInItsRangeAndOkStoresTheChoices) {
  ASSERT_EQ(record_->blockBExtra[0], 25);
  ASSERT_EQ(record_->blockBExtra[1], 100);
  std::string shown;
  bool sizeBefore = true, upAtTheTop = true, beeped = false;
  EXPECT_EQ(Run({Look([&](HWND d) { sizeBefore = Enabled(d, 32107); }), Click(32106), Type(32107, "150"),
                 Leave(32107), Look([&](HWND d) {
                   shown = ControlText(d, 32107);
                   upAtTheTop = Enabled(d, 32207);
                   beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
                 }),
                 Click(32307), Click(32110), Click(IDOK)}),
            1);
  EXPECT_FALSE(sizeBefore) << "the size belongs to the fixed sizing only";
  EXPECT_EQ(shown, "125 [mm]");
  EXPECT_FALSE(upAtTheTop);
  EXPECT_TRUE(beeped);
  EXPECT_EQ(record_->blockBExtra[0], 0x01 | 0x02 | 0x10);
  EXPECT_EQ(record_->blockBExtra[1], 124);
  EXPECT_EQ(+record_->changed, 1);
}

TEST_F(DeviceFunctionFittingBoxTest, WithTheDrawingOffOnlyTheSwitchWorksAndCancelWritesNothing) {
  const ProjectSettingsRecord before = *record_;
  bool textButton = true, vertical = true;
  EXPECT_EQ(Run({Click(32101), Look([&](HWND d) {
                   textButton = Enabled(d, 32102);
                   vertical = Enabled(d, 32110);
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_FALSE(textButton);
  EXPECT_FALSE(vertical);
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
  EXPECT_EQ(Run({Click(32101), Click(IDOK)}), 1);
  EXPECT_EQ(record_->blockBExtra[0], 25 & ~0x01);
}

TEST_F(DeviceFunctionFittingBoxTest, TheFittingGraphicsBoxOpensItFromItsButton) {
  EXPECT_EQ(SettingsBoxTest::Run("SetSzerGrafBox", FittingGraphicsSettings, {Click(32120), Click(IDCANCEL)}), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "DeviceFunctionFittingSet", 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

}  // namespace
