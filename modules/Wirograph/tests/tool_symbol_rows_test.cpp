// The device symbol window's rows: how many it lists, their colours, the lines of an
// entry and the scale of the symbol picture.
#include <gtest/gtest.h>

#include <cstring>

#include "attributes/tool_symbol_rows.h"
#include "stores/apparatus.h"

using namespace modulekit;

namespace {

class SymbolRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ApparatusStore& d = Apparatus();
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
  }
};

TEST_F(SymbolRows, ATypedDeviceListsItsSymbolCountAnUntypedOneUpToItsLastNumberedEntry) {
  ApparatusStore& d = Apparatus();
  d.record.symbolCount = 3;
  d.symbols.symbol[0].symbolNumber = 12;
  d.symbols.symbol[4].symbolNumber = 7;
  d.record.typeNumber = 5;
  EXPECT_EQ(ToolSymbolRowCount(d), 3);
  d.record.typeNumber = 0;
  EXPECT_EQ(ToolSymbolRowCount(d), 5);
  d.symbols.symbol[0].symbolNumber = d.symbols.symbol[4].symbolNumber = 0;
  EXPECT_EQ(ToolSymbolRowCount(d), 0);
}

TEST_F(SymbolRows, TheSelectedStateWinsThenTheFocusThenAnUnplacedSymbolThenThePickedRow) {
  constexpr COLORREF tool = 0x123456, drawing = 0x654321;
  struct Case {
    bool selected, focused, placed, picked, dark;
    COLORREF background, text, picture;
  } cases[] = {
      {true, true, true, true, false, 0x7f0000, 0xffffff, 0xd8ffff},
      {true, false, false, false, true, 0x7f0000, 0xffffff, 0x280000},
      {false, true, true, true, false, 0xa7a7a7, 0, 0xa7a7a7},
      {false, false, false, true, false, 0xffffff, 0, 0xd8d8d8},
      {false, false, false, false, true, 0xffffff, 0, 0x282828},
      {false, false, true, true, false, 0xc0c0c0, 0, drawing},
      {false, false, true, false, false, tool, 0, drawing},
  };
  for (const Case& c : cases) {
    const ToolSymbolRowLook look = ToolSymbolRowColours(c.selected, c.focused, c.placed, c.picked, c.dark, tool, drawing);
    EXPECT_EQ(look.background, c.background);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.picture, c.picture);
  }
}

TEST_F(SymbolRows, AnEmptyEntryShowsOnlyItsFourthCaptionAndAtMostEightTerminalLinesAreShown) {
  ApparatusStore& d = Apparatus();
  ApparatusSymbolRecord& s = d.symbols.symbol[0];
  s.terminalTextCount = 11;
  ToolSymbolRowTexts empty = ToolSymbolRowTextsOf(d, 0);
  EXPECT_TRUE(empty.empty);
  EXPECT_EQ(empty.terminals, 0);
  EXPECT_EQ(empty.lines, 4);
  s.symbolNumber = 21;
  std::strcpy(s.freeText, "Q1 fo");
  ToolSymbolRowTexts unplaced = ToolSymbolRowTextsOf(d, 0);
  EXPECT_FALSE(unplaced.empty);
  EXPECT_EQ(unplaced.terminals, 8);
  EXPECT_STREQ(unplaced.value[0], "Q1 fo");
  EXPECT_STREQ(unplaced.value[2], "21.");
  EXPECT_FALSE(unplaced.placed);
  EXPECT_STREQ(unplaced.value[5], "");
  s.placed = 1;
  s.page = 3;
  s.column = 0;
  s.row = 0;
  ToolSymbolRowTexts placed = ToolSymbolRowTextsOf(d, 0);
  EXPECT_TRUE(placed.placed);
  EXPECT_EQ(placed.lines, 8);
  EXPECT_NE(placed.value[6][0], 0);
  EXPECT_NE(placed.value[7][0], 0);
}

TEST(SymbolPreview, ASmallSymbolKeepsTheScaleOfAThirtyUnitSquare) {
  double world[4];
  const double tinyLow[2] = {-2, -2}, tinyHigh[2] = {2, 2};
  SymbolPreviewWorld(tinyLow, tinyHigh, world);
  EXPECT_DOUBLE_EQ(world[0], -15);
  EXPECT_DOUBLE_EQ(world[3], 15);
  const double wideLow[2] = {-20, -5}, wideHigh[2] = {20, 5};
  SymbolPreviewWorld(wideLow, wideHigh, world);
  EXPECT_DOUBLE_EQ(world[0], -20);
  EXPECT_DOUBLE_EQ(world[1], -5);
  EXPECT_DOUBLE_EQ(world[2], 20);
  EXPECT_DOUBLE_EQ(world[3], 5);
}

}  // namespace
