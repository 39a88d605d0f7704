// The device's logic symbols as the connection point choice lists them: an entry per
// symbol whose item code tells whether it has connection points, its text with the
// terminal group's name and, when placed, its page reference, its cell colour by the
// drawing's background, and the symbol palette started over the list with no symbol
// chosen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "boolean/device_symbol_list.h"
#include "stores/designations.h"
#include "symbols/symbol_palette.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceSymbolListTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    Apparatus() = ApparatusStore{};
    ApparatusRecord& r = Apparatus().record;
    r.symbolCount = 4;
    // Symbols 2 and 3 belong to the appended terminal group "X2".
    r.tableAStart = 2;
    r.groupType[0] = 1;
    r.tableA[0] = 2;
    std::strcpy(r.groupName[0], "X2");
    Symbol(0, "K1", 2, 3, 12, 7);
    Symbol(1, "K2", 0, 0, 0, 0);
    Symbol(2, "S", 1, 0, 0, 0);
    Symbol(3, "MEGSZAKITO_FOKAPCSOLO", 4, 5, 20, 3);
  }
  void TearDown() override {
    Background(0xFFFFFF);
    FieldPagesTest::TearDown();
  }
  static void Symbol(int i, const char* name, int points, int page, int column, int row) {
    ApparatusSymbolRecord& s = Apparatus().symbols.symbol[i];
    s.symbolNumber = static_cast<int16_t>(10 + i);
    std::strncpy(s.terminalList, name, sizeof s.terminalList);
    s.terminalTextCount = static_cast<int16_t>(points);
    s.placed = static_cast<int16_t>(page);
    s.page = static_cast<int16_t>(page);
    s.column = static_cast<int16_t>(column);
    s.row = static_cast<int16_t>(row);
  }
  static void Background(uint32_t colour) { TitleBlockHost()->BaseStateRecord->BackgroundColor = colour; }
  static std::string Reference(int page, int column, int row) {
    char text[48] = {};
    PageGridRefFormat(page, column, row, text);
    return text;
  }
};

TEST_F(DeviceSymbolListTest, EachSymbolHasItsCodeTextAndColourAndNoneIsChosen) {
  Background(0xF0F0F0);
  DeviceSymbolListReset();
  const DeviceSymbolListState& list = DeviceSymbolList();
  ASSERT_EQ(list.count, 4);
  EXPECT_EQ(list.current, -1);
  EXPECT_EQ(list.first, 0);
  EXPECT_EQ(list.last, 1);
  const struct {
    int code;
    std::string text;
    int colour;
  } expected[] = {
      {2, "K1 :" + Reference(3, 12, 7), 1},
      {32002, "K2", 2},
      {4, "X2:S", 0xF0F0F0},
      // The name is cut to 20 characters before the page reference.
      {5, "X2:MEGSZAKITO_FOKAPC :" + Reference(5, 20, 3), 1},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.entries[i].number, expected[i].code) << i;
    EXPECT_EQ(std::string(list.entries[i].name), expected[i].text.substr(0, 35)) << i;
    EXPECT_EQ(list.colours[i], expected[i].colour) << i;
  }
  const SymbolPaletteState& palette = SymbolPalette();
  EXPECT_EQ(palette.list, list.entries);
  EXPECT_EQ(palette.count, 4);
  EXPECT_EQ(palette.values, list.colours);
  EXPECT_EQ(palette.selectedSymbol, -1);
  EXPECT_EQ(palette.selectedIndex, -1);
}

// On a dark drawing a placed symbol's cell is grey; the chosen symbol's item code becomes
// the palette's current item.
TEST_F(DeviceSymbolListTest, ADarkDrawingGreysThePlacedSymbolsAndTheChosenOneIsThePalettesItem) {
  Background(0x102030);
  DeviceSymbolListReset();
  DeviceSymbolListState& list = DeviceSymbolList();
  EXPECT_EQ(list.colours[0], 0x787878);
  EXPECT_EQ(list.colours[2], 0x102030);
  list.current = 1;
  DeviceSymbolComboTexts();
  EXPECT_EQ(list.currentCode, 32002);
  EXPECT_EQ(SymbolPalette().selectedSymbol, 32002);
}

}  // namespace
