// The collating sort of the text lists: 256,000 fixed-width entries (texts of a plan:
// device and cable names, numbered) sorted through an index by TextTableSort, against
// std::stable_sort of the same index with the same comparison. Both sides sort once
// untimed before their iterations and must leave the same order (the sort keeps equal
// entries in their order, so the two indexes are the same entry for entry); a case that
// finds otherwise ends with an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "checked_run.h"
#include "text_table_sort.h"

namespace {

constexpr int32_t kCount = 256000;
constexpr int32_t kWidth = 32;

const std::vector<uint8_t>& Table() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(static_cast<size_t>(kCount) * kWidth, 0);
    std::mt19937 random(1218);
    const char* stems[] = {"Kabel",  "kabel",     "Szekreny", "Motor",    "Kapcsolo",
                           "Sorkapocs", "Rele", "Biztosito", "Meroval", "Lampa"};
    for (int32_t k = 0; k < kCount; ++k) {
      char text[kWidth];
      const unsigned stem = random() % 10, a = random() % 400, b = random() % 40,
                     c = random() % 9 + 1;
      std::snprintf(text, sizeof text, "%s-%u/%u.%u", stems[stem], a, b, c);
      std::memcpy(&t[static_cast<size_t>(k) * kWidth], text, std::strlen(text));
    }
    return t;
  }();
  return table;
}

// The index in the order TextTableSort leaves it, sorted from the table's order.
bool TextTableSorted(std::vector<int32_t>& index) {
  std::iota(index.begin(), index.end(), 0);
  return TextTableSort(Table().data(), index.data(), kCount, kWidth, 1, nullptr) == 0;
}

const std::vector<int32_t>& EntryLengths() {
  static const std::vector<int32_t> lengths = [] {
    std::vector<int32_t> l(kCount);
    for (int32_t k = 0; k < kCount; ++k)
      l[k] = static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(&Table()[static_cast<size_t>(k) * kWidth]), kWidth));
    return l;
  }();
  return lengths;
}

// The same index in the order std::stable_sort leaves it with the same comparison.
void StableSorted(std::vector<int32_t>& index) {
  const std::vector<uint8_t>& table = Table();
  const std::vector<int32_t>& lengths = EntryLengths();
  std::iota(index.begin(), index.end(), 0);
  std::stable_sort(index.begin(), index.end(), [&](int32_t a, int32_t b) {
    const int32_t n = std::max(lengths[a], lengths[b]);
    return NaturalTextCompare(&table[static_cast<size_t>(a) * kWidth], &table[static_cast<size_t>(b) * kWidth], n) == 1;
  });
}

// Both orders made untimed; false (and the case stopped) when they differ.
bool BothSidesSortAlike(benchmark::State& state) {
  std::vector<int32_t> ours(kCount), anchor(kCount);
  if (!TextTableSorted(ours)) {
    state.SkipWithError("TextTableSort refused the table");
    return false;
  }
  StableSorted(anchor);
  const auto differ = std::mismatch(ours.begin(), ours.end(), anchor.begin());
  if (differ.first == ours.end()) return true;
  char text[160];
  std::snprintf(text, sizeof text, "the sorts differ at position %td: entry %d against std::stable_sort's %d",
                differ.first - ours.begin(), *differ.first, *differ.second);
  state.SkipWithError(text);
  return false;
}

void BM_TextTableSort(benchmark::State& state) {
  if (!BothSidesSortAlike(state)) return;
  std::vector<int32_t> index(kCount);
  for (auto _ : state) benchmark::DoNotOptimize(TextTableSorted(index));
}
BENCHMARK(BM_TextTableSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StableSortSameComparison(benchmark::State& state) {
  if (!BothSidesSortAlike(state)) return;
  std::vector<int32_t> index(kCount);
  for (auto _ : state) {
    StableSorted(index);
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_StableSortSameComparison)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
