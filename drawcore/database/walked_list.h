// A list that its users walk entry by entry, as the lists of the text services do.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace drawdb {

// A list whose entries are handed out whole, zeroed past the end.
template <class T>
struct WalkedList {
  std::vector<T> items;
  size_t walk = 0;

  void Reset() {
    items.clear();
    walk = 0;
  }
  int32_t Number() {
    walk = 0;
    return static_cast<int32_t>(items.size());
  }
  int32_t Next(T* out) {
    if (walk >= items.size()) {
      if (out) std::memset(out, 0, sizeof *out);
      return 0;
    }
    if (out) *out = items[walk];
    ++walk;
    return 1;
  }
  // After a removal the walk stays within the list.
  void KeepWalk() { walk = std::min(walk, items.size()); }
};

}  // namespace drawdb
