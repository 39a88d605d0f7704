// The history lists of the device attributes file: read in order and cut to their
// fields, added to and removed from with consecutive keys, and a damaged file told once,
// read as empty and never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "parts/device_attributes.h"
#include "parts_dialog_fixture.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class DeviceAttributesFile : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    ModuleInstallRootSet("C:\\");
    combo_ = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, owner_,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(7)), nullptr, nullptr);
    DeviceAttributesReset();
  }
  void File(const std::string& bytes) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/DeviceAttributes.Ini"), std::ios::binary) << bytes;
  }
  std::string FileText() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/DeviceAttributes.Ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Entry(int i) {
    char text[300] = "";
    SendMessageA(combo_, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int Count() { return static_cast<int>(SendMessageA(combo_, CB_GETCOUNT, 0, 0)); }
  HWND combo_ = nullptr;
};

TEST_F(DeviceAttributesFile, EntriesAreReadInOrderUpToTheFirstGapAndCutToTheirField) {
  File("[Functions]\r\nModul0=Vezerles\r\nModul1=" + std::string(90, 'x') + "\r\nModul2=Jelzes\r\nModul4=Elveszett\r\n"
       "[DeviceNames]\r\nModul0=.\r\nModul1=Nem latszik\r\n");
  EXPECT_EQ(DeviceAttributesLoad(owner_, 7, "Functions", 72), 3);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Entry(0), "Vezerles");
  EXPECT_EQ(Entry(1), std::string(72, 'x'));
  EXPECT_EQ(Entry(2), "Jelzes");
  EXPECT_EQ(DeviceAttributesLoad(owner_, 7, "DeviceNames", 72), 0);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(DeviceAttributesFile, AddingTakesOnlyNewTextsAndRemovingRenumbersFromZero) {
  File("[BoxConnetNames]\r\nModul0=Tap\r\nModul1=Fold\r\nModul2=Jel\r\n");
  DeviceAttributesLoad(owner_, 7, "BoxConnetNames", 72);
  for (const char* text : {"", "Fold"}) {
    SetWindowTextA(combo_, text);
    DeviceAttributesAdd(owner_, 7, "BoxConnetNames", 73);
  }
  EXPECT_EQ(FileText().find("Modul3"), std::string::npos);
  SetWindowTextA(combo_, "Nulla");
  DeviceAttributesAdd(owner_, 7, "BoxConnetNames", 73);
  EXPECT_NE(FileText().find("Modul3=Nulla"), std::string::npos);
  SetWindowTextA(combo_, "Tap");
  DeviceAttributesRemove(owner_, 7, "BoxConnetNames", 73);
  DeviceAttributesLoad(owner_, 7, "BoxConnetNames", 72);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Entry(0), "Fold");
  EXPECT_EQ(Entry(2), "Nulla");
  EXPECT_EQ(FileText().find("Modul3"), std::string::npos);
}

TEST_F(DeviceAttributesFile, ADamagedFileIsToldOnceReadAsEmptyAndLeftAsItIs) {
  std::string damaged = "[Functions]\r\nModul0=Vez";
  damaged += std::string("\0\x01\x02\xff", 4);
  damaged += "\r\nModul1=Jel\r\n";
  File(damaged);
  EXPECT_EQ(DeviceAttributesDamaged(), 1);
  EXPECT_EQ(DeviceAttributesLoad(owner_, 7, "Functions", 72), 0);
  EXPECT_EQ(Count(), 0);
  SetWindowTextA(combo_, "Uj szoveg");
  DeviceAttributesAdd(owner_, 7, "Functions", 73);
  DeviceAttributesRemove(owner_, 7, "Functions", 73);
  EXPECT_EQ(FileText(), damaged);
  EXPECT_EQ(Boxes("DeviceAttributes.Ini"), 1);
  // No file at all is no damage: the lists are empty and the first entry makes the file.
  std::filesystem::remove(drive_.Linux("TarvoWin32/UserSettings/DeviceAttributes.Ini"));
  EXPECT_EQ(DeviceAttributesDamaged(), 0);
  DeviceAttributesAdd(owner_, 7, "Functions", 73);
  EXPECT_NE(FileText().find("Modul0=Uj szoveg"), std::string::npos);
}

}  // namespace
