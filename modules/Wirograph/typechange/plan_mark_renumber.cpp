// The page order of the devices of a sign code.
#include "typechange/plan_mark_renumber.h"

#include <utility>
#include <vector>

namespace circuit {

namespace {

struct Occurrence {
  int16_t page, column, row;
  int32_t key;
  int16_t index;
  uint8_t kind;
};

// The exchange sort of the collection and the numbering: position i takes every later
// item whose key is strictly smaller.
template <typename T, typename Key>
void ExchangeSort(std::vector<T>& items, Key key) {
  for (size_t i = 0; i + 1 < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
}

}  // namespace

int32_t PlanMarkSortKey(int32_t direction, int32_t page, int32_t column, int32_t row) {
  return page * 10000 + (direction ? column * 100 + row : column + row * 100);
}

void PlanMarkFirstOccurrence(const ApparatusStore& device, int32_t direction, bool force, PlanMarkEntry& entry) {
  entry.page = entry.column = entry.row = 0;
  entry.kind = 0;
  entry.index = 0;
  const int32_t symbols = device.record.symbolCount;
  const ApparatusSymbolRecord& first = device.symbols.symbol[0];
  if (!force && symbols > 0 && first.symbolNumber > 0 && first.placed > 0) {
    entry.page = first.page;
    entry.column = first.column;
    entry.row = first.row;
    return;
  }
  std::vector<Occurrence> found;
  for (int32_t i = 0; i < symbols && i < kApparatusSymbols; ++i) {
    const ApparatusSymbolRecord& s = device.symbols.symbol[i];
    if (s.symbolNumber > 0 && s.placed > 0)
      found.push_back({s.page, s.column, s.row, PlanMarkSortKey(direction, s.page, s.column, s.row),
                       static_cast<int16_t>(i), 0});
  }
  for (int32_t i = 0; i < kApparatusSymbols; ++i) {
    const TerminalPlacementRecord& t = device.terminals.placement[i];
    if (t.state > 0)
      found.push_back({t.page, t.column, t.row, PlanMarkSortKey(direction, t.page, t.column, t.row),
                       static_cast<int16_t>(i), 1});
  }
  if (found.empty()) return;
  ExchangeSort(found, [](const Occurrence& o) { return o.key; });
  entry.page = found[0].page;
  entry.column = found[0].column;
  entry.row = found[0].row;
  entry.kind = found[0].kind;
  entry.index = found[0].index;
}

void PlanMarkSort(std::vector<PlanMarkEntry>& entries, int32_t direction) {
  for (PlanMarkEntry& e : entries) e.sortKey = PlanMarkSortKey(direction, e.page, e.column, e.row);
  ExchangeSort(entries, [](const PlanMarkEntry& e) { return e.sortKey; });
}

}  // namespace circuit
