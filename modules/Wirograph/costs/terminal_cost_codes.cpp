// The terminal rows of the cost-code dialogs: the connection-point tables of the places
// copied rail by rail, filtered, and their changed codes carried into the plan pages'
// terminal cells and the tables.
#include "costs/terminal_cost_codes.h"

#include <cstring>

#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "costs/wirograph_cost_codes.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPositions = 1022;
constexpr int32_t kPages = 512;
constexpr uint32_t kCodeLow = 3u << 28;   // codes 1-3
constexpr uint32_t kCodeReplace = 1u << 31;

TerminalRailCopy* Rail(const TerminalCostIndex& index, int32_t place, int32_t rail) {
  if (place < 1 || place > kTerminalPlaces || rail < 0 || rail >= kTerminalRails) return nullptr;
  return index.places[static_cast<size_t>(place - 1)].rails[static_cast<size_t>(rail)].get();
}

// A cell's code: 1-3 in bits 28-29 of the fourth word, 4 as bit 31, 0 as none.
uint8_t CellCode(uint32_t fourth) {
  if (fourth & kCodeReplace) return kCostReplace;
  return static_cast<uint8_t>((fourth & kCodeLow) >> 28);
}

uint32_t CellCodeSet(uint32_t fourth, uint8_t code) {
  fourth &= ~(kCodeLow | kCodeReplace);
  if (code == kCostReplace) return fourth | kCodeReplace;
  if (code >= 1 && code <= 3) return fourth | (static_cast<uint32_t>(code) << 28);
  return fourth;
}

bool Listed(const TerminalCostFilter& filter, const TerminalCostIndex& index, int32_t place, int32_t rail,
            int32_t position) {
  return TerminalCostEntryPasses(index, filter, place, rail, position);
}

}  // namespace

LPARAM TerminalItemData(int32_t place, int32_t rail, int32_t position) {
  return static_cast<LPARAM>(1u | (static_cast<uint32_t>(place - 1) & 0xFF) << 2 |
                             (static_cast<uint32_t>(position) & 0x3FF) << 15 |
                             (static_cast<uint32_t>(rail) & 0x3F) << 25);
}

bool TerminalItemOf(const TerminalCostIndex& index, LPARAM data, int32_t* place, int32_t* rail, int32_t* position) {
  const uint32_t d = static_cast<uint32_t>(data);
  if (!(d & 1)) return false;
  const int32_t p = static_cast<int32_t>((d >> 2) & 0xFF), r = static_cast<int32_t>((d >> 25) & 0x3F);
  const int32_t k = static_cast<int32_t>((d >> 15) & 0x3FF);
  if (p == 0xFF || r >= kTerminalRails) return false;
  const TerminalRailCopy* copy = Rail(index, p + 1, r);
  if (!copy || k >= kPositions || k >= static_cast<int32_t>(copy->entries.size())) return false;
  *place = p + 1;
  *rail = r;
  *position = k;
  return true;
}

int32_t TerminalCostRowsLoad(TerminalCostIndex& index, TerminalProgress progress) {
  index = TerminalCostIndex{};
  const PlaceStore& places = Places();
  for (int32_t i = 0; i < places.inUse && i < kPlaceMaximum; ++i) {
    const int32_t placeIndex = places.order[i];
    if (placeIndex < 0 || placeIndex >= kTerminalPlaces || placeIndex >= places.count) continue;
    if (progress) progress(placeIndex);
    const int32_t place = placeIndex + 1;
    TerminalPlaceSlot& slot = index.places[static_cast<size_t>(placeIndex)];
    bool first = true;
    for (int32_t rail = 1; rail <= kTerminalRails; ++rail) {
      ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
      const ConnectionPointTable& table = ConnectionPoints();
      if (table.count < 1) continue;
      LoadFieldSettingsRecord(place);
      ReadFieldConnectionWires(kConnectionWiresUnit, place, rail, 0);
      MergeWireFlagsIntoPoints();
      auto copy = std::make_unique<TerminalRailCopy>();
      const int32_t count = table.count < kPositions ? table.count : kPositions;
      copy->entries.assign(table.entries, table.entries + count);
      for (const ConnectionPointEntry& e : copy->entries) {
        const uint8_t code = static_cast<uint8_t>(e.value7);
        const bool terminal = TerminalEntryIsTerminal(e);
        copy->items.push_back(CostItem{terminal ? kCostItemLoaded : kCostItemFaulty, code, code,
                                       static_cast<uint8_t>(terminal && TerminalEntryPending(e) ? 1 : 0)});
        if (terminal) ++copy->terminals;
      }
      slot.terminals += copy->terminals;
      if (first) slot.rail = static_cast<uint8_t>(rail - 1);
      first = false;
      slot.rails[static_cast<size_t>(rail - 1)] = std::move(copy);
    }
  }
  if (progress) progress(-1);
  return 0;
}

bool TerminalCostEntryPasses(const TerminalCostIndex& index, const TerminalCostFilter& filter, int32_t place,
                             int32_t rail, int32_t position) {
  if (filter.mode >= 1 && place != filter.place) return false;
  if (filter.mode == 2 && rail != filter.rail) return false;
  const TerminalRailCopy* copy = Rail(index, place, rail);
  if (!copy || position < 0 || position >= static_cast<int32_t>(copy->entries.size())) return false;
  const ConnectionPointEntry& e = copy->entries[static_cast<size_t>(position)];
  if (!filter.terminalNo && !TerminalEntryIsTerminal(e)) return false;
  if (TerminalEntryIsTerminal(e) && TerminalEntryPending(e)) return true;
  return CostCodeShown(static_cast<uint8_t>(e.value7));
}

std::vector<LPARAM> TerminalCostRows(const TerminalCostIndex& index, const TerminalCostFilter& filter,
                                     const int32_t* placeOrder, int32_t placeCount) {
  std::vector<LPARAM> rows;
  for (int32_t i = 0; i < placeCount; ++i) {
    const int32_t placeIndex = placeOrder[i];
    if (placeIndex < 0 || placeIndex >= kTerminalPlaces) continue;
    for (int32_t rail = 0; rail < kTerminalRails; ++rail) {
      const TerminalRailCopy* copy = Rail(index, placeIndex + 1, rail);
      if (!copy) continue;
      for (int32_t k = 0; k < static_cast<int32_t>(copy->entries.size()); ++k)
        if (TerminalCostEntryPasses(index, filter, placeIndex + 1, rail, k))
          rows.push_back(TerminalItemData(placeIndex + 1, rail, k));
    }
  }
  return rows;
}

CostStatistics TerminalCostStatistics(TerminalCostIndex& index, const std::vector<LPARAM>& listed) {
  CostStatistics s;
  for (TerminalPlaceSlot& slot : index.places) {
    slot.changed = 0;
    s.total += slot.terminals;
    for (auto& copy : slot.rails)
      if (copy) copy->changed = 0;
  }
  for (LPARAM data : listed) {
    int32_t place = 0, rail = 0, k = 0;
    if (!TerminalItemOf(index, data, &place, &rail, &k)) continue;
    TerminalRailCopy& copy = *Rail(index, place, rail);
    const CostItem& item = copy.items[static_cast<size_t>(k)];
    if (item.load != kCostItemLoaded) continue;
    if (item.storedCode < kCostCodeCount) ++s.stored[item.storedCode];
    if (!CostItemChanged(item)) continue;
    ++s.changed;
    ++copy.changed;
    ++index.places[static_cast<size_t>(place - 1)].changed;
    if (item.newCode < kCostCodeCount) ++s.byNewCode[item.newCode];
  }
  return s;
}

int32_t TerminalCostCellsUpdate(const TerminalCostIndex& index, const TerminalCostFilter& filter) {
  int32_t updated = 0;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!logical::IsLogicalCellTerminal(column, row) || logical::LogicalCellTerminalType(column, row) < 2) continue;
      const int32_t position = static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(3, column, row)) >> 8) & 0x3FF) - 1;
      if (position < 0 || position >= kPositions) continue;
      const int32_t place = logical::LogicalCellPlaceNumber(column, row, nullptr, nullptr);
      const int32_t rail = logical::LogicalCellRailNumber(column, row) - 1;
      const TerminalRailCopy* copy = Rail(index, place, rail);
      if (!copy || !Listed(filter, index, place, rail, position)) continue;
      const CostItem& item = copy->items[static_cast<size_t>(position)];
      if (item.load != kCostItemLoaded || !CostItemChanged(item)) continue;
      int32_t* fourth = logical::LogicalWordRef(4, column, row);
      const uint32_t word = static_cast<uint32_t>(*fourth);
      if (CellCode(word) == item.newCode) continue;
      *fourth = static_cast<int32_t>(CellCodeSet(word, item.newCode));
      ++updated;
    }
  if (updated > 0) logical::LogicalPageMarkChanged();
  return updated;
}

int32_t TerminalCostRowsWrite(TerminalCostIndex& index, const TerminalCostFilter& filter,
                              const std::vector<LPARAM>& listed, TerminalStopProbe stop, bool* stopped) {
  if (stopped) *stopped = false;
  // The pages that show a changed terminal, from its first sub-point's page numbers.
  std::vector<bool> marked(kPages + 1, false);
  bool any = false;
  for (LPARAM data : listed) {
    int32_t place = 0, rail = 0, k = 0;
    if (!TerminalItemOf(index, data, &place, &rail, &k)) continue;
    const TerminalRailCopy& copy = *Rail(index, place, rail);
    const CostItem& item = copy.items[static_cast<size_t>(k)];
    if (item.load != kCostItemLoaded || !CostItemChanged(item)) continue;
    any = true;
    const ConnectionPointLevel& sub = copy.entries[static_cast<size_t>(k)].sub[0];
    for (int32_t n = 0; n < 4; ++n)
      if (sub.values9[n] >= 1 && sub.values9[n] <= kPages) marked[static_cast<size_t>(sub.values9[n])] = true;
  }
  if (!any) {
    MessageBeep(0);
    return 0;
  }
  const int32_t current = CurrentFieldState().pageNumber;
  PageNumberRegister(current);
  int32_t updated = 0;
  const int32_t pages = PageList().currentCount < kPages ? PageList().currentCount : kPages;
  for (int32_t page = 1; page <= pages; ++page) {
    if (!marked[static_cast<size_t>(page)]) continue;
    if (stop && stop()) {
      if (stopped) *stopped = true;
      logical::LogicalPageRead(current);
      return updated;
    }
    if (logical::LogicalPageRead(page) != -1) continue;
    updated += TerminalCostCellsUpdate(index, filter);
    logical::LogicalPageWrite(page);
  }
  for (int32_t place = 1; place <= kTerminalPlaces; ++place)
    for (int32_t rail = 0; rail < kTerminalRails; ++rail) {
      TerminalRailCopy* copy = Rail(index, place, rail);
      if (!copy) continue;
      bool changed = false;
      for (int32_t k = 0; k < static_cast<int32_t>(copy->entries.size()); ++k) {
        if (!Listed(filter, index, place, rail, k)) continue;
        CostItem& item = copy->items[static_cast<size_t>(k)];
        ConnectionPointEntry& e = copy->entries[static_cast<size_t>(k)];
        if (item.load != kCostItemLoaded) continue;
        if (item.newCode != item.storedCode) {
          e.value7 = item.newCode;
          item.storedCode = item.newCode;
          changed = true;
        }
        if (item.pending) {
          e.value10 = e.value10 & ~1;
          item.pending = 0;
          changed = true;
        }
      }
      if (!changed) continue;
      ConnectionPointTable& table = ConnectionPoints();
      std::memset(&table, 0, sizeof table);
      table.count = static_cast<int16_t>(copy->entries.size());
      std::memcpy(table.version, "V10.0", 6);
      std::memcpy(table.entries, copy->entries.data(), copy->entries.size() * sizeof(ConnectionPointEntry));
      WriteFieldConnectionPoints(place, rail + 1, 1);
    }
  logical::LogicalPageRead(current);
  return updated;
}
