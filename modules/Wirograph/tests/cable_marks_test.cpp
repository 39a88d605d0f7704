// Cable marks on wires: a newly laid wire that leaves one mounting place for another gets
// one mark on the first place frame cell it crosses, with the reference field of that
// cell's place; a wire inside one place gets none; the marks are found along a wire and
// removed again. Columns 0-39 belong to place 1 and 40-79 to place 2 here.
#include "wirecommands/cable_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr uint32_t kPlaceFrame = 1u << 1;

class CableMarks : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    Places().count = 2;
    Places().records.assign(6, PlaceRecord{});
    Places().records[0].field = 1;
    Places().records[1].field = 3;
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      for (int32_t c = 0; c < logical::kLogicalColumns; ++c) Set(1, c, r, (c < 40 ? 1u : 2u) << 2);
    for (int32_t r = 0; r < logical::kLogicalRows; ++r) Or(1, 40, r, kPlaceFrame), Or(1, 45, r, kPlaceFrame);
    Or(1, 20, 30, kPlaceFrame);  // a frame line inside place 1
    raster::RasterWorkLine().count = 0;
  }
  void TearDown() override {
    Places() = PlaceStore{};
    RasterPageTest::TearDown();
  }
  // A wire along a row, laid and given as the work polyline.
  static void Wire(int32_t row, int32_t first, int32_t last) {
    Across(row, std::min(first, last), std::max(first, last));
    raster::RasterWorkPolyline& line = raster::RasterWorkLine();
    line.count = 2;
    line.x[0] = 5.0 * first, line.y[0] = 5.0 * (49 - row);
    line.x[1] = 5.0 * last, line.y[1] = 5.0 * (49 - row);
  }
  static bool IsMark(int32_t column, int32_t row) {
    return (Word(1, column, row) & 1u) && ((Word(3, column, row) >> 1) & 0xFFu) == logical::kKindCableMark2;
  }
  static int32_t Marks() {
    int32_t n = 0;
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      for (int32_t c = 0; c < logical::kLogicalColumns; ++c) n += IsMark(c, r);
    return n;
  }
};

TEST_F(CableMarks, AWireIntoAnotherPlaceGetsOneMarkOnTheFirstFrameItCrosses) {
  for (auto [first, last, mark] : {std::tuple{30, 50, 40}, std::tuple{50, 30, 40}}) {
    SCOPED_TRACE(testing::Message() << "from " << first << " to " << last);
    TearDown();
    SetUp();
    Wire(10, first, last);
    CableMarksAlongPolyline();
    EXPECT_EQ(Marks(), 1);
    EXPECT_TRUE(IsMark(mark, 10));
    EXPECT_EQ(Word(1, mark, 10) & 0x20000u, 0x20000u) << "the mark is its own origin";
    EXPECT_EQ(Word(4, mark, 10) >> 25, 3u) << "the field of place 2";
    EXPECT_EQ(Word(2, mark, 10) & 2u, 2u) << "the wire runs on through the mark";
    EXPECT_EQ(LastAutomaticCableMark().placed, 1);
    // Found from the terminal the free end's side got next to it.
    int32_t column = 0, row = 0;
    EXPECT_EQ(FindCableMarkAlongWire(first < last ? 39 : 41, 10, first < last ? 2 : -2, &column, &row), 2);
    EXPECT_EQ(column, 40);
  }
}

TEST_F(CableMarks, AFreeWireEndGetsATerminalOnItsSideOfTheMark) {
  // From place 1 into place 2 the free end in place 1 gets its terminal next to the mark,
  // the free end in place 2 one before the frame of its own area (column 45).
  for (auto [first, last, near, far] : {std::tuple{30, 50, 39, 46}, std::tuple{50, 30, 41, 39}}) {
    SCOPED_TRACE(testing::Message() << "from " << first << " to " << last);
    TearDown();
    SetUp();
    Wire(10, first, last);
    CableMarksAlongPolyline();
    EXPECT_TRUE(logical::IsLogicalCellTerminal(near, 10));
    EXPECT_TRUE(logical::IsLogicalCellTerminal(far, 10));
    EXPECT_EQ((Word(3, near, 10) >> 3) & 0x1Fu, 2u) << "at least terminal type 2";
    int32_t terminals = 0;
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) terminals += logical::IsLogicalCellTerminal(c, 10);
    EXPECT_EQ(terminals, 2);
  }
}

TEST_F(CableMarks, AWireEndingOnATerminalGetsNoSecondOne) {
  Wire(10, 30, 50);
  Or(1, 30, 10, 0x10000u);  // the wire starts at a logical terminal
  CableMarksAlongPolyline();
  int32_t terminals = 0;
  for (int32_t c = 31; c < logical::kLogicalColumns; ++c) terminals += logical::IsLogicalCellTerminal(c, 10);
  EXPECT_EQ(terminals, 1) << "only the free end in place 2 gets one";
  EXPECT_TRUE(logical::IsLogicalCellTerminal(46, 10));
}

TEST_F(CableMarks, TheMarkSideTerminalIsTheFieldsFirstNormalType) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const TerminalTypesRecord saved = types;
  std::memset(&types, 0, sizeof types);
  EXPECT_EQ(CableMarkTerminalType(), 2) << "an empty list still gives type 2";
  types.typeNumber[4] = 1, types.secondNumber[4] = 3;
  EXPECT_EQ(CableMarkTerminalType(), 6) << "no normal terminal: the first of the list";
  types.typeNumber[7] = 3, types.secondNumber[7] = 2;
  types.typeNumber[2] = 2, types.secondNumber[2] = 2;
  EXPECT_EQ(CableMarkTerminalType(), 4) << "the normal terminal first in the list";
  types = saved;
}

TEST_F(CableMarks, AnOpticalEndIsALogicalTerminalOfAnOpticalConnectorType) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const TerminalTypesRecord saved = types;
  std::memset(&types, 0, sizeof types);
  const int32_t jack = (3 << 16) | 7, plain = 7;
  std::memcpy(types.values12[1], &jack, sizeof jack);  // type 3
  std::memcpy(types.values12[2], &plain, sizeof plain);  // type 4
  struct Case {
    uint32_t flags, type;
    int32_t kind;
  };
  for (const Case& c : {Case{0x10000u, 3, 1}, Case{0x10000u, 4, 0}, Case{0x10000u, 1, 0}, Case{0, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    Set(1, 5, 5, c.flags);
    Set(3, 5, 5, c.type << 3);
    EXPECT_EQ(WireEndOpticalKind(5, 5), c.kind);
  }
  // A mark inside one place between two optical ends.
  Set(1, 5, 6, 0x10000u | (1u << 2));
  Set(3, 5, 6, 3u << 3);
  EXPECT_EQ(BothWireEndsOptical(5, 8, 5, 5, 5, 6), 0) << "the first end is no longer optical";
  Set(1, 5, 5, 0x10000u | (1u << 2));
  EXPECT_EQ(BothWireEndsOptical(5, 8, 5, 5, 5, 6), 1);
  EXPECT_TRUE(IsMark(5, 8));
  types = saved;
}

TEST_F(CableMarks, AWireInsideOnePlaceGetsNoMark) {
  Down(20, 25, 35);
  raster::RasterWorkPolyline& line = raster::RasterWorkLine();
  line.count = 2;
  line.x[0] = line.x[1] = 100;
  line.y[0] = 5.0 * (49 - 25), line.y[1] = 5.0 * (49 - 35);
  CableMarksAlongPolyline();
  EXPECT_EQ(Marks(), 0);
  int32_t column = 0, row = 0;
  EXPECT_EQ(FindCableMarkAlongWire(20, 25, 1, &column, &row), -1);
}

TEST_F(CableMarks, AFieldAbove127SetsTheLinkWordsHighBit) {
  Places().records[1].field = 200;
  Wire(10, 30, 50);
  CableMarksAlongPolyline();
  ASSERT_TRUE(IsMark(40, 10));
  EXPECT_EQ(Word(4, 40, 10) >> 25, 72u);
  EXPECT_EQ(Word(2, 40, 10) >> 31, 1u);
  EXPECT_EQ(logical::LogicalCellReferenceField(40, 10), 200);
}

TEST_F(CableMarks, ARemovedMarkLeavesTheWire) {
  Wire(10, 30, 50);
  CableMarksAlongPolyline();
  ASSERT_EQ(Marks(), 1);
  CableMarkRemove(40, 10);
  EXPECT_EQ(Marks(), 0);
  EXPECT_EQ(Word(4, 40, 10), 0u);
  EXPECT_EQ(Word(2, 40, 10) & 2u, 2u);
  EXPECT_EQ(Word(1, 40, 10), (2u << 2) | kPlaceFrame) << "the place and its frame stay";
}

}  // namespace

namespace {

// The hand command: a pick on a wire between two places puts the mark on the first frame
// cell met walking back from the end its first link leads to (column 45 of the frames at
// 40 and 45), wherever on the wire the pick is; a second pick removes it; inside one
// place the mark goes on the picked cell.
TEST_F(CableMarks, APickOnAWireMarksItsFrameCellAndASecondPickRemovesTheMark) {
  Wire(10, 30, 50);
  CableMarkToggle(33, 10);
  EXPECT_TRUE(IsMark(45, 10)) << "the frame cell, not the picked one";
  EXPECT_EQ(Marks(), 1);
  CableMarkToggle(48, 10);
  EXPECT_EQ(Marks(), 0) << "the mark of the wire is removed";

  Wire(20, 5, 15);
  CableMarkToggle(8, 20);
  EXPECT_TRUE(IsMark(8, 20)) << "inside one place: at the picked cell";

  Or(2, 60, 25, 2 | raster::kLinkBusWire);
  CableMarkToggle(60, 25);
  EXPECT_FALSE(IsMark(60, 25)) << "a bus wire gets no mark";
}

}  // namespace
