// The core mark cells and the rules of the core mark dialog: a mark's words read back as
// they were stored, with the by-hand bits only where a value changed or was fixed by
// hand; the sign a new cable takes between two places; a cable's ends in either order;
// the texts that belong to a core.
#include "cables/core_marks.h"

#include <gtest/gtest.h>

#include "../../../modulelib/raster/tests/raster_fixture.h"

using namespace modulekit;

namespace {

using namespace circuit;

constexpr int32_t kColumn = 30, kRow = 20;

class CoreMarks : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    Set(1, kColumn, kRow, 1u | (1u << 17));
    Set(3, kColumn, kRow, static_cast<uint32_t>(kCoreMarkPartCode) << 1);
  }
};

TEST_F(CoreMarks, AStoredMarkReadsBackWithItsByHandBitsWhereAValueChanged) {
  ASSERT_TRUE(CellIsCoreMark(kColumn, kRow));
  EXPECT_FALSE(CellIsCoreMark(kColumn + 1, kRow));
  Or(2, kColumn, kRow, 0x2u | (0x5Au << 8) | (0x3u << 17));  // a link to the right and old text bits
  const CoreMarkCell previous = CoreMarkCellRead(kColumn, kRow);
  EXPECT_EQ(previous.cable, 0);
  EXPECT_EQ(previous.core, 0);

  CoreMarkCell chosen = previous;
  chosen.cableField = 130;
  chosen.cable = 1022;
  chosen.core = 100;  // needs bit 16 of the link word
  chosen.sign = 2;
  chosen.direction = 2;
  chosen.coreSign = true;
  CoreMarkCellStore(kColumn, kRow, previous, chosen);
  EXPECT_EQ(Word(2, kColumn, kRow), 0x2u | (1u << 16) | (1u << 31)) << "only the link stays beside the high bits";
  EXPECT_EQ((Word(4, kColumn, kRow) >> 25) & 0x7F, 2u) << "field 130 keeps its low seven bits";

  const CoreMarkCell stored = CoreMarkCellRead(kColumn, kRow);
  EXPECT_EQ(stored.cableField, 130);
  EXPECT_EQ(stored.cable, 1022);
  EXPECT_EQ(stored.core, 100);
  EXPECT_EQ(stored.sign, 2);
  EXPECT_EQ(stored.direction, 2);
  EXPECT_TRUE(stored.coreSign);
  EXPECT_TRUE(stored.cableByHand && stored.signByHand && stored.coreByHand) << "every value changed";

  // The same values again: nothing changed and nothing was fixed by hand.
  CoreMarkCell same = stored;
  same.cableByHand = same.signByHand = same.coreByHand = false;
  CoreMarkCellStore(kColumn, kRow, stored, same);
  const CoreMarkCell again = CoreMarkCellRead(kColumn, kRow);
  EXPECT_FALSE(again.cableByHand || again.signByHand || again.coreByHand);
  EXPECT_EQ(again.cable, 1022);
  EXPECT_EQ(again.core, 100);

  // Cleared: no cable, core or sign left, and the field of the current one.
  CoreMarkCell cleared;
  cleared.direction = again.direction;
  cleared.coreSign = again.coreSign;
  CoreMarkCellStore(kColumn, kRow, again, cleared);
  EXPECT_EQ(Word(4, kColumn, kRow), 0u);
  EXPECT_EQ(Word(2, kColumn, kRow), 0x2u);
}

CoreMarkEnds g_ends[4];
CoreMarkEnds EndsOf(int32_t entry) { return g_ends[entry]; }

TEST(CoreMarkRules, ANewCableTakesTheFirstSignNoCableBetweenTheSamePlacesUses) {
  const CoreMarkEnds mark{1, 0, 2, 0};
  CableIndexEntry index[4] = {};
  g_ends[0] = {2, 0, 1, 0};  // the same places the other way round
  index[0].marks.sign = 1;
  g_ends[1] = {1, 0, 3, 0};  // other places
  index[1].marks.sign = 2;
  g_ends[2] = {1, 0, 2, 0};
  index[2].marks.sign = 70;  // counts as the last sign
  g_ends[3] = {};
  EXPECT_EQ(CoreMarkNewCableSign(index, 4, mark, 0, false, EndsOf), 2);
  EXPECT_EQ(CoreMarkNewCableSign(index, 4, mark, 5, true, EndsOf), 5) << "a free sign fixed by hand stays";
  EXPECT_EQ(CoreMarkNewCableSign(index, 4, mark, 1, true, EndsOf), 2) << "a used one does not";
  EXPECT_EQ(CoreMarkNewCableSign(index, 4, mark, 5, false, EndsOf), 2);
  EXPECT_EQ(CoreMarkNewCableSign(index, 1, {3, 0, 4, 0}, 0, false, EndsOf), 1);

  CableIndexEntry full[kCoreMarkSigns] = {};
  for (int32_t i = 0; i < 4; ++i) g_ends[i] = mark;
  for (int32_t i = 0; i < kCoreMarkSigns; ++i) full[i].marks.sign = static_cast<int16_t>(i + 1);
  auto sameEnds = [](int32_t) { return CoreMarkEnds{1, 0, 2, 0}; };
  EXPECT_EQ(CoreMarkNewCableSign(full, kCoreMarkSigns, mark, 0, false, sameEnds), 0) << "all 62 used";
}

TEST(CoreMarkRules, CableEndsMatchInEitherOrderAndTextsByCore) {
  EXPECT_TRUE(CoreMarkEndsMatch({2, 1, 1, 3}, {1, 3, 2, 1}));
  EXPECT_TRUE(CoreMarkEndsMatch({1, 3, 2, 1}, {1, 3, 2, 1}));
  EXPECT_FALSE(CoreMarkEndsMatch({1, 1, 2, 3}, {1, 3, 2, 1}));

  const int32_t text = CoreMarkTextType(3, 17, 5);
  EXPECT_EQ(text, (3 << 17) | 0x4000000 | (17 << 7) | 5);
  EXPECT_TRUE(CoreMarkTextMatches(text, 3, 17, 5));
  EXPECT_FALSE(CoreMarkTextMatches(text, 3, 17, 6));
  EXPECT_TRUE(CoreMarkTextMatches(text, 3, 17, 0)) << "core 0 takes every core of the cable";
  EXPECT_FALSE(CoreMarkTextMatches(text, 3, 18, 0));
  EXPECT_FALSE(CoreMarkTextMatches(text, 3, 0, 0)) << "no cable, no texts";
}

}  // namespace
