// The box being edited: terminal points set and found on its border, the terminals of a
// box without device read from the raster, the cells a placed box writes, and a stored
// box record that does not fit the page refused.
#include "boxes/box_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/places.h"
#include "symbols/symbol_graphics.h"
#include "work_area.h"
#include "wirecommands/cable_marks.h"
#include "wirecommands/wire_connection.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A box from cell (10, 20) (its origin, bottom left) 6 columns wide and 4 rows high:
// x 50..80, y 145..165 in drawing units.
class BoxModel : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
    Apparatus().record.terminalCount = 8;
    BoxWork() = BoxWorkState{};
    BoxWork().apparatus = 7;
    BoxWork().boxNumber = 2;
    BoxWork().boxIndex = 1;
    BoxWorkGeometrySet(10, 20, 30, 4);
  }
  static BoxTerminalRecord& T(int i) { return Apparatus().terminals.point[i]; }
  static void Put(int i, int16_t box, int16_t x, int16_t y) { T(i).placement = box, T(i).x = x, T(i).y = y; }
};

TEST_F(BoxModel, APickedPointGoesToTheEdgeItIsOnOrNearest) {
  struct Case {
    const char* what;
    double x, y;
    int32_t result;
    int16_t x0, y0;
  } const cases[] = {
      {"on the left edge between the corners", 50, 155, 0, kBoxLeftEdge, 10},
      {"beyond the right edge", 90, 150, 0, kBoxRightEdge, 5},
      {"a corner of the left edge", 50, 145, 1, 0, 0},
      {"the top corner of the right edge", 80, 165, 1, 0, 0},
      {"inside, lower half: the bottom edge", 65, 150, 0, 15, 0},
      {"inside, upper half: the top edge", 60, 160, 0, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BoxTerminalPositionSet(c.x, c.y, 0, 0), c.result);
    EXPECT_EQ(T(0).placement, c.result == 0 ? 2 : 0);
    EXPECT_EQ(T(0).x, c.x0);
    EXPECT_EQ(T(0).y, c.y0);
  }
  // The box record follows the working size.
  EXPECT_EQ(Apparatus().terminals.placement[1].width, 30);
  EXPECT_EQ(Apparatus().terminals.placement[1].height, 20);
}

TEST_F(BoxModel, ATerminalNextToAnotherOnTheSameEdgeIsRefusedButItsOwnPlaceIsNot) {
  Put(0, 2, 15, 0);
  Put(1, 2, kBoxLeftEdge, 10);
  Put(2, 3, 20, 0);  // another box of the device
  EXPECT_EQ(BoxTerminalPositionSet(65, 146, 0, 0), 0) << "back where it was";
  EXPECT_EQ(BoxTerminalPositionSet(70, 146, 0, 3), 1) << "one cell beside terminal 0";
  EXPECT_EQ(BoxTerminalPositionSet(75, 146, 0, 3), 0) << "two cells beside it";
  EXPECT_EQ(BoxTerminalPositionSet(50, 160, 0, 4), 1) << "one cell above terminal 1 on the left edge";
  EXPECT_EQ(BoxTerminalPositionSet(80, 155, 0, 4), 0) << "the same height on the other edge";
}

TEST_F(BoxModel, ATerminalIsFoundAtItsCellAndRightEdgeTerminalsFollowTheWidth) {
  Put(0, 1, 15, 0);
  Put(1, 2, 15, 0);
  Put(2, 2, kBoxRightEdge, 10);
  Put(3, 2, 20, 20);
  EXPECT_EQ(BoxTerminalFind(13, 20, 10, 20, 2), 1) << "terminal 0 is on box 1";
  EXPECT_EQ(BoxTerminalFind(16, 18, 10, 20, 2), 2);
  EXPECT_EQ(BoxTerminalFind(14, 16, 10, 20, 2), 3);
  EXPECT_EQ(BoxTerminalFind(12, 16, 10, 20, 2), -1);
  BoxWorkGeometrySet(10, 20, 40, 4);
  EXPECT_EQ(BoxTerminalFind(18, 18, 10, 20, 2), 2) << "the code 32000 is the right edge, wherever it is";
}

TEST_F(BoxModel, AWrittenBoxCarriesItsDeviceBorderOriginAndConnectionMarks) {
  Put(0, 2, kBoxLeftEdge, 10);
  Put(1, 2, 20, 20);
  Put(2, 1, 15, 0);  // on another box: no mark here
  RasterBoxWrite(7, 2, 2, 10, 20, 16, 16);
  const uint32_t device = (7u << 9) | (2u << 1);
  EXPECT_EQ(Word(3, 10, 20), device | kBoxContentBorder);
  EXPECT_EQ(Word(3, 13, 18), device | kBoxContentInterior);
  EXPECT_EQ(Word(3, 16, 16), device | kBoxContentBorder);
  EXPECT_EQ(Word(1, 10, 20) & (kBoxCellOccupied | kBoxCellOrigin), kBoxCellOccupied | kBoxCellOrigin);
  EXPECT_EQ(Word(1, 11, 20) & kBoxCellOrigin, 0u);
  EXPECT_EQ(Word(1, 10, 18) & kBoxCellConnection, kBoxCellConnection);
  EXPECT_EQ(Word(1, 14, 16) & kBoxCellConnection, kBoxCellConnection);
  EXPECT_EQ(Word(1, 13, 20) & kBoxCellConnection, 0u);
  EXPECT_EQ(RasterBoxTerminalTest(10, 18), 2);
  EXPECT_EQ(RasterBoxTerminalTest(12, 18), 1);
  EXPECT_EQ(RasterBoxTerminalTest(17, 18), 0);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(BoxModel, TheTerminalsOfABoxWithoutDeviceComeFromItsMarksInOrder) {
  BoxWork().apparatus = 0;
  Apparatus().record.terminalCount = 0;
  RasterBoxWrite(0, 0, 1, 10, 20, 16, 16);
  BoxTerminalsFromRaster(0, 0, 10, 20, 16, 16);
  EXPECT_EQ(Apparatus().record.terminalCount, 0) << "no marks, no terminals";
  for (auto [c, r] : {std::pair{13, 16}, {12, 20}, {10, 18}, {16, 17}}) Or(1, c, r, kBoxCellConnection);
  Or(1, 11, 16, kBoxCellConnection);
  Set(3, 11, 16, (3u << 9) | kBoxContentBorder);  // a cell of another device's box
  BoxTerminalsFromRaster(0, 0, 10, 20, 16, 16);
  ASSERT_EQ(Apparatus().record.terminalCount, 4);
  EXPECT_EQ(Apparatus().record.railPosition, -1);
  const int16_t expected[4][3] = {{1, 10, 0}, {1, 15, 20}, {1, 32000, 15}, {1, -1, 10}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T(i).placement, expected[i][0]);
    EXPECT_EQ(T(i).x, expected[i][1]);
    EXPECT_EQ(T(i).y, expected[i][2]);
  }
  EXPECT_EQ(Apparatus().terminals.placement[0].width, 30);
  EXPECT_EQ(Apparatus().terminals.placement[0].height, 20);
}

TEST_F(BoxModel, AStoredRecordIsRaisedToThreeRowsAndOneThatLeavesThePageIsRefused) {
  BoxRecord& box = Apparatus().terminals.placement[4];
  box.state = 2, box.column = 30, box.row = 40, box.width = 20, box.height = 5;
  ASSERT_TRUE(BoxWorkFromRecord(7, 5));
  EXPECT_EQ(box.height, 15);
  EXPECT_EQ(BoxWork().rows, 3);
  EXPECT_EQ(BoxWork().boxIndex, 4);
  EXPECT_DOUBLE_EQ(BoxWork().topRightX, 170);
  struct Damage {
    const char* what;
    int16_t column, row, width, height;
  } const damages[] = {{"past the right border", 78, 40, 20, 15},
                       {"above the top row", 30, 1, 20, 15},
                       {"a negative width", 30, 40, -10, 15},
                       {"off the raster", 30, 40, 12, 15}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    BoxWork() = BoxWorkState{};
    box.column = d.column, box.row = d.row, box.width = d.width, box.height = d.height;
    EXPECT_FALSE(BoxWorkFromRecord(7, 5));
    EXPECT_EQ(BoxWork().apparatus, 0) << "nothing of the record was taken";
  }
  EXPECT_FALSE(BoxWorkFromRecord(7, 249));
}

TEST_F(BoxModel, ARunThroughTheRectangleIsAJointButALinkEndingThereIsNot) {
  Or(2, 12, 18, 1);
  EXPECT_EQ(RasterAreaHasJoint(10, 20, 16, 16), 0);
  Or(2, 14, 18, 1 | 0x10);
  EXPECT_EQ(RasterAreaHasJoint(10, 20, 16, 16), 1);
  EXPECT_EQ(RasterAreaHasJoint(15, 20, 16, 16), 0);
}

}  // namespace

namespace {

TEST_F(BoxModel, ABoxIsFoundFromAnyOfItsCellsWithItsExtent) {
  RasterBoxWrite(7, 2, 2, 60, 22, 68, 18);
  RasterBoxWrite(0, 0, 1, 66, 27, 70, 24);
  int32_t oc = -1, orow = -1, element = -1, part = -1;
  BoxCells device;
  ASSERT_TRUE(BoxOriginAt(64, 19, &oc, &orow, &element, &part, &device));
  EXPECT_EQ(oc, 60);
  EXPECT_EQ(orow, 22);
  EXPECT_EQ(element, 7);
  EXPECT_EQ(part, 2);
  EXPECT_EQ(device.right, 68);
  EXPECT_EQ(device.top, 18);
  EXPECT_FALSE(BoxOriginAt(69, 19, &oc, &orow, &element, &part, &device));
  for (auto [c, r] : {std::pair{68, 27}, {68, 25}, {66, 24}, {70, 26}}) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    int32_t oc = -1, orow = -1, element = -1, part = -1;
    BoxCells e;
    ASSERT_TRUE(BoxOriginAt(c, r, &oc, &orow, &element, &part, &e));
    EXPECT_EQ(oc, 66);
    EXPECT_EQ(orow, 27);
    EXPECT_EQ(element, 0);
    EXPECT_EQ(e.right, 70);
    EXPECT_EQ(e.top, 24);
  }
}

TEST_F(BoxModel, AConnectionLaysOnlyItsWireNothingTheLastWireCommandChose) {
  // Columns 0-39 belong to place 1, 40-79 to place 2 with its frame at column 40; the
  // connection runs from (30, 18) in place 1 to the left edge terminal of a box standing
  // at column 50, so a wire commit would put a cable mark on the frame.
  Places().count = 2;
  Places().records.assign(4, PlaceRecord{});
  Places().records[0].field = 1;
  Places().records[1].field = 3;
  for (int32_t r = 0; r < logical::kLogicalRows; ++r) {
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) Set(1, c, r, (c < 40 ? 1u : 2u) << 2);
    Or(1, 40, r, 1u << 1);
  }
  BoxWorkGeometrySet(50, 20, 30, 4);
  Put(0, 2, kBoxLeftEdge, 10);
  BoxModuleSwitches().boxConnect = 1;
  BoxWork().connected[0] = true;
  BoxWork().farX[0] = 150, BoxWork().farY[0] = 155;  // cell (30, 18)
  // What the last wire command left: a terminal for each end, cable marks on.
  WireCommandState& last = WireCommand();
  last.startTerminal = {2, 0, 0};
  last.endTerminal = {2, 0, 0};
  last.cableMode = 1;
  LastAutomaticCableMark() = {};
  BoxTerminalLabelPlace(BoxWork().originX, BoxWork().originY, 0, 1);
  for (int32_t c = 31; c < 50; ++c) EXPECT_NE(Word(2, c, 18) & 2u, 0u) << "the wire runs through column " << c;
  int32_t terminals = 0, marks = 0;
  for (int32_t r = 0; r < logical::kLogicalRows; ++r)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) {
      terminals += logical::IsLogicalCellTerminal(c, r) != 0;
      marks += (Word(1, c, r) & 1u) && ((Word(3, c, r) >> 1) & 0xFFu) == logical::kKindCableMark2;
    }
  EXPECT_EQ(terminals, 0);
  EXPECT_EQ(marks, 0) << "the box placement carries the cable marking itself";
  EXPECT_EQ(LastAutomaticCableMark().placed, 0);
  last = WireCommandState{};
  BoxModuleSwitches() = BoxSwitches{};
  Places() = PlaceStore{};
}

// The live mark of a box terminal labels it with the terminal text attributes the stored
// box graphics use for the terminal names, not the description attribute of the main
// settings.
class BoxMarks : public RasterBaseTest {};

TEST_F(BoxMarks, ATerminalsLabelTakesTheTerminalTextAttributes) {
  std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
  Apparatus().record.terminalCount = 1;
  Apparatus().terminals.point[0].placement = 2;
  Apparatus().terminals.point[0].x = kBoxLeftEdge;
  Apparatus().terminals.point[0].y = 10;
  std::strcpy(Apparatus().terminals.point[0].number, "13");
  BoxWork() = BoxWorkState{};
  BoxWorkGeometrySet(10, 20, 30, 4);
  TextAttrib description{};
  description.height = 2.0, description.width = 1.0;
  std::memcpy(settings_ + 4845, &description, sizeof description);
  const TextAttrib kept = SymbolTexts().terminal;
  SymbolTexts().terminal.height = 4.5;
  SymbolTexts().terminal.width = 0.8;
  SymbolTexts().terminal.color = 3;
  BoxTerminalMarkDraw(50, 145, 0, 1);
  TextAttrib drawn{};
  int32_t count = 0;
  double at[2] = {};
  char text[64] = {};
  GetText(&drawn, &count, at, text);
  SymbolTexts().terminal = kept;
  EXPECT_EQ(std::string(text, static_cast<size_t>(count)), "13");
  EXPECT_DOUBLE_EQ(drawn.height, 4.5);
  EXPECT_DOUBLE_EQ(drawn.width, 0.8);
  EXPECT_EQ(drawn.color, 3);
  EXPECT_EQ(drawn.alignment, 4);
  EXPECT_DOUBLE_EQ(drawn.angle, 90) << "turned on a side edge";
}

}  // namespace
