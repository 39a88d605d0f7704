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
    char text[materialsedit::kDeviceDataSegmentMost + 1] = {};
    int read = 0;
    DataBaseSegmensRead(kUnit, 4, element, 4, text, materialsedit::kDeviceDataSegmentMost, &read);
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
    std::memset(materialsedit::DeviceDataList(), 'z', sizeof(materialsedit::DeviceDataTable));
    EXPECT_GE(materialsedit::DeviceDataListRead(kUnit, 1), 0) << c.text;
    EXPECT_STREQ(materialsedit::DeviceDataList()[0], c.slot0) << c.text;
    EXPECT_STREQ(materialsedit::DeviceDataList()[1], c.slot1) << c.text;
    EXPECT_STREQ(materialsedit::DeviceDataList()[2], c.slot2) << c.text;
    EXPECT_STREQ(materialsedit::DeviceDataList()[63], "") << c.text;
  }
  Datas(2, "<Datas><Data5>" + std::string(70, 'a') + "</Data5></Datas>");
  materialsedit::DeviceDataTable table;
  ASSERT_GE(materialsedit::DeviceDataListRead(kUnit, 2, table), 0);
  EXPECT_EQ(std::string(table[5]), std::string(63, 'a'));
}

TEST_F(DeviceDataListTest, AWrittenListIsStoredAsItsTextAndReadsBack) {
  materialsedit::DeviceDataTable& table = materialsedit::DeviceDataList();
  std::memset(table, 0, sizeof table);
  std::strcpy(table[0], "400 V");
  std::strcpy(table[2], "50 Hz");
  std::strcpy(table[63], "utolsó");
  // The element has no segments yet: the write makes its four.
  EXPECT_EQ(materialsedit::DeviceDataListWrite(kUnit, 3), 0);
  EXPECT_EQ(Stored(3), "<Datas><Data0>400 V</Data0><Data2>50 Hz</Data2><Data63>utolsó</Data63></Datas>");
  materialsedit::DeviceDataTable back;
  ASSERT_GE(materialsedit::DeviceDataListRead(kUnit, 3, back), 0);
  for (int i = 0; i < materialsedit::kDeviceDataSlots; ++i) EXPECT_STREQ(back[i], table[i]) << i;
  std::memset(table, 0, sizeof table);
  EXPECT_EQ(materialsedit::DeviceDataListWrite(kUnit, 3), 0);
  EXPECT_EQ(Stored(3), "<Datas></Datas>");
}

TEST_F(DeviceDataListTest, ElementsBelowOneAndMissingSegmentsReadNothing) {
  std::strcpy(materialsedit::DeviceDataList()[0], "régi");
  EXPECT_EQ(materialsedit::DeviceDataListRead(kUnit, 0), -1);
  EXPECT_STREQ(materialsedit::DeviceDataList()[0], "") << "the table is cleared in every case";
  EXPECT_EQ(materialsedit::DeviceDataListWrite(kUnit, 0), -1);
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 4, 4, 2), 0);
  std::strcpy(materialsedit::DeviceDataList()[1], "x");
  EXPECT_LE(materialsedit::DeviceDataListRead(kUnit, 4), 0) << "an element without its data segment";
  EXPECT_STREQ(materialsedit::DeviceDataList()[1], "");
}

TEST_F(DeviceDataListTest, ATypeDataRecordOfAnotherVersionReadsAsZeros) {
  uint8_t record[materialsedit::kTypeDataRecordSize];
  uint8_t stored[materialsedit::kTypeDataRecordSize] = {'V', '1', '0', '.', '0', 0, 7, 0, 0, 0};
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, 1, 3), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, 1, 3, stored, sizeof stored), 0);
  EXPECT_GE(materialsedit::TypeDataRecordRead(kUnit, 3, 1, 3, record), 0);
  int32_t value = 0;
  std::memcpy(&value, record + 6, sizeof value);
  EXPECT_EQ(value, 7);
  stored[1] = '9';
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, 1, 3, stored, sizeof stored), 0);
  std::memset(record, 0xff, sizeof record);
  EXPECT_GE(materialsedit::TypeDataRecordRead(kUnit, 3, 1, 3, record), 0);
  EXPECT_EQ(std::count(record, record + sizeof record, 0), materialsedit::kTypeDataRecordSize);
  std::memset(record, 0xff, sizeof record);
  EXPECT_EQ(materialsedit::TypeDataRecordRead(kUnit, 3, 0, 3, record), 0);
  EXPECT_EQ(record[0], 0);
}

}  // namespace
