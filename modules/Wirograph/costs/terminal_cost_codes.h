// The terminals of every mounting place with their cost codes: the rows the terminal
// member of the cost-code dialogs lists (the connection-point tables of each place and
// rail), their filter by place, rail and code, and the recording of changed codes, first
// into the terminal cells of the plan pages that show them, then into the tables.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "costs/cost_code_items.h"
#include "pointfiles/point_records.h"
#include "win32.h"

constexpr int32_t kTerminalPlaces = 255;
constexpr int32_t kTerminalRails = 62;

// The copy of one rail's connection-point table as read, with a cost item per entry.
struct TerminalRailCopy {
  int32_t terminals = 0;
  int32_t changed = 0;
  std::vector<modulelib::ConnectionPointEntry> entries;
  std::vector<CostItem> items;
};

struct TerminalPlaceSlot {
  int32_t terminals = 0;
  int32_t changed = 0;
  uint8_t rail = 0;  // the rail shown for the place: at loading the first with entries
  std::array<std::unique_ptr<TerminalRailCopy>, kTerminalRails> rails;
};

struct TerminalCostIndex {
  std::vector<TerminalPlaceSlot> places = std::vector<TerminalPlaceSlot>(kTerminalPlaces);
};

// The fields of an entry the dialog reads.
inline bool TerminalEntryIsTerminal(const modulelib::ConnectionPointEntry& e) { return e.inUse > 0; }
inline bool TerminalEntryPending(const modulelib::ConnectionPointEntry& e) { return (e.value10 & 1) != 0; }

// The item data of a row: bit 0, the place index in bits 2-9, the position in bits
// 15-24, the rail index in bits 25-30.
LPARAM TerminalItemData(int32_t place, int32_t rail, int32_t position);
// The place, rail and position of a valid item (one whose place has that rail with an
// entry at the position); false for any other.
bool TerminalItemOf(const TerminalCostIndex& index, LPARAM data, int32_t* place, int32_t* rail, int32_t* position);

typedef bool (*TerminalStopProbe)();
typedef void (*TerminalProgress)(int32_t placeIndex);

// Reads the tables of every place in place order (the connection-point file open as unit
// 13, the connection-wire file as unit 10), each rail with entries copied with its wire
// flags merged in. 0 loaded.
int32_t TerminalCostRowsLoad(TerminalCostIndex& index, TerminalProgress progress);

struct TerminalCostFilter {
  int32_t mode = 1;          // 0 all places, 1 the working place, 2 its working rail
  int32_t place = 1;         // 1-based
  int32_t rail = 0;          // index 0-61
  int32_t terminalNo = 1;    // also the entries that are not terminals
};
bool TerminalCostEntryPasses(const TerminalCostIndex& index, const TerminalCostFilter& filter, int32_t place,
                             int32_t rail, int32_t position);

// The passing entries in place order, rail by rail.
std::vector<LPARAM> TerminalCostRows(const TerminalCostIndex& index, const TerminalCostFilter& filter,
                                     const int32_t* placeOrder, int32_t placeCount);

// The counts of the places and rails (changed: of the listed entries) and of the box.
CostStatistics TerminalCostStatistics(TerminalCostIndex& index, const std::vector<LPARAM>& listed);

// The grid cells of one loaded logical page that show a listed changed terminal take its
// new code; the number of cells rewritten.
int32_t TerminalCostCellsUpdate(const TerminalCostIndex& index, const TerminalCostFilter& filter);

// Records the changed listed entries: the marked pages' terminal cells (each page read
// and written), then the rails' tables. The count of updated cells; `stopped` set when
// the probe stopped it (before the tables, they stay unchanged).
int32_t TerminalCostRowsWrite(TerminalCostIndex& index, const TerminalCostFilter& filter,
                              const std::vector<LPARAM>& listed, TerminalStopProbe stop, bool* stopped);
