// A block of the circuit diagram module pasted on its own page and its symbol turned,
// end to end through TarvoWin on a copy of the installation with the sample project
// opened in the project manager: a bus wire, a wire drawn from it and a bare catalogue
// symbol on field 1's second circuit page are selected, with the area's right edge
// cutting the bus wire, copied to the logical clipboard and pasted lower on the same
// page; a second copy is pasted higher up with a quarter turn chosen in the position
// box, and the pasted symbol is then turned by half a turn. The page's raster read back
// from the field database after the pages were stored and opened again tells, and the
// pictures of the page after the paste and of the turned copy's preview at the cursor.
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
// The selected area and the paste's shift: cells (48, 9) to (60, 23) land with their
// bottom-left cell at (19, 45).
constexpr int kFirstColumn = 48, kFirstRow = 9, kLastColumn = 60, kLastRow = 23;
constexpr int kShiftColumns = 19 - kFirstColumn, kShiftRows = 45 - kLastRow;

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
  // The page's wire along row 32 runs into the place where the block lands.
  ASSERT_TRUE(before.plane[2][At(18, 32)] & kLinkRight);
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
  EXPECT_EQ(source[0], At(56, 21));
  EXPECT_EQ(Rotation(page.plane[1][source[0]]), 0);
  EXPECT_EQ(Rotation(page.plane[1][pasted[0]]), 2);
  EXPECT_EQ(page.plane[3][pasted[0]] & 0x1FFFFE, page.plane[3][source[0]] & 0x1FFFFE) << "the same symbol";

  // The pasted cells are the area's: the bus wire's cells with their links and number,
  // but for the link that left the area at its right edge, which the copy cut, and the
  // page's wires down columns 50, 54 and 58.
  for (int column = 50; column <= kLastColumn; ++column) {
    SCOPED_TRACE(column);
    const int32_t from = page.plane[2][At(column, 10)];
    const int32_t to = page.plane[2][At(column + kShiftColumns, 10 + kShiftRows)];
    ASSERT_TRUE(from & kBusWire);
    if (column < kLastColumn) {
      EXPECT_EQ(to & 0xFF9F, from & 0xFF9F);
    } else {
      EXPECT_TRUE(from & kLinkRight) << "the bus wire goes on in the source";
      EXPECT_FALSE(to & kLinkRight) << "the block's edge cut it";
    }
  }
  for (int column : {50, 54, 58})
    for (int row = 11; row <= 14; ++row)
      EXPECT_EQ(page.plane[2][At(column + kShiftColumns, row + kShiftRows)] & 1, 1) << column << "," << row;
  // The page's wire that ran into the block's left edge is cut there; the rest stays.
  EXPECT_FALSE(page.plane[2][At(18, 32)] & kLinkRight);
  EXPECT_TRUE(page.plane[2][At(17, 32)] & kLinkRight);
  ExpectGoldenPng(install.work() / "build/out/circuit_block_turn_pasted.png", "circuit_block_turn_pasted.png");

  // The copy pasted with a quarter turn lands as its preview at the cursor showed it:
  // the block's cell (k, r) at (64 + r, 9 + 12 - k), its symbol turned by a quarter, the
  // bus wire now down column 65 and the wires down the block across it.
  const std::vector<int> turned = Origins(page, 64, 9, 78, 21);
  ASSERT_EQ(turned.size(), 1u) << run.log;
  EXPECT_EQ(turned[0], At(76, 13));
  EXPECT_EQ(Rotation(page.plane[1][turned[0]]), 1);
  EXPECT_EQ(page.plane[3][turned[0]] & 0x1FFFFE, page.plane[3][source[0]] & 0x1FFFFE) << "the same symbol";
  constexpr int32_t kLinkDown = 1, kVertical = 0x80;
  for (int row = 9; row <= 18; ++row)
    EXPECT_EQ(page.plane[2][At(65, row)] & (kLinkDown | kBusWire | kVertical), kLinkDown | kBusWire | kVertical)
        << row;
  for (int row : {19, 15, 11})
    for (int column = 66; column <= 69; ++column)
      EXPECT_TRUE(page.plane[2][At(column, row)] & kLinkRight) << column << "," << row;
  ExpectGoldenPng(install.work() / "build/out/circuit_block_turn_preview.png", "circuit_block_turn_preview.png");
}

}  // namespace
