// The device data list of a catalogue's nominal element and the type data record, read
// from and written to a real catalogue unit: the stored text, the slots a text with gaps
// or broken tags gives, texts cut to their slot, and what refuses.
#include "materialsedit/device_data_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"

namespace {

constexpr int kUnit = 31;

class DeviceDataListTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    const int16_t levels[5] = {20, 20, 20, 20, 20};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, Path("Keszulek.Msf").c_str(), levels), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    SegbaseTest::TearDown();
  }
  static void Datas(int element, const std::string& text) {
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 4, element, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, element, 4, text.data(), static_cast<int>(text.size())), 0);
  }
  static std::string Stored(int element) {
    char text[kDeviceDataSegmentMost + 1] = {};
    int read = 0;
    DataBaseSegmensRead(kUnit, 4, element, 4, text, kDeviceDataSegmentMost, &read);
    return std::string(text, static_cast<size_t>(read));
  }
};

TEST_F(DeviceDataListTest, SlotsComeFromTheirNumberedTagsCutToTheirSlot) {
  struct Case {
    const char* text;
    const char* slot0;
    const char* slot1;
    const char* slot2;
  } cases[] = {
      {"<Datas><Data0>10 kA</Data0><Data2>IP54</Data2></Datas>", "10 kA", "", "IP54"},
      {"<Datas><Data1>only one</Data1></Datas>", "", "only one", ""},
      // An item without its closing tag is passed over; the next one still reads.
      {"<Datas><Data0>open<Data1>x</Data1></Datas>", "", "x", ""},
      // The text must begin with the list's tag.
      {" <Datas><Data0>late</Data0></Datas>", "", "", ""},
      {"<Mas><Data0>1</Data0></Mas>", "", "", ""},
  };
  for (const Case& c : cases) {
    Datas(1, c.text);
    std::memset(DeviceDataList(), 'z', sizeof(DeviceDataTable));
    EXPECT_GE(DeviceDataListRead(kUnit, 1), 0) << c.text;
    EXPECT_STREQ(DeviceDataList()[0], c.slot0) << c.text;
    EXPECT_STREQ(DeviceDataList()[1], c.slot1) << c.text;
    EXPECT_STREQ(DeviceDataList()[2], c.slot2) << c.text;
    EXPECT_STREQ(DeviceDataList()[63], "") << c.text;
  }
  Datas(2, "<Datas><Data5>" + std::string(70, 'a') + "</Data5></Datas>");
  DeviceDataTable table;
  ASSERT_GE(DeviceDataListRead(kUnit, 2, table), 0);
  EXPECT_EQ(std::string(table[5]), std::string(63, 'a'));
}

TEST_F(DeviceDataListTest, AWrittenListIsStoredAsItsTextAndReadsBack) {
  DeviceDataTable& table = DeviceDataList();
  std::memset(table, 0, sizeof table);
  std::strcpy(table[0], "400 V");
  std::strcpy(table[2], "50 Hz");
  std::strcpy(table[63], "utolsó");
  // The element has no segments yet: the write makes its four.
  EXPECT_EQ(DeviceDataListWrite(kUnit, 3), 0);
  EXPECT_EQ(Stored(3), "<Datas><Data0>400 V</Data0><Data2>50 Hz</Data2><Data63>utolsó</Data63></Datas>");
  DeviceDataTable back;
  ASSERT_GE(DeviceDataListRead(kUnit, 3, back), 0);
  for (int i = 0; i < kDeviceDataSlots; ++i) EXPECT_STREQ(back[i], table[i]) << i;
  std::memset(table, 0, sizeof table);
  EXPECT_EQ(DeviceDataListWrite(kUnit, 3), 0);
  EXPECT_EQ(Stored(3), "<Datas></Datas>");
}

TEST_F(DeviceDataListTest, ElementsBelowOneAndMissingSegmentsReadNothing) {
  std::strcpy(DeviceDataList()[0], "régi");
  EXPECT_EQ(DeviceDataListRead(kUnit, 0), -1);
  EXPECT_STREQ(DeviceDataList()[0], "") << "the table is cleared in every case";
  EXPECT_EQ(DeviceDataListWrite(kUnit, 0), -1);
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 4, 4, 2), 0);
  std::strcpy(DeviceDataList()[1], "x");
  EXPECT_LE(DeviceDataListRead(kUnit, 4), 0) << "an element without its data segment";
  EXPECT_STREQ(DeviceDataList()[1], "");
}

TEST_F(DeviceDataListTest, ATypeDataRecordOfAnotherVersionReadsAsZeros) {
  uint8_t record[kTypeDataRecordSize];
  uint8_t stored[kTypeDataRecordSize] = {'V', '1', '0', '.', '0', 0, 7, 0, 0, 0};
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, 1, 3), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, 1, 3, stored, sizeof stored), 0);
  EXPECT_GE(TypeDataRecordRead(kUnit, 3, 1, 3, record), 0);
  int32_t value = 0;
  std::memcpy(&value, record + 6, sizeof value);
  EXPECT_EQ(value, 7);
  stored[1] = '9';
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, 1, 3, stored, sizeof stored), 0);
  std::memset(record, 0xff, sizeof record);
  EXPECT_GE(TypeDataRecordRead(kUnit, 3, 1, 3, record), 0);
  EXPECT_EQ(std::count(record, record + sizeof record, 0), kTypeDataRecordSize);
  std::memset(record, 0xff, sizeof record);
  EXPECT_EQ(TypeDataRecordRead(kUnit, 3, 0, 3, record), 0);
  EXPECT_EQ(record[0], 0);
}

}  // namespace
