// Tracing the wires of a full circuit page: every wire of an 80 x 50 raster with 400
// wires followed to its end with the raster routines, against a plain walk along the
// same link words that knows the wires are straight. Both sides report the cells they
// walked, so that neither can skip work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "logical/logical_page.h"
#include "raster/wires/raster_trace.h"

namespace {

// Eight wires of eight links in every row: columns 10k to 10k + 8.
constexpr int32_t kWiresPerRow = 8;
constexpr int32_t kLinks = 8;

struct Page {
  Page() {
    logical::LogicalPageAllocate();
    logical::ClearLogicalPage();
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t wire = 0; wire < kWiresPerRow; ++wire)
        for (int32_t c = 10 * wire; c < 10 * wire + kLinks; ++c) *logical::LogicalWordRef(2, c, row) |= 2;
  }
  ~Page() { logical::LogicalPageFree(); }
};

void RasterFollowEveryWire(benchmark::State& state) {
  Page page;
  int64_t cells = 0;
  for (auto _ : state) {
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t wire = 0; wire < kWiresPerRow; ++wire) {
        int32_t column = 10 * wire, r = row;
        raster::RasterFollowLine(&column, &r, 2);
        cells += column - 10 * wire;
      }
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}

void PlainWalkEveryWire(benchmark::State& state) {
  Page page;
  const int32_t* links = logical::LogicalPage().plane[1];
  int64_t cells = 0;
  for (auto _ : state) {
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t wire = 0; wire < kWiresPerRow; ++wire) {
        int32_t column = 10 * wire;
        while (column < logical::kLogicalColumns - 1 && (links[row * logical::kLogicalColumns + column] & 2)) ++column;
        cells += column - 10 * wire;
      }
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}

BENCHMARK(RasterFollowEveryWire);
BENCHMARK(PlainWalkEveryWire);

}  // namespace

BENCHMARK_MAIN();
