// The symbol exchange of the circuit diagram module Wirograph end to end through TarvoWin
// on a copy of the installation, the sample project opened in the project manager: a
// bare catalogue symbol placed twice on field 1's second circuit page and once on its
// first is exchanged on the second page for another catalogue symbol, and the walk over
// the field's pages exchanges the other two. The symbol change command reaches the
// device data dialog of a plain symbol on the way. The pages' rasters in the field
// database after the run tell.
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
constexpr int32_t kOccupied = 1, kOrigin = 1 << 17, kBox = 0x400000;
// The catalogue's eighth symbol, the qualified database's 2048 + 8.
constexpr int32_t kOldSymbol = 2048 + 8;

struct Origin {
  int cell;
  int32_t symbol;
};

// The origin cells of the page's plain symbols (part code 0, no box bit).
std::vector<Origin> PlainSymbols(const Installation& install, const char* folder, int page) {
  const std::vector<int32_t> flags = CircuitRasterPlane(install, folder, page, 1);
  const std::vector<int32_t> content = CircuitRasterPlane(install, folder, page, 3);
  std::vector<Origin> origins;
  if (flags.size() != kCells || content.size() != kCells) return origins;
  for (int i = 0; i < kCells; ++i) {
    if ((flags[i] & (kOccupied | kOrigin)) != (kOccupied | kOrigin) || (content[i] & kBox)) continue;
    if (((content[i] >> 1) & 0xFF) != 0) continue;
    origins.push_back({i, (content[i] >> 9) & 0x1FFF});
  }
  return origins;
}

TEST(CircuitSymbolExchange, ExchangesAPickedSymbolAndEveryOtherOccurrenceOnThePagesOfTheField) {
  Installation install("VolmarkMain");
  const std::vector<Origin> before1 = PlainSymbols(install, "Data", 1), before2 = PlainSymbols(install, "Data", 2);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_SYMBOL_EXCHANGE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("KeszulekMegadBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("TukorGeneralasBox"), std::string::npos) << run.log;

  // The new symbols stand where the old ones were put: (56, 21) on both pages and a
  // second one on the second page; none of the old symbol is left.
  const std::vector<Origin> after1 = PlainSymbols(install, "Projects", 1), after2 = PlainSymbols(install, "Projects", 2);
  auto added = [](const std::vector<Origin>& before, const std::vector<Origin>& after) {
    std::vector<Origin> out;
    for (const Origin& o : after) {
      bool old = false;
      for (const Origin& b : before) old |= b.cell == o.cell && b.symbol == o.symbol;
      if (!old) out.push_back(o);
    }
    return out;
  };
  const std::vector<Origin> new1 = added(before1, after1), new2 = added(before2, after2);
  ASSERT_EQ(new1.size(), 1u) << run.log;
  ASSERT_EQ(new2.size(), 2u) << run.log;
  const int32_t exchanged = new1[0].symbol;
  EXPECT_NE(exchanged, kOldSymbol);
  EXPECT_GT(exchanged, 2048);
  EXPECT_EQ(new1[0].cell, 21 * kColumns + 56);
  EXPECT_EQ(new2[0].symbol, exchanged);
  EXPECT_EQ(new2[1].symbol, exchanged);
  EXPECT_TRUE(new2[0].cell == 21 * kColumns + 56 || new2[1].cell == 21 * kColumns + 56);
  for (const auto* page : {&after1, &after2})
    for (const Origin& o : *page) EXPECT_NE(o.symbol, kOldSymbol) << o.cell;
  ExpectGoldenPng(install.work() / "build/out/symbol_exchange_page.png", "circuit_symbol_exchange_page.png");
}

}  // namespace
