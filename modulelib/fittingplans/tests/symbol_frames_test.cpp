// The symbol frames of a device: the running point numbers of its point label table,
// the alignment mirror, the width of a symbol section with the columns of its points,
// and the designation written at the frame's designation place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../drawing/device_blocks.h"
#include "../model/symbol_frames.h"
#include "fittingplans/fitting_symbols.h"
#include "grafik_record.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/symbol_data_record.h"
#include "title_blocks.h"
#include "user_transform.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "base_state.h"
#include "work_area.h"

using namespace modulekit;

namespace {

TEST(SymbolFramesTest, PointNumbersRunOnAcrossTheSymbolRecords) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  a.record.symbolCount = 3;
  for (int i = 0; i < 3; ++i) a.symbols.symbol[i].symbolNumber = static_cast<int16_t>(10 + i);
  fittingplans::NumberSymbolPoints();
  const fittingplans::PointLabelTable& t = fittingplans::PointLabels();
  EXPECT_EQ(t.count, 3);
  EXPECT_EQ(std::string(t.entry[0].slot[0].label, 3), "1  ");
  EXPECT_EQ(std::string(t.entry[0].slot[15].label, 3), "16 ");
  EXPECT_EQ(std::string(t.entry[1].slot[0].label, 3), "17 ");
  EXPECT_EQ(std::string(t.entry[2].slot[15].label, 3), "48 ");
  EXPECT_EQ(t.entry[2].symbolNumber, 12);
}

TEST(SymbolFramesTest, MirroringExchangesLeftAndRight) {
  const int16_t expected[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
  for (int16_t code = 0; code < 9; ++code) EXPECT_EQ(fittingplans::MirroredAlignment(code), expected[code]) << code;
  EXPECT_EQ(fittingplans::MirroredAlignment(9), 9) << "a code outside the grid stays";
}

// Two symbols of 2 and 3 points, frames 0..10 and -4..11: slots of 10 and 15 units; the
// points sit at 5, 10 and then 15, 20, 25 from the section's start, and the second
// symbol's drawing at 14, right of its start by its frame's left overhang.
TEST(SymbolFramesTest, SectionWidthAndPointColumns) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  a.record.symbolCount = 2;
  const float frames[2][4] = {{0, 0, 10, 10}, {-4, 0, 11, 10}};
  for (int i = 0; i < 2; ++i) {
    a.symbols.symbol[i].symbolNumber = 5;
    a.symbols.symbol[i].terminalTextCount = static_cast<int16_t>(2 + i);
    std::memcpy(a.symbols.symbol[i].frame, frames[i], sizeof frames[i]);
    fittingplans::MeasuredExtents()[i] = {0, frames[i][2]};
  }
  fittingplans::FittingSymbolSizeFlag() = 1;
  EXPECT_EQ(fittingplans::SymbolSectionWidth(1, 2), 5) << "trunc((25 + 1) / 5)";
  fittingplans::FittingSymbolSizeFlag() = 0;
  EXPECT_EQ(fittingplans::SymbolSectionWidth(1, 2), 6) << "trunc(25 / 5) + 1";
  const fittingplans::PointLabelTable& t = fittingplans::PointLabels();
  EXPECT_EQ(t.entry[0].slot[0].column, 5);
  EXPECT_EQ(t.entry[0].slot[1].column, 10);
  EXPECT_EQ(t.entry[1].slot[0].column, 15);
  EXPECT_EQ(t.entry[1].slot[2].column, 25);
  EXPECT_EQ(t.sectionWidth, 6);
  EXPECT_DOUBLE_EQ(fittingplans::SymbolSectionOffsets()[0].start, 0);
  EXPECT_DOUBLE_EQ(fittingplans::SymbolSectionOffsets()[0].drawing, 0);
  EXPECT_DOUBLE_EQ(fittingplans::SymbolSectionOffsets()[1].start, 10);
  EXPECT_DOUBLE_EQ(fittingplans::SymbolSectionOffsets()[1].drawing, 14);
  EXPECT_EQ(fittingplans::SymbolSectionWidth(3, 2), 2) << "an empty range";
  // Records without symbol at both ends of the range: the one handled takes the measured
  // extents, -7..16 beyond its frame 0..10, in steps of 5 (-10..20, a slot of 30 units).
  a.record.symbolCount = 3;
  std::memcpy(a.symbols.symbol[1].frame, frames[0], sizeof frames[0]);
  a.symbols.symbol[1].terminalTextCount = 2;
  a.symbols.symbol[0].symbolNumber = a.symbols.symbol[2].symbolNumber = -1;
  fittingplans::MeasuredExtents()[1] = {-7, 16};
  fittingplans::FittingSymbolSizeFlag() = 0;
  EXPECT_EQ(fittingplans::SymbolSectionWidth(1, 3), 7) << "trunc(30 / 5) + 1";
  EXPECT_DOUBLE_EQ(fittingplans::SymbolSectionOffsets()[1].drawing, 10);
}

}  // namespace

namespace {

std::vector<std::string> g_lines;

// Two points of the device's symbols with one label are found and reported; the record's
// switch leaves the check out.
TEST(SymbolFramesTest, PointLabelsUsedTwiceAreFoundUnlessSwitchedOff) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  a.record.symbolCount = 2;
  const char* labels[2][2] = {{"13", "14"}, {"A1", "14"}};
  for (int i = 0; i < 2; ++i) {
    a.symbols.symbol[i].terminalTextCount = 2;
    for (int k = 0; k < 2; ++k) std::strcpy(a.symbols.symbol[i].terminalText[k].text, labels[i][k]);
  }
  EXPECT_EQ(fittingplans::PointNameDuplicatesCheck(1, nullptr, 0), 1);
  g_lines.clear();
  EXPECT_EQ(fittingplans::PointNameDuplicatesCheck(0, [](int32_t, const char* line) { g_lines.push_back(line); }, 0), 1);
  // The shared check's form, from both sides.
  ASSERT_EQ(g_lines.size(), 2u);
  EXPECT_EQ(g_lines[0], "[1][2] :14 <---> :14 [2][2]");
  EXPECT_EQ(g_lines[1], "[2][2] :14 <---> :14 [1][2]");
  reinterpret_cast<uint8_t*>(&a.record)[14268] = 2;
  EXPECT_EQ(fittingplans::PointNameDuplicatesCheck(1, nullptr, 0), 0);
  reinterpret_cast<uint8_t*>(&a.record)[14268] = 0;
  std::strcpy(a.symbols.symbol[1].terminalText[1].text, "A2");
  EXPECT_EQ(fittingplans::PointNameDuplicatesCheck(1, nullptr, 0), 0);
}

// A catalogue device drawn by its symbols: its typed box terminals carry the names its
// symbol points show (a three-pole breaker's 1..6 over three parts), and are the same
// terminals, not a second use of the names.
TEST(SymbolFramesTest, BoxTerminalsNamedAsTheSymbolPointsAreNoDuplicates) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  a.record.typeNumber = 7;
  a.record.symbolCount = 3;
  a.record.terminalCount = 6;
  const char* poles[3][2] = {{"1", "2"}, {"3", "4"}, {"5", "6"}};
  for (int i = 0; i < 3; ++i) {
    a.symbols.symbol[i].terminalTextCount = 2;
    for (int k = 0; k < 2; ++k) std::strcpy(a.symbols.symbol[i].terminalText[k].text, poles[i][k]);
  }
  for (int t = 0; t < 6; ++t) std::snprintf(a.terminals.point[t].number, sizeof a.terminals.point[t].number, "%i", t + 1);
  g_lines.clear();
  EXPECT_EQ(fittingplans::PointNameDuplicatesCheck(0, [](int32_t, const char* line) { g_lines.push_back(line); }, 0), 0);
  EXPECT_TRUE(g_lines.empty()) << g_lines.front();
  EXPECT_EQ(fittingplans::PointNameDuplicatesCheck(1, nullptr, 0), 0);
}

}  // namespace

namespace {

class SymbolFrameTextsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
  void TearDown() override {
    grafik_layers_clear();
    SegbaseTest::TearDown();
  }
};

// The frame's head places the symbol (66-78); its designation place is at 1586-1598.
TEST_F(SymbolFrameTextsTest, TheDesignationStandsAtTheFramesDesignationPlace) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::strcpy(a.symbols.symbol[0].freeText, "K1");
  SymbolDataRecord frame{};
  frame.designation[0] = {40, 50, 0, 1};
  frame.typeText[0] = {-7, 12, 90, 5};
  fittingplans::DrawSymbolFrameTexts(frame, 0, 0);
  rewind_record();
  int texts = 0;
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_TEXT) continue;
    ++texts;
    record_data_read(t);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char characters[130] = {};
    GetText(&attrib, &count, position, characters);
    EXPECT_EQ(std::string(characters, static_cast<size_t>(count)), "K1");
    EXPECT_DOUBLE_EQ(position[0], -7);
    EXPECT_DOUBLE_EQ(position[1], 12);
    EXPECT_EQ(attrib.alignment, 5);
  }
  EXPECT_EQ(texts, 1);
}

// A symbol record of a terminal group labels its points with the group's name joined in.
TEST_F(SymbolFrameTextsTest, PointLabelsOfAGroupCarryItsName) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  a.record.groupType[0] = 4;
  a.record.tableA[0] = 1;
  std::strcpy(a.record.groupName[0], "X1");
  a.terminalSeparator = ':';
  std::strcpy(a.symbols.symbol[0].terminalText[0].text, "13");
  std::strcpy(a.symbols.symbol[1].terminalText[0].text, "14");
  SymbolDataRecord frame{};
  frame.terminalCount = 1;
  std::vector<std::string> texts;
  for (int index : {0, 1}) {
    grafik_layers_clear();
    fittingplans::DrawSymbolFrameTexts(frame, index, 0);
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
      if (t != REC_TEXT) continue;
      record_data_read(t);
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char characters[130] = {};
      GetText(&attrib, &count, position, characters);
      if (count > 0) texts.emplace_back(characters, static_cast<size_t>(count));
    }
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "X1:13"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "14"), texts.end()) << "the second record is in no group";
}

// A placement an earlier drawing left at level 0 neither moves the measured span nor is
// lost: the symbol is measured about its own origin and the placement comes back after.
TEST_F(SymbolFrameTextsTest, ASymbolIsMeasuredAboutItsOwnOriginAndThePlacementIsKept) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::strcpy(a.symbols.symbol[0].terminalText[0].text, "13");
  SymbolDataRecord frame{};
  frame.terminalCount = 1;
  frame.terminal[0].point[0][0] = 10;
  frame.terminal[0].point[0][1] = 0;
  frame.terminal[0].label[0] = {10, 3, 0, 1};
  ModuleGlobalsRecord().host = TitleBlockHost();
  ASSERT_NE(ModuleHost()->BaseStateRecord, nullptr);
  struct Case {
    double x, y, angle;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{120, 40, 0}, Case{-60, 15, 90}}) {
    SetTranszform(0, &c.x, &c.y, &c.angle);
    const UserTransform before = ModuleHost()->BaseStateRecord->Transform;
    double left = 0, right = 0;
    fittingplans::MeasureSymbolFrame(left, right, frame, 0, 0);
    EXPECT_NEAR(left, 10 - 0.75, 1e-6) << c.x << "," << c.y << "," << c.angle;
    EXPECT_NEAR(right, 10 + 0.75, 1e-6) << c.x << "," << c.y << "," << c.angle;
    EXPECT_EQ(std::memcmp(&before, &ModuleHost()->BaseStateRecord->Transform, sizeof before), 0)
        << c.x << "," << c.y << "," << c.angle;
  }
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
