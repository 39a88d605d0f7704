// The planning time list of a field and the share of lost space.
#include "base/database_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cp1250.h"
#include "stores/field_database.h"

using namespace modulekit;

namespace {

struct Record {
  std::vector<uint8_t> bytes;
  explicit Record(const char* version) : bytes(7, 0) { std::memcpy(bytes.data(), version, std::strlen(version)); }
  void Text(uint8_t tag, const char* text, int size, bool scramble) {
    std::vector<uint8_t> field(static_cast<size_t>(size), 0);
    std::memcpy(field.data(), text, std::strlen(text));
    if (scramble) PlanningTextScramble(field.data(), size);
    bytes.push_back(tag);
    bytes.insert(bytes.end(), field.begin(), field.end());
  }
  void Period(int16_t year, uint8_t month, uint8_t day, int32_t seconds) {
    bytes.push_back(252);
    const size_t at = bytes.size();
    bytes.resize(at + 8);
    std::memcpy(&bytes[at], &year, 2);
    bytes[at + 2] = month;
    bytes[at + 3] = day;
    std::memcpy(&bytes[at + 4], &seconds, 4);
  }
};

TEST(PlanningTime, OnePeriodIsOneRowWithItsDateAndDuration) {
  Record record("V8.00");
  record.Text(254, "Kovacs Peter", 37, true);
  record.Text(253, "kpeter", 31, true);
  record.Period(2023, 3, 7, 3725);
  const auto rows = PlanningTimeRows(record.bytes.data(), static_cast<int>(record.bytes.size()));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Kovacs Peter");
  EXPECT_EQ(rows[0][1], "kpeter");
  EXPECT_EQ(rows[0][2], "2023.03.07.");
  EXPECT_EQ(rows[0][3], "1h");
  EXPECT_EQ(rows[0][4], "2'");
  EXPECT_EQ(rows[0][5], "5''");
}

TEST(PlanningTime, SeveralPeriodsEndWithTheirTotalAndAnUnknownVersionShowsNothing) {
  Record record("V7.00");
  record.Text(254, "Kiss Anna", 37, false);
  record.Text(253, "kanna", 31, false);
  record.Period(2024, 11, 20, 1800);
  record.Period(2024, 11, 21, 5400);
  const auto rows = PlanningTimeRows(record.bytes.data(), static_cast<int>(record.bytes.size()));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1][0], "Kiss Anna");
  EXPECT_EQ(rows[3][0], std::string("Összegzett tervezési idő:"_cp.c_str()));
  EXPECT_EQ(rows[3][3], "2h");
  EXPECT_EQ(rows[3][4], "0'");
  Record other("V9.00");
  other.Period(2024, 1, 1, 60);
  EXPECT_TRUE(PlanningTimeRows(other.bytes.data(), static_cast<int>(other.bytes.size())).empty());
}

TEST(LostSpace, TheShareIsZeroWithoutLostSpace) {
  EXPECT_EQ(LostSpaceShare(0, 4096), "0.00 (%)");
  EXPECT_EQ(LostSpaceShare(1024, 4096), "25.00 (%)");
  EXPECT_EQ(LostSpaceShare(10, 0), "0.00 (%)");
}

}  // namespace
