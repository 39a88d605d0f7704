// The logical page model: cell words and their accessors, the empty page, the
// cross-reference address and the terminal bridge rule.
#include "logical/logical_page.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/module_globals.h"
#include "stores/field_records.h"
#include "stores/places.h"

using namespace modulekit;

namespace {

class LogicalPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::LogicalPage().pagePlace = 1;
    logical::LogicalPage().pageRail = 0;
    logical::ClearLogicalPage();
    Places().count = 2;
    Places().records.assign(3, PlaceRecord{});
    Places().records[0].field = 3;
    Places().records[1].field = 9;
    std::memset(settings_, 0, sizeof settings_);
    ModuleGlobalsRecord().settings = settings_;
    TerminalTypesDefaults(FieldRecords().terminalTypes);
  }
  void TearDown() override {
    logical::LogicalPageFree();
    ModuleGlobalsRecord().settings = nullptr;
  }
  static void Set(int plane, int column, int row, uint32_t value) {
    *logical::LogicalWordRef(plane, column, row) = static_cast<int32_t>(value);
  }
  uint8_t settings_[15423];
};

TEST_F(LogicalPageTest, EmptyPageCarriesPlaceRailAndFieldNameMark) {
  logical::LogicalPage().pagePlace = 2;
  logical::LogicalPage().pageRail = 5;
  logical::LogicalPage().changed = logical::kLogicalPageChanged;
  logical::ClearLogicalPage();
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageStored);
  EXPECT_EQ(logical::LogicalWord(1, 0, 0), (5 << 10) | (2 << 2) | 1);
  EXPECT_EQ(logical::LogicalWord(3, 0, 0), 508);
  EXPECT_EQ(logical::LogicalCellKind(0, 0), logical::kKindFieldName);
  EXPECT_EQ(logical::LogicalWord(1, 79, 49), (5 << 10) | (2 << 2));
  for (int plane = 2; plane <= 5; ++plane) EXPECT_EQ(logical::LogicalWord(plane, 40, 20), 0);
}

// The documentation job asks the page for its mounting place.
TEST_F(LogicalPageTest, ThePageNamesThePlaceItsCellsCarry) {
  logical::LogicalPage().pagePlace = 2;
  logical::ClearLogicalPage();
  EXPECT_EQ(logical::LogicalCellFieldNumber(), 2);
  logical::LogicalPageFree();
  EXPECT_EQ(logical::LogicalCellFieldNumber(), 0);
  ASSERT_TRUE(logical::LogicalPageAllocate());
}

TEST_F(LogicalPageTest, PlaceNumberZeroOrBeyondThePlacesReadsAsOne) {
  struct Case {
    uint32_t place;
    int32_t expected;
  } const cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {255, 1}};
  for (const Case& c : cases) {
    Set(1, 4, 4, (c.place << 2) | (7u << 10) | 2u);
    int32_t frame = -1, rail = -1;
    EXPECT_EQ(logical::LogicalCellPlaceNumber(4, 4, &frame, &rail), c.expected) << c.place;
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(rail, 7);
  }
  Set(1, 4, 4, 2u << 2);
  EXPECT_EQ(logical::LogicalCellPlaceField(4, 4), 9);
  // A rail not given in the first word comes from the third word.
  Set(3, 4, 4, 4u << 18);
  EXPECT_EQ(logical::LogicalCellRailNumber(4, 4), 5);
}

TEST_F(LogicalPageTest, TerminalAndElementLayoutsFollowTheFirstWord) {
  Set(1, 10, 10, 1u << 16);
  Set(3, 10, 10, (3u << 3) | (17u << 8) | (1u << 28));
  Set(4, 10, 10, 5u | (6u << 7) | (7u << 14) | (8u << 21) | (2u << 28) | (1u << 30));
  EXPECT_EQ(logical::IsLogicalCellTerminal(10, 10), 1);
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), 3);
  EXPECT_EQ(logical::LogicalTerminalS1Number(10, 10), 5);
  EXPECT_EQ(logical::LogicalTerminalR1Number(10, 10), 6);
  EXPECT_EQ(logical::LogicalTerminalS2Number(10, 10), 7);
  EXPECT_EQ(logical::LogicalTerminalR2Number(10, 10), 8);
  EXPECT_EQ(logical::LogicalTerminalKind(10, 10), 2);
  EXPECT_EQ(logical::IsLogicalTerminalDouble(10, 10), 1);
  EXPECT_EQ(logical::LogicalTerminalS2Flag(10, 10), 1 << 28);
  Set(4, 10, 10, 1u << 31);
  EXPECT_EQ(logical::LogicalTerminalKind(10, 10), 4);
  EXPECT_EQ(logical::LogicalTerminalS1Number(10, 10), -1);
  // Bit 0 makes an element cell whatever bit 16 says.
  Set(1, 10, 10, (1u << 16) | 1u);
  EXPECT_EQ(logical::IsLogicalCellTerminal(10, 10), 0);
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), 100);
  logical::LogicalPage().display.connectionPoints = 0;
  EXPECT_EQ(logical::LogicalCellTerminalType(10, 10), -1);
  logical::LogicalPage().display.connectionPoints = 1;  // the module's switch, shown as it starts
}

TEST_F(LogicalPageTest, PartnersOfTwoCellHalvesStayInsideTheGrid) {
  struct Case {
    int column, row;
    uint32_t first, third;
    int32_t result, partnerColumn, partnerRow;
  } const cases[] = {
      {10, 10, 0, (1u << 29) | (1u << 30), 1, 10, 11},         // first half, below
      {10, 10, 1u << 18, (1u << 29) | (1u << 30), 1, 11, 10},  // turned: right
      {10, 10, 0, 1u << 29, 1, 10, 9},                         // second half: above
      {10, 10, 1u << 18, 1u << 29, 1, 9, 10},                  // turned second half: left
      {79, 10, 1u << 18, (1u << 29) | (1u << 30), 0, 80, 10},  // right edge
      {10, 49, 0, (1u << 29) | (1u << 30), 0, 10, 50},         // bottom edge
      {10, 10, 0, 0, 0, 10, 10},                               // no half
  };
  for (const Case& c : cases) {
    Set(1, c.column, c.row, c.first);
    Set(3, c.column, c.row, c.third);
    int32_t pc = -1, pr = -1;
    EXPECT_EQ(logical::LogicalCellPartner(c.column, c.row, &pc, &pr), c.result);
    EXPECT_EQ(pc, c.partnerColumn);
    EXPECT_EQ(pr, c.partnerRow);
  }
}

TEST_F(LogicalPageTest, LabelsAreTextOrAnExplicitNumber) {
  char label[5];
  int32_t number = -1;
  Set(5, 3, 3, 'A' | ('B' << 8) | ('C' << 16) | ('D' << 24));
  logical::LogicalCellLabelRead(3, 3, label, &number);
  EXPECT_STREQ(label, "ABCD");
  EXPECT_EQ(number, 0);
  Set(5, 3, 3, 16u | (0x34u << 16) | (0x12u << 24));
  logical::LogicalCellLabelRead(3, 3, label, &number);
  EXPECT_STREQ(label, "");
  EXPECT_EQ(number, 0x1234);
  Set(5, 3, 3, 'X');
  logical::LogicalCellLabelRead(3, 3, label, &number);
  EXPECT_STREQ(label, "X");
}

TEST_F(LogicalPageTest, CoreNumbersAboveSixtyThreeUseTheSecondWord) {
  Set(2, 5, 5, 0xFFu);
  Set(4, 5, 5, 0x7u);
  logical::SetLogicalCellCoreNumber(5, 5, 100);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  EXPECT_EQ(logical::LogicalCellCoreNumber(5, 5), 100);
  EXPECT_EQ(logical::LogicalWord(2, 5, 5), 0xFF | (1 << 16));
  EXPECT_EQ(logical::LogicalWord(4, 5, 5), 0x7 | ((100 & 63) << 9));
  logical::SetLogicalCellCoreNumber(5, 5, 12);
  EXPECT_EQ(logical::LogicalWord(2, 5, 5), 0xFF);
  EXPECT_EQ(logical::LogicalCellCoreNumber(5, 5), 12);
  int32_t* fourth = logical::LogicalWordRef(4, 5, 5);
  logical::SetLogicalCellCableIndex(fourth, 1023);
  EXPECT_EQ(logical::LogicalCellCableIndex(fourth), 1023);
  EXPECT_EQ(logical::LogicalCellCoreNumber(5, 5), 12);
}

TEST_F(LogicalPageTest, WireContinuationAndOccupancy) {
  Set(2, 6, 6, 1u);  // down from (6,6)
  EXPECT_EQ(logical::LogicalCellWireContinues(1, 6, 7), 2);
  EXPECT_EQ(logical::LogicalCellWireContinues(1, 6, 6), -1);
  Set(3, 6, 6, 4u);  // a through terminal
  EXPECT_EQ(logical::LogicalCellWireContinues(1, 6, 6), 2);
  Set(2, 20, 8, 2u);
  EXPECT_EQ(logical::LogicalCellWireContinues(0, 20, 8), 2);
  EXPECT_EQ(logical::LogicalCellWireContinues(0, 80, 8), -1);
  EXPECT_EQ(logical::LogicalCellOccupancy(21, 8, 0), 2);  // the wire from the left ends here
  EXPECT_EQ(logical::LogicalCellOccupancy(30, 30, 0), 4);
  Set(1, 30, 30, 1u);
  EXPECT_EQ(logical::LogicalCellOccupancy(30, 30, 0), 3);
  Set(2, 30, 30, 16u | 128u);
  EXPECT_EQ(logical::LogicalCellCrossReferenceEnd(30, 30, 1), 16);
  EXPECT_EQ(logical::LogicalCellCrossReferenceEnd(30, 30, 2), 0);
}

TEST_F(LogicalPageTest, CrossReferenceColumnsAndRowLetters) {
  char text[32];
  logical::CrossReferenceText(12, 79, 49, text);
  EXPECT_STREQ(text, "12/16");
  int32_t format = 1;
  std::memcpy(settings_ + 3929, &format, 4);
  logical::CrossReferenceText(12, 79, 49, text);
  EXPECT_STREQ(text, "12/16/J");
  logical::CrossReferenceText(3, 0, 0, text);
  EXPECT_STREQ(text, "3/1/A");
  settings_[12] = 0x04;  // coarse layout
  logical::CrossReferenceText(12, 79, 49, text);
  EXPECT_STREQ(text, "12/8/F");
  settings_[12] = '-';  // repaired on the way
  logical::CrossReferenceText(12, 79, 49, text);
  EXPECT_EQ(settings_[12], 1);
  EXPECT_EQ(settings_[0], 1);
}

// A terminal type code names the entry two below it: the last code reaches the last entry,
// and a type whose entry has no symbol draws symbol 2.
TEST_F(LogicalPageTest, ATerminalCellReadsItsSymbolFromItsTypesEntry) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types.further[0] = 4;
  types.further[3] = 5;
  types.further[kTerminalTypes - 1] = 3;
  struct Case {
    uint32_t type;
    int32_t symbol;
  } cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 2}, {5, 5}, {31, 3}};
  for (const Case& c : cases) {
    Set(1, 10, 20, 1u << 16);
    Set(3, 10, 20, c.type << 3);
    EXPECT_EQ(logical::LogicalCellTerminalSymbol(10, 20), c.symbol) << c.type;
  }
  types.further[0] = types.further[3] = types.further[kTerminalTypes - 1] = 0;
}

TEST_F(LogicalPageTest, BridgesJoinEqualTerminalsOverFreeCells) {
  FieldRecords().terminalTypes.further[1] = 2 << 8;  // type 3: bridge kind 2
  auto terminal = [](int column, int row, uint32_t number) {
    Set(1, column, row, 1u << 16);
    Set(3, column, row, (3u << 3) | (number << 8));
  };
  terminal(10, 20, 4);
  terminal(14, 20, 4);
  int32_t c = -1, r = -1;
  EXPECT_TRUE(logical::LogicalTerminalBridge(10, 20, true, &c, &r));
  EXPECT_EQ(c, 14);
  EXPECT_EQ(r, 20);
  terminal(14, 20, 5);  // another number
  EXPECT_FALSE(logical::LogicalTerminalBridge(10, 20, true, &c, &r));
  terminal(14, 20, 4);
  Set(2, 12, 20, 2u);  // a wire between them
  EXPECT_FALSE(logical::LogicalTerminalBridge(10, 20, true, &c, &r));
  Set(2, 12, 20, 0);
  FieldRecords().terminalTypes.further[1] = 1 << 8;
  EXPECT_FALSE(logical::LogicalTerminalBridge(10, 20, true, &c, &r));
}

}  // namespace

namespace {

// A cell's bus wire (second word bits 8..15, slot + 1) is drawn with its group's own
// line, which the bus-wire record keeps in the group line table beside the options.
TEST_F(LogicalPageTest, ABusWireOfAGroupWithItsOwnLineTakesThatLine) {
  BusWireDefaults(FieldRecords().busWires);
  BusWireRecord& r = FieldRecords().busWires;
  r.group[6] = 3;
  r.groupOrder[2] = 1;
  r.groupLine[2] = LineAttrib{4, 9, 3};
  Set(2, 10, 10, 7u << 8);
  LineAttrib line{1, 1, 1};
  logical::LogicalCellBusWireAttrib(10, 10, reinterpret_cast<uint8_t*>(&line));
  EXPECT_EQ(line.color, 1) << "no own line: the line stays";
  r.groupOptions[2] = 1;
  logical::LogicalCellBusWireAttrib(10, 10, reinterpret_cast<uint8_t*>(&line));
  EXPECT_EQ(line.lineType, 4);
  EXPECT_EQ(line.color, 9);
  EXPECT_EQ(line.width, 3);
}

}  // namespace
