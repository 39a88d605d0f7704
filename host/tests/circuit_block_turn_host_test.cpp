// A block of the circuit diagram module pasted on its own page and its symbol turned,
// end to end through TarvoWin on a copy of the installation with the sample project
// opened in the project manager: on the cells of field 1's second circuit page that its
// devices, wires and title block leave free, a bus wire, three wires drawn down from it
// and a bare catalogue symbol are selected, with the area's right edge cutting the bus
// wire, copied to the logical clipboard and pasted into the page's bottom corner, where
// a wire drawn from the page's own runs into the block's left edge; a second copy is
// pasted under the area with a quarter turn chosen in the position box, and the pasted
// symbol is then turned by half a turn. The page's raster read back from the field
// database after the pages were stored and opened again tells, and the pictures of the
// page after the paste and of the turned copy's preview at the cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

constexpr int kColumns = 80, kCells = 80 * 50;
constexpr int32_t kOccupied = 1, kOrigin = 1 << 17;
constexpr int32_t kLinkRight = 2, kBusWire = 0x10;
// The selected area and the paste's shift: cells (63, 7) to (72, 13) land with their
// bottom-left cell at (8, 48).
constexpr int kFirstColumn = 63, kFirstRow = 7, kLastColumn = 72, kLastRow = 13;
constexpr int kShiftColumns = 8 - kFirstColumn, kShiftRows = 48 - kLastRow;
// The bus wire's row in the area, and the wires drawn down from it.
constexpr int kBusRow = 8;
constexpr int kWireColumns[] = {64, 66, 68};
// The turned copy: the block's cell (k, r) at (64 + r, 14 + 9 - k).
constexpr int kTurnedColumn = 64, kTurnedRow = 14;

int At(int column, int row) { return row * kColumns + column; }
int32_t Rotation(int32_t flags) { return (flags >> 18) & 3; }

struct Page {
  std::vector<int32_t> plane[4];  // planes 1-3 at 1-3
  bool Read(const Installation& install, const char* folder) {
    for (int p = 1; p <= 3; ++p) plane[p] = CircuitRasterPlane(install, folder, 2, p);
    return plane[1].size() == kCells && plane[2].size() == kCells && plane[3].size() == kCells;
  }
};

// The origin cells of the plain symbols (part code 0) inside a rectangle.
std::vector<int> Origins(const Page& page, int c1, int r1, int c2, int r2) {
  std::vector<int> out;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) {
      const int32_t flags = page.plane[1][At(c, r)], content = page.plane[3][At(c, r)];
      if ((flags & (kOccupied | kOrigin)) == (kOccupied | kOrigin) && ((content >> 1) & 0xFF) == 0)
        out.push_back(At(c, r));
    }
  return out;
}

TEST(CircuitBlockTurn, APastedBlockKeepsItsCellsAndItsSymbolTurnsByHalfATurn) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_TURN_SCRIPT);
  Page before;
  ASSERT_TRUE(before.Read(install, "Data"));
  // The cells the scenario draws on are free on the shipped page: the area with the bus
  // wire's run beyond it, the turned copy's place under it, and the bottom corner where
  // the block lands with the wire drawn to it from the page's own along row 37.
  auto free = [&](int c1, int r1, int c2, int r2) {
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c)
        if (before.plane[1][At(c, r)] != 0 || before.plane[2][At(c, r)] != 0) return false;
    return true;
  };
  ASSERT_TRUE(free(kFirstColumn, kFirstRow, 79, kLastRow));
  ASSERT_TRUE(free(kTurnedColumn, kTurnedRow, kTurnedColumn + 6, kTurnedRow + 9));
  ASSERT_TRUE(free(0, 41, 27, 49));
  ASSERT_TRUE(free(7, 38, 7, 49));
  ASSERT_TRUE(before.plane[2][At(7, 37)] & kLinkRight) << "the page's wire along row 37";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Logical Clipboard"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SzimbolForg"), std::string::npos) << run.log;
  Page page;
  ASSERT_TRUE(page.Read(install, "Projects"));

  // The source symbol stands unturned in the area, the pasted one turned in the block.
  const std::vector<int> source = Origins(page, kFirstColumn, kFirstRow, kLastColumn, kLastRow);
  const std::vector<int> pasted = Origins(page, kFirstColumn + kShiftColumns, kFirstRow + kShiftRows,
                                          kLastColumn + kShiftColumns, kLastRow + kShiftRows);
  ASSERT_EQ(source.size(), 1u) << run.log;
  ASSERT_EQ(pasted.size(), 1u) << run.log;
  EXPECT_EQ(source[0], At(71, 11));
  EXPECT_EQ(Rotation(page.plane[1][source[0]]), 0);
  EXPECT_EQ(Rotation(page.plane[1][pasted[0]]), 2);
  EXPECT_EQ(page.plane[3][pasted[0]] & 0x1FFFFE, page.plane[3][source[0]] & 0x1FFFFE) << "the same symbol";

  // The pasted cells are the area's: the bus wire's cells with their links and number,
  // but for the link that left the area at its right edge, which the copy cut, and the
  // wires down columns 64, 66 and 68.
  for (int column = kWireColumns[0]; column <= kLastColumn; ++column) {
    SCOPED_TRACE(column);
    const int32_t from = page.plane[2][At(column, kBusRow)];
    const int32_t to = page.plane[2][At(column + kShiftColumns, kBusRow + kShiftRows)];
    ASSERT_TRUE(from & kBusWire);
    if (column < kLastColumn) {
      EXPECT_EQ(to & 0xFF9F, from & 0xFF9F);
    } else {
      EXPECT_TRUE(from & kLinkRight) << "the bus wire goes on in the source";
      EXPECT_FALSE(to & kLinkRight) << "the block's edge cut it";
    }
  }
  for (int column : kWireColumns)
    for (int row = kBusRow + 1; row <= kBusRow + 4; ++row) {
      EXPECT_EQ(page.plane[2][At(column, row)] & 1, 1) << column << "," << row;
      EXPECT_EQ(page.plane[2][At(column + kShiftColumns, row + kShiftRows)] & 1, 1) << column << "," << row;
    }
  // The wire drawn down column 7 that turned into the block's left edge along row 43 is
  // cut there; the rest stays, down to its corner.
  constexpr int32_t kLinkDown = 1;
  EXPECT_FALSE(page.plane[2][At(7, 43)] & kLinkRight);
  for (int row = 37; row <= 42; ++row) EXPECT_TRUE(page.plane[2][At(7, row)] & kLinkDown) << row;
  ExpectGoldenPng(install.work() / "build/out/circuit_block_turn_pasted.png", "circuit_block_turn_pasted.png");

  // The copy pasted with a quarter turn lands as its preview at the cursor showed it:
  // the block's cell (k, r) at (64 + r, 14 + 9 - k), its symbol turned by a quarter, the
  // bus wire now down column 65 and the wires down the block across it.
  const std::vector<int> turned = Origins(page, kTurnedColumn, kTurnedRow, kTurnedColumn + 6, kTurnedRow + 9);
  ASSERT_EQ(turned.size(), 1u) << run.log;
  EXPECT_EQ(turned[0], At(68, 15));
  EXPECT_EQ(Rotation(page.plane[1][turned[0]]), 1);
  EXPECT_EQ(page.plane[3][turned[0]] & 0x1FFFFE, page.plane[3][source[0]] & 0x1FFFFE) << "the same symbol";
  constexpr int32_t kVertical = 0x80;
  for (int row = kTurnedRow; row <= kTurnedRow + 7; ++row)
    EXPECT_EQ(page.plane[2][At(65, row)] & (kLinkDown | kBusWire | kVertical), kLinkDown | kBusWire | kVertical)
        << row;
  for (int row : {22, 20, 18})
    for (int column = 66; column <= 69; ++column)
      EXPECT_TRUE(page.plane[2][At(column, row)] & kLinkRight) << column << "," << row;
  ExpectGoldenPng(install.work() / "build/out/circuit_block_turn_preview.png", "circuit_block_turn_preview.png");
}

}  // namespace
