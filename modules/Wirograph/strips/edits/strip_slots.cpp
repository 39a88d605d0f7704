// The renumbering editor's slot edits.
#include "strips/edits/strip_slots.h"

#include <cstring>
#include <vector>

#include "strips/model/strip_entry_fields.h"
#include "win32.h"

using namespace modulelib;

bool SlotBridgedToPrevious(const ConnectionPointTable& table, int slot) {
  if (slot <= 0 || slot >= table.count) return false;
  const ConnectionPointEntry& before = table.entries[slot - 1];
  const ConnectionPointEntry& e = table.entries[slot];
  for (int side = 0; side < 2; ++side)
    if (StripJumper(before, side) > 0 && StripJumper(e, side) == StripJumper(before, side)) return true;
  return false;
}

namespace {

bool InsideRun(int code) {
  return code == 1 || code == 3 || code == 4 || code == 5 || code == 10 || code == 30;
}

}  // namespace

bool EmptySlotInsert(StripRenumberRecord& r, int at) {
  ConnectionPointTable& t = r.table;
  const int n = t.count;
  if (n >= kStripSlots || at < 0 || at > n || SlotBridgedToPrevious(t, at)) return false;
  ConnectionPointEntry empty{};
  for (int level = 0; level < 4; ++level) empty.sub[level].potential = -1;
  if (at > 0) {
    const ConnectionPointEntry& before = t.entries[at - 1];
    // Inside a rail run or a block the new slot passes it, so the run goes on across it.
    for (int side = 0; side < 2; ++side)
      if (InsideRun(StripRailCode(before, side))) StripRailCodeSet(empty, side, 4);
    const int marker = StripBlockMarker(before);
    if (marker == 1 || marker == 2 || marker == 4) StripBlockMarkerSet(empty, 4);
  }
  std::memmove(&t.entries[at + 1], &t.entries[at], sizeof(ConnectionPointEntry) * static_cast<size_t>(n - at));
  std::memmove(&r.newPosition[at + 1], &r.newPosition[at], sizeof(int16_t) * static_cast<size_t>(n - at));
  std::memmove(&r.flag[at + 1], &r.flag[at], static_cast<size_t>(n - at));
  t.entries[at] = empty;
  r.newPosition[at] = -1;
  r.flag[at] = 0;
  t.count = static_cast<int16_t>(n + 1);
  return true;
}

bool EmptySlotRemove(StripRenumberRecord& r, int at) {
  ConnectionPointTable& t = r.table;
  const int n = t.count;
  if (at < 0 || at >= n || StripSlotUsed(t.entries[at])) return false;
  const size_t after = static_cast<size_t>(n - at - 1);
  std::memmove(&t.entries[at], &t.entries[at + 1], sizeof(ConnectionPointEntry) * after);
  std::memmove(&r.newPosition[at], &r.newPosition[at + 1], sizeof(int16_t) * after);
  std::memmove(&r.flag[at], &r.flag[at + 1], after);
  std::memset(&t.entries[n - 1], 0, sizeof t.entries[n - 1]);
  r.newPosition[n - 1] = 0;
  r.flag[n - 1] = 0;
  t.count = static_cast<int16_t>(n - 1);
  return true;
}

bool StripRowsMove(StripRenumberRecord& r, int drop, int first, const uint8_t* selected, int16_t* rowIndex,
                   int16_t* reselect) {
  ConnectionPointTable& t = r.table;
  const int n = t.count;
  if (first < 0 || drop < 0 || drop >= n || drop == first || !selected) return false;
  const ConnectionPointEntry& d = t.entries[drop];
  bool refused = false;
  if (drop < first) {
    if (StripSlotUsed(d) && drop > 0) {
      const ConnectionPointEntry& above = t.entries[drop - 1];
      refused = StripJumper(d, 0) != 0 && StripJumper(d, 0) == StripJumper(above, 0) && StripJumper(d, 1) != 0 &&
                StripJumper(d, 1) == StripJumper(above, 1);
    }
  } else if (drop + 1 < n && StripSlotUsed(t.entries[drop + 1])) {
    const ConnectionPointEntry& below = t.entries[drop + 1];
    for (int side = 0; side < 2; ++side)
      if (StripJumper(d, side) != 0 && StripJumper(d, side) == StripJumper(below, side)) refused = true;
  }
  if (refused) {
    MessageBeep(0);
    return false;
  }
  std::vector<int> moved, kept;
  for (int i = 0; i < n; ++i) (selected[i] ? moved : kept).push_back(i);
  if (moved.empty()) return false;
  // Upward the block starts at the drop row, downward it ends there; its order stays.
  int at = 0;
  if (drop < first) {
    while (at < static_cast<int>(kept.size()) && kept[static_cast<size_t>(at)] < drop) ++at;
  } else {
    at = drop - static_cast<int>(moved.size()) + 1;
    if (at < 0) at = 0;
    if (at > static_cast<int>(kept.size())) at = static_cast<int>(kept.size());
  }
  std::vector<int> order(kept.begin(), kept.begin() + at);
  order.insert(order.end(), moved.begin(), moved.end());
  order.insert(order.end(), kept.begin() + at, kept.end());
  std::vector<ConnectionPointEntry> entries(t.entries, t.entries + n);
  std::vector<int16_t> positions(r.newPosition, r.newPosition + n);
  std::vector<uint8_t> flags(r.flag, r.flag + n);
  std::vector<int16_t> rows(rowIndex ? rowIndex : r.newPosition, (rowIndex ? rowIndex : r.newPosition) + n);
  for (int i = 0; i < n; ++i) {
    const size_t from = static_cast<size_t>(order[static_cast<size_t>(i)]);
    t.entries[i] = entries[from];
    r.newPosition[i] = positions[from];
    r.flag[i] = flags[from];
    if (rowIndex) rowIndex[i] = rows[from];
  }
  if (reselect) {
    for (int i = 0; i < kStripSlots; ++i) reselect[i] = -1;
    for (size_t k = 0; k < moved.size(); ++k) reselect[k] = static_cast<int16_t>(at + static_cast<int>(k));
  }
  return true;
}
