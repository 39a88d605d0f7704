// Where the device data dialogs open: the position kept in the user settings is read once
// after the module was loaded, clamped to the virtual screen, and written back only when
// the dialog stood elsewhere at its close.
#include <gtest/gtest.h>

#include "devices/device_data.h"
#include "../../../modulelib/frame/tests/user_settings_fixture.h"
#include "win32.h"

namespace {

class DeviceDialogPositionTest : public UserSettingsFileTest {
 protected:
  void SetUp() override {
    UserSettingsFileTest::SetUp();
    DeviceDialogPositionOf(false) = DeviceDialogPosition{};
    DeviceDialogPositionOf(true) = DeviceDialogPosition{};
  }
};

TEST_F(DeviceDialogPositionTest, APositionOutsideTheVirtualScreenIsClampedAtTheFirstOpening) {
  Ini("[Dialog-Positions]\r\nSymbolDevice.Point.X=-50000\r\nSymbolDevice.Point.Y=40\r\n");
  DeviceDialogPositionRead(false);
  const DeviceDialogPosition& at = DeviceDialogPositionOf(false);
  EXPECT_TRUE(at.known);
  EXPECT_EQ(at.x, GetSystemMetrics(SM_XVIRTUALSCREEN));
  EXPECT_EQ(at.y, 40);
  // Only the first opening reads.
  Ini("[Dialog-Positions]\r\nSymbolDevice.Point.X=300\r\n");
  DeviceDialogPositionRead(false);
  EXPECT_EQ(DeviceDialogPositionOf(false).x, GetSystemMetrics(SM_XVIRTUALSCREEN));
  // The new device dialog keeps its own keys, none here.
  DeviceDialogPositionRead(true);
  EXPECT_FALSE(DeviceDialogPositionOf(true).known);
}

TEST_F(DeviceDialogPositionTest, AMovedDialogIsWrittenBackAndAnUnmovedOneIsNot) {
  Ini("[Dialog-Positions]\r\nDataDevice.Point.X=120\r\nDataDevice.Point.Y=80\r\n");
  DeviceDialogPositionRead(true);
  const std::string before = IniText();
  DeviceDialogPositionWrite(true);
  EXPECT_EQ(IniText(), before);
  DeviceDialogPositionOf(true).x = 200;
  DeviceDialogPositionWrite(true);
  EXPECT_NE(IniText().find("DataDevice.Point.X=200"), std::string::npos) << IniText();
  EXPECT_NE(IniText().find("DataDevice.Point.Y=80"), std::string::npos) << IniText();
}

}  // namespace
