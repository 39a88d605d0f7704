// The core sign direction and settings: the automatic layout from the wire at the cell,
// the "CableWireSort" values clamped or kept, and the settings dialog's radio buttons.
#include "cables/core_sign_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CoreSignSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
    CableWireSort() = CableWireSortSettings{};
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    CableWireSort() = CableWireSortSettings{};
  }
  void Ini(const char* text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini")) << text;
  }
  TempDrive drive_;
};

TEST_F(CoreSignSettingsTest, AutomaticFollowsTheWireAtTheCell) {
  *logical::LogicalWordRef(2, 10, 10) |= 1;  // the wire goes down from the cell
  EXPECT_EQ(CoreSignLayoutAt(kDirectionAutomatic, 10, 10), 0);
  EXPECT_EQ(CoreSignLayoutAt(kDirectionAutomatic, 11, 10), 1);
  EXPECT_EQ(CoreSignLayoutAt(1, 10, 10), 1);
  EXPECT_EQ(CoreSignLayoutAt(0, 11, 10), 0);
}

TEST_F(CoreSignSettingsTest, StoredValuesAreClampedAndMissingOnesKept) {
  Ini("[CableWireSort]\r\nCoreSign=7\r\nGraphics=-3\r\n");
  CoreSignSettingRead();
  EXPECT_EQ(CableWireSort().coreSign, 2);
  CableWireSortSettingsRead();
  EXPECT_EQ(CableWireSort().graphics, 0);
  Ini("[CableWireSort]\r\n");
  CableWireSort().coreSign = 1;
  CableWireSort().coreSignSaved = 1;
  CoreSignSettingRead();
  EXPECT_EQ(CableWireSort().coreSign, 1);  // no key: the module's value stays
  CableWireSort().graphics = 1;
  CableWireSortSettingsWrite();
  std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(written.find("Graphics=1"), std::string::npos);
}

TEST_F(CoreSignSettingsTest, ThePageWalkChoicesOpenOnlyForEveryPage) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  for (int id : {32101, 32102, 32103, 32104, 1810})
    CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 10, 10, dialog,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  for (int value : {0, 1, 2}) {
    CoreSignRadioSet(dialog, value);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 32101 + value), BST_CHECKED) << value;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 1810)) != 0, value == 2) << value;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, 32104)) != 0, value == 2) << value;
  }
  DestroyWindow(dialog);
}

}  // namespace
