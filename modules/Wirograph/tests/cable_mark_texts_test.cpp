// The layout of cable mark texts: the length a label needs by what the settings count,
// the room beside a mark up to the grid's edges and its neighbours, and the marks of
// one cable side by side agreeing on one side and one mark for the designation.
#include "wires/cable_mark_texts.h"

#include <gtest/gtest.h>

#include <set>

#include "raster_fixture.h"

namespace {

class CableMarkLayout : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    CableMarkLabels() = CableMarkLabelSettings{};
    CableMarkLabels().distance = 1;
    CableMarkLabels().designationAlong = 1;
    CableMarkLabels().coreAlong = 1;
    CableMarkLabels().measure = [](const TextAttrib&, const char* text) { return 2.0 * static_cast<double>(strlen(text)); };
    for (TextAttrib& a : CableMarkLabels().designation) a.width = 1.5;
    for (TextAttrib& a : CableMarkLabels().core) a.width = 1.5;
  }
  // A cable mark of field 1, cable 1 with its core number at the cell.
  static void Mark(int32_t column, int32_t row, int32_t core) {
    Element(column, row, 0, kKindCableMark2, 0, 1u << 17);
    Set(4, column, row, (1u << 25) | (1u << 15) | (static_cast<uint32_t>(core) << 9));
  }
};

TEST_F(CableMarkLayout, TheNeededLengthCountsWhatTheSettingsShow) {
  struct Case {
    int32_t word, side, designationOut, typeOut, length;
  };
  // nC 3, mC 5, nK 4, mK 9, t 6; a1 = a2 = 1.
  const Case cases[] = {
      {0x1 | 0x2, kCableMarkAfter, 0, 0, 13},   // the cable number and the designation: 3 + 1 + 8 + 1
      {0x1 | 0x2, kCableMarkBefore, 0, 0, 9},   // the designation alone: 8 + 1
      {0x1, kCableMarkAfter, 0, 0, 9},
      {0x4 | 0x8, kCableMarkAfter, 0, 0, 8},    // the core number and name: 2 + 1 + 4 + 1, cable 3 + 1
      {0x1 | 0x10, kCableMarkAfter, 0, 0, 16},  // with the type texts: 9 + 6 + 1
      {0x1 | 0x10, kCableMarkAfter, 0, 1, 9},
      {0x1, kCableMarkAfter, 1, 0, 4},          // the designation left out: the cable number 3 + 1
  };
  for (const Case& c : cases) {
    CableMarkLabels().word = c.word;
    EXPECT_EQ(CableMarkLabelLength(c.side, c.designationOut, 0, c.typeOut, 3, 5, 4, 9, 6), c.length)
        << std::hex << c.word << " side " << c.side;
  }
  CableMarkLabels().word = 0x1 | 0x10;
  EXPECT_EQ(CableMarkLabelFits(kCableMarkAfter, 0, 0, 0, 0, 3, 5, 4, 9, 6), 1) << "no room limit";
  EXPECT_EQ(CableMarkLabelFits(kCableMarkAfter, 17, 0, 0, 0, 3, 5, 4, 9, 6), 1);
  EXPECT_EQ(CableMarkLabelFits(kCableMarkAfter, 12, 0, 0, 0, 3, 5, 4, 9, 6), 2) << "without the type texts";
  EXPECT_EQ(CableMarkLabelFits(kCableMarkAfter, 9, 0, 0, 0, 3, 5, 4, 9, 6), 0);
}

TEST_F(CableMarkLayout, TheRoomEndsAtTheGridAndAtTheNextWire) {
  double room = -1;
  int32_t same = 0;
  Mark(0, 10, 1);
  EXPECT_EQ(CableMarkRoomBefore(0, 10, 1, 1, 0, 0, &room, &same), 0);
  EXPECT_EQ(room, 0) << "column 0: no limit before";
  Mark(20, 49, 1);
  CableMarkRoomBefore(20, 49, 1, 1, 1, 1, &room, &same);
  EXPECT_EQ(room, 9) << "a turned mark in row 49 towards the bottom";
  Mark(40, 10, 1);
  Down(45, 5, 15);
  EXPECT_EQ(CableMarkRoomAfter(40, 10, 1, 1, 0, 0, &room, &same), 5) << "the wire's cell blocks, counted";
  EXPECT_EQ(room, 5 * 5 + 2 * 1.0);
  EXPECT_EQ(CableMarkRoomAfter(45, 20, 1, 1, 0, 0, &room, &same), 34);
  EXPECT_EQ(room, 34 * 5) << "the grid ends";
}

TEST_F(CableMarkLayout, MarksOfOneCableSideBySideAgreeOnASideAndOneDesignation) {
  const int32_t columns[] = {10, 20, 30};
  for (int32_t i = 0; i < 3; ++i) {
    Down(columns[i], 5, 15);
    Mark(columns[i], 10, i + 1);
  }
  CableMarkLabels().word = 0x1 | 0x4;
  std::set<int32_t> sides;
  int32_t chosen = 0;
  for (int32_t i = 0; i < 3; ++i) {
    int32_t side = kCableMarkAfter, typeOut = 0;
    const int32_t result = CableMarkSideDecision(columns[i], 10, 1, 1, i + 1, 0, 0, TextAttrib{}, &side, &typeOut, 0,
                                                 2, 4, 3, 8, 0);
    sides.insert(side);
    chosen += result == 8;
  }
  EXPECT_EQ(sides.size(), 1u) << "one side for the run";
  EXPECT_EQ(chosen, 1) << "exactly one mark writes the designation";
}

}  // namespace
