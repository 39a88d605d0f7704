// Tracing the wires of a full circuit page: every wire of an 80 x 50 raster with 400
// wires followed to its end with the raster routines, against a plain walk along the
// same link words that knows the wires are straight. Both sides walk the page once
// untimed and must find every wire's end at the same column; the cells of the timed
// walks must then be the untimed walk's, iteration for iteration, so that neither can
// skip work. A case that finds otherwise ends with an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "checked_run.h"
#include "logical/logical_page.h"
#include "raster/wires/raster_trace.h"

namespace {

// Eight wires of eight links in every row: columns 10k to 10k + 8.
constexpr int32_t kWiresPerRow = 8;
constexpr int32_t kLinks = 8;
constexpr int32_t kWires = logical::kLogicalRows * kWiresPerRow;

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

// Every wire followed by the raster routines; `end(wire, column)` is told where each ends.
template <class End>
void RasterWalk(End&& end) {
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t wire = 0; wire < kWiresPerRow; ++wire) {
      int32_t column = 10 * wire, r = row;
      raster::RasterFollowLine(&column, &r, 2);
      end(row * kWiresPerRow + wire, column);
    }
}

// The same wires walked along the link plane.
template <class End>
void PlainWalk(End&& end) {
  const int32_t* links = logical::LogicalPage().plane[1];
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t wire = 0; wire < kWiresPerRow; ++wire) {
      int32_t column = 10 * wire;
      while (column < logical::kLogicalColumns - 1 && (links[row * logical::kLogicalColumns + column] & 2)) ++column;
      end(row * kWiresPerRow + wire, column);
    }
}

// The cells a walk covers: each wire from its first column to its end.
int64_t CellsOf(const std::vector<int32_t>& ends) {
  int64_t cells = 0;
  for (int32_t wire = 0; wire < kWires; ++wire) cells += ends[wire] - 10 * (wire % kWiresPerRow);
  return cells;
}

// Both walks once, untimed; the cells of one walk, or -1 (and the case stopped) when a
// wire ends at another column on the two sides.
int64_t BothSidesAgree(benchmark::State& state) {
  std::vector<int32_t> raster(kWires, -1), plain(kWires, -1);
  RasterWalk([&](int32_t wire, int32_t column) { raster[wire] = column; });
  PlainWalk([&](int32_t wire, int32_t column) { plain[wire] = column; });
  for (int32_t wire = 0; wire < kWires; ++wire) {
    if (raster[wire] == plain[wire]) continue;
    char text[160];
    std::snprintf(text, sizeof text, "wire %d ends at column %d traced, at %d walked", wire, raster[wire], plain[wire]);
    state.SkipWithError(text);
    return -1;
  }
  return CellsOf(raster);
}

// The timed walks' cells against the untimed walk's, for every iteration.
void TimedCellsReport(benchmark::State& state, int64_t cells, int64_t perWalk) {
  state.counters["cells"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
  if (cells != perWalk * static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the timed walks covered other cells than the untimed walk");
}

void RasterFollowEveryWire(benchmark::State& state) {
  Page page;
  const int64_t perWalk = BothSidesAgree(state);
  if (perWalk < 0) return;
  int64_t cells = 0;
  for (auto _ : state) {
    RasterWalk([&](int32_t wire, int32_t column) { cells += column - 10 * (wire % kWiresPerRow); });
    benchmark::DoNotOptimize(cells);
  }
  TimedCellsReport(state, cells, perWalk);
}

void PlainWalkEveryWire(benchmark::State& state) {
  Page page;
  const int64_t perWalk = BothSidesAgree(state);
  if (perWalk < 0) return;
  int64_t cells = 0;
  for (auto _ : state) {
    PlainWalk([&](int32_t wire, int32_t column) { cells += column - 10 * (wire % kWiresPerRow); });
    benchmark::DoNotOptimize(cells);
  }
  TimedCellsReport(state, cells, perWalk);
}

BENCHMARK(RasterFollowEveryWire);
BENCHMARK(PlainWalkEveryWire);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
