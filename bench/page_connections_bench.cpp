// Rebuilding the page connections of a 200-page field: every page's raster taken into
// the logical page and each of its page connectors read with its target as the jump
// and the connector dialogs read it, against a plain walk of the same planes that
// decodes the connector bits itself. Both sides walk the field once untimed and must
// find the same connection ends, each at the same cell with the same target; the ends
// and the sum of the targets of the timed walks must then be the untimed walk's,
// iteration for iteration, so that neither can skip work. A case that finds otherwise
// ends with an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "checked_run.h"
#include "raster/connections/link_jump.h"
#include "raster/connections/page_connector.h"
#include "logical/logical_page.h"

namespace {

constexpr int kPages = 200;
// Forty connectors a page: two columns of twenty, every other row, each leading to the
// same cell of the next page (the last page's to the first).
constexpr int kConnectorsPerColumn = 20;
constexpr int32_t kConnectorColumns[2] = {20, 60};

struct Field {
  // Per page its flag, link, content and number planes, as a page read gives them.
  std::vector<std::vector<int32_t>> planes[4];
  Field() {
    logical::LogicalPageAllocate();
    for (auto& plane : planes) plane.assign(kPages, std::vector<int32_t>(logical::kLogicalCells, 0));
    for (int page = 0; page < kPages; ++page) {
      int number = 1;
      for (int32_t column : kConnectorColumns)
        for (int i = 0; i < kConnectorsPerColumn; ++i) {
          const int32_t row = 2 * i + 5;
          const size_t cell = static_cast<size_t>(row * logical::kLogicalColumns + column);
          planes[0][page][cell] = static_cast<int32_t>(1u | (1u << 17) | (static_cast<uint32_t>(i & 3) << 18));
          planes[2][page][cell] = static_cast<int32_t>((static_cast<uint32_t>(number++) << 9) | (logical::kKindPageConnector << 1));
          planes[3][page][cell] = static_cast<int32_t>(raster::PageConnectTargetWord(1, (page + 1) % kPages + 1, column, row));
          // Some wire around each connector, as a page has.
          planes[1][page][cell - 1] = 2;
        }
    }
  }
  ~Field() { logical::LogicalPageFree(); }
  void Load(int page) const {
    static const int kPlanes[4] = {0, 1, 2, 3};
    for (int i : kPlanes)
      std::memcpy(logical::LogicalPage().plane[i], planes[i][page].data(), logical::kLogicalPlaneBytes);
  }
};

// A connection end: the page and cell of its connector, and the page, column and row of
// its target.
struct End {
  int page, column, row, targetPage, targetColumn, targetRow;
  bool operator==(const End&) const = default;
  int64_t TargetSum() const { return targetPage + targetColumn + targetRow; }
};

// Every connector of the field read as the jump and the connector dialogs read it;
// `end(End)` is told each connection end.
template <class Sink>
void RasterWalk(const Field& field, Sink&& end) {
  for (int page = 0; page < kPages; ++page) {
    field.Load(page);
    for (int32_t row = 0; row < logical::kLogicalRows; ++row)
      for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
        const raster::RasterLinkTarget target = raster::ConnectorLinkTarget(column, row);
        if (!target.found) continue;
        end(End{page, column, row, target.page, target.column, target.row});
      }
  }
}

// The same planes walked cell by cell, the connector bits decoded here.
template <class Sink>
void PlainWalk(const Field& field, Sink&& end) {
  for (int page = 0; page < kPages; ++page) {
    field.Load(page);
    const int32_t* flags = logical::LogicalPage().plane[0];
    const int32_t* links = logical::LogicalPage().plane[1];
    const int32_t* content = logical::LogicalPage().plane[2];
    const int32_t* numbers = logical::LogicalPage().plane[3];
    for (int32_t cell = 0; cell < logical::kLogicalCells; ++cell) {
      const uint32_t f = static_cast<uint32_t>(flags[cell]);
      if ((f & 0x20001u) != 0x20001u || ((static_cast<uint32_t>(content[cell]) >> 1) & 0xFFu) != logical::kKindPageConnector)
        continue;
      const uint32_t n = static_cast<uint32_t>(numbers[cell]);
      if (n == 0 || (static_cast<uint32_t>(links[cell]) & (1u << 29)) || (f & (1u << 16))) continue;
      const int p = static_cast<int>((n >> 7) & 0x1FF), c = static_cast<int>((n >> 16) & 0xFF);
      if (p == 0 || c == 0) continue;
      end(End{page, cell % logical::kLogicalColumns, cell / logical::kLogicalColumns, p, c, static_cast<int>(n >> 24)});
    }
  }
}

// Both walks once, untimed; false (and the case stopped) when they find other ends.
bool BothSidesAgree(benchmark::State& state, const Field& field, int64_t* ends, int64_t* targets) {
  std::vector<End> raster, plain;
  RasterWalk(field, [&](const End& e) { raster.push_back(e); });
  PlainWalk(field, [&](const End& e) { plain.push_back(e); });
  if (raster != plain || raster.empty()) {
    char text[160];
    std::snprintf(text, sizeof text, "the field's connection ends differ: %zu read through the jump, %zu walked",
                  raster.size(), plain.size());
    state.SkipWithError(text);
    return false;
  }
  *ends = static_cast<int64_t>(raster.size());
  *targets = 0;
  for (const End& e : raster) *targets += e.TargetSum();
  return true;
}

// The timed walks' ends and targets against the untimed walk's, for every iteration.
void TimedEndsReport(benchmark::State& state, int64_t ends, int64_t targets, int64_t perWalkEnds,
                     int64_t perWalkTargets) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ends"] = static_cast<double>(ends) / iterations;
  state.counters["targets"] = static_cast<double>(targets) / iterations;
  const int64_t n = static_cast<int64_t>(state.iterations());
  if (ends != perWalkEnds * n || targets != perWalkTargets * n)
    state.SkipWithError("the timed walks found other ends than the untimed walk");
}

template <void (*Walk)(const Field&, int64_t*, int64_t*)>
void TimedWalks(benchmark::State& state) {
  Field field;
  int64_t perWalkEnds = 0, perWalkTargets = 0;
  if (!BothSidesAgree(state, field, &perWalkEnds, &perWalkTargets)) return;
  int64_t ends = 0, targets = 0;
  for (auto _ : state) {
    Walk(field, &ends, &targets);
    benchmark::DoNotOptimize(targets);
  }
  TimedEndsReport(state, ends, targets, perWalkEnds, perWalkTargets);
}

void RasterCount(const Field& field, int64_t* ends, int64_t* targets) {
  RasterWalk(field, [&](const End& e) {
    ++*ends;
    *targets += e.TargetSum();
  });
}
void PlainCount(const Field& field, int64_t* ends, int64_t* targets) {
  PlainWalk(field, [&](const End& e) {
    ++*ends;
    *targets += e.TargetSum();
  });
}

void RasterConnectionsOfTheField(benchmark::State& state) { TimedWalks<RasterCount>(state); }
void PlainWalkOfTheSamePlanes(benchmark::State& state) { TimedWalks<PlainCount>(state); }

BENCHMARK(RasterConnectionsOfTheField)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWalkOfTheSamePlanes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
