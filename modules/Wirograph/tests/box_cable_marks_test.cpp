// The cable marking of a moved box terminal's wire: the mark at the far end of the wire
// that goes is remembered with its cable's ends, and written back onto the cable mark the
// new wire carries, its cable reference kept only while the cable still runs between the
// same two ends (in either order). Cable 5 of the current field runs between places 2
// and 3 here.
#include "boxes/box_cable_marks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "blockfiles/block_shared_operations.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "wirecommands/cable_marks.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

namespace {

constexpr int32_t kCable = 5, kField = 1;

class BoxCableMarks : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    Places().records.assign(4, PlaceRecord{});
    for (int32_t i = 0; i < 4; ++i) Places().records[i].order = i + 1;
    FieldUnit().currentField = kField;
    std::memset(Cables().index, 0, sizeof Cables().index);
    Cables().currentFile = kField;
    CableSet(2, 1, 3, 0);
  }
  void TearDown() override {
    Places() = PlaceStore{};
    std::memset(Cables().index, 0, sizeof Cables().index);
    Cables().currentFile = 0;
    RasterPageTest::TearDown();
  }
  static void CableSet(int16_t place1, int16_t rail1, int16_t place2, int16_t rail2) {
    CableIndexEntry& e = Cables().index[kCable - 1];
    e.offset = 4096;
    e.place1 = place1, e.rail1 = rail1, e.place2 = place2, e.rail2 = rail2;
  }
  // A cable mark cell as the cable functions leave it: cable 5, core 70, sign 9, the
  // by-hand bits, turned twice, reference field `field`.
  static void Mark(int32_t column, int32_t row, int32_t field) {
    Element(column, row, 0, logical::kKindCableMark2, 0, 0x20000u | (2u << 18));
    const uint32_t fourth = 1u | 4u | (9u << 3) | ((70u & 0x3F) << 9) | (static_cast<uint32_t>(kCable) << 15) |
                            ((static_cast<uint32_t>(field) & 0x7F) << 25);
    Set(4, column, row, fourth);
    Or(2, column, row, (1u << 16) | (field > 127 ? 1u << 31 : 0u));
  }
};

TEST_F(BoxCableMarks, TheRemovedWiresMarkIsTakenWithItsCablesEnds) {
  // A wire from the terminal cell (30, 20) left to a mark at its far end (22, 20).
  Across(20, 22, 30);
  Or(1, 30, 20, 0x10000u);  // the terminal's connection point
  Mark(22, 20, kField);
  raster::RasterRemovedCableMark() = {};
  EXPECT_EQ(raster::TestCellLinks(0, 1, 30, 20), 1);
  const BoxFarEndMarking m = BoxRemovedMarkingTake();
  ASSERT_EQ(m.mark.set, 1);
  EXPECT_EQ(m.mark.cable, kCable);
  EXPECT_EQ(m.mark.core, 70);
  EXPECT_EQ(m.mark.numberBits3to8, 9);
  EXPECT_EQ(m.mark.rotation, 2);
  EXPECT_EQ(m.mark.referenceField, kField);
  ASSERT_TRUE(m.hasEnds);
  EXPECT_EQ(m.ends, (circuit::CoreMarkEnds{2, 1, 3, 0}));
  // The wire and the mark are gone from the page.
  for (int32_t c = 22; c < 30; ++c) EXPECT_EQ(Word(2, c, 20) & 0xFu, 0u) << c;
  EXPECT_EQ(Word(1, 22, 20) & 1u, 0u);
  // A cable the file does not hold gives no ends.
  Cables().index[kCable - 1].offset = 0;
  EXPECT_FALSE(BoxRemovedMarkingTake().hasEnds);
}

TEST_F(BoxCableMarks, TheFarEndMarkIsRebuiltAndKeepsItsCableOnlyWhileItsEndsStay) {
  struct Case {
    const char* name;
    int32_t field;                         // the recorded reference field ("potential")
    int16_t place1, rail1, place2, rail2;  // the cable's ends when the mark is rebuilt
    bool cableKept;
  };
  const Case cases[] = {
      {"same ends", kField, 2, 1, 3, 0, true},
      {"ends swapped", kField, 3, 0, 2, 1, true},
      {"other ends", kField, 2, 1, 4, 0, false},
      {"field above 127", 200, 2, 1, 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logical::ClearLogicalPage();
    Cables().currentFile = c.field;
    CableSet(2, 1, 3, 0);
    Across(20, 22, 30);
    Or(1, 30, 20, 0x10000u);
    Mark(22, 20, c.field);
    raster::RasterRemovedCableMark() = {};
    raster::TestCellLinks(0, 1, 30, 20);
    const BoxFarEndMarking recorded = BoxRemovedMarkingTake();
    ASSERT_EQ(recorded.mark.set, 1);
    ASSERT_TRUE(recorded.hasEnds);
    // The new wire's far end: a mark the automatic placing just set, turned 0, with only
    // its reference field.
    Element(40, 30, 0, logical::kKindCableMark2, 0, 0x20000u);
    Set(4, 40, 30, 3u << 25);
    Or(2, 40, 30, 1u << 16);
    CableSet(c.place1, c.rail1, c.place2, c.rail2);
    logical::LogicalPage().changed = logical::kLogicalPageStored;
    BoxFarEndMarkingRebuild(recorded, 40, 30);

    EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
    EXPECT_EQ((Word(1, 40, 30) >> 18) & 3u, 2u);
    EXPECT_EQ(logical::LogicalCellCoreNumber(40, 30), 70);
    EXPECT_EQ((Word(4, 40, 30) >> 3) & 0x3Fu, 9u);
    EXPECT_EQ(Word(4, 40, 30) & 6u, 4u);
    EXPECT_EQ(logical::LogicalCellReferenceField(40, 30), c.field);
    EXPECT_EQ((Word(4, 40, 30) >> 25) & 0x7Fu, static_cast<uint32_t>(c.field & 0x7F));
    EXPECT_EQ((Word(2, 40, 30) >> 31) & 1u, c.field > 127 ? 1u : 0u);
    EXPECT_EQ(logical::LogicalCellCableIndex(logical::LogicalWordRef(4, 40, 30)), c.cableKept ? kCable : 0);
    EXPECT_EQ(Word(4, 40, 30) & 1u, c.cableKept ? 1u : 0u);
  }
}

TEST_F(BoxCableMarks, ACellThatIsNoCableMarkIsNeverGivenAMarking) {
  BoxFarEndMarking m;
  m.mark.set = 1, m.mark.cable = kCable, m.mark.core = 3, m.mark.rotation = 1;
  // A logical terminal at the new far end: its numbers stay as they are.
  Or(1, 40, 30, 0x10000u);
  Set(4, 40, 30, 0x1234u);
  BoxFarEndMarkingRebuild(m, 40, 30);
  EXPECT_EQ(Word(4, 40, 30), 0x1234u);
  EXPECT_EQ((Word(1, 40, 30) >> 18) & 3u, 0u);
}

TEST_F(BoxCableMarks, TheConnectionReachesTheMarkPlacedAlongItOrAMarkAtItsFarEnd) {
  // The new wire from the terminal cell (30, 25) left to (24, 25).
  Across(25, 24, 30);
  raster::RasterWorkLine().count = 0;
  LastAutomaticCableMark() = {};
  int32_t column = -1, row = -1;
  EXPECT_EQ(CableMarksAlongConnection(30, 25, true, &column, &row), 0);
  Element(24, 25, 0, logical::kKindCableMark2, 0, 0x20000u);
  EXPECT_EQ(CableMarksAlongConnection(30, 25, true, &column, &row), 1);
  EXPECT_EQ(column, 24);
  EXPECT_EQ(row, 25);
  // The mark the carrying placed on the way comes first.
  Element(27, 25, 0, logical::kKindCableMark2, 0, 0x20000u);
  LastCableMark& placed = LastAutomaticCableMark();
  placed.placed = 1, placed.column = 27, placed.row = 25;
  EXPECT_EQ(CableMarksAlongConnection(30, 25, true, &column, &row), 1);
  EXPECT_EQ(column, 27);
  LastAutomaticCableMark() = {};
}

}  // namespace
