// The difference display's settings of "User.ini": the colours clamped into the
// difference block at the start, the comparison folder from the main ini, and the
// corrected values written back at the save.
#include <gtest/gtest.h>

#include "volmark_fixture.h"

namespace {

using DifferenceSettingsTest = VolmarkTest;

// Copies the four bytes out with memcpy, so the offset needs no alignment and the byte block is
// not read through a uint32_t pointer.
uint32_t Colour(const uint8_t* block, int offset) {
  uint32_t colour = 0;
  std::memcpy(&colour, block + offset, sizeof colour);
  return colour;
}

TEST_F(DifferenceSettingsTest, ColoursAreClampedIntoTheBlockAndWrittenBackWhenChanged) {
  WriteFile("TarvoWin32/UserSettings/User.ini",
            "[Diffrent]\r\nE-R-Value=300\r\nE-G-Value=168\r\nE-B-Value=168\r\nD-R-Value=118\r\n"
            "D-G-Value=-5\r\nD-B-Value=118\r\nSwitch=+\r\nInFront=+\r\nDiffrent-Low=+\r\nDraw-Low=-\r\n");
  Start("[system]\r\nDiffrent=Yes\r\n[Diffrent]\r\nPath=C:\\Regi\\Terv\\\r\n");
  const uint8_t* block = ell()->DifferenceBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(block), "C:\\Regi\\Terv\\");
  // Red sits in the lowest byte, then green, then blue: 255, 168, 168 gives 0xA8A8FF.
  EXPECT_EQ(Colour(block, 276), 0xA8A8FFu) << "E: red 300 read as 255";
  EXPECT_EQ(Colour(block, 280), 0x760076u) << "D: green -5 read as 0";
  Stop();
  // Read only after Stop, because the corrected values reach the file at the save, not when they
  // are clamped.
  const std::string ini = ReadFile("TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(ini.find("E-R-Value=255"), std::string::npos) << ini;
  EXPECT_NE(ini.find("D-G-Value=0"), std::string::npos) << ini;
  // Values already within range, and the + and - switches, must come through the save as they
  // were.
  EXPECT_NE(ini.find("E-G-Value=168"), std::string::npos) << ini;
  EXPECT_NE(ini.find("InFront=+"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Draw-Low=-"), std::string::npos) << ini;
}

TEST_F(DifferenceSettingsTest, WithoutTheDifferenceDisplayTheUserIniIsLeftAlone) {
  const std::string settings = "[Diffrent]\r\nE-R-Value=300\r\n";
  WriteFile("TarvoWin32/UserSettings/User.ini", settings);
  Start();
  // A red of 300, had it been read, would leave 255 in the low byte, so zero shows the section was
  // not loaded.
  EXPECT_EQ(Colour(ell()->DifferenceBlock, 276), 0u);
  Stop();
  EXPECT_NE(ReadFile("TarvoWin32/UserSettings/User.ini").find("E-R-Value=300"), std::string::npos);
}

}  // namespace
