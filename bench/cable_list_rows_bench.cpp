// The cable list's rows in memory (`CableListAppend`): 600 / 6,000 / 60,000 rows
// appended one at a time to an emptied list, as the collection from the fields' cable
// files and a list read from its file fill it, against the same rows pushed into a
// plain std::vector of the same records. Every row is filled the same on both sides;
// after the timed runs the list must hold the vector's rows byte for byte, in order, or
// the case ends with an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cablelists/cable_list.h"
#include "checked_run.h"
#include "win32_system.h"

namespace {

using cablelists::CableListRecord;

// A row as a collected cable: its field, both ends' field and place, its length.
void RowFill(CableListRecord& row, int32_t i) {
  std::snprintf(row.fieldText, sizeof row.fieldText, "=K%d", i % 100);
  std::snprintf(row.endA.fieldText, sizeof row.endA.fieldText, "=F%03d", i % 60);
  std::snprintf(row.endA.placeText, sizeof row.endA.placeText, "+A%d", i % 9);
  std::snprintf(row.endB.fieldText, sizeof row.endB.fieldText, "=F%03d", (i + 7) % 60);
  std::snprintf(row.endB.placeText, sizeof row.endB.placeText, "+B%d", i % 13);
  row.length = 1.5 * (i % 400);
}

// The list emptied and `count` rows appended; false when an append was refused.
bool ListAppend(int32_t count) {
  cablelists::CableListMemoryFree();
  for (int32_t i = 0; i < count; ++i) {
    CableListRecord* row = cablelists::CableListAppend();
    if (!row) return false;
    RowFill(*row, i);
  }
  return true;
}

void VectorAppend(std::vector<CableListRecord>& rows, int32_t count) {
  rows.clear();
  rows.shrink_to_fit();
  for (int32_t i = 0; i < count; ++i) {
    rows.emplace_back();
    std::memset(&rows.back(), 0, sizeof(CableListRecord));
    RowFill(rows.back(), i);
  }
}

// The list against the vector: the same count and every row the same bytes.
void RowsAgree(benchmark::State& state, const std::vector<CableListRecord>& rows) {
  const int32_t count = cablelists::CableListCount();
  state.counters["rows"] = count;
  if (count != static_cast<int32_t>(rows.size()))
    return state.SkipWithError("the list holds another number of rows than the vector");
  for (int32_t i = 0; i < count; ++i)
    if (std::memcmp(&cablelists::CableListRow(i), &rows[static_cast<size_t>(i)], sizeof(CableListRecord)) != 0) {
      char text[96];
      std::snprintf(text, sizeof text, "row %d of the list differs from the vector's", i);
      return state.SkipWithError(text);
    }
}

void BM_CableListAppend(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  for (auto _ : state)
    if (!ListAppend(count)) return state.SkipWithError("an append was refused");
  std::vector<CableListRecord> rows;
  VectorAppend(rows, count);
  RowsAgree(state, rows);
  cablelists::CableListMemoryFree();
}

void BM_VectorAppend(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  std::vector<CableListRecord> rows;
  for (auto _ : state) {
    VectorAppend(rows, count);
    benchmark::DoNotOptimize(rows.data());
  }
  if (!ListAppend(count)) return state.SkipWithError("an append was refused");
  RowsAgree(state, rows);
  cablelists::CableListMemoryFree();
}

BENCHMARK(BM_CableListAppend)->Arg(600)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorAppend)->Arg(600)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

// The allocator set up as the program's start sets it, so that both sides' large blocks
// come from the heap as the product's do, not from a fresh mapping at every growth.
int main(int argc, char** argv) {
  if (!PlatformHeapSetup()) return 1;
  return CheckedBenchMain(argc, argv);
}
