// What the device search shows of a device: the placement line beyond the circuit pages
// (red where the user should look elsewhere), the symbol window's texts and states, and
// the rows of its box connection parts.
#include "searches/device_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"

using namespace modulekit;

namespace {

class DeviceSearchData : public ::testing::Test {
 protected:
  void SetUp() override {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    PageList().firstPage = 0;
  }
  static void SymbolSet(int i, const char* list, int16_t placed, int16_t page, int16_t column, int16_t row) {
    ApparatusSymbolRecord& r = Apparatus().symbols.symbol[i];
    std::strncpy(r.terminalList, list, sizeof r.terminalList);
    r.symbolNumber = 1;
    r.placed = placed;
    r.page = page;
    r.column = column;
    r.row = row;
  }
};

TEST_F(DeviceSearchData, ThePlacementLineNamesTheCoverOrSingleLinePage) {
  struct Case {
    const char* what;
    uint8_t bits;
    int32_t coverPage;
    int16_t singleLinePage;
    uint8_t pageKind;
    bool onCircuitPage;
    std::string text;
    bool red;
  } const cases[] = {
      {"protection device of a cover page", 0x20, 4, 0, 0, true,
       " -Fedőlap- ....:4.lap.. [Védelmi/irányítástechnikai]"_cp.c_str(), true},
      {"the flag without a cover page", 0x20, 0, 0, 0, true, "Nincs elhelyezve!...", false},
      {"single-line page, also on a circuit page", 0, 0, 3, 0, true, " -Egyvonalas- ....:3.lap.. ", false},
      {"single-line page only", 0, 0, 3, 0, false, " -Egyvonalas- ....:3.lap.. ", true},
      {"cover page", 0, 0, 7, 1, true, " -Fedőlap- ....:7.lap.. "_cp.c_str(), true},
      {"nowhere else", 0, 0, 0, 0, true, "Nincs elhelyezve!...", false},
  };
  for (const Case& c : cases) {
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    r.placementBits = c.bits;
    std::memcpy(r.placedPart + 2 * 28, &c.coverPage, sizeof c.coverPage);
    r.singleLinePage = c.singleLinePage;
    r.singleLinePageKind = c.pageKind;
    bool red = !c.red;
    EXPECT_EQ(DevicePlacementText(r, c.onCircuitPage, &red), c.text) << c.what;
    EXPECT_EQ(red, c.red) << c.what;
  }
}

TEST_F(DeviceSearchData, TheSymbolWindowListsPlacedSymbolsWithTheirPositions) {
  ApparatusRecord& r = Apparatus().record;
  r.symbolCount = 4;
  SymbolSet(0, "K1,A1,A2", 0, 0, 0, 0);
  SymbolSet(1, "K1/1,13,14", 1, 2, 12, 7);
  SymbolSet(2, "K1/2,21,22", 0, 0, 0, 0);
  BuildDeviceSymbolTexts();
  const DeviceSearchState& s = DeviceSearch();
  ASSERT_EQ(s.symbolTexts.size(), 2u) << "without type: up to the last placed symbol";
  EXPECT_EQ(s.symbolTexts[0], "K1");
  EXPECT_EQ(s.symbolCodes[0], 32001);
  EXPECT_EQ(s.symbolTexts[1], "K1/1 :  2/   3  /  B  ");
  EXPECT_EQ(s.symbolCodes[1], 3);
  r.typeNumber = 7;
  BuildDeviceSymbolTexts();
  EXPECT_EQ(DeviceSearch().symbolTexts.size(), 4u) << "a typed device lists every symbol";
}

TEST_F(DeviceSearchData, ABoxConnectionRowTellsItsBoxAndPosition) {
  ApparatusStore& s = Apparatus();
  s.record.terminalCount = 2;
  std::strcpy(s.terminals.point[0].number, "X1");
  std::strcpy(s.terminals.point[0].label, "Tápfeszültség");
  s.terminals.point[1].placement = 2;
  s.terminals.point[1].x = 32000;
  s.terminals.point[1].y = 10;
  s.terminals.placement[1].page = 3;
  s.terminals.placement[1].column = 20;
  s.terminals.placement[1].row = 30;
  s.terminals.placement[1].width = 15;
  const std::vector<std::string> free = BoxConnectRowTexts(0);
  ASSERT_EQ(free.size(), 6u);
  EXPECT_EQ(free[1], "Tápfeszültség");
  EXPECT_EQ(free[3], "") << "in no box";
  const std::vector<std::string> boxed = BoxConnectRowTexts(1);
  EXPECT_EQ(boxed[3], "( 2): ");
  EXPECT_EQ(boxed[4], "  3/   5+ /  F+ ") << "the box's right edge, two rows up";
}

}  // namespace
