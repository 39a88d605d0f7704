// The device function table box over a settings record of the test's: the size held in
// its range when typed and when the edit is left, the size controls that count only for
// a fixed width, and a record changed only by a real change.
#include "settings/device_function_table_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings_fixture.h"

namespace {

class DeviceFunctionTableBoxTest : public SettingsBoxTest {
 protected:
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("DeviceFunctionTableSet", Open, std::move(actions));
  }
  static INT_PTR Open(HWND owner) { return settings::DeviceFunctionTableSetOpen(owner, 0); }
  bool Beeped() const { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
};

TEST_F(DeviceFunctionTableBoxTest, ASizeBelowTheRangeIsShownAsItIsAndRaisedWithABeepWhenLeft) {
  WordSet(15239, 10);
  std::string opened, left;
  bool beeped = false;
  EXPECT_EQ(Run({Look([&](HWND box) { opened = ControlText(box, 32106); }), Leave(32106), Look([&](HWND box) {
                   left = ControlText(box, 32106);
                   beeped = Beeped();
                 }),
                 Click(IDOK)}),
            1);
  EXPECT_EQ(opened, "10 [mm]");
  EXPECT_EQ(left, "20 [mm]");
  EXPECT_TRUE(beeped);
  EXPECT_EQ(Word(15239), 20);
}

TEST_F(DeviceFunctionTableBoxTest, ATypedSizeAboveTheRangeIsCutAtOnceWithoutABeep) {
  bool beeped = true;
  std::string left;
  EXPECT_EQ(Run({Type(32106, "95"), Look([&](HWND) { beeped = Beeped(); }), Leave(32106),
                 Look([&](HWND box) { left = ControlText(box, 32106); }), Click(IDOK)}),
            1);
  EXPECT_FALSE(beeped);
  EXPECT_EQ(left, "80 [mm]");
  EXPECT_EQ(Word(15239), 80);
}

TEST_F(DeviceFunctionTableBoxTest, TheSizeControlsCountOnlyForAFixedWidth) {
  WordSet(15235, 1);
  std::string enabled;
  EXPECT_EQ(Run({Look([&](HWND box) {
                   for (int id : {32106, 32206, 32306}) enabled += Enabled(box, id) ? '1' : '0';
                 }),
                 Click(32105), Look([&](HWND box) {
                   for (int id : {32106, 32206, 32306}) enabled += Enabled(box, id) ? '1' : '0';
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(enabled, "000111");
  EXPECT_EQ(Word(15235), 1) << "a Cancel stores nothing";
}

TEST_F(DeviceFunctionTableBoxTest, OkWithoutAChangeLeavesTheRecordUnchanged) {
  EXPECT_EQ(Run({Click(IDOK)}), 1);
  EXPECT_EQ(record_->changed, 255);
  EXPECT_EQ(Run({Click(32107), Click(IDOK)}), 1);
  EXPECT_EQ(Word(15235), 3 | 4);
  EXPECT_EQ(record_->changed, 1);
}

}  // namespace
