// The logical page drawing through recording output operations: wire runs split at
// terminal dots, frames of three cells or more, cross references at wire ends only.
#include "logical_page_draw.h"

#include <gtest/gtest.h>

#include <cstring>

#include "draw_recorder.h"
#include "frame/module_globals.h"
#include "logical_page.h"
#include "stores/field_records.h"
#include "stores/places.h"

namespace {

class LogicalPageDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LogicalPageAllocate());
    LogicalPage().pagePlace = 1;
    LogicalPage().pageRail = 0;
    ClearLogicalPage();
    *LogicalWordRef(1, 0, 0) = 1 << 2;  // no field-name mark in these pictures
    *LogicalWordRef(3, 0, 0) = 0;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    std::memset(settings_, 0, sizeof settings_);
    const double radius = 0.5;
    std::memcpy(settings_ + 998, &radius, sizeof radius);
    ModuleGlobalsRecord().settings = settings_;
    TerminalTypesDefaults(FieldRecords().terminalTypes);
    DrawRecorderInstall();
  }
  void TearDown() override {
    LogicalPageFree();
    ModuleGlobalsRecord().settings = nullptr;
  }
  static void Set(int plane, int column, int row, uint32_t value) {
    *LogicalWordRef(plane, column, row) = static_cast<int32_t>(value);
  }
  uint8_t settings_[15423];
};

TEST_F(LogicalPageDrawTest, HorizontalRunStopsAtTheDotsOfATerminal) {
  // Row 10 (y = 195): a wire from column 2 to column 6, a terminal at column 4.
  for (int c = 2; c <= 5; ++c) Set(2, c, 10, 2u);
  Set(1, 4, 10, 1u << 16);
  Set(3, 4, 10, 2u << 3);  // type 2: a connection dot of the settings' radius
  LogicalPageDraw(0);
  std::vector<std::vector<double>> lines;
  for (const auto& item : Drawn())
    if (item.op == "line" && item.points.size() == 4) lines.push_back(item.points);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<double>{10, 195, 19.5, 195}));
  EXPECT_EQ(lines[1], (std::vector<double>{20.5, 195, 30, 195}));
  EXPECT_EQ(CountOf("fillarc"), 1);  // the dot and its outline
  EXPECT_EQ(CountOf("arc"), 1);
}

TEST_F(LogicalPageDrawTest, FramesNeedThreeCellsInARow) {
  for (int c = 10; c <= 11; ++c) Set(1, c, 5, (1u << 2) | 2u);
  LogicalPageDrawFieldNames(0, 0);
  EXPECT_EQ(CountOf("line"), 0);
  Set(1, 12, 5, (1u << 2) | 2u);
  LogicalPageDrawFieldNames(0, 0);
  ASSERT_EQ(CountOf("line"), 1);
  EXPECT_EQ(Drawn()[0].points, (std::vector<double>{50, 220, 60, 220}));
}

TEST_F(LogicalPageDrawTest, CrossReferencesAtWireEndsButNeverAtTerminals) {
  Set(2, 20, 20, 2u | 16u);
  Set(4, 20, 20, (3u << 7) | (40u << 16));
  Set(2, 21, 20, 2u);
  LogicalPageDraw(0);
  ASSERT_EQ(CountOf("text"), 1);
  for (const auto& item : Drawn()) {
    if (item.op == "text") {
      EXPECT_EQ(item.text, "3/9");
    }
  }
  Drawn().clear();
  Set(1, 20, 20, 1u << 16);
  LogicalPageDraw(0);
  for (const auto& item : Drawn()) EXPECT_NE(item.op, "text") << item.text;
}

TEST_F(LogicalPageDrawTest, UnusedElementKindsDrawNothing) {
  for (uint32_t kind : {249u, 250u}) {
    Set(1, 30, 30, 1u | (1u << 17));
    Set(3, 30, 30, kind << 1);
    Drawn().clear();
    LogicalPageDrawMarkedCells(0);
    EXPECT_TRUE(Drawn().empty()) << kind;
  }
}

}  // namespace

namespace {

TEST_F(LogicalPageDrawTest, TwoCellTerminalsDrawTheirSymbolOnceBesideTheRightHalf) {
  SymbolAttrib symbol{1, 7, 0, 1, 0, 3.0, 3.0};
  std::memcpy(FieldRecords().terminalTypes.block1[4], &symbol, sizeof symbol);
  int symbols = 0;
  LogicalOutput().symbol = [](int32_t) {
    SymbolAttrib a;
    double position[2], angle;
    GetSymbol(&a, position, &angle);
    Drawn().push_back({"symbol", {position[0], position[1]}, "", angle, 0});
  };
  // A turned pair at (10, 10) and (11, 10): the symbol stands between them.
  Set(1, 10, 10, (1u << 16) | (1u << 18));
  Set(3, 10, 10, (4u << 3) | (1u << 29) | (1u << 30));
  Set(1, 11, 10, (1u << 16) | (1u << 18));
  Set(3, 11, 10, (4u << 3) | (1u << 29));
  LogicalPageDraw(0);
  for (const auto& item : Drawn()) {
    if (item.op != "symbol") continue;
    ++symbols;
    EXPECT_EQ(item.points, (std::vector<double>{52.5, 195}));  // between the halves
    EXPECT_EQ(item.angle, -90);
  }
  EXPECT_EQ(symbols, 1);  // at the second half in the grid pass, once
  Drawn().clear();
  LogicalCellDrawPair(0, 10, 10);
  int paired = 0;
  for (const auto& item : Drawn()) paired += item.op == "symbol";
  EXPECT_EQ(paired, 1);
}

TEST_F(LogicalPageDrawTest, TerminalNumbersCountFromTheRailsFirstNumber) {
  Places().records[0].railValue[2] = 100;
  Set(1, 30, 30, (1u << 16) | (1u << 2) | (3u << 10));
  Set(3, 30, 30, (2u << 3) | (7u << 8) | (1u << 27));  // number 7 above the wire
  LogicalPageDraw(0);
  std::vector<std::string> texts;
  for (const auto& item : Drawn())
    if (item.op == "text") texts.push_back(item.text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "107");
}

}  // namespace

namespace {

// A grid of arbitrary words, as a damaged or hostile page would bring it: every pass
// draws within the grid and the tables, whatever the bits say.
TEST_F(LogicalPageDrawTest, ArbitraryWordsAreDrawnWithoutLeavingTheTables) {
  uint32_t seed = 12345;
  for (int round = 0; round < 4; ++round) {
    for (int plane = 1; plane <= 5; ++plane)
      for (int32_t row = 0; row < kLogicalRows; ++row)
        for (int32_t column = 0; column < kLogicalColumns; ++column) {
          seed = seed * 1103515245u + 12345u;
          Set(plane, column, row, seed ^ (seed >> 7));
        }
    LogicalPageDrawFieldNames(0, 1);
    LogicalPageDraw(0);
    LogicalPageDrawMarkedCells(0);
  }
  EXPECT_FALSE(Drawn().empty());
}

}  // namespace
