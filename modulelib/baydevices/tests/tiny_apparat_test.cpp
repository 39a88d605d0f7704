// The small apparatus record of a communication device box: made byte for byte from the
// device entry, its designation with and without field and rail, the older layout
// converted, damaged or short items read as empty, and the box group that carries it.
#include "baydevices/tiny_apparat.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "record_api.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class TinyApparatTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    CurrentProjectSettings() = ProjectSettingsRecord{};
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::strcpy(ProjectFieldNames().designation[2], "E03");
    entry_ = std::make_unique<baydevices::CommunicationDeviceEntry>();
    std::memset(entry_.get(), 0, sizeof(baydevices::CommunicationDeviceEntry));
    baydevices::CommunicationDeviceEntry& e = *entry_;
    e.field = 3;
    e.apparatus = 41;
    ApparatusRecord& r = e.record;
    std::strcpy(r.designation, "KF12");
    r.state = 3;
    r.typeNumber = 7;
    r.secondNumber = -2;
    std::strcpy(r.comment, "Mezővédelem"_cp);
    std::strcpy(r.typeText, "REF615");
    std::strcpy(r.nominal, "110 kV\t1250 A\t40 kA");
    std::memset(r.manufacturer, 'M', 30);   // longer than the item takes
    r.placementBits = 0x20;
    r.deviceFunctionsMark = 3;
    r.kept13828 = 9;
    r.rail = 2;
    e.place.field = 3;
    std::strcpy(e.place.name, "H1");
    std::strcpy(e.place.railName[1], "X2");
  }
  void TearDown() override {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  std::unique_ptr<baydevices::CommunicationDeviceEntry> entry_;
};

std::vector<uint8_t> ItemBytes(const baydevices::TinyApparatItem& item) {
  const auto* p = reinterpret_cast<const uint8_t*>(&item);
  return {p, p + sizeof item};
}

void Put(std::vector<uint8_t>& b, size_t at, const std::string& text) { std::memcpy(b.data() + at, text.data(), text.size()); }

TEST_F(TinyApparatTest, TheItemIsMadeFromTheDeviceEntryByteForByte) {
  std::vector<uint8_t> expected(269, 0);
  Put(expected, 0, "TINY-V10.0");
  Put(expected, 11, "=E03+H1/X2");
  Put(expected, 80, "KF12");
  expected[97] = 3;
  Put(expected, 98, std::string(24, 'M'));
  PutI16(expected, 131, 7);
  PutI16(expected, 133, -2);
  Put(expected, 135, "Mezővédelem"_cp.c_str());
  Put(expected, 166, "REF615");
  Put(expected, 203, "110 kV\t1250 A\t40 kA");
  expected[266] = 0x20;
  expected[267] = 3;
  expected[268] = 9;
  EXPECT_EQ(ItemBytes(baydevices::TinyApparatMake(*entry_)), expected);

  // A device without type, and texts as long as the record holds them, cut to the item.
  entry_->record.typeText[0] = 0;
  std::memset(entry_->record.nominal, 'n', sizeof entry_->record.nominal);
  const baydevices::TinyApparatItem item = baydevices::TinyApparatMake(*entry_);
  EXPECT_STREQ(item.typeText, "Típus nélkül"_cp);
  EXPECT_EQ(std::string(item.nominal), std::string(31, 'n'));
  EXPECT_EQ(item.zero122[0], 0) << "the manufacturer's 24 characters end before byte 122";
}

TEST_F(TinyApparatTest, TheDesignationNamesTheFieldOfThePlaceAndTheRailWhenThereIsOne) {
  const struct {
    uint8_t placeField;
    int16_t rail;
    char fieldPrefix;
    const char* designation;
  } cases[] = {
      {3, 2, 0, "=E03+H1/X2"},
      {0, 2, 0, "=****+H1/X2"},   // a place of field 0
      {3, 0, 0, "=E03+H1"},
      {3, -1, 0, "=E03+H1"},
      {3, 2, '#', "#E03+H1/X2"},  // the project's own prefix
  };
  for (const auto& c : cases) {
    entry_->place.field = c.placeField;
    entry_->record.rail = c.rail;
    CurrentProjectSettings().designationChars[0] = c.fieldPrefix;
    EXPECT_STREQ(baydevices::TinyApparatMake(*entry_).designation, c.designation) << +c.placeField << " " << c.rail;
  }
}

// An old item with every field set and its type text as long as it may be.
std::vector<uint8_t> OldItem() {
  std::vector<uint8_t> old(196, 0);
  Put(old, 0, "TINY-V8.50");
  Put(old, 11, "=E03+H1");
  Put(old, 80, "KF7");
  old[97] = 2;
  PutI16(old, 98, 5);
  PutI16(old, 100, 6);
  Put(old, 102, "Sor");
  Put(old, 133, std::string(20, 't'));
  for (int i = 0; i < 16; ++i) old[154 + i] = static_cast<uint8_t>('a' + i);
  for (int i = 0; i < 16; ++i) old[170 + i] = static_cast<uint8_t>('A' + i);
  PutI32(old, 186, 0x01020304);
  PutI16(old, 190, 0x0506);
  old[192] = 7;
  old[193] = 0x20;
  old[194] = 4;
  old[195] = 8;
  return old;
}

TEST_F(TinyApparatTest, TheOlderItemIsRewrittenInTheCurrentLayout) {
  std::vector<uint8_t> buffer = OldItem();
  buffer.resize(269, 0xEE);   // what lay behind the old item in the buffer goes
  baydevices::ConvertTinyApparatV850(buffer.data());
  std::vector<uint8_t> expected(269, 0);
  Put(expected, 0, "TINY-V10.0");
  Put(expected, 11, "=E03+H1");
  Put(expected, 80, "KF7");
  expected[97] = 2;
  PutI16(expected, 131, 5);
  PutI16(expected, 133, 6);
  Put(expected, 135, "Sor");
  Put(expected, 166, std::string(20, 't'));
  const std::vector<uint8_t> old = OldItem();
  std::memcpy(expected.data() + 203, old.data() + 154, 32);
  PutI32(expected, 235, 0x01020304);
  PutI16(expected, 239, 0x0506);
  expected[241] = 7;
  expected[266] = 0x20;
  expected[267] = 4;
  expected[268] = 8;
  EXPECT_EQ(buffer, expected);
}

TEST_F(TinyApparatTest, OnlyACurrentOrAWholeOlderItemIsRead) {
  const std::vector<uint8_t> current = ItemBytes(baydevices::TinyApparatMake(*entry_));
  const std::vector<uint8_t> old = OldItem();
  std::vector<uint8_t> converted = old;
  converted.resize(269, 0);
  baydevices::ConvertTinyApparatV850(converted.data());
  // The old item's two 16-byte parts fill the whole text field: it is ended inside it.
  converted[234] = 0;
  std::vector<uint8_t> otherVersion = current;
  Put(otherVersion, 0, "TINY-V9.00");
  std::vector<uint8_t> unterminated = current;
  std::memset(unterminated.data() + 11, 'D', 69);
  std::vector<uint8_t> unterminatedRead = current;
  std::memset(unterminatedRead.data() + 11, 'D', 68);
  const std::vector<uint8_t> none(269, 0);
  const struct {
    const char* what;
    std::vector<uint8_t> stored;   // empty: no item
    int32_t result;
    std::vector<uint8_t> read;
  } cases[] = {
      {"current", current, 1, current},
      {"older", old, 1, converted},
      {"another version", otherVersion, 0, none},
      {"current cut short", std::vector<uint8_t>(current.begin(), current.begin() + 268), 0, none},
      {"older cut short", std::vector<uint8_t>(old.begin(), old.begin() + 195), 0, none},
      {"texts running to the field's end", unterminated, 1, unterminatedRead},
      {"no item", {}, 0, none},
  };
  DrawingDataAdress(0);
  for (const auto& c : cases) {
    DbElemHeaderReset();
    if (!c.stored.empty()) {
      ASSERT_EQ(JellDataAppend(baydevices::kTinyApparatItemName, c.stored.data(), static_cast<int32_t>(c.stored.size())),
                static_cast<int32_t>(c.stored.size()));
    }
    baydevices::TinyApparatItem item;
    std::memset(&item, 0x55, sizeof item);
    EXPECT_EQ(baydevices::TinyApparatRead(item), c.result) << c.what;
    EXPECT_EQ(ItemBytes(item), c.read) << c.what;
  }
  DrawingDataAdress(1);
}

struct Member {
  uint8_t type;
  std::vector<double> points;
  std::string text;
  int32_t colour = 0, bold = 0;
};

TEST_F(TinyApparatTest, TheBoxIsOneGroupWithItsDrawingAndItem) {
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  baydevices::BuildTinyApparatusGraphic(*entry_);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing) << "the drawing is current again";
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(254, 1), REC_GROUP_START);
  EXPECT_EQ(GetGrafikType(), baydevices::kCommunicationDeviceGraphicType);
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "PlanwiseElem");
  double frame[4], reference[3];
  DbElemFrameGet(frame, reference);
  EXPECT_EQ(std::vector<double>(frame, frame + 4), (std::vector<double>{0, 0, 60, 15}));
  EXPECT_EQ(std::vector<double>(reference, reference + 2), (std::vector<double>{0, 0}));
  baydevices::TinyApparatItem item{};
  EXPECT_EQ(baydevices::TinyApparatRead(item), 1);
  EXPECT_EQ(ItemBytes(item), ItemBytes(baydevices::TinyApparatMake(*entry_)));
  baydevices::CommunicationGroupData data{};
  EXPECT_EQ(JellOlvAdat_Nev(baydevices::kCommunicationGroupDataName, reinterpret_cast<uint8_t*>(&data), sizeof data), 4);
  EXPECT_EQ(data.apparatus, 41);
  EXPECT_EQ(data.field, 3);
  EXPECT_EQ(data.flag, 1);

  std::vector<Member> members;
  for (uint8_t t = next_record(254, 1); t != 0 && t != REC_GROUP_END; t = next_record(254, 1)) {
    if (t == REC_EMPTY) continue;
    Member m{t, {}, {}};
    record_data_read(t);
    if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
      LineAttrib a{};
      int32_t count = 0;
      double points[2 * MAX_WORK_POINTS];
      GetLine(&a, &count, points);
      m.points.assign(points, points + 2 * count);
      if (t == REC_FILLED_POLYLINE) {
        BrushAttrib brush{};
        GetBrush(&brush);
        m.colour = brush.kind * 10000 + brush.color * 100 + brush.pattern;
      } else {
        m.colour = a.width;
      }
    } else if (t == REC_TEXT) {
      TextAttrib a{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, position, characters);
      m.points = {position[0], position[1], a.width, a.height, static_cast<double>(a.alignment)};
      m.text.assign(characters, static_cast<size_t>(count));
      m.colour = a.color;
      m.bold = a.bold;
    }
    members.push_back(m);
  }
  DrawingDataAdress(1);
  ASSERT_EQ(members.size(), 7u);
  EXPECT_EQ(members[0].type, REC_FILLED_POLYLINE);
  EXPECT_EQ(members[0].points, (std::vector<double>{0, 0, 0, 10, 60, 10, 60, 0}));
  EXPECT_EQ(members[0].colour, 20613) << "brush 2, 6, 13";
  EXPECT_EQ(members[1].points, (std::vector<double>{0, 0, 0, 15, 60, 15, 60, 0, 0, 0}));
  EXPECT_EQ(members[1].colour, 4) << "the outline's width";
  EXPECT_EQ(members[2].points, (std::vector<double>{0, 5, 60, 5}));
  EXPECT_EQ(members[3].points, (std::vector<double>{0, 10, 60, 10}));
  const struct {
    const char* text;
    double y;
    int32_t colour, bold;
  } texts[] = {{"Mezővédelem"_cp, 12.5, 2, 0}, {"REF615", 7.5, 0, 1}, {"=E03+H1/X2-KF12", 2.5, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const Member& m = members[4 + i];
    EXPECT_EQ(m.type, REC_TEXT) << i;
    EXPECT_EQ(m.text, texts[i].text) << i;
    EXPECT_EQ(m.points, (std::vector<double>{0.5, texts[i].y, 1.75, 4.0, 3})) << i;
    EXPECT_EQ(m.colour, texts[i].colour) << i;
    EXPECT_EQ(m.bold, texts[i].bold) << i;
  }
}

}  // namespace
