// The voltage-level colours of single-line pages and the levels the fields use.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "services/voltage_colours.h"

namespace {

using volmark::kVoltageLevels;

TEST(VoltageColours, TheFileOverridesPartsAndLimitsThemAndMissingSectionsKeepTheBuiltIn) {
  const std::string path = (std::filesystem::temp_directory_path() / "voltage_colours_test.ini").string();
  std::ofstream(path) << "[750kV]\r\nR-Value=10\r\nG-Value=20\r\nB-Value=30\r\n"
                         "[0,4kV]\r\nR-Value=300\r\nG-Value=-4\r\n";
  COLORREF colours[kVoltageLevels];
  volmark::VoltageLevelColoursRead(path.c_str(), colours);
  EXPECT_EQ(colours[0], RGB(10, 20, 30));
  EXPECT_EQ(colours[11], RGB(255, 0, 120));         // limited, and the blue built in
  EXPECT_EQ(std::string(volmark::VoltageLevelName(5)), "45kV");
  EXPECT_EQ(colours[5], RGB(0, 128, 0));            // no section "45kV"
  for (int k = 1; k < 11; ++k) EXPECT_EQ(colours[k], volmark::VoltageLevelDefault(k)) << k;
  std::remove(path.c_str());

  volmark::VoltageLevelColoursRead("/nonexistent/QXV-Monolineas.Ini", colours);
  EXPECT_EQ(colours[3], RGB(255, 0, 0));
}

TEST(VoltageColours, OnlyFieldsInUseMarkTheirLevelLetter) {
  uint8_t states[4] = {1, 0, 2, 1};
  char names[4][37] = {"B1 750 kV mező", "C2 tartalék", "J3 20 kV", "x"};
  uint8_t used[kVoltageLevels];
  volmark::VoltageLettersMark(states, names, 4, used);
  for (int k = 0; k < kVoltageLevels; ++k) {
    const char expected = k == 0 ? 'B' : k == 7 ? 'J' : 0;
    EXPECT_EQ(used[k], static_cast<uint8_t>(expected)) << k;
  }
  volmark::VoltageLettersMark(nullptr, nullptr, 0, used);
  for (uint8_t u : used) EXPECT_EQ(u, 0);
}

}  // namespace
