// The symbol part exchange: the picked part's placement goes to the chosen slot and the
// chosen slot's (or none) to the picked part, the raster cells of both following on the
// current page and on another, and the exchange candidates of a device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "parts/part_exchange.h"
#include "plans/symbol_data.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "stores/symbol_data_record.h"
#include "title_blocks.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 7;

void Cell(int32_t column, int32_t row, int32_t part) {
  *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(raster::kCellOccupied | raster::kCellOrigin);
  *logical::LogicalWordRef(3, column, row) = part << raster::kCellPartShift | kDevice << raster::kCellElementShift;
}
int32_t PartOf(int32_t column, int32_t row) { return (logical::LogicalWord(3, column, row) >> raster::kCellPartShift) & 0xFF; }

class PartExchangeTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    FieldUnit().fieldWritable = 1;
    CurrentFieldState().pageNumber = 1;
    PartExchange() = PartExchangeState{};
    PartExchange().symbol = 5;
  }
  // Slot 0 placed on page 1 at (10, 10); slot 1 placed where `page` says (0 not at all)
  // at (30, 30); slot 2 holds another symbol.
  void Device(int16_t page) {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    s.record.symbolCount = 3;
    s.record.typeNumber = 10;
    for (int i = 0; i < 3; ++i) s.symbols.symbol[i].symbolNumber = static_cast<int16_t>(i == 2 ? 6 : 5);
    ApparatusSymbolRecord& x = s.symbols.symbol[0];
    x.placed = 2;
    x.page = 1;
    x.column = x.row = 10;
    if (page > 0) {
      ApparatusSymbolRecord& other = s.symbols.symbol[1];
      other.placed = 2;
      other.page = page;
      other.column = other.row = 30;
    }
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
    logical::ClearLogicalPage();
    if (page == 2) {
      Cell(30, 30, 2);
      logical::LogicalPageMarkChanged();
      ASSERT_EQ(logical::LogicalPageWrite(2), -1);
      logical::ClearLogicalPage();
    }
    Cell(10, 10, 1);
    if (page == 1) Cell(30, 30, 2);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
  }
};

TEST_F(PartExchangeTest, ThePlacementsSwapAndTheCellsFollow) {
  struct Case {
    const char* chosen;
    int16_t page;  // where slot 1 stood
  } const cases[] = {{"not placed", 0}, {"placed on the same page", 1}, {"placed on another page", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    Device(c.page);
    ASSERT_EQ(ExchangePlacements(10, 10, kDevice, 0, 1), 0);
    EXPECT_EQ(logical::LogicalPage().page, 1);
    EXPECT_EQ(PartOf(10, 10), 2) << "the picked symbol is the chosen part now";
    const ApparatusSymbolBlock& s = Apparatus().symbols;
    EXPECT_EQ(+s.symbol[1].page, 1);
    EXPECT_EQ(+s.symbol[1].column, 10);
    EXPECT_GT(+s.symbol[1].placed, 0);
    if (c.page == 0) {
      EXPECT_EQ(+s.symbol[0].placed, 0) << "the old part is left unplaced";
      continue;
    }
    EXPECT_EQ(+s.symbol[0].page, c.page);
    EXPECT_EQ(+s.symbol[0].column, 30);
    if (c.page == 2) {
      ASSERT_EQ(logical::LogicalPageRead(2), -1);
    }
    EXPECT_EQ(PartOf(30, 30), 1) << "the chosen part's old cells carry the picked part";
    ASSERT_EQ(logical::LogicalPageRead(1), -1);
  }
  EXPECT_EQ(ExchangePlacements(10, 10, kDevice, 0, 0), 1);
  EXPECT_EQ(ExchangePlacements(10, 10, kDevice, 0, 5), 1);
}

// The exchanged parts are stored with graphics of their new places, and a part of a
// device without type that takes the picked symbol is named by the connections of that
// symbol, not by those it had.
TEST_F(PartExchangeTest, BothPartsGetTheirGraphicsAndATypelessPartTheSymbolsConnections) {
  // The parts' graphics are built in the drawing system's paste buffer.
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  std::vector<uint8_t> graphics(1 << 20);
  auto stored = [&](int32_t slot) {
    int length = 0;
    DataBaseSegmensRead(1, 3, kDevice, 4 + slot, graphics.data(), static_cast<int>(graphics.size()), &length);
    return length;
  };
  Device(1);
  ASSERT_EQ(ExchangePlacements(10, 10, kDevice, 0, 1), 0);
  EXPECT_GT(stored(1), 13) << "the chosen part where the picked one stood";
  EXPECT_GT(stored(0), 13) << "the picked part where the chosen one stood";

  Device(0);
  ApparatusStore& a = Apparatus();
  a.record.typeNumber = 0;
  std::strcpy(a.symbols.symbol[0].terminalList, "K1,11,12,13");
  a.symbols.symbol[0].terminalTextCount = 3;
  a.symbols.symbol[2].terminalTextCount = 1;  // slot 2 held symbol 6 with one connection
  CurrentSymbolData().terminalCount = 3;
  ASSERT_EQ(ExchangePlacements(10, 10, kDevice, 0, 2), 0);
  const ApparatusSymbolRecord& taken = Apparatus().symbols.symbol[2];
  EXPECT_EQ(+taken.symbolNumber, 5);
  EXPECT_EQ(+taken.terminalTextCount, 3);
  EXPECT_STREQ(taken.terminalList, "K1,30,31,32");
  EXPECT_GT(stored(2), 13);
}

TEST_F(PartExchangeTest, TheCandidatesAreTheSlotsOfThePickedSymbol) {
  Device(1);
  PartExchange().exchangeSlot = 0;
  ExchangeCandidatesPrepare(nullptr);
  const PartExchangeState& x = PartExchange();
  EXPECT_EQ(+x.classes[0], kExchangeSameSymbol);
  EXPECT_EQ(+x.classes[1], kExchangeSameSymbol);
  EXPECT_EQ(+x.classes[2], kExchangeNone);
  EXPECT_EQ(x.selectedSlot, -1) << "every slot of the symbol is placed";
  Apparatus().symbols.symbol[1].placed = 0;
  ExchangeCandidatesPrepare(nullptr);
  EXPECT_EQ(PartExchange().selectedSlot, 1);
  EXPECT_EQ(ExchangeMismatchQuestion(nullptr, 1), 0) << "the same symbol needs no question";
}

}  // namespace
