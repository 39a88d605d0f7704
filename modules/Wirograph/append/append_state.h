// The page append's one state: the source field and its snapshots, the page selection,
// the resolution tables of places, circuit wires, terminal types and wire types, the
// usage found on the selected pages, the options and the maps of a run. The append
// dialog, the redirections and the run share it.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_records.h"

constexpr int32_t kAppendPages = 512;
constexpr int32_t kAppendDevices = 4090;
constexpr int32_t kAppendSourceUnit = 11;

// The options of the append dialog, with their defaults of a settings file without them.
struct PageAppendOptions {
  int32_t keepDesignation = 1;   // "TervjelMarad"
  int32_t numberPerPlace = 1;    // "TervjelHelyek"
  int32_t insertMode = 0;        // "AppendMod": 0 after the last page, 1 before the current
  int32_t clearPriority = 1;     // "SorPrioritas"
  int32_t clearTerminalFixed = 0;  // "SorRogzites"
  int32_t clearCableFixed = 1;   // "KabelRogzites"
  int32_t clearCableBreak = 0;   // "KabelTores"
  int32_t clearCableCore = 0;    // "KabelEr"
};

// One kind of object the pages refer to: per source index its use on the selected pages,
// the user's redirection and the automatic match (target index + 1, 0 none), and the
// used objects in display order.
struct AppendResolution {
  std::vector<uint8_t> used;
  std::vector<int32_t> redirect;
  std::vector<int32_t> match;
  std::vector<int32_t> list;
  int32_t selected = -1;
  void Reset(int count) {
    used.assign(count, 0);
    redirect.assign(count, 0);
    match.assign(count, 0);
    list.clear();
    selected = -1;
  }
  // The target of source object i: the redirection, else the match; 0 a new object.
  int32_t Target(int i) const {
    if (i < 0 || i >= static_cast<int>(redirect.size())) return 0;
    return redirect[i] ? redirect[i] : match[i];
  }
};

struct PageAppendStatistics {
  int32_t devicesUsed = 0;
  int32_t devicesNotCopyable = 0;
  int32_t devicesLosingType = 0;
  // Another project: symbol elements on the pages that belong to no device, and those
  // among them whose symbol is the project's own (numbers 1-2048).
  int32_t symbolElements = 0, projectSymbolElements = 0;
  int32_t newPlaces = 0, newBusWires = 0, newGroups = 0, newTerminalTypes = 0, newWireTypes = 0;
  int32_t usedPlaces = 0, usedBusWires = 0, usedGroups = 0, usedTerminalTypes = 0, usedWireTypes = 0;
  int32_t cablesUsed = 0, cablesNotUsed = 0;
  // What the target field already holds, counted by the limit check.
  int32_t existingPlaces = 0, existingDevices = 0, existingBusWires = 0, existingGroups = 0;
  int32_t existingTerminalTypes = 0, existingWireTypes = 0;
  // One bit per kind exceeded: 1 places, 2 devices, 4 circuit wires, 8 groups, 16
  // terminal types, 32 wire types.
  int32_t limitErrors = 0;
};

struct PageAppendState {
  int32_t sourceField = 0;       // 1-254, 0 none chosen
  int32_t otherProject = 0;
  char sourceProject[33] = "";
  // The source project's two header texts and its field names and titles, kept while
  // the source is another project.
  char sourceProjectTexts[2][41] = {};
  std::vector<modulekit::FieldNameTable> sourceFieldNames;
  std::vector<modulekit::FieldTitleTable> sourceFieldTitles;
  // The source is the current field and its only chosen page is the current page.
  int32_t currentPageOnly = 0;
  int32_t sourceUnit = 0;        // 11 while the source field's data file is open
  int16_t pageSelection[kAppendPages] = {};
  PageAppendOptions options;
  // The source snapshots.
  int32_t snapshotsLoaded = 0;
  std::vector<modulekit::PlaceRecord> sourcePlaces;
  int32_t sourcePlaceCount = 0;
  modulekit::BusWireRecord sourceBusWires{};      // the working copy
  modulekit::BusWireRecord sourceBusWiresRead{};  // as read
  modulekit::TerminalTypesRecord sourceTerminalTypes{};
  modulekit::WireTypeList sourceWireTypes{};
  int32_t sourcePageCount = 0;
  // Added to the source field's circuit page numbers where they are shown.
  int32_t sourcePageOffset = 0;
  // Resolution of the four kinds and the circuit-wire groups' match.
  AppendResolution places, busWires, terminalTypes, wireTypes;
  int32_t groupMatch[modulekit::kBusWireGroups] = {};
  // Found by the usage scan.
  std::vector<uint8_t> devicesUsed = std::vector<uint8_t>(kAppendDevices);
  PageAppendStatistics statistics;
  // A run's maps: the target device of each source device, the target group of each
  // source circuit-wire group (-1 none yet).
  std::vector<int16_t> deviceMap = std::vector<int16_t>(kAppendDevices);
  int32_t groupMap[modulekit::kBusWireGroups] = {};
  int32_t busy = 0;
  int32_t progressTotal = 0, progressPosition = 0;
};
PageAppendState& PageAppend();

// Number of selected pages, and of those among 1..page - 1.
int32_t AppendSelectedCount();
int32_t AppendSelectedBefore(int32_t page);
// The source is the target field of this project.
bool AppendSourceIsTarget();
// Frees the snapshots and clears the resolution of every kind.
void AppendSourceDataFree();
// Frees the source project's copies of its header texts, field names and titles.
void AppendProjectSnapshotsFree();
