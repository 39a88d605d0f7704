// The operations on a list of up to 16 stored standards (places, combs): count and
// current index brought into range, a standard inserted, deleted and moved, with the
// current index following. Each refused operation returns 0 and changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

template <typename Entry>
struct StandardSlots {
  int32_t& count;
  int32_t& selected;
  Entry* entries;   // 16 slots
};

template <typename Entry>
void StandardSlotsNormalise(StandardSlots<Entry> s) {
  s.count = std::clamp(s.count, 0, 16);
  s.selected = std::clamp(s.selected, -1, s.count - 1);
}

// `stored` is where an equal standard stands already (-1 none): it becomes current and
// nothing is inserted.
template <typename Entry>
int32_t StandardSlotsInsert(StandardSlots<Entry> s, int32_t position, const Entry& entry, int32_t stored) {
  StandardSlotsNormalise(s);
  if (stored >= 0) {
    s.selected = stored;
    return 0;
  }
  if (s.count >= 16) return 0;
  position = std::clamp(position, 0, s.count);
  std::memmove(&s.entries[position + 1], &s.entries[position], sizeof(Entry) * static_cast<size_t>(s.count - position));
  s.entries[position] = entry;
  ++s.count;
  s.selected = position;
  return 1;
}

template <typename Entry>
int32_t StandardSlotsDelete(StandardSlots<Entry> s, int32_t index) {
  StandardSlotsNormalise(s);
  if (index < 0 || index >= s.count) return 0;
  std::memmove(&s.entries[index], &s.entries[index + 1], sizeof(Entry) * static_cast<size_t>(s.count - index - 1));
  --s.count;
  std::memset(&s.entries[s.count], 0, sizeof(Entry));
  s.selected = std::min(index, s.count - 1);
  return 1;
}

template <typename Entry>
int32_t StandardSlotsMove(StandardSlots<Entry> s, int32_t from, int32_t to) {
  StandardSlotsNormalise(s);
  if (from < 0 || from >= s.count || to < 0 || to >= s.count || from == to) return 0;
  const Entry moved = s.entries[from];
  if (from < to)
    std::memmove(&s.entries[from], &s.entries[from + 1], sizeof(Entry) * static_cast<size_t>(to - from));
  else
    std::memmove(&s.entries[to + 1], &s.entries[to], sizeof(Entry) * static_cast<size_t>(from - to));
  s.entries[to] = moved;
  s.selected = to;
  return 1;
}
