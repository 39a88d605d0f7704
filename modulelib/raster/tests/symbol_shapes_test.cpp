// The connection hit test of a placed symbol part: a connection within a third of a
// raster step of the cell is hit, the first of two in reach wins, and a part number out
// of range or a cell far from every connection finds none.
#include "raster/wires/symbol_shapes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "stores/apparatus.h"

using namespace modulekit;

namespace {

TEST(SymbolConnectionAt, AConnectionWithinAThirdOfAStepIsHitTheFirstInReachWins) {
  std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
  ApparatusSymbolRecord& part = Apparatus().symbols.symbol[1];
  part.terminalTextCount = 3;
  // One step right of the origin (5, 0): offsets 1.0 and 1.5 are both in reach.
  part.terminalText[0].pointX = 0.0f, part.terminalText[0].pointY = -10.0f;
  part.terminalText[1].pointX = 6.0f, part.terminalText[1].pointY = 0.0f;
  part.terminalText[2].pointX = 5.0f, part.terminalText[2].pointY = 1.5f;
  struct Case {
    int32_t symbol, column, row, found;
  } const cases[] = {
      {2, 11, 10, 1},   // the first of two in reach
      {2, 10, 12, 0},   // two rows down: y -10
      {2, 12, 10, -1},  // x 10: 4 units from the nearest
      {2, 10, 10, -1},  // the origin itself carries no connection
      {0, 11, 10, -1},
      {249, 11, 10, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(raster::FindSymbolConnectionAt(c.symbol, 10, 10, c.column, c.row), c.found) << c.column << "," << c.row;
  part.terminalText[1].pointX = 7.0f;  // 2 units off: out of reach, the next one hits
  EXPECT_EQ(raster::FindSymbolConnectionAt(2, 10, 10, 11, 10), 2);
}

}  // namespace
