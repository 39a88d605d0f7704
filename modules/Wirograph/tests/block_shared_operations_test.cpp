// The wire links of a raster cell as the block commands test and cut them: a run cut
// from its far end takes a mounting-place mark there with it, a drawn run leaves it;
// every link of a cell, its own and its neighbours' that end in it, is found; the list a
// device keeps of a catalogue type by its representation.
#include "blockfiles/block_shared_operations.h"

#include <gtest/gtest.h>

#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;

using namespace circuit;

namespace {

class BlockLinks : public RasterPageTest {};

TEST_F(BlockLinks, ARunCutFromItsFarEndTakesAMarkThereWithIt) {
  struct Case {
    const char* what;
    int32_t drawMode, code;
    bool dropped;
  };
  const Case cases[] = {{"a mounting-place mark goes", 0, 252, true},
                        {"a code-251 cell goes", 0, 251, true},
                        {"a symbol stays", 0, 7, false},
                        {"a drawn run leaves the mark", 1, 252, false}};
  for (const Case& c : cases) {
    logical::ClearLogicalPage();
    RecordedLines().clear();
    Across(20, 10, 15);
    Set(1, 15, 20, 0x1 | 0x20000 | 0x40000);
    Set(3, 15, 20, (c.code << 1) | (5 << 9));
    raster::RemoveRasterLink(c.drawMode, 10, 20, 2);
    for (int32_t col = 10; col < 15; ++col) EXPECT_EQ(Word(2, col, 20), 0u) << c.what << " at " << col;
    EXPECT_EQ(Word(1, 15, 20) == 0 && Word(3, 15, 20) == 0, c.dropped) << c.what;
    EXPECT_EQ(!RecordedLines().empty(), c.drawMode > 0) << c.what;
  }
}

TEST_F(BlockLinks, EveryLinkOfACellIsFoundAndCut) {
  logical::ClearLogicalPage();
  EXPECT_EQ(raster::TestCellLinks(0, 0, 30, 30), 0) << "no links";
  Across(30, 30, 34);  // its own link to the right
  Down(30, 25, 30);    // the link from above ends in it
  EXPECT_EQ(raster::TestCellLinks(0, 0, 30, 30), 1);
  EXPECT_EQ(Word(2, 30, 30) & 2u, 2u) << "testing leaves the links";
  EXPECT_FALSE(RecordedLines().empty()) << "the runs are drawn";
  EXPECT_EQ(raster::TestCellLinks(0, 1, 30, 30), 1);
  for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
    for (int32_t r = 0; r < logical::kLogicalRows; ++r) ASSERT_EQ(Word(2, c, r), 0u) << c << "," << r;
}

TEST(CatalogueRepresentation, TheDeviceKeepsTheListItsRepresentationAsksFor) {
  struct Case {
    const char* what;
    uint8_t bits;
    int16_t symbols, terminals;
    bool either;
    uint8_t kept;
    int16_t keptSymbols, keptTerminals;
  };
  const Case cases[] = {
      {"no terminals: no representation", 3, 4, 0, true, 0, 4, 0},
      {"no symbols: no representation", 5, 0, 6, false, 0, 0, 6},
      {"a type of one kind keeps both lists", 3, 4, 6, false, 3, 4, 6},
      {"either, the device a symbol", 3, 4, 6, true, 3, 4, 0},
      {"either, the device a box", 5, 4, 6, true, 5, 0, 6},
      {"either, undecided device keeps neither", 1, 4, 6, true, 1, 0, 0},
      {"either, no choice yet: the symbols", 0, 4, 6, true, 3, 4, 0},
  };
  for (const Case& c : cases) {
    ApparatusRecord r{};
    r.kindBits = c.bits;
    int16_t symbols = c.symbols, terminals = c.terminals;
    CatalogueRepresentationTake(r, symbols, terminals, c.either);
    EXPECT_EQ(r.kindBits, c.kept) << c.what;
    EXPECT_EQ(symbols, c.keptSymbols) << c.what;
    EXPECT_EQ(terminals, c.keptTerminals) << c.what;
  }
}

}  // namespace
