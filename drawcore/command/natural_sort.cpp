// The collating index sort of the text services' lists: texts compared by the
// Hungarian alphabet with digit runs taken by value, sorted stably through an index
// without moving the texts, with progress to a bar and an early stop on the workers'
// stop word.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "selection_lists.h"
#include "command.h"
#include "text_table_sort.h"

namespace drawcmd {
namespace {

// The two rows of the alphabet, one letter per position; a letter weighs its position
// - 256, so that letters come before every other byte, and both cases weigh the same.
struct Collation {
  int32_t weight[256];
  Collation() {
    for (int32_t c = 0; c < 256; ++c) weight[c] = c;
    const std::string_view rows[2] = {"aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz"_cp.view(),
                                      "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ"_cp.view()};
    for (std::string_view row : rows)
      for (size_t p = 0; p < row.size(); ++p)
        weight[static_cast<uint8_t>(row[p])] = static_cast<int32_t>(p) - 256;
  }
};

const Collation& Weights() {
  static const Collation table;
  return table;
}

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// 0 same weight, 1 first before second, -1 after.
int32_t CollateWeightCompare(uint8_t a, uint8_t b) {
  if (a == b) return 0;
  const int32_t wa = Weights().weight[a], wb = Weights().weight[b];
  if (wa == wb) return 0;
  return wa < wb ? 1 : -1;
}

// A key seen as zero-padded beyond its length.
struct Key {
  const uint8_t* text;
  int32_t length;
  uint8_t at(int32_t i) const { return i < length ? text[i] : 0; }
};

// The value of the digit run at i, saturated instead of overflowing.
uint64_t DigitRunValue(const Key& k, int32_t i) {
  uint64_t v = 0;
  for (; IsDigit(k.at(i)); ++i) v = v > 100000000000000000ull ? v : v * 10 + (k.at(i) - '0');
  return v;
}

// 1 x before y, -1 after, 2 equal over n positions.
int32_t KeyCompare(const Key& x, const Key& y, int32_t n) {
  int32_t i = 0, j = 0;
  for (;;) {
    const bool dx = IsDigit(x.at(i)), dy = IsDigit(y.at(j));
    if (!dx && dy) return -1;
    if (dx && !dy) return 1;
    int32_t r = 0;
    if (!dx) {
      r = CollateWeightCompare(x.at(i), y.at(j));
      ++i;
      ++j;
    } else {
      const uint64_t u = DigitRunValue(x, i), v = DigitRunValue(y, j);
      if (u != v) {
        r = u < v ? 1 : -1;
      } else if (u != 0) {
        // Equal values: the one with more leading zeros first.
        while (r == 0 && (x.at(i) == '0' || y.at(j) == '0')) {
          if (x.at(i) == '0' && y.at(j) != '0')
            r = 1;
          else if (x.at(i) != '0' && y.at(j) == '0')
            r = -1;
          ++i;
          ++j;
          if (i >= n || j >= n) break;
        }
      }
      while (IsDigit(x.at(i))) ++i;
      while (IsDigit(y.at(j))) ++j;
    }
    if (i >= n || j >= n) return r == 0 ? 2 : r;
    if (r != 0) return r;
  }
}

// The one sort in progress: the index and keys the exported steps work on. The text
// services run one sort at a time (one worker, or the window thread while it waits).
struct SortState {
  int32_t* index = nullptr;
  std::vector<Key> keys;
};
SortState g_sort;

// Entries of more than 4,096 characters are compared over their first 4,096 only.
constexpr int32_t kLongestCompared = 4096;

int32_t EntryCompare(const Key& x, const Key& y) {
  int32_t n = x.length > y.length ? x.length : y.length;
  if (n > kLongestCompared) n = kLongestCompared;
  return KeyCompare(x, y, n);
}

// Sorts g_sort.index stably by EntryCompare: a bottom-up merge of runs, so that equal
// entries keep their order exactly as the exchange of neighbours that never swaps equal
// ones would leave them, at n log n comparisons instead of n squared. Progress goes to
// the bar once per 1 % of the entries; the stop word is polled per comparison, and a
// stop leaves the index a permutation, partly sorted.
int32_t IndexMergeSort(int32_t count, int32_t direction, HWND bar) {
  std::atomic<int32_t>& stop = TextServicesStopFlag();
  if (stop.load() != 0) return -1;
  int32_t* index = g_sort.index;
  const std::vector<Key>& keys = g_sort.keys;
  std::vector<int32_t> merged(static_cast<size_t>(count));
  int32_t passes = 0;
  for (int64_t run = 1; run < count; run *= 2) ++passes;
  const int64_t total = static_cast<int64_t>(passes) * count;
  const int64_t step = count / 100 > 0 ? count / 100 : 1;
  int64_t done = 0, reported = -step;
  auto report = [&]() {
    if (!bar || done - reported < step) return;
    reported = done;
    PostMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(done * 1000 / (total > 0 ? total : 1)), 0);
  };
  for (int64_t run = 1; run < count; run *= 2) {
    for (int64_t left = 0; left < count; left += 2 * run) {
      const int64_t middle = std::min<int64_t>(left + run, count);
      const int64_t right = std::min<int64_t>(left + 2 * run, count);
      int64_t i = left, j = middle, out = left;
      while (i < middle && j < right) {
        // The later entry goes first only when it sorts strictly before the earlier.
        const int32_t r = EntryCompare(keys[static_cast<size_t>(index[i])],
                                       keys[static_cast<size_t>(index[j])]);
        if (stop.load() != 0) return -1;
        merged[static_cast<size_t>(out++)] = (r != 2 && r != direction) ? index[j++] : index[i++];
      }
      while (i < middle) merged[static_cast<size_t>(out++)] = index[i++];
      while (j < right) merged[static_cast<size_t>(out++)] = index[j++];
      std::copy(merged.begin() + left, merged.begin() + right, index + left);
      done += right - left;
      report();
    }
  }
  if (bar) PostMessageA(bar, PBM_SETPOS, 1000, 0);
  return 0;
}

int32_t SortSetUp(const char* keys, size_t stride, int32_t* index, int32_t count, int32_t width) {
  g_sort.index = index;
  g_sort.keys.assign(static_cast<size_t>(count), Key{});
  for (int32_t k = 0; k < count; ++k) {
    const auto* text = reinterpret_cast<const uint8_t*>(keys + stride * static_cast<size_t>(k));
    // Counted within the entry: an unterminated entry never reads into the next one.
    g_sort.keys[static_cast<size_t>(k)] = Key{
        text, static_cast<int32_t>(
                  strnlen(reinterpret_cast<const char*>(text), static_cast<size_t>(width)))};
  }
  for (int32_t k = 0; k < count; ++k)
    if (index[k] < 0 || index[k] >= count) return -1;
  return 0;
}

int32_t SortRunKeys(int32_t* index, int32_t count, int32_t direction, HWND bar) {
  for (int32_t k = 0; k < count; ++k)
    if (index[k] < 0 || index[k] >= count) return -1;
  g_sort.index = index;
  const int32_t result = IndexMergeSort(count, direction, bar);
  g_sort = SortState{};
  return result;
}

int32_t SortRun(const char* keys, size_t stride, int32_t* index, int32_t count, int32_t width,
                int32_t direction, HWND bar) {
  if (!keys || !index || width <= 0) return -1;
  if (direction != 1 && direction != -1) return -1;
  if (count < 2) return -2;
  try {
    if (SortSetUp(keys, stride, index, count, width) != 0) return -1;
    const int32_t result = IndexMergeSort(count, direction, bar);
    g_sort = SortState{};
    return result;
  } catch (const std::bad_alloc&) {
    g_sort = SortState{};
    return -1;
  }
}

}  // namespace

int32_t NaturalSortIndexTexts(const std::string_view* texts, int32_t* index, int32_t count,
                              int32_t direction, HWND progress) {
  if (!texts || !index) return -1;
  if (direction != 1 && direction != -1) return -1;
  if (count < 2) return -2;
  try {
    g_sort.keys.assign(static_cast<size_t>(count), Key{});
    for (int32_t k = 0; k < count; ++k) {
      const std::string_view t = texts[k];
      g_sort.keys[static_cast<size_t>(k)] =
          Key{reinterpret_cast<const uint8_t*>(t.data()),
              static_cast<int32_t>(std::min<size_t>(t.size(), 0x7FFFFFFF))};
    }
    return SortRunKeys(index, count, direction, progress);
  } catch (const std::bad_alloc&) {
    g_sort = SortState{};
    return -1;
  }
}

int32_t NaturalSortIndexStrided(const char* keys, size_t stride, int32_t* index, int32_t count,
                                int32_t width, int32_t direction, HWND progress) {
  return SortRun(keys, stride, index, count, width, direction, progress);
}

int32_t NaturalSortIndex(const char* keys, int32_t* index, int32_t count, int32_t width,
                         int32_t direction, HWND progress) {
  return SortRun(keys, width > 0 ? static_cast<size_t>(width) : 0, index, count, width,
                 direction, progress);
}

}  // namespace drawcmd

using namespace drawcmd;

int32_t TextTableSort(const uint8_t* table, int32_t* index, int32_t count, int32_t width,
                      int32_t direction, HWND progressBar) {
  if (!table || !index || width <= 0) return -1;
  return NaturalSortIndex(reinterpret_cast<const char*>(table), index, count, width, direction,
                          progressBar);
}

int32_t IndexShakerSort(const uint8_t*, const int32_t*, int32_t count, int32_t direction,
                        HWND progressBar) {
  if (direction != 1 && direction != -1) return -1;
  if (count < 2) return -2;
  if (!g_sort.index || static_cast<size_t>(count) > g_sort.keys.size()) return -1;
  return IndexMergeSort(count, direction, progressBar);
}

int32_t TextTableEntryCompare(const uint8_t*, const int32_t*, int32_t a, int32_t b) {
  if (!g_sort.index) return 2;
  return EntryCompare(g_sort.keys[static_cast<size_t>(g_sort.index[a])],
                      g_sort.keys[static_cast<size_t>(g_sort.index[b])]);
}

void TextTableIndexSwap(const uint8_t*, int32_t a, int32_t b) {
  if (g_sort.index) std::swap(g_sort.index[a], g_sort.index[b]);
}

int32_t NaturalTextCompare(const uint8_t* x, const uint8_t* y, int32_t n) {
  if (!x || !y || n <= 0) return 2;
  // Neither text is read past its n bytes: a field filled to its end has no zero.
  const Key kx{x, static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(x), static_cast<size_t>(n)))};
  const Key ky{y, static_cast<int32_t>(strnlen(reinterpret_cast<const char*>(y), static_cast<size_t>(n)))};
  return KeyCompare(kx, ky, n);
}

int32_t CollateCharCompare(uint8_t first, uint8_t second) {
  return CollateWeightCompare(first, second);
}
