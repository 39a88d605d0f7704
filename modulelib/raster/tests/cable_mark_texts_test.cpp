// The layout of cable mark texts: the length a label needs by what the settings count,
// the room beside a mark up to the grid's edges and its neighbours, and the marks of
// one cable side by side agreeing on one side and one mark for the designation.
#include "raster/wires/cable_mark_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "raster_fixture.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

class CableMarkLayout : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    raster::CableMarkLabels() = raster::CableMarkLabelSettings{};
    raster::CableMarkLabels().fromRecord = false;
    raster::CableMarkLabels().distance = 1;
    raster::CableMarkLabels().designationAlong = 1;
    raster::CableMarkLabels().coreAlong = 1;
    raster::CableMarkLabels().measure = [](const TextAttrib&, const char* text) { return 2.0 * static_cast<double>(strlen(text)); };
    for (TextAttrib& a : raster::CableMarkLabels().designation) a.width = 1.5;
    for (TextAttrib& a : raster::CableMarkLabels().core) a.width = 1.5;
  }
  // A cable mark of field 1, cable 1 with its core number at the cell.
  static void Mark(int32_t column, int32_t row, int32_t core) {
    Element(column, row, 0, logical::kKindCableMark2, 0, 1u << 17);
    Set(4, column, row, (1u << 25) | (1u << 15) | (static_cast<uint32_t>(core) << 9));
  }
};

TEST_F(CableMarkLayout, TheNeededLengthCountsWhatTheSettingsShow) {
  struct Case {
    int32_t word, side, designationOut, typeOut, length;
  };
  // nC 3, mC 5, nK 4, mK 9, t 6; a1 = a2 = 1.
  const Case cases[] = {
      {0x1 | 0x2, raster::kCableMarkAfter, 0, 0, 13},   // the cable number and the designation: 3 + 1 + 8 + 1
      {0x1 | 0x2, raster::kCableMarkBefore, 0, 0, 9},   // the designation alone: 8 + 1
      {0x1, raster::kCableMarkAfter, 0, 0, 9},
      {0x4 | 0x8, raster::kCableMarkAfter, 0, 0, 8},    // the core number and name: 2 + 1 + 4 + 1, cable 3 + 1
      {0x1 | 0x10, raster::kCableMarkAfter, 0, 0, 16},  // with the type texts: 9 + 6 + 1
      {0x1 | 0x10, raster::kCableMarkAfter, 0, 1, 9},
      {0x1, raster::kCableMarkAfter, 1, 0, 4},          // the designation left out: the cable number 3 + 1
  };
  for (const Case& c : cases) {
    raster::CableMarkLabels().word = c.word;
    EXPECT_EQ(raster::CableMarkLabelLength(c.side, c.designationOut, 0, c.typeOut, 3, 5, 4, 9, 6), c.length)
        << std::hex << c.word << " side " << c.side;
  }
  raster::CableMarkLabels().word = 0x1 | 0x10;
  EXPECT_EQ(raster::CableMarkLabelFits(raster::kCableMarkAfter, 0, 0, 0, 0, 3, 5, 4, 9, 6), 1) << "no room limit";
  EXPECT_EQ(raster::CableMarkLabelFits(raster::kCableMarkAfter, 17, 0, 0, 0, 3, 5, 4, 9, 6), 1);
  EXPECT_EQ(raster::CableMarkLabelFits(raster::kCableMarkAfter, 12, 0, 0, 0, 3, 5, 4, 9, 6), 2) << "without the type texts";
  EXPECT_EQ(raster::CableMarkLabelFits(raster::kCableMarkAfter, 9, 0, 0, 0, 3, 5, 4, 9, 6), 0);
}

TEST_F(CableMarkLayout, TheRoomEndsAtTheGridAndAtTheNextWire) {
  double room = -1;
  int32_t same = 0;
  Mark(0, 10, 1);
  EXPECT_EQ(raster::CableMarkRoomBefore(0, 10, 1, 1, 0, 0, &room, &same), 0);
  EXPECT_EQ(room, 0) << "column 0: no limit before";
  Mark(20, 49, 1);
  raster::CableMarkRoomBefore(20, 49, 1, 1, 1, 1, &room, &same);
  EXPECT_EQ(room, 9) << "a turned mark in row 49 towards the bottom";
  Mark(40, 10, 1);
  Down(45, 5, 15);
  EXPECT_EQ(raster::CableMarkRoomAfter(40, 10, 1, 1, 0, 0, &room, &same), 5) << "the wire's cell blocks, counted";
  EXPECT_EQ(room, 5 * 5 + 2 * 1.0);
  EXPECT_EQ(raster::CableMarkRoomAfter(45, 20, 1, 1, 0, 0, &room, &same), 34);
  EXPECT_EQ(room, 34 * 5) << "the grid ends";
}

TEST_F(CableMarkLayout, MarksOfOneCableSideBySideAgreeOnASideAndOneDesignation) {
  const int32_t columns[] = {10, 20, 30};
  for (int32_t i = 0; i < 3; ++i) {
    Down(columns[i], 5, 15);
    Mark(columns[i], 10, i + 1);
  }
  raster::CableMarkLabels().word = 0x1 | 0x4;
  std::set<int32_t> sides;
  int32_t chosen = 0;
  for (int32_t i = 0; i < 3; ++i) {
    int32_t side = raster::kCableMarkAfter, typeOut = 0;
    const int32_t result = raster::CableMarkSideDecision(columns[i], 10, 1, 1, i + 1, 0, 0, TextAttrib{}, &side, &typeOut, 0,
                                                 2, 4, 3, 8, 0);
    sides.insert(side);
    chosen += result == 8;
  }
  EXPECT_EQ(sides.size(), 1u) << "one side for the run";
  EXPECT_EQ(chosen, 1) << "exactly one mark writes the designation";
}

// The texts of one mark written into the drawing from the current cable record.
class CableMarkTextsTest : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    grafik_layers_clear();
    saved_ = std::make_unique<CableStore>(Cables());
    std::memset(&Cables().record, 0, sizeof Cables().record);
    std::strcpy(Cables().record.fieldText, "W12");
    std::strcpy(Cables().record.groupName, "NYY");
    std::strcpy(Cables().record.typeName, "4x1.5");
    std::strcpy(Cables().record.core[1].designation, "BN");
    labels_ = raster::CableMarkLabels();
    raster::CableMarkLabelSettings& s = raster::CableMarkLabels();
    s = raster::CableMarkLabelSettings{};
    s.fromRecord = false;
    s.measure = [](const TextAttrib&, const char* text) { return 2.0 * static_cast<double>(strlen(text)); };
    s.distance = 1, s.designationAlong = 1, s.coreAlong = 1, s.designationAcross = 1, s.coreAcross = -4;
  }
  void TearDown() override {
    raster::CableMarkLabels() = labels_;
    Cables() = *saved_;
    grafik_layers_clear();
    RasterBaseTest::TearDown();
  }
  // A mark of field 1, cable 1, core 2 on a wire down a column.
  static void MarkOnWire(int32_t column, int32_t row) {
    Down(column, 0, 49);
    Element(column, row, 0, logical::kKindCableMark2, 0, 1u << 17);
    Set(4, column, row, (1u << 25) | (1u << 15) | (2u << 9));
  }
  static std::vector<DrawnText> Texts() {
    DrawingDataAdress(1);
    return DrawnTexts();
  }
  std::unique_ptr<CableStore> saved_;
  raster::CableMarkLabelSettings labels_;
};

TEST_F(CableMarkTextsTest, SettingsWithoutTextsWriteNothing) {
  MarkOnWire(20, 10);
  for (int32_t word : {0x800, 0x800 | 0x20, 0x4000 | 0x1}) {
    SCOPED_TRACE(word);
    raster::CableMarkLabels().word = word;
    EXPECT_EQ(raster::CableMarkTexts(20, 10, 1, 1, 2, 0), 0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Word(2, 20, 10) >> 17 & 0xFFFu, 0u) << "no extent stored";
  }
}

TEST_F(CableMarkTextsTest, AFreeMarkWritesItsTextsAfterItAndKeepsTheirExtent) {
  MarkOnWire(20, 10);
  raster::CableMarkLabels().word = 0x1 | 0x4 | 0x10;
  EXPECT_EQ(raster::CableMarkTexts(20, 10, 1, 1, 2, 0), 0);
  const std::vector<DrawnText> texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  // Core name, designation, then the two type texts; all on layer 9 with the type that
  // names field 1, cable 1 and core 2.
  EXPECT_EQ(texts[0].text, "BN");
  EXPECT_EQ(texts[1].text, "W12");
  EXPECT_EQ(texts[2].text, "NYY");
  EXPECT_EQ(texts[3].text, "4x1.5");
  for (const DrawnText& w : texts) {
    EXPECT_EQ(w.layer, 9);
    EXPECT_EQ(w.graphicType, 1 << 17 | 1 << 7 | 2 | 0x4000000);
  }
  // After the mark (to the right): the core name at a2, the designation at a1, the type
  // texts behind the longer of the two (widths "BN" 5, "W12" 7, plus the counted numbers
  // nothing here).
  EXPECT_DOUBLE_EQ(texts[0].x, 100 + 1);
  EXPECT_DOUBLE_EQ(texts[0].y, 5.0 * 39 - 4);
  EXPECT_DOUBLE_EQ(texts[1].x, 100 + 1);
  EXPECT_DOUBLE_EQ(texts[2].x, 100 + 1 + 7);
  // The extent: the designation part 7 - 1 + a1 and the type texts 10 + 1.
  EXPECT_EQ(Word(2, 20, 10) >> 18 & 0x7FFu, 18u);
  EXPECT_EQ(Word(2, 20, 10) & (1u << 17), 0u) << "after the mark";
}

TEST_F(CableMarkTextsTest, TheBeforeSideIsTakenWhenAsked) {
  MarkOnWire(20, 10);
  raster::CableMarkLabels().word = 0x1 | 0x80;
  EXPECT_EQ(raster::CableMarkTexts(20, 10, 1, 1, 2, 1), 0);
  const std::vector<DrawnText> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "W12");
  EXPECT_DOUBLE_EQ(texts[0].x, 100 - 1);
  EXPECT_EQ(texts[0].graphicType, 1 << 17 | 1 << 7 | 2 | 0x2000000);
  EXPECT_EQ(Word(2, 20, 10) & (1u << 17), 1u << 17) << "the extent lies before the mark";
}

TEST_F(CableMarkTextsTest, OnlyOneMarkOfACableInARowWritesTheDesignation) {
  for (int32_t column : {10, 20, 30}) MarkOnWire(column, 10);
  raster::CableMarkLabels().word = 0x1 | 0x4;
  int32_t designations = 0;
  for (int32_t column : {10, 20, 30}) raster::CableMarkTexts(column, 10, 1, 1, 2, 0);
  for (const DrawnText& w : Texts()) designations += w.text == "W12";
  EXPECT_EQ(designations, 1);
}

TEST_F(CableMarkTextsTest, TheLabelSettingsComeFromTheSettingsRecord) {
  // The record asks for the designation and the type texts, the type texts on the
  // designation's line; field 3's cables count from 100.
  MarkOnWire(20, 10);
  raster::CableMarkLabels().fromRecord = true;
  const int32_t word = 0x10 | 0x1 | 0x2;
  std::memcpy(settings_ + 4529, &word, sizeof word);
  const double distance = 1, along = 2, across = 1.5;
  std::memcpy(settings_ + 574, &distance, sizeof distance);
  std::memcpy(settings_ + 790, &along, sizeof along);
  std::memcpy(settings_ + 798, &across, sizeof across);
  TextAttrib attrib{};
  attrib.height = 2.5, attrib.width = 1.5;
  for (size_t offset : {582, 634, 686, 738, 4533}) std::memcpy(settings_ + offset, &attrib, sizeof attrib);
  ProjectFieldNames().indent[2] = 100;
  FieldUnit().currentField = 3;
  static std::vector<std::string> measured;
  measured.clear();
  raster::CableMarkLabels().measure = [](const TextAttrib&, const char* text) {
    measured.emplace_back(text);
    return 2.0 * static_cast<double>(strlen(text));
  };
  raster::CableMarkTexts(20, 10, 3, 5, 2, 0);
  ProjectFieldNames().indent[2] = 0;
  FieldUnit().currentField = 0;
  EXPECT_NE(std::find(measured.begin(), measured.end(), "104"), measured.end()) << "cable 5 of a field from 100";
  std::vector<std::string> written;
  for (const DrawnText& w : Texts()) written.push_back(w.text);
  EXPECT_EQ(written, (std::vector<std::string>{"W12", "NYY", "4x1.5"}));
  const std::vector<DrawnText> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_DOUBLE_EQ(texts[0].x, 100 + 2 + 2 * 3 + 1) << "a1 of the record behind the counted number";
  EXPECT_DOUBLE_EQ(texts[0].y, 5.0 * 39 + 1.5) << "b1 of the record";
  EXPECT_EQ(raster::CableMarkLabelWord(), word);
}

}  // namespace
