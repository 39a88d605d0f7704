// The conversion of V9.10 terminal accessory settings: a triple converts only with all
// three numbers and a maker's entry; a project whose terminal database cannot be opened
// is named in the system log and nothing is made.
#include "base/terminal_accessories.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_log.h"
#include "project_drive.h"

using namespace modulekit;

namespace {

TEST(TerminalAccessories, ATripleConvertsOnlyWithThreeNumbersAndTheMakersEntry) {
  const int16_t triples[4][3] = {{1, 2, 3}, {0, 2, 3}, {4, 5, 6}, {7, -1, 9}};
  const AccessoryLookup lookup = [](int16_t& group, int16_t& type, int16_t& item, uint8_t* reference) {
    if (group == 4) return false;  // not in the maker's data
    group = static_cast<int16_t>(group + 100);
    type = static_cast<int16_t>(type + 100);
    item = static_cast<int16_t>(item + 100);
    std::memcpy(reference, "Sorolható", 10);
    return true;
  };
  uint8_t records[4 * kAccessoryRecordBytes];
  std::memset(records, 0xEE, sizeof records);
  EXPECT_EQ(AccessoryTriplesConvert(reinterpret_cast<const uint8_t*>(triples), 4, lookup, records), 1);
  int16_t numbers[3];
  std::memcpy(numbers, records, 6);
  EXPECT_EQ(numbers[0], 101);
  EXPECT_EQ(numbers[1], 102);
  EXPECT_EQ(numbers[2], 103);
  EXPECT_STREQ(reinterpret_cast<const char*>(records + 6), "Sorolható");
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(std::vector<uint8_t>(records + i * kAccessoryRecordBytes, records + (i + 1) * kAccessoryRecordBytes),
              std::vector<uint8_t>(kAccessoryRecordBytes, 0))
        << i;
}

class TerminalAccessoriesProject : public ProjectDriveTest {};

TEST_F(TerminalAccessoriesProject, AProjectWithoutItsTerminalDatabaseIsNamedInTheSystemLog) {
  static std::string logged;
  logged.clear();
  ModuleSystemLogSet([](const char* text, const char* second) { logged = std::string(text) + "|" + second; });
  EXPECT_EQ(ConvertTerminalAccessories(), 0);
  EXPECT_NE(logged.find("[L001]"), std::string::npos) << logged;
  EXPECT_NE(logged.find("Létesítmény=Uj"_cp.c_str()), std::string::npos) << logged;
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/Weidmuller-Terminal.Term")));
}

}  // namespace
