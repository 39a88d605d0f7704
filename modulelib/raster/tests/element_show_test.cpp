// A device's part shown on its page: where a symbol or a box connection part stands is
// read from the device's records (bad placements refused with the text of the message),
// and the shown part, its box connection cells and the device's other parts on the page
// are marked.
#include "raster/wires/element_show.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "raster_fixture.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "raster/wires/marks.h"

using namespace modulekit;

namespace {

constexpr uint32_t kOrigin = 0x20000;
constexpr uint32_t kBoxBit = 0x400000;

class ElementShow : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    DeviceReset();
    CurrentFieldState().pageNumber = 2;
    fills_ = 0;
    logical::LogicalOutput().fillLine = [](int32_t) { ++fills_; };
  }
  void TearDown() override {
    logical::LogicalOutput().fillLine = nullptr;
    raster::ClearMarkList();
    Apparatus().number = 0;
    RasterPageTest::TearDown();
  }
  static void DeviceReset() {
    raster::ClearMarkList();
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    s.number = 5;
    s.record.symbolCount = 2;
  }
  static ApparatusSymbolRecord& Symbol(int i) { return Apparatus().symbols.symbol[i]; }
  static void SymbolPlace(int i, int16_t page, int16_t column, int16_t row) {
    Symbol(i).placed = 1;
    Symbol(i).page = page;
    Symbol(i).column = column;
    Symbol(i).row = row;
  }
  static TerminalPointRecord& Point(int t) { return Apparatus().terminals.point[t]; }
  static TerminalPlacementRecord& Box(int b) { return Apparatus().terminals.placement[b]; }
  static std::vector<int32_t> MarkKinds() {
    std::vector<int32_t> kinds;
    raster::MarkListRewind();
    int32_t kind = 0, page = 0, column = 0, row = 0;
    raster::MarkRectangle r{};
    while (raster::NextMark(&kind, &page, &column, &row, &r)) kinds.push_back(kind);
    return kinds;
  }
  static int fills_;
};
int ElementShow::fills_ = 0;

TEST_F(ElementShow, BadPlacementsAreRefusedWithTheirTexts) {
  struct Case {
    const char* what;
    int32_t kind, part, symbol;
    void (*arrange)();
    int32_t result;
    const char* error;
  };
  const Case cases[] = {
      {"no symbol", raster::kShowSymbol, 0, -1, [] {}, 1, nullptr},
      {"symbol index past the table", raster::kShowSymbol, 0, 248, [] {}, 2, "(pikt.number)"},
      {"symbol not placed", raster::kShowSymbol, 0, 0, [] {}, 1, nullptr},
      {"origin in the last row", raster::kShowSymbol, 0, 0, [] { SymbolPlace(0, 2, 10, 49); }, 2, "(pikt.poz)"},
      {"page beyond 512", raster::kShowSymbol, 0, 0, [] { SymbolPlace(0, 513, 10, 10); }, 2, "(pikt.poz)"},
      {"no box part", raster::kShowBoxPart, -1, 0, [] {}, 1, nullptr},
      {"box part index past the table", raster::kShowBoxPart, 510, 0, [] {}, 2, "(box.part.mun)"},
      {"part in no box", raster::kShowBoxPart, 0, 0, [] {}, 2, "(box.number)"},
      {"box in the last row", raster::kShowBoxPart, 0, 0,
       [] {
         Point(0).placement = 1;
         Box(0).page = 2, Box(0).column = 10, Box(0).row = 49;
       },
       2, "(box.poz)"},
  };
  for (const Case& c : cases) {
    DeviceReset();
    c.arrange();
    raster::ShownElementPlace place;
    EXPECT_EQ(raster::ShownElementLocate(c.kind, c.part, c.symbol, &place), c.result) << c.what;
    EXPECT_EQ(place.error ? std::string(place.error) : "", c.error ? std::string(c.error) : "") << c.what;
    EXPECT_EQ(raster::ShowElementOnPage(c.kind, c.part, c.symbol, 1), 1) << c.what;
    EXPECT_EQ(raster::MarkListRewind(), 0) << c.what << ": nothing marked";
  }
}

TEST_F(ElementShow, ASymbolsPartPointIsItsConnectionPointsOffset) {
  SymbolPlace(1, 3, 20, 10);
  Symbol(1).terminalTextCount = 2;
  Symbol(1).terminalText[1].pointX = 5;
  Symbol(1).terminalText[1].pointY = -10;
  raster::ShownElementPlace p;
  ASSERT_EQ(raster::ShownElementLocate(raster::kShowSymbol, 2, 1, &p), 0);
  EXPECT_EQ(p.page, 3);
  EXPECT_EQ(p.partCode, 2) << "the symbol index + 1";
  EXPECT_DOUBLE_EQ(p.x, 105);
  EXPECT_DOUBLE_EQ(p.y, 5 * (49 - 10) - 10);
  ASSERT_EQ(raster::ShownElementLocate(raster::kShowSymbol, 3, 1, &p), 0);
  EXPECT_DOUBLE_EQ(p.x, 100) << "a part past the symbol's count: its origin";
}

TEST_F(ElementShow, ABoxPartsCellFollowsItsOffsets) {
  Box(3).page = 2, Box(3).column = 10, Box(3).row = 20, Box(3).width = 25;
  struct Case {
    int16_t x, y;
    int32_t column, row, pointRow;
  } const cases[] = {
      {-1, 10, 10, 18, 18},    // the left edge, two rows up
      {32000, 10, 15, 18, 18}, // the right edge: the box's width
      {10, 5, 12, 19, 19},
      {10, -5, 12, 19, 19},    // not above: the row over the box's
      {10, 0, 12, 19, 20},     // on the box's row: its point one row down
  };
  for (const Case& c : cases) {
    Point(7).placement = 4;
    Point(7).x = c.x;
    Point(7).y = c.y;
    raster::ShownElementPlace p;
    ASSERT_EQ(raster::ShownElementLocate(raster::kShowBoxPart, 7, 0, &p), 0) << c.x << "," << c.y;
    EXPECT_EQ(p.partCode, 4) << "the box number";
    EXPECT_EQ(p.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(p.y, 5.0 * (49 - c.pointRow)) << c.x << "," << c.y;
  }
}

TEST_F(ElementShow, TheShownSymbolAndTheDevicesOtherPartsOnThePageAreMarked) {
  SymbolPlace(0, 2, 10, 10);
  SymbolPlace(1, 2, 30, 20);
  Element(10, 10, 5, 1, 0, kOrigin);
  Element(11, 10, 5, 1);
  Element(30, 20, 5, 2, 0, kOrigin);
  Element(50, 20, 6, 1, 0, kOrigin);  // another device
  ASSERT_EQ(raster::ShowElementOnPage(raster::kShowSymbol, 0, 0, 0), 0);
  EXPECT_EQ(MarkKinds(), (std::vector<int32_t>{1, 2}));
  raster::ClearMarkList();
  ASSERT_EQ(raster::ShowElementOnPage(raster::kShowSymbol, 0, 0, 1), 0);
  EXPECT_EQ(MarkKinds(), (std::vector<int32_t>{1, 2, 1, 2})) << "the other part of device 5 only";
  int32_t kind = 0, page = 0, column = 0, row = 0;
  raster::MarkRectangle r{};
  raster::MarkListRewind();
  raster::NextMark(&kind, &page, &column, &row, &r);
  EXPECT_EQ(+r.brush, 1) << "the shown symbol in the first brush";
  EXPECT_DOUBLE_EQ(r.x1, 47.5);
  EXPECT_DOUBLE_EQ(r.x2, 57.5) << "both of its cells";
  for (int i = 0; i < 2; ++i) raster::NextMark(&kind, &page, &column, &row, &r);
  EXPECT_EQ(+r.brush, 0) << "the other part in the second";
  EXPECT_EQ(column, 30);
}

TEST_F(ElementShow, ABoxPartIsMarkedWithItsConnectionCells) {
  Box(0).page = 2, Box(0).column = 40, Box(0).row = 30;
  Point(0).placement = 1;
  Point(0).x = -1;
  Point(0).y = 10;
  for (int c = 40; c < 44; ++c)
    for (int row = 27; row <= 30; ++row) Element(c, row, 5, 1, kBoxBit, c == 40 && row == 30 ? kOrigin : 0);
  ASSERT_EQ(raster::ShowElementOnPage(raster::kShowBoxPart, 0, 0, 0), 0);
  EXPECT_EQ(MarkKinds(), (std::vector<int32_t>{1, 2, 1}));
  int32_t kind = 0, page = 0, column = 0, row = 0;
  raster::MarkRectangle r{};
  raster::MarkListRewind();
  raster::NextMark(&kind, &page, &column, &row, &r);
  EXPECT_EQ(+r.brush, 0) << "a box in the second brush";
  raster::NextMark(&kind, &page, &column, &row, &r);
  raster::NextMark(&kind, &page, &column, &row, &r);
  EXPECT_EQ(+r.brush, 1);
  EXPECT_EQ(column, 40);
  EXPECT_EQ(row, 27) << "the part's cell two rows up, one above it";
}

TEST_F(ElementShow, NothingIsShownWithoutACurrentDevice) {
  SymbolPlace(0, 2, 10, 10);
  Element(10, 10, 5, 1, 0, kOrigin);
  Apparatus().number = 0;
  EXPECT_EQ(raster::ShowElementOnPage(raster::kShowSymbol, 0, 0, 1), 1);
  EXPECT_EQ(raster::MarkListRewind(), 0);
}

}  // namespace
