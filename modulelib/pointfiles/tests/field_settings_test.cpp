// The mounting-place settings record: project, field and place layers, the older
// layouts, the old state file and the place write.
#include "pointfiles/field_settings.h"

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class FieldSettingsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(Linux("Minta.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    Create(0, "Minta.Let", {4, 4, 0, 0, 0});
    Create(1, "Mezo.Dat", {13, 8, 0, 0, 0});
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(2, PlaceRecord{});
    places.records[0].valueA = 3;
    places.records[1].valueA = 5;
  }
  void TearDown() override {
    DataBaseUnitClose(0);
    DataBaseUnitClose(1);
    SegbaseTest::TearDown();
  }
  static FieldSettingsRecord Defaults() {
    FieldSettingsRecord r;
    FieldSettingsDefaults(r);
    return r;
  }
  static void Put(int unit, int level, int element, int segment, const void* data, int length) {
    int count = 0, lengths[16];
    DataBaseGetSegmens(unit, level, element, &count, lengths, 16);
    if (count < segment) {
      ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segment), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, segment, data, length), 0);
  }
};

TEST_F(FieldSettingsTest, LayersProjectFieldAndPlace) {
  FieldSettingsRecord project = Defaults();
  project.value7 = 9;
  project.wireDefault[0][5] = 99;
  project.tail[0][0] = 11;
  Put(0, 1, 2, 1, &project, kFieldSettingsHead);
  Put(0, 1, 2, 2, &project.tailSource, kFieldSettingsTail);
  FieldSettingsRecord field = Defaults();
  field.tail[0][0] = 77;
  Put(1, 0, 12, 2, &field.tailSource, kFieldSettingsTail);

  // A place without its own record: the project's head and the field's tail.
  LoadFieldSettingsRecord(1);
  FieldSettingsRecord& record = CurrentFieldSettings();
  EXPECT_EQ(record.value7, 9);
  EXPECT_EQ(record.wireDefault[0][5], 99);
  EXPECT_EQ(record.tail[0][0], 77);
  EXPECT_EQ(record.tailSource, 1);
  EXPECT_EQ(record.changed, 255);
  EXPECT_EQ(WriteFieldSettingsRecord(1), 0);  // unchanged: nothing written
  int count = -1, lengths[4];
  ASSERT_EQ(DataBaseGetSegmens(1, 1, 3, &count, lengths, 4), 0);
  EXPECT_LE(count, 0);

  // A place record of the head only keeps the shared tail and is written back as such.
  FieldSettingsRecord own = Defaults();
  own.value7 = 4;
  Put(1, 1, 5, 1, &own, kFieldSettingsHead);
  LoadFieldSettingsRecord(2);
  EXPECT_EQ(record.value7, 4);
  EXPECT_EQ(record.tail[0][0], 77);
  record.changed = 1;
  EXPECT_EQ(WriteFieldSettingsRecord(2), 0);
  EXPECT_EQ(ReadSegment(1, 1, 5, 1).size(), static_cast<size_t>(kFieldSettingsHead));

  // A whole place record brings its own tail and is written whole.
  own.tail[0][0] = 55;
  Put(1, 1, 5, 1, &own, kFieldSettingsSize);
  LoadFieldSettingsRecord(2);
  EXPECT_EQ(record.tailSource, 2);
  EXPECT_EQ(record.tail[0][0], 55);
  record.changed = 0;
  EXPECT_EQ(WriteFieldSettingsRecord(2), 0);
  EXPECT_EQ(ReadSegment(1, 1, 5, 1).size(), static_cast<size_t>(kFieldSettingsSize));
}

TEST_F(FieldSettingsTest, OldStateFileBecomesTheProjectLayer) {
  FieldSettingsRecord old = Defaults();
  old.value7 = 33;
  Store("Minta.All/Minta.Srk", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&old),
                                                     reinterpret_cast<uint8_t*>(&old) + sizeof old));
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(CurrentFieldSettings().value7, 33);
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/Minta.Srk")));
  const std::vector<uint8_t> head = ReadSegment(0, 1, 2, 1);
  ASSERT_EQ(head.size(), static_cast<size_t>(kFieldSettingsHead));
  EXPECT_EQ(head[7], 33);
  EXPECT_EQ(ReadSegment(0, 1, 2, 2).size(), static_cast<size_t>(kFieldSettingsTail));
}

TEST_F(FieldSettingsTest, OlderLayoutsAreConverted) {
  // V9.00 of 1312 bytes: its tail and byte 7 are kept.
  std::vector<uint8_t> v900(1312, 0);
  std::memcpy(v900.data() + 1, "V9.00", 6);
  v900[7] = 6;
  v900[8] = 21;
  v900[938] = 2;
  v900[940] = 17;
  v900[1311] = 18;
  Put(1, 1, 3, 1, v900.data(), 1312);
  LoadFieldSettingsRecord(1);
  FieldSettingsRecord& r = CurrentFieldSettings();
  EXPECT_EQ(std::memcmp(r.version, "V10.0", 6), 0);
  EXPECT_EQ(r.value7, 6);
  EXPECT_EQ(r.wireDefault[0][0], 21);
  EXPECT_EQ(r.tailSource, 2);
  EXPECT_EQ(r.tail[0][0], 17);
  EXPECT_EQ(r.tail[5][61], 18);

  // Labelled V9.00 but longer: byte 7 and the added area take their defaults.
  std::vector<uint8_t> longer(2984, 0x44);
  std::memcpy(longer.data() + 1, "V9.00", 6);
  Put(1, 1, 3, 1, longer.data(), 2984);
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(r.value7, 255);
  EXPECT_EQ(r.added[0], 0);
  EXPECT_EQ(r.added[2045], 0);
  EXPECT_EQ(r.pageValue8[61], 0x44);

  // V8.00: pages 0-29 from the record, 30-61 the defaults.
  std::vector<uint8_t> v800(640, 0);
  std::memcpy(v800.data() + 1, "V8.00", 6);
  v800[8 + 29] = 7;
  v800[128] = 0x78;
  v800[248 + 2 * 29] = 3;
  v800[610 + 29] = 9;
  Put(1, 1, 3, 1, v800.data(), 640);
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(r.wireDefault[0][29], 7);
  EXPECT_EQ(r.pageValue32[0], 0x78);
  EXPECT_EQ(r.pageValue16[0][29], 3);
  EXPECT_EQ(r.tail[5][29], 9);
  const uint8_t defaults[] = {r.wireDefault[0][30], r.wireDefault[1][30], r.wireDefault[2][30], r.wireDefault[3][30],
                              static_cast<uint8_t>(r.pageValue32[30]), static_cast<uint8_t>(r.pageValue16[0][30]),
                              static_cast<uint8_t>(r.pageValue16[1][30]), static_cast<uint8_t>(r.pageValue16[2][30]),
                              r.pageValue8[30], r.tail[0][30], r.tail[1][30], r.tail[2][30], r.tail[3][30],
                              r.tail[4][30], r.tail[5][30]};
  const uint8_t want[] = {32, 1, 52, 0, 0, 64, 60, 5, 2, 1, 0, 1, 1, 1, 1};
  EXPECT_EQ(std::memcmp(defaults, want, sizeof want), 0);

  // The oldest layout: 15 pages, with the wire default bits of the current program.
  std::vector<uint8_t> oldest(319, 0);
  oldest[1] = 8;
  oldest[2] = 1;
  oldest[227] = 1;
  Put(1, 1, 3, 1, oldest.data(), 319);
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(r.value7, 8);
  EXPECT_EQ(r.wireDefault[0][0], 0x41);
  EXPECT_EQ(r.wireDefault[2][14], 0x30);
  EXPECT_EQ(r.wireDefault[3][14], 0x10);
  EXPECT_EQ(r.wireDefault[0][15], 32);
  EXPECT_EQ(r.tailSource, 1);
}

}  // namespace
