// The cable list editor's table of every cable of the project's fields: per cable the
// record being edited and the record as read, its ends as the list shows them and its
// planned core order; the filter by mounting place and field, and the operations the
// editor runs on the table (end devices from the cores, the same length for parallel
// cables, undoing edits) with the "CablesSet" settings it keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stores/cable_file.h"

namespace circuit {

constexpr int32_t kCableEditFields = 254;
constexpr int32_t kCableEditGrowth = 1024;
constexpr int32_t kCableEditNoData = 32000;  // the list row that stands for no data
constexpr uint32_t kComparisonOpenBit = 0x80000000u;
constexpr uint32_t kCoreOrderChangedBit = 0x800u;

enum CableEntryState : uint8_t { kEntryEmpty = 0, kEntryCable = 1, kEntryHeader = 2 };

struct CableEditEntry {
  uint8_t entryState = kEntryEmpty;
  uint8_t fieldIndex = 0;        // field number - 1
  int16_t cableIndex = 0;        // 0-based in the field's cable index
  uint8_t endsSwapped = 0;       // end B is the end shown first
  int32_t firstPlace = 0, firstPosition = 0;
  int32_t secondPlace = 0, secondPosition = 0;
  uint8_t listMark = 0;
  uint8_t sign = 0;
  uint8_t signFixed = 0;
  uint32_t changeFlags = 0;
  int32_t coreOrder[modulekit::kCableCoresMaximum] = {};
  modulekit::CableRecord current{};
  modulekit::CableRecord asRead{};
  uint8_t forceFullWrite = 0;
};

struct CableEditTable {
  std::vector<CableEditEntry> entries;
  bool loaded = false;           // the table exists (it may hold no cable)
  int32_t shownField = 0;        // the field shown first, kept between runs
};
CableEditTable& CableEdits();

// The settings of section "CablesSet" of the user settings, read once per module run.
struct CablesSetSettings {
  int32_t pointX = -16384, pointXSaved = -16384;
  int32_t pointY = -16384, pointYSaved = -16384;
  int32_t sizeX = -16384, sizeXSaved = -16384;
  int32_t sizeY = -16384, sizeYSaved = -16384;
  int32_t cableLongSet = 0, cableLongSetSaved = 0;
  bool read = false;
};
CablesSetSettings& CablesSet();
void CablesSetLoad();

// The list filter of the editor.
struct CableListFilter {
  int32_t placeMode = 0;         // 0 inside/leaving, 1 touching P, 2 between P and Q
  int32_t inside = 1, leaving = 1;
  int32_t fieldMode = 0;         // 0 all fields, 1 the current field, 2 the chosen field
  int32_t chosenField = 0;
  int32_t currentField = 1;
  int32_t placeP = 1, placeQ = 1;
};

typedef bool (*CableLoadStopProbe)();

// Loads field `field`'s cable file when it has one (the editor makes none); a file that
// is there but not a cable file is told with the system's message. False when not loaded.
bool CableFieldFileOpen(int32_t field);


// Builds the table from the cable files of the fields 1-254 (records with their cores).
// A stop adds one empty entry and ends the load. 0 when the whole table was built, 1
// otherwise (memory, stop). `currentField` is the drawing's current field.
int32_t CableEditTableBuild(CableEditTable& table, int32_t currentField, CableLoadStopProbe stop);
void CableEditTableFree();

// Whether entry `index` is listed under the filter (empty entries are listed).
bool CableEntryPassesFilter(const CableEditTable& table, int32_t index, const CableListFilter& filter);
// The field a 1-based mounting place belongs to (0 counts as field 1).
int32_t CablePlaceField(int32_t place);

// The planned core order of a fresh entry: -1, then the identity for every used core.
void CableCoreOrderReset(CableEditEntry& entry);
// Whether the cable's ends are shown exchanged: the stored order, turned round when the
// place filter lists the cables at P and the second end lies at P.
bool CableShownSwapped(const CableEditEntry& entry, const CableListFilter& filter);
// The number the list shows: the field's first cable number plus the cable index.
int32_t CableEntryNumber(const CableEditEntry& entry);

// One end's device from the cores of the cable's Current record; the core count.
int32_t CableEndADeviceFromCores(int32_t index);
int32_t CableEndBDeviceFromCores(int32_t index);

// Whether the two entries join the same places and positions (either way round).
bool CableSameEnds(const CableEditEntry& a, const CableEditEntry& b);
// The length given to every listed cable with the same ends as `current` (not to those
// whose measured length is in force); the indexes changed. Only with CableLongSet 1.
std::vector<int32_t> CableSameLengthSpread(CableEditTable& table, int32_t current, double length,
                                           const std::vector<int32_t>& listed);
// Puts the record as read back into each of `indexes` that is a changed cable; the
// indexes restored.
std::vector<int32_t> CableEditUndoEntries(CableEditTable& table, const std::vector<int32_t>& indexes);

// The menu command of a state: 32212 existing, 32213 used, 32214 to be removed, 32218 to
// be replaced; any other new (0).
int32_t CableStateOfCommand(int32_t command);

}  // namespace circuit
