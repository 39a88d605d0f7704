// The page connection records: every old layout brought to the current one by its
// table, and the files recognised by their header.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cablelists/page_wire_reader.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

using Bytes = std::vector<uint8_t>;

// An old record whose byte i is i + 1 (wrapping), with the numbers of the first bytes set.
Bytes OldRecord(size_t size) {
  Bytes old(size);
  for (size_t i = 0; i < size; ++i) old[i] = static_cast<uint8_t>(i + 1);
  old[0] = 5, old[1] = 0, old[2] = 7, old[4] = 3, old[6] = 9, old[8] = 12, old[9] = 0, old[10] = 4, old[12] = 6;
  return old;
}

Bytes Upgraded(const Bytes& old) {
  Bytes record(240, 0xCC);
  std::memcpy(record.data(), old.data(), old.size());
  PageWireRecordUpgrade(record.data(), old.size());
  return record;
}

TEST(PageWireRecords, OldLayoutsMoveTheirFieldsToTheCurrentPlaces) {
  for (size_t size : {111, 135, 168}) {
    const Bytes r = Upgraded(OldRecord(size));
    // What the record did not hold counts as zeros.
    Bytes old = OldRecord(size);
    old.resize(168, 0);
    PageWireRecord record;
    std::memcpy(&record, r.data(), sizeof record);
    EXPECT_EQ(+record.Page, 5) << size;
    EXPECT_EQ(+record.Column, 7) << size;
    EXPECT_EQ(+record.Row, 3) << size;
    EXPECT_EQ(+record.PartnerField, 9) << size;
    EXPECT_EQ(+record.PartnerPage, 12) << size;
    EXPECT_EQ(+record.PartnerColumn, 4) << size;
    EXPECT_EQ(+record.PartnerRow, 6) << size;
    for (size_t i : {0, 1, 2, 7, 8, 111, 112, 113, 114, 138, 139, 140, 141, 176, 239}) EXPECT_EQ(r[i], 0) << size << " " << i;
    EXPECT_EQ(Bytes(r.begin() + 14, r.begin() + 111), Bytes(old.begin() + 14, old.begin() + 111)) << size;
    EXPECT_EQ(Bytes(r.begin() + 115, r.begin() + 131), Bytes(old.begin() + 111, old.begin() + 127)) << size;
    EXPECT_EQ(Bytes(r.begin() + 131, r.begin() + 135), Bytes(old.begin() + 127, old.begin() + 131)) << size;
    EXPECT_EQ(r[137], old[133]) << size;
    EXPECT_EQ(r[142], old[134]) << size;
    if (size == 168) {
      EXPECT_EQ(Bytes(r.begin() + 143, r.begin() + 175), Bytes(old.begin() + 135, old.begin() + 167));
      EXPECT_EQ(r[175], old[167]);
    } else {
      EXPECT_EQ(Bytes(r.begin() + 143, r.begin() + 176), Bytes(33, 0)) << size;
    }
  }
  // A short record of the oldest layout takes only its first part.
  const Bytes r = Upgraded(OldRecord(60));
  EXPECT_EQ(r[5], 7);
  EXPECT_EQ(r[59], 60);
  EXPECT_EQ(r[60], 0);
  EXPECT_EQ(r[110], 0);
}

TEST(PageWireRecords, TheCurrentRecordStaysAndAnUnknownSizeIsCleared) {
  Bytes current(240);
  for (size_t i = 0; i < 240; ++i) current[i] = static_cast<uint8_t>(255 - i);
  EXPECT_EQ(Upgraded(current), current);
  const Bytes other = Upgraded(Bytes(200, 0x55));
  EXPECT_EQ(Bytes(other.begin(), other.begin() + 168), Bytes(168, 0));
  EXPECT_EQ(other[168], 0x55);
}

class PageWireFileTest : public ::testing::Test {
 protected:
  std::string Write(const char* header, const std::vector<Bytes>& records) {
    std::string bytes(53, '\0');
    std::memcpy(bytes.data(), header, std::strlen(header));
    for (const Bytes& r : records) bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
    std::ofstream(drive_.Linux("PageWire.Inf"), std::ios::binary) << bytes;
    return "C:\\PageWire.Inf";
  }
  TempDrive drive_;
};

TEST_F(PageWireFileTest, TheHeaderGivesTheRecordSizeAndAnUnknownOneIsRefused) {
  PageWireRecord r{};
  {
    cablelists::PageWireReader file;
    EXPECT_EQ(file.Open("C:\\Nincs.Inf"), 759);
    EXPECT_FALSE(file.Next(r));
  }
  {
    cablelists::PageWireReader file;
    EXPECT_EQ(file.Open(Write("TarvoCAD_VOLMARK Windows'NT/XP V9.00 Lap conectings:", {Bytes(240, 1)}).c_str()), 760);
    EXPECT_FALSE(file.Next(r));
  }
  Bytes current(240, 0);
  current[3] = 77;
  {
    cablelists::PageWireReader file;
    ASSERT_EQ(file.Open(Write("TarvoCAD_VOLMARK Windows'NT/XP V8.00 Lap conectings:", {current, current}).c_str()), 0);
    ASSERT_TRUE(file.Next(r));
    EXPECT_EQ(+r.Page, 77);
    EXPECT_TRUE(file.Next(r));
    EXPECT_FALSE(file.Next(r));
  }
  // A V7.10 record is upgraded before anything looks at it; a short last one ends the file.
  Bytes old(168, 0);
  old[0] = 13;
  old[2] = 81;
  cablelists::PageWireReader file;
  ASSERT_EQ(file.Open(Write("TarvoCAD_VOLMARK Windows'9x/NT V7.10 Lap conectings:", {old, Bytes(100, 0)}).c_str()), 0);
  ASSERT_TRUE(file.Next(r));
  EXPECT_EQ(+r.Page, 13);
  EXPECT_EQ(+r.Column, 81);
  EXPECT_FALSE(cablelists::PageWireRecordOnGrid(r));
  EXPECT_FALSE(file.Next(r));
}

TEST(PageWireRecords, OnlyRecordsOnThePageGridAreLookedAt) {
  const struct {
    int16_t page;
    uint8_t column, row;
    bool on;
  } cases[] = {{1, 0, 0, true}, {512, 80, 49, true}, {0, 5, 5, false}, {513, 5, 5, false}, {3, 81, 5, false},
               {3, 5, 50, false}};
  for (const auto& c : cases) {
    PageWireRecord r{};
    r.Page = c.page;
    r.Column = c.column;
    r.Row = c.row;
    EXPECT_EQ(cablelists::PageWireRecordOnGrid(r), c.on) << c.page << " " << +c.column << " " << +c.row;
  }
}

}  // namespace
