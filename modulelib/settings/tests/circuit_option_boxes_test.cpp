// The circuit diagram settings' small boxes on a drive of the test's: the device type
// change flags of "User.ini", the symbol-or-box switch of the designer's
// "UserSettings.ini" and the limits of the tooltip delay.
#include "settings/circuit_option_boxes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "frame/user_settings.h"
#include "second_process.h"
#include "settings_fixture.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

class CircuitOptionBoxesTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    SettingsDefaultFile();
  }
  std::string Read(const char* name) const {
    std::ifstream in(drive_ / "TarvoWin32/UserSettings" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(CircuitOptionBoxesTest, TypeChangeFlagsStartOnFollowTheFrameRuleAndAreWrittenOnlyOnOk) {
  // The flags are on at the module's start and keep what OK gave them for its life.
  if (!InAProgramOfItsOwn()) return;
  bool allOn = false, chained = false;
  EXPECT_EQ(Run("SetDeviceTypeChangeModeBox", settings::DeviceTypeChangeModeBoxOpen,
                {Look([&](HWND d) {
                   allOn = true;
                   for (int id = 32101; id <= 32104; ++id) allOn = allOn && IsDlgButtonChecked(d, id) == BST_CHECKED;
                 }),
                 Click(32102),
                 Look([&](HWND d) { chained = !Enabled(d, 32103) && !Enabled(d, 32104); }), Click(IDCANCEL)}),
            0);
  EXPECT_TRUE(allOn);
  EXPECT_TRUE(chained);
  EXPECT_EQ(settings::DeviceTypeChangeModeFlags(), 0xf);
  EXPECT_EQ(Read("User.ini"), "");

  bool shownStored = false;
  EXPECT_EQ(Run("SetDeviceTypeChangeModeBox", settings::DeviceTypeChangeModeBoxOpen,
                {Look([&](HWND d) { shownStored = IsDlgButtonChecked(d, 32102) == BST_CHECKED; }), Click(32101),
                 Click(IDOK)}),
            IDOK);
  EXPECT_TRUE(shownStored);
  EXPECT_EQ(settings::DeviceTypeChangeModeFlags(), 0xe);
  EXPECT_NE(Read("User.ini").find("Connects=-"), std::string::npos) << Read("User.ini");
  EXPECT_EQ(Read("User.ini").find("FrameID"), std::string::npos) << Read("User.ini");
}

TEST_F(CircuitOptionBoxesTest, SwitchingTheDesignersScopeToTheBoxWritesOnlyThePart) {
  EXPECT_EQ(Run("SetSymbolBoxPartUsedBox", settings::SetSymbolBoxPartUsedBoxRun, {Click(32107), Click(IDOK)}), IDYES);
  EXPECT_EQ(Read("UserSettings.ini"), "[SymbolOrBox]\r\nSwitch=On\r\n");
  EXPECT_EQ(Run("SetSymbolBoxPartUsedBox", settings::SetSymbolBoxPartUsedBoxRun, {Click(32109), Click(IDOK)}), IDYES);
  EXPECT_EQ(Read("UserSettings.ini"), "[SymbolOrBox]\r\nSwitch=On\r\nPart=Box\r\n");
  // Cancel writes nothing.
  EXPECT_EQ(Run("SetSymbolBoxPartUsedBox", settings::SetSymbolBoxPartUsedBoxRun, {Click(32107), Click(IDCANCEL)}), IDCANCEL);
  EXPECT_EQ(Read("UserSettings.ini"), "[SymbolOrBox]\r\nSwitch=On\r\nPart=Box\r\n");
}

// A delay typed and given up with Cancel: the tooltips keep the delay they had, also
// when the edit loses the focus as the box closes.
TEST_F(CircuitOptionBoxesTest, CancelAfterTypingADelayKeepsTheDelayTheTooltipsHad) {
  int32_t mode[3] = {0xE8FCF8, 0xA6, 750};
  SetToolTipMod(mode);
  EXPECT_EQ(Run("SetToolTipMode", settings::ToolTipModeBoxOpen, {Type(32101, "2000"), Click(IDCANCEL)}), 0);
  EXPECT_EQ(GetToolTipMod(mode), 750);
  EXPECT_EQ(Run("SetToolTipMode", settings::ToolTipModeBoxOpen, {Type(32101, "20000"), Click(IDOK)}), IDOK);
  EXPECT_EQ(GetToolTipMod(mode), 10000);
}

TEST(ToolTipModeDelay, IsHeldBetweenTenAndTenThousandMilliseconds) {
  EXPECT_EQ(settings::ToolTipDelayHeld(5), 10);
  EXPECT_EQ(settings::ToolTipDelayHeld(20000), 10000);
  EXPECT_EQ(settings::ToolTipDelayHeld(750), 750);
}

}  // namespace
