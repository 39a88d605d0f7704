// The collating sort of the text lists: 256,000 fixed-width entries (texts of a plan:
// device and cable names, numbered) sorted through an index by TextTableSort, against
// std::stable_sort of the same index with the same comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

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

void BM_TextTableSort(benchmark::State& state) {
  const std::vector<uint8_t>& table = Table();
  std::vector<int32_t> index(kCount);
  for (auto _ : state) {
    std::iota(index.begin(), index.end(), 0);
    benchmark::DoNotOptimize(TextTableSort(table.data(), index.data(), kCount, kWidth, 1, nullptr));
  }
}
BENCHMARK(BM_TextTableSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StableSortSameComparison(benchmark::State& state) {
  const std::vector<uint8_t>& table = Table();
  std::vector<int32_t> index(kCount), lengths(kCount);
  for (int32_t k = 0; k < kCount; ++k)
    lengths[k] = static_cast<int32_t>(
        strnlen(reinterpret_cast<const char*>(&table[static_cast<size_t>(k) * kWidth]), kWidth));
  for (auto _ : state) {
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](int32_t a, int32_t b) {
      const int32_t n = std::max(lengths[a], lengths[b]);
      return NaturalTextCompare(&table[static_cast<size_t>(a) * kWidth],
                                &table[static_cast<size_t>(b) * kWidth], n) == 1;
    });
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_StableSortSameComparison)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
