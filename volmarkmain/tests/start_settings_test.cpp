// Start-up settings: the difference display's colours of "User.ini" clamped into the
// difference block, the comparison folder from the main ini, the corrected values
// written back at the save; the difference word kept in the host record; the GOST stamp
// area written into the main ini.
#include <gtest/gtest.h>

#include "volmarkmain.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

using StartSettingsTest = VolmarkTest;

uint32_t Colour(const uint8_t* block, int offset) {
  uint32_t colour = 0;
  std::memcpy(&colour, block + offset, sizeof colour);
  return colour;
}

TEST_F(StartSettingsTest, ColoursAreClampedIntoTheBlockAndWrittenBackWhenChanged) {
  WriteFile("TarvoWin32/UserSettings/User.ini",
            "[Diffrent]\r\nE-R-Value=300\r\nE-G-Value=168\r\nE-B-Value=168\r\nD-R-Value=118\r\n"
            "D-G-Value=-5\r\nD-B-Value=118\r\nSwitch=+\r\nInFront=+\r\nDiffrent-Low=+\r\nDraw-Low=-\r\n");
  Start("[system]\r\nDiffrent=Yes\r\n[Diffrent]\r\nPath=C:\\Regi\\Terv\\\r\n");
  const uint8_t* block = ell()->DifferenceBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(block), "C:\\Regi\\Terv\\");
  EXPECT_EQ(Colour(block, 276), 0xA8A8FFu) << "E: red 300 read as 255";
  EXPECT_EQ(Colour(block, 280), 0x760076u) << "D: green -5 read as 0";
  Stop();
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("E-R-Value=255"), std::string::npos) << ini;
  EXPECT_NE(ini.find("D-G-Value=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("E-G-Value=168"), std::string::npos) << ini;
  EXPECT_NE(ini.find("InFront=+"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Draw-Low=-"), std::string::npos) << ini;
}

// The modules read the difference switches from the host record, so the shell's start and
// the user's switches must land there, and a switch a module changes there is saved.
TEST_F(StartSettingsTest, TheDifferenceWordIsTheHostRecordsWordAndItsSwitchesAreSaved) {
  WriteFile("TarvoWin32/UserSettings/User.ini", "[Diffrent]\r\nInFront=+\r\nDraw-Low=-\r\n");
  Start("[system]\r\nDiffrent=Yes\r\n[Diffrent]\r\nPath=C:\\Regi\\\r\n");
  EXPECT_EQ(host_->ModuleOptionBits, 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x10000);
  host_->ModuleOptionBits &= ~0x4;
  EXPECT_EQ(VM(IsDiffrent)(4), 0) << "the display follows the host's word";
  Stop();
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("Switch=-"), std::string::npos) << ini;
  EXPECT_NE(ini.find("InFront=+"), std::string::npos) << ini;
}

TEST_F(StartSettingsTest, WithoutTheDifferenceDisplayTheUserIniIsLeftAlone) {
  const std::string settings = "[Diffrent]\r\nE-R-Value=300\r\n";
  WriteFile("TarvoWin32/UserSettings/User.ini", settings);
  Start();
  EXPECT_EQ(Colour(ell()->DifferenceBlock, 276), 0u);
  Stop();
  EXPECT_NE(ReadFile("TarvoWin32/UserSettings/User.ini").find("E-R-Value=300"), std::string::npos);
}

TEST_F(StartSettingsTest, GostWithoutStampAreaKeysWritesTheStandardValues) {
  Start("[system]\r\nStandard=GOST\r\n");
  const std::string ini = ReadFile("TarvoWin32/Q_win.ini");
  for (const char* line : {"FirstPage-X=15.00", "FirstPage-Y=55.00", "FolowPage-X=15.00", "FolowPage-Y=55.00"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST_F(StartSettingsTest, GivenStampAreaKeysAreKeptAsTheyStand) {
  Start("[system]\r\nStandard=GOST\r\n[StampArea-]\r\nFirstPage-X=10.5\r\nFirstPage-Y=40\r\n"
        "FolowPage-X=10.5\r\nFolowPage-Y=17\r\n");
  const std::string ini = ReadFile("TarvoWin32/Q_win.ini");
  EXPECT_NE(ini.find("FirstPage-X=10.5\r\n"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("15.00"), std::string::npos) << ini;
}

}  // namespace
