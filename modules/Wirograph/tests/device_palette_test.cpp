// The symbol palette's window over the device's symbol parts: 16 entries from a first
// visible one that moves 4 entries at a time and never shows past the last part; a
// selection out of range or of the selected symbol changes nothing.
#include "parts/device_palette.h"

#include <gtest/gtest.h>

#include "plans/device_symbol_grid.h"

using namespace modulelib;

namespace {

TEST(DevicePalette, TheWindowMovesByRowsUntilTheEntryIsVisible) {
  struct Case {
    int32_t first, count, entry, expected;
  };
  const Case cases[] = {
      {0, 40, 5, 0},     // visible already
      {0, 40, 20, 8},    // forward: entries 8..23
      {16, 40, 5, 4},    // back: entries 4..19
      {0, 18, 17, 4},    // forward to the last part: 4..17, nothing past it
      {0, 40, 39, 24},   // the last of 40: 24..39
      {8, 40, -1, 8},    // out of range: unchanged
      {8, 40, 40, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaletteFirstShowing(c.first, c.count, c.entry), c.expected) << c.first << " " << c.count << " " << c.entry;
}

TEST(DevicePalette, SelectionsOutOfRangeOrOfTheSelectedSymbolChangeNothing) {
  SymbolGridState& g = DeviceSymbolGrid();
  const SymbolGridState kept = g;
  g.rowCount = 20;
  for (int i = 0; i < 20; ++i) g.rows[i].number = static_cast<int16_t>(2 + i);
  g.firstRow = 0;
  g.selectedId = 3;
  EXPECT_EQ(PaletteSelectEntry(20, nullptr), 0);
  EXPECT_EQ(PaletteSelectEntry(-1, nullptr), 0);
  EXPECT_EQ(PaletteSelectIfOther(1, nullptr), 1);
  EXPECT_EQ(g.selectedId, 3);
  EXPECT_EQ(g.firstRow, 0);
  // An entry below the window scrolls it, the entry's symbol selected.
  EXPECT_EQ(PaletteSelectIfOther(18, nullptr), 1);
  EXPECT_EQ(g.selectedId, 20);
  EXPECT_EQ(g.firstRow, 4);
  EXPECT_EQ(g.lastRow, 19) << "the last visible entry is the last part";
  g = kept;
}

}  // namespace
