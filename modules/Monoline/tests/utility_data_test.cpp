// The device's utility data as the tool window's data windows show it: the phase columns,
// the PELO code check, the rows listed and their cells; and the numbering of a letter's
// devices per field and place.
#include <gtest/gtest.h>

#include "cp1250.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editing/device_utility_edit.h"
#include "stores/letter_lists.h"
#include "devices/utility_data_windows.h"

using namespace modulekit;

namespace {

TEST(OperatingDataColumns, ThePhasesPresentShowInTheOrderRST) {
  const struct {
    int32_t bits;
    int32_t count;
    int32_t blocks[3];
  } cases[] = {
      {0, 1, {0}},          // no phase bit: block R alone
      {1, 1, {0}},
      {2, 1, {1}},
      {5, 2, {0, 2}},       // R and T
      {6, 2, {1, 2}},
      {7, 3, {0, 1, 2}},
      {0x7F, 3, {0, 1, 2}},  // bits above T change nothing
  };
  for (const auto& c : cases) {
    int32_t blocks[3] = {-1, -1, -1};
    ASSERT_EQ(OperatingDataPhaseColumns(c.bits, blocks), c.count) << c.bits;
    for (int32_t i = 0; i < c.count; ++i) EXPECT_EQ(blocks[i], c.blocks[i]) << c.bits << " column " << i;
  }
}

TEST(OperatingDataColumns, OnlyAValidPeloCodeLoads) {
  const struct {
    int32_t code;
    int32_t result;
    int32_t kind, level;
  } cases[] = {{0, 1, 0, 0}, {-3, 1, 0, 0}, {1, 0, 0, 0}, {28, 0, 0, 1}, {486, 0, 26, 17}, {487, 1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoadCurrentDeviceUtilityData(7, c.code, 5), c.result) << c.code;
    const CurrentDeviceUtilityData& d = CurrentDeviceUtility();
    EXPECT_EQ(d.peloKind, c.kind) << c.code;
    EXPECT_EQ(d.peloLevel, c.level) << c.code;
    EXPECT_EQ(d.columns, 2);
  }
}

// The rows listed end with the last that has a value in a column shown: a value of a
// phase the device lacks lists nothing.
TEST(OperatingDataRows, TheRowsEndWithTheLastValueOfAPhaseShown) {
  CurrentDeviceUtilityData d{};
  d.peloKind = 26;  // "Egyéb": a kind without operating items, whose rows have no labels
  d.columns = OperatingDataPhaseColumns(5, d.blocks);
  EXPECT_EQ(OperatingDataRowCount(d), 0);
  std::strcpy(d.operating.value[1][9], "400 A");  // phase S, not shown
  EXPECT_EQ(OperatingDataRowCount(d), 0);
  std::strcpy(d.operating.value[2][4], "200/5 A");  // phase T
  EXPECT_EQ(OperatingDataRowCount(d), 5);

  const UtilityDataRowTexts row = OperatingDataRowTexts(d, 4);
  EXPECT_STREQ(row.name, "(5.) ???");
  ASSERT_EQ(row.values, 2);
  EXPECT_STREQ(row.value[0], "");
  EXPECT_STREQ(row.value[1], "200/5 A");
  // A row outside the blocks is the no-data row, never a read past them.
  EXPECT_EQ(OperatingDataRowTexts(d, kOperatingDataRows).values, 0);
  EXPECT_EQ(OperatingDataRowTexts(d, -1).values, 0);

  // A kind's rows are its operating items, each named by its label.
  d.peloKind = 0;
  EXPECT_EQ(OperatingDataRowCount(d), 28);
  EXPECT_EQ(cp1250::ToUtf8(OperatingDataRowTexts(d, 4).name), "Teljesítmény 1. mag");
}

TEST(ExtendedNominalDataRows, NamesAndValuesUpToTheLastSet) {
  CurrentDeviceUtilityData d{};
  d.extendedRows = 3;
  std::strcpy(d.extendedName[0], "Névleges áram");
  std::strcpy(d.extendedValue[0], "630 A");
  std::strcpy(d.extendedValue[1], "25 kA");
  EXPECT_EQ(ExtendedNominalDataRowCount(d), 2);
  EXPECT_STREQ(ExtendedNominalDataRowTexts(d, 0).name, "Névleges áram");
  EXPECT_STREQ(ExtendedNominalDataRowTexts(d, 1).name, "(2.) ???");
  EXPECT_STREQ(ExtendedNominalDataRowTexts(d, 1).value[0], "25 kA");
  // A full slot without its terminating zero is cut at the slot.
  std::memset(d.extendedValue[2], 'x', sizeof d.extendedValue[2]);
  EXPECT_EQ(std::strlen(ExtendedNominalDataRowTexts(d, 2).value[0]), static_cast<size_t>(kOperatingDataSlot));
}

void Entry(LetterListStore& lists, const char* designation, int32_t place) {
  SignNumberEntry& e = lists.numbers[lists.numberCount++];
  e = SignNumberEntry{};
  e.apparatus = lists.numberCount;
  e.place = place;
  std::strncpy(e.designation, designation, sizeof e.designation);
}

TEST(SingleLineDeviceNumbers, EachPlaceNumbersItsDevicesFromOne) {
  auto lists = std::make_unique<LetterListStore>();
  Entry(*lists, "Q1", 1);
  Entry(*lists, "Q2", 1);
  Entry(*lists, "Q1", 2);
  Entry(*lists, "T1", 3);
  Entry(*lists, "QA3", 3);  // another letter whose code begins the same
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "Q", 0, false), 3);
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "Q", 1, true), 3);
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "Q", 2, true), 2);
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "Q", 3, true), 1);
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "T", 3, true), 2);

  lists->numberCount = 0;
  for (int i = 1; i <= 256; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "Q%i", i);
    Entry(*lists, code, 1);
  }
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "Q", 1, true), 257);
  EXPECT_EQ(SingleLineSignNumberNext(*lists, "Q", 2, true), 1);
}

}  // namespace
