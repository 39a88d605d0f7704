// The cost codes to existing and the fixing of a realization run: the devices, cables
// and cores, terminals and the items of the mounting places of a field get the cost code
// "existing", its cables, cores and terminals their fixed marks, in the field's databases
// and in the logical pages of its circuit pages. Every change is logged and counted.
#pragma once

#include <cstdint>
#include <string>

#include "plan_nature.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib
struct RealizationGroups;

// What the passes do, from the working block and the groups active in the run.
struct RealizationFixOptions {
  bool signs = false;          // sign deletion shares the circuit pages' loop
  bool circuit = false;        // circuit diagrams chosen
  bool deviceExisting = false, cableExisting = false, terminalExisting = false, placeExisting = false;
  bool cableFixed = false, terminalFixed = false;
  bool markedPlacesOnly = false;  // the run takes only the places marked in the place selection
  bool Any() const {
    return deviceExisting || cableExisting || terminalExisting || placeExisting || cableFixed || terminalFixed;
  }
};
RealizationFixOptions RealizationFixOptionsOf(const PlanNatureRealization& block, const RealizationGroups& groups);

// The counts of one pass, each closing its pass in the log.
struct RealizationFixCounts {
  int32_t existingCables = 0, fixedCables = 0, fixedCores = 0;
  int32_t existingDevices = 0, existingTerminals = 0, fixedTerminals = 0;
};
RealizationFixCounts& RealizationFixCountsGet();

// The labels and the two count texts, from the string tables before a run.
void RealizationFixTextsLoad();
// A text of the shell's string table, or the default (UTF-8 here) where it has none.
std::string RealizationShellText(int32_t id, const char* utf8);

// The field's pass, with circuit kind 2 current and the post-redraw callback installed.
void CostCodeFixCircuitPages(const RealizationFixOptions& options);
void DevicesSetExisting(const RealizationFixOptions& options);
void CablesSetExistingOrFixed(const RealizationFixOptions& options);
void PlaceTerminalStripsUpdate(const RealizationFixOptions& options);
// The entries of one strip's table: true when one changed (the table is then written).
bool TerminalStripEntriesUpdate(const RealizationFixOptions& options, modulelib::ConnectionPointTable& table, int32_t base,
                                const char* strip, int32_t& existing, int32_t& fixed);
// The cells of the current logical page: true when one changed.
bool CableCoreCellsFix();
bool TerminalCellsSetExistingOrFixed(const RealizationFixOptions& options);
// The items of the places of the open field that are active and in use to existing,
// `text` closing the count line; with `markedPlacesOnly` only those of them marked in the
// place selection.
void PlaceItemsSetExisting(const char* text, bool markedPlacesOnly);
