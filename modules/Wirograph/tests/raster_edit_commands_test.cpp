// The operations of the raster element edit commands: which cells are box pins and
// placed elements, a placed symbol deleted with the wires through it joined again, and
// a box pin removed, each after question 365.
#include "elementopen/raster_edit_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "stores/field_unit.h"
#include "boxes/box_model.h"
#include "stores/apparatus.h"
#include "raster/wires/raster_trace.h"
#include "system_paths_fixture.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class RasterEdits : public RasterPageTest {
 protected:
  // A one-column symbol of element 0, part 0 at rows 19-21 with its origin at row 20 and
  // pins above and below, and a wire up to it from row 15 and on from row 21 to 25.
  void Symbol() {
    for (int32_t r = 19; r <= 21; ++r) Element(30, r, 0, 0, r == 19 || r == 21 ? raster::kContentOutline : 0);
    Or(1, 30, 20, 1u << 17);
    Or(1, 30, 19, raster::kCellConnectionPoint);
    Or(1, 30, 21, raster::kCellConnectionPoint);
    Down(30, 15, 19);
    Down(30, 21, 25);
  }
};

TEST_F(RasterEdits, BoxPinsAndPlacedElementsAreToldApart) {
  Symbol();
  Element(40, 10, 0, 0, raster::kContentBox, raster::kCellConnectionPoint | (1u << 17));
  EXPECT_EQ(IsBoxPin(40, 10), 1);
  EXPECT_EQ(IsBoxPin(30, 19), 0) << "a pin of a symbol";
  EXPECT_EQ(IsPlacedSymbolAt(30, 20), 1);
  EXPECT_EQ(IsPlacedSymbolAt(30, 18), 0) << "a wire cell";
  Element(50, 10, 0, logical::kKindCableMark2, 0, 1u << 17);
  EXPECT_EQ(IsPlacedSymbolAt(50, 10), 0) << "a cable mark is no element";
}

TEST_F(RasterEdits, ADeletedSymbolFreesItsCellsAndTheWiresJoinAcrossIt) {
  Symbol();
  ASSERT_EQ(SymbolDelete(30, 21), 1);
  for (int32_t r = 19; r <= 21; ++r) EXPECT_EQ(Word(1, 30, r) & (1u | raster::kCellConnectionPoint), 0u) << r;
  int32_t column = 30, row = 15;
  raster::RasterFollowLine(&column, &row, 1);
  EXPECT_EQ(row, 25) << "one wire from row 15 to row 25";
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

TEST_F(RasterEdits, TheMarkCommandSetsAndClearsAPlaceIdentifierOnAFreeCell) {
  ASSERT_EQ(CellMarkAt(10, 10), 0);
  EXPECT_EQ(Word(1, 10, 10) & 1u, 1u) << "the cell is taken";
  EXPECT_EQ(logical::LogicalCellKind(10, 10), 254) << "by a place identifier";
  ASSERT_EQ(CellMarkAt(10, 10), 0);
  EXPECT_EQ(Word(1, 10, 10) & 1u, 0u) << "the second mark removes it";
  EXPECT_EQ(logical::LogicalCellKind(10, 10), 0);

  Symbol();
  const uint32_t before = Word(3, 30, 20);
  EXPECT_EQ(CellMarkAt(30, 20), 0) << "an element cell only beeps";
  EXPECT_EQ(Word(3, 30, 20), before);
}

TEST_F(RasterEdits, ABoxPinGoesOnlyAfterTheQuestionAndItsWiresStay) {
  // A box over columns 40-43 and rows 8-10 whose origin cell (40, 10) is a pin in its left
  // side, with a wire arriving from the left.
  for (int32_t r = 8; r <= 10; ++r)
    for (int32_t c = 40; c <= 43; ++c) Element(c, r, 0, 0, raster::kContentBox);
  Or(1, 40, 10, (1u << 17) | raster::kCellConnectionPoint);
  Across(10, 35, 40);
  SystemPathsFixture paths;
  SystemPathsFixture::Confirm(1);
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDNO; }, nullptr);
  EXPECT_EQ(BoxPinRemove(40, 10), 0) << "the question rejected";
  EXPECT_EQ(Word(1, 40, 10) & raster::kCellConnectionPoint, static_cast<uint32_t>(raster::kCellConnectionPoint));
  SystemPathsFixture::Confirm(0);
  EXPECT_EQ(BoxPinRemove(40, 10), 1);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  EXPECT_EQ(Word(1, 40, 10) & raster::kCellConnectionPoint, 0u) << "the pin is gone";
  EXPECT_EQ(Word(2, 39, 10) & 2u, 2u) << "its wire stays";
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
}

}  // namespace

namespace {

// A pin of a box device is one of its device's terminals: the removal asks, takes the
// terminal off the box in the device record and the cell is no pin any more.
class BoxDevicePin : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 40, 0});
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    std::memset(settings_, 0, sizeof settings_);
    ModuleGlobalsRecord().settings = settings_;
  }
  void TearDown() override {
    ModuleGlobalsRecord().settings = nullptr;
    logical::LogicalPageFree();
    DataBaseUnitClose(1);
    SegbaseTest::TearDown();
  }
  uint8_t settings_[15423];
};

TEST_F(BoxDevicePin, IsTakenOffItsTerminalAfterTheQuestion) {
  ApparatusStore& device = Apparatus();
  std::memset(&device.record, 0, sizeof device.record);
  std::memset(&device.terminals, 0, sizeof device.terminals);
  device.record.terminalCount = 2;
  // Box 2 of device 7 from cell (10, 20), 7 columns wide and 5 rows high, with terminal
  // 1 on its top edge at cell (14, 16).
  BoxRecord& box = device.terminals.placement[1];
  box.state = 2, box.column = 10, box.row = 20, box.width = 30, box.height = 20;
  BoxTerminalRecord& pin = device.terminals.point[1];
  pin.placement = 2, pin.x = 20, pin.y = 20;
  ASSERT_EQ(ApparatusRecordWrite(1, 7, 1, 0, 1), 0);
  BoxWork() = BoxWorkState{};
  ASSERT_TRUE(BoxWorkFromRecord(7, 2));
  RasterBoxWrite(7, 2, 2, 10, 20, 16, 16);
  ASSERT_EQ(IsBoxPin(14, 16), 1);
  SystemPathsFixture paths;
  SystemPathsFixture::Confirm(1);
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDNO; }, nullptr);
  EXPECT_EQ(BoxPinRemove(14, 16), 0) << "the question rejected";
  ASSERT_EQ(ApparatusRecordRead(1, 7, 0, 1), 0);
  EXPECT_EQ(+Apparatus().terminals.point[1].placement, 2);
  SystemPathsFixture::Confirm(0);
  EXPECT_EQ(BoxPinRemove(14, 16), 1);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  ASSERT_EQ(ApparatusRecordRead(1, 7, 0, 1), 0);
  EXPECT_EQ(+Apparatus().terminals.point[1].placement, 0) << "the terminal is off the box in the record";
  EXPECT_EQ(logical::LogicalWord(1, 14, 16) & raster::kCellConnectionPoint, 0) << "the cell is no pin";
}

}  // namespace
