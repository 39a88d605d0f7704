// The bus-wire record's large form: its reset and the "V8.00" conversion of both forms.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "records/bus_wire_large.h"

namespace {

using volmark::BusWireLargeRecord;

TEST(BusWireLarge, TheResetNamesEveryWireAndStampsTheVersion) {
  auto record = std::make_unique<BusWireLargeRecord>();
  std::memset(record.get(), 0x5A, sizeof *record);
  volmark::BusWireLargeReset(*record);
  EXPECT_STREQ(record->small.version, "V10.0");
  EXPECT_STREQ(record->small.name[0], "? -1.");
  EXPECT_STREQ(record->small.name[254], "? -255.");
  EXPECT_EQ(record->utility.nominalText[254][62], 0);
  EXPECT_EQ(record->utility.utilityCode[3], 0);
}

TEST(BusWireLarge, ALargeV800RecordMovesItsArraysAndLeavesTheNewTextsEmpty) {
  auto record = std::make_unique<BusWireLargeRecord>();
  std::memset(record.get(), 0, sizeof *record);
  uint8_t* raw = reinterpret_cast<uint8_t*>(record.get());
  std::memcpy(raw, "V8.00", 6);
  std::memcpy(raw + 1765 + 9, "\x07", 1);
  std::memcpy(raw + 2020 + 11 * 9, "S10", 4);
  std::memcpy(raw + 4825 + 33 * 9, "Gyujtosin 10", 13);
  const int16_t numbers[3] = {111, 222, 333};
  for (int k = 0; k < 3; ++k) std::memcpy(raw + 13240 + 510 * k + 2 * 9, &numbers[k], 2);
  std::memcpy(raw + 14770 + 21 * 9, "rovid-szoveg-21-karak", 21);  // fills all 21 bytes
  std::memcpy(raw + 20125 + 39 * 9, "hosszu szoveg", 14);
  // Bytes of the old layout that lie under the new text array must not show through.
  std::memset(raw + 13750 + 33 * 9, 'x', 33);

  volmark::BusWireLargeFromV800(*record, true);
  EXPECT_STREQ(record->small.version, "V10.0");
  EXPECT_EQ(record->small.order[9], 7);
  EXPECT_STREQ(record->small.name[9], "S10");
  EXPECT_STREQ(record->small.name[8], "");  // copied back as stored, not the default
  EXPECT_STREQ(record->small.text[9], "Gyujtosin 10");
  EXPECT_EQ(record->utility.utilityCode[9], 111);
  EXPECT_EQ(+record->utility.typeNumber[9], 222);
  EXPECT_EQ(+record->utility.nominalNumber[9], 333);
  EXPECT_EQ(std::string(record->utility.typeName[9]), "rovid-szoveg-21-karak");
  EXPECT_EQ(record->utility.typeName[9][21], 0);
  EXPECT_STREQ(record->utility.nominalText[9], "hosszu szoveg");
  EXPECT_STREQ(record->utility.manufacturer[9], "");
}

TEST(BusWireLarge, TheSmallFormIsOnlyRestamped) {
  auto record = std::make_unique<BusWireLargeRecord>();
  volmark::BusWireLargeReset(*record);
  std::memcpy(record->small.version, "V8.00", 6);
  std::strcpy(record->small.name[4], "B5");
  record->utility.utilityCode[0] = 42;
  volmark::BusWireLargeFromV800(*record, false);
  EXPECT_STREQ(record->small.version, "V10.0");
  EXPECT_STREQ(record->small.name[4], "B5");
  EXPECT_EQ(record->utility.utilityCode[0], 42);
}

}  // namespace
