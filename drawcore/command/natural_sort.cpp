// The natural-order index sort of the text services' lists: texts compared by the
// Hungarian alphabet with digit runs taken by value, sorted through an index without
// moving the texts, with progress to a window and an early stop on the workers' stop
// word.

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "selection_lists.h"
#include "command.h"

namespace drawcmd {
namespace {

constexpr UINT kProgressMessage = WM_USER + 2;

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
int32_t CollateCharCompare(uint8_t a, uint8_t b) {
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
int32_t NaturalTextCompare(const Key& x, const Key& y, int32_t n) {
  int32_t i = 0, j = 0;
  for (;;) {
    const bool dx = IsDigit(x.at(i)), dy = IsDigit(y.at(j));
    if (!dx && dy) return -1;
    if (dx && !dy) return 1;
    int32_t r = 0;
    if (!dx) {
      r = CollateCharCompare(x.at(i), y.at(j));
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

}  // namespace

int32_t NaturalSortIndexStrided(const char* keys, size_t stride, int32_t* index, int32_t count,
                                int32_t width, int32_t direction, HWND progress) {
  if (!keys || !index || width <= 0) return -1;
  if (direction != 1 && direction != -1) return -1;
  if (count < 2) return -2;
  std::atomic<int32_t>& stop = TextServicesStopFlag();
  if (stop.load() != 0) return -1;

  std::vector<Key> table(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    const auto* text = reinterpret_cast<const uint8_t*>(keys + stride * static_cast<size_t>(k));
    table[static_cast<size_t>(k)] =
        Key{text, static_cast<int32_t>(
                      strnlen(reinterpret_cast<const char*>(text), static_cast<size_t>(width)))};
  }
  auto compare = [&](int32_t a, int32_t b) {
    const Key& x = table[static_cast<size_t>(index[a])];
    const Key& y = table[static_cast<size_t>(index[b])];
    return NaturalTextCompare(x, y, x.length > y.length ? x.length : y.length);
  };
  auto report = [&](int32_t position) {
    if (progress)
      PostMessageA(progress, kProgressMessage,
                   static_cast<WPARAM>(static_cast<int64_t>(position) * 1000 / count), 0);
  };
  for (int32_t k = 0; k < count; ++k)
    if (index[k] < 0 || index[k] >= count) return -1;

  const int32_t step = count / 100 > 0 ? count / 100 : 1;
  int32_t start = 0;
  bool firstPass = true;
  for (;;) {
    bool swapped = false;
    for (int32_t p = start; p <= count - 2; ++p) {
      const int32_t r = compare(p, p + 1);
      if (r != 2 && r != direction) {
        std::swap(index[p], index[p + 1]);
        swapped = true;
      }
      if (firstPass && swapped && p % step == 0) report(p);
      if (stop.load() != 0) return -1;
    }
    if (!swapped) return 0;
    bool backSwapped = false;
    int32_t position = start;
    for (int32_t q = count - 1; q >= 1; --q) {
      const int32_t r = compare(q - 1, q);
      if (r != 2 && r != direction) {
        std::swap(index[q - 1], index[q]);
        backSwapped = true;
        position = q;
      }
      if (stop.load() != 0) return -1;
    }
    firstPass = false;
    if (position % step == 0 || !backSwapped) report(position);
    if (!backSwapped) return 0;
    if (stop.load() != 0) return -1;
    start = position > 0 ? position - 1 : 0;
  }
}

int32_t NaturalSortIndex(const char* keys, int32_t* index, int32_t count, int32_t width,
                         int32_t direction, HWND progress) {
  return NaturalSortIndexStrided(keys, width > 0 ? static_cast<size_t>(width) : 0, index, count,
                                 width, direction, progress);
}

}  // namespace drawcmd
