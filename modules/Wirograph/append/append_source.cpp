// The append source: its data file, snapshots, page loads and usage scan.
#include "append/append_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "append/append_cables.h"
#include "append/append_cells.h"
#include "append/append_redirect.h"
#include "append/append_state.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/store_messages.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int32_t kNameSize = 64;
// Symbol numbers up to this one are a project's own symbols; above it the catalogue's.
constexpr int32_t kProjectSymbolLast = 2048;
constexpr int32_t kSearchingText = 1203;
constexpr int32_t kPageText = 1851;

bool ReferenceEmpty(const uint8_t* reference, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (reference[i] != 0) return false;
  return true;
}

bool ProjectSymbol(int32_t number) { return number >= 1 && number <= kProjectSymbolLast; }

// Reads each used device of another project and counts those that cannot be copied and
// those that lose their type; the module's current device is kept.
void SourceDevicesClassify() {
  PageAppendState& s = PageAppend();
  static ApparatusStore kept;
  kept = Apparatus();
  for (int32_t d = 1; d <= kAppendDevices; ++d) {
    if (!s.devicesUsed[d - 1] || ApparatusRecordRead(kAppendSourceUnit, d, 1, 0) < 0) continue;
    const AppendDeviceCopy copy = AppendDeviceCopyClass(Apparatus().record, Apparatus().symbols);
    s.statistics.devicesNotCopyable += copy == AppendDeviceCopy::NotCopyable;
    s.statistics.devicesLosingType += copy == AppendDeviceCopy::LosesType;
  }
  Apparatus() = kept;
}

// The page being scanned shown in the dialog, as the source numbers it.
void ScanProgressShow(HWND owner, int32_t page) {
  if (!owner) return;
  char searching[32] = "";
  if (LoadStringA(ModuleResourceInstance(), kSearchingText, searching, 17) <= 0)
    std::snprintf(searching, sizeof searching, "%s", "lapon keres.....");
  char text[64];
  std::snprintf(text, sizeof text, "%i.%s", page + PageAppend().sourcePageOffset, searching);
  SetDlgItemTextA(owner, kPageText, text);
}

// The source project's name in force for a moment, as its files are opened by name.
class SourceProjectName {
 public:
  SourceProjectName() {
    const PageAppendState& s = PageAppend();
    if (!s.otherProject) return;
    saved_ = FieldProject().projectName;
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", s.sourceProject);
    active_ = true;
  }
  ~SourceProjectName() {
    if (active_) std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", saved_.c_str());
  }
  SourceProjectName(const SourceProjectName&) = delete;
  SourceProjectName& operator=(const SourceProjectName&) = delete;

 private:
  std::string saved_;
  bool active_ = false;
};

// The module's own records of the target field, kept while a source's are read into
// the same stores (by the snapshots, and by the module's page load of a source page).
struct TargetRecordsKept {
  PlaceStore places = Places();
  FieldRecordStore records = FieldRecords();
  LetterListStore letters = LetterLists();
  ~TargetRecordsKept() {
    Places() = places;
    FieldRecords() = records;
    LetterLists() = letters;
  }
  TargetRecordsKept() = default;
  TargetRecordsKept(const TargetRecordsKept&) = delete;
  TargetRecordsKept& operator=(const TargetRecordsKept&) = delete;
};

// Runs a reader of the module's stores on the source unit, the target's records kept.
template <typename Read>
int32_t OnSourceUnit(Read read) {
  TargetRecordsKept kept;
  FieldUnitState& unit = FieldUnit();
  const int32_t targetUnit = unit.unit;
  unit.unit = kAppendSourceUnit;
  const int32_t result = read();
  unit.unit = targetUnit;
  return result;
}

int32_t SourceSnapshotsLoad() {
  const int32_t failed = SourceBusWiresLoad() | SourceTerminalTypesLoad() | SourcePlacesLoad() |
                         SourceWireTypesLoad();
  SourcePageCountsLoad();
  PageAppend().snapshotsLoaded = failed == 0;
  return failed;
}

void TargetSnapshotsTake() {
  PageAppendState& s = PageAppend();
  TargetBusWiresSnapshot();
  s.sourceTerminalTypes = FieldRecords().terminalTypes;
  s.sourceWireTypes = FieldRecords().wireTypes;
  s.sourcePlaces = Places().records;
  s.sourcePlaceCount = Places().count;
  s.sourcePageCount = PageList().currentCount;
  s.sourcePageOffset = PageList().firstPage;
  s.snapshotsLoaded = 1;
}

void PreselectCurrentPage(int32_t page) {
  if (page >= 1 && page <= kAppendPages) PageAppend().pageSelection[page - 1] = 1;
}

}  // namespace

int32_t SourceBusWiresLoad() {
  PageAppendState& s = PageAppend();
  return OnSourceUnit([&] {
    const int32_t failed = BusWireDataRead() != 0;
    s.sourceBusWiresRead = FieldRecords().busWires;
    s.sourceBusWires = s.sourceBusWiresRead;
    return failed;
  });
}

void TargetBusWiresSnapshot() {
  PageAppendState& s = PageAppend();
  s.sourceBusWiresRead = FieldRecords().busWires;
  s.sourceBusWires = s.sourceBusWiresRead;
}

int32_t SourceTerminalTypesLoad() {
  return OnSourceUnit([] {
    const int32_t failed = TerminalTypesRead() != 0;
    PageAppend().sourceTerminalTypes = FieldRecords().terminalTypes;
    return failed;
  });
}

int32_t SourcePlacesLoad() {
  return OnSourceUnit([] {
    const int32_t failed = PlacesRead(1, 0) != 2;
    PageAppend().sourcePlaces = Places().records;
    PageAppend().sourcePlaceCount = Places().count;
    PageAppend().places.selected = -1;
    return failed;
  });
}

int32_t SourceWireTypesLoad() {
  return OnSourceUnit([] {
    WireTypesRead();
    PageAppend().sourceWireTypes = FieldRecords().wireTypes;
    return 0;
  });
}

void SourcePageCountsLoad() {
  const PageListState kept = PageList();
  PageList().unit = kAppendSourceUnit;
  PageCountsLoad();
  PageAppend().sourcePageCount = PageList().currentCount;
  PageAppend().sourcePageOffset = PageList().firstPage;
  PageList() = kept;
}

int32_t CheckFieldDataVersion(HWND, int32_t field) {
  AppendSourceUnitClose();
  if (field < 1 || field > 255) return 1;
  PageAppendState& s = PageAppend();
  char path[kFieldPathSize];
  {
    SourceProjectName name;
    FieldUnitState& unit = FieldUnit();
    const int32_t target = unit.currentField;
    unit.currentField = field;
    FieldFilePathMake("Mezo", ".Dat", path);
    unit.currentField = target;
  }
  if (DataBaseUnitOpen(kAppendSourceUnit, path, 0) < 0) return 1;
  char text[kNameSize + 1] = {};
  if (DataBaseNameRead(kAppendSourceUnit, 0, 1, text, kNameSize) != 0) {
    DataBaseUnitClose(kAppendSourceUnit);
    return 1;
  }
  // Older field files are read through the record readers' upgrades, which need the
  // project to be of the current data version.
  const bool current = std::strncmp(text, kFieldDataIdentifications[0], kNameSize) == 0;
  const Ell* ell = ModuleEll();
  const int32_t projectVersion = ell ? ell->ProjectDataVersion : FieldProject().versionCode;
  if (!current && FieldDataIdentificationCheck(text) == 0 && projectVersion != kCurrentProjectVersion) {
    const std::string argument = std::string(s.otherProject ? s.sourceProject : FieldProject().projectName) + " - :" +
                                 std::string(ProjectFieldNames().designation[field - 1],
                                             strnlen(ProjectFieldNames().designation[field - 1], 17));
    StoreMessageShow(51, argument.c_str());
    DataBaseUnitClose(kAppendSourceUnit);
    return 1;
  }
  s.sourceUnit = kAppendSourceUnit;
  return 0;
}

void AppendSourceUnitClose() {
  PageAppendState& s = PageAppend();
  if (s.sourceUnit) DataBaseUnitClose(s.sourceUnit);
  s.sourceUnit = 0;
}

int32_t AppendSourceFieldSet(HWND owner, int32_t field) {
  PageAppendState& s = PageAppend();
  if (field < 1 || field > 255) return 1;
  const bool target = !s.otherProject && field == FieldUnit().currentField;
  if (!s.otherProject && field == s.sourceField && s.snapshotsLoaded) return 1;
  if (target) {
    AppendSourceDataFree();
    TargetSnapshotsTake();
    PreselectCurrentPage(CurrentFieldState().pageNumber);
  } else {
    if (CheckFieldDataVersion(owner, field) != 0) return 1;
    AppendSourceDataFree();
    const int32_t loaded = SourceSnapshotsLoad();
    AppendSourceUnitClose();
    if (loaded != 0) {
      AppendSourceDataFree();
      return 1;
    }
  }
  s.sourceField = field;
  AppendMatchAll(true, !target);
  return 0;
}

void AppendWithSourceCurrent(void (*load)(int32_t), int32_t page) {
  FieldUnitState& unit = FieldUnit();
  const int32_t targetField = unit.currentField;
  const int32_t targetUnit = unit.unit;
  const bool other = !AppendSourceIsTarget();
  {
    TargetRecordsKept kept;
    SourceProjectName name;
    if (other) {
      unit.currentField = PageAppend().sourceField;
      unit.unit = kAppendSourceUnit;
    }
    load(page);
  }
  unit.currentField = targetField;
  unit.unit = targetUnit;
}

void AppendSourcePageLoad(int32_t page) {
  AppendWithSourceCurrent([](int32_t p) { CurrentPageSet(p); }, page);
}

void PageUsageCollect() {
  PageAppendState& s = PageAppend();
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      const AppendCell cell = AppendCellAt(column, row);
      s.places.used[AppendCellPlace(cell, s.sourcePlaceCount) - 1] = 1;
      const int32_t wire = AppendCellBusWire(cell);
      if (wire >= 1 && wire <= kBusWires) s.busWires.used[wire - 1] = 1;
      if (AppendCellIsTerminal(cell)) {
        const int32_t code = AppendCellTerminalCode(cell);
        if (code >= 2 && code - 2 < kTerminalTypes && logical::LogicalCellTerminalSymbol(column, row) > 1)
          s.terminalTypes.used[code - 2] = 1;
      }
      if (!AppendCellIsOrigin(cell)) continue;
      const int32_t part = AppendCellPart(cell);
      const int32_t number = AppendCellElementNumber(cell);
      if (part >= 1 && part <= 248 && number >= 1 && number <= kAppendDevices) s.devicesUsed[number - 1] = 1;
      else if (part == kAppendPartCableMark) PageCableCollect(column, row);
      else if (part == 0 && number > 0 && s.otherProject) {
        ++s.statistics.symbolElements;
        if (number <= kProjectSymbolLast) ++s.statistics.projectSymbolElements;
      }
    }
}

void PageWireTypesCollect() {
  PageAppendState& s = PageAppend();
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType();
    if (graphic >= kAppendWireGraphic && graphic < kAppendWireGraphic + 128) s.wireTypes.used[graphic - kAppendWireGraphic] = 1;
  }
}

AppendDeviceCopy AppendDeviceCopyClass(const ApparatusRecord& record, const ApparatusSymbolBlock& symbols) {
  for (int slot = 0; slot < kApparatusGroups; ++slot)
    if (record.groupType[slot] > 0 && ReferenceEmpty(record.groupManufacturer[slot], sizeof record.groupManufacturer[slot]))
      return AppendDeviceCopy::NotCopyable;
  if (!ReferenceEmpty(record.manufacturer, sizeof record.manufacturer))
    return AppendDeviceCopy::Copyable;
  if (ProjectSymbol(record.singleLineSymbol)) return AppendDeviceCopy::NotCopyable;
  for (const ApparatusSymbolRecord& part : symbols.symbol)
    if (part.placed >= 1 && ProjectSymbol(part.symbolNumber)) return AppendDeviceCopy::NotCopyable;
  return record.typeNumber > 0 ? AppendDeviceCopy::LosesType : AppendDeviceCopy::Copyable;
}

int32_t AppendUsageScan(HWND owner) {
  PageAppendState& s = PageAppend();
  s.places.used.assign(kPlaceMaximum, 0);
  s.busWires.used.assign(kBusWires, 0);
  s.terminalTypes.used.assign(kTerminalTypes, 0);
  s.wireTypes.used.assign(128, 0);
  s.devicesUsed.assign(kAppendDevices, 0);
  s.statistics.devicesNotCopyable = s.statistics.devicesLosingType = 0;
  s.statistics.symbolElements = s.statistics.projectSymbolElements = 0;
  PageCablesAlloc();
  const int32_t targetPage = CurrentFieldState().pageNumber;
  const bool other = !AppendSourceIsTarget();
  if (other) {
    PageNumberRegister(targetPage);
    if (CheckFieldDataVersion(nullptr, s.sourceField) != 0) return 1;
  }
  for (int32_t page = 1; page <= kAppendPages; ++page) {
    if (!s.pageSelection[page - 1]) continue;
    ScanProgressShow(owner, page);
    if (other || page != targetPage) AppendSourcePageLoad(page);
    PageUsageCollect();
    PageWireTypesCollect();
  }
  s.statistics.devicesUsed = 0;
  for (uint8_t used : s.devicesUsed) s.statistics.devicesUsed += used;
  PageCablesShrink();
  if (s.otherProject && s.sourceUnit) SourceDevicesClassify();
  if (other) AppendSourceUnitClose();
  CurrentPageSet(targetPage);
  return 0;
}

void AppendLimitCheck() {
  PageAppendState& s = PageAppend();
  PageAppendStatistics& st = s.statistics;
  // What the scan found stays: only the counts of the check start afresh.
  PageAppendStatistics scanned{};
  scanned.devicesUsed = st.devicesUsed;
  scanned.devicesNotCopyable = st.devicesNotCopyable;
  scanned.devicesLosingType = st.devicesLosingType;
  scanned.symbolElements = st.symbolElements;
  scanned.projectSymbolElements = st.projectSymbolElements;
  st = scanned;
  const bool other = !AppendSourceIsTarget();
  AppendUsedListsBuild();
  st.usedPlaces = static_cast<int32_t>(s.places.list.size());
  st.usedBusWires = static_cast<int32_t>(s.busWires.list.size());
  st.usedTerminalTypes = static_cast<int32_t>(s.terminalTypes.list.size());
  st.usedWireTypes = static_cast<int32_t>(s.wireTypes.list.size());
  if (other) {
    for (int32_t i : s.places.list) st.newPlaces += s.places.Target(i) == 0;
    for (int32_t i : s.busWires.list) st.newBusWires += s.busWires.Target(i) == 0;
    for (int32_t i : s.terminalTypes.list) st.newTerminalTypes += s.terminalTypes.Target(i) == 0;
    for (int32_t i : s.wireTypes.list) st.newWireTypes += s.wireTypes.Target(i) == 0;
    // Groups of new circuit wires that match no target group.
    bool marked[kBusWireGroups] = {};
    for (int32_t i : s.busWires.list) {
      const int32_t group = s.sourceBusWires.group[i];
      if (group < 1 || group > kBusWireGroups) continue;
      if (!marked[group - 1]) ++st.usedGroups;
      if (s.busWires.Target(i) == 0 && s.groupMatch[group - 1] == 0 && !marked[group - 1]) ++st.newGroups;
      marked[group - 1] = true;
    }
  }
  PlaceOrderIndexBuild();
  if (Places().inUse + st.newPlaces > 254) st.limitErrors |= 1;
  int32_t devices = 0;
  int slots = 0;
  if (GetHiearcElems(FieldUnit().unit, 3, &slots) != 0) slots = 0;
  for (int32_t d = 1; d <= std::min<int32_t>(slots, kAppendDevices); ++d) {
    int segments = 0;
    int lengths[1];
    if (DataBaseGetSegmens(FieldUnit().unit, 3, d, &segments, lengths, 1) != 0 || segments < 1) continue;
    if (ApparatusRecordRead(FieldUnit().unit, d, 0, 0) >= 0) devices += Apparatus().record.letterCode[0] != 0;
  }
  if (devices + st.devicesUsed > kAppendDevices) st.limitErrors |= 2;
  int32_t wires = 0, groups = 0, terminalTypes = 0, wireTypes = 0;
  const BusWireRecord& own = FieldRecords().busWires;
  for (uint8_t order : own.order) wires += order > 0;
  for (uint8_t order : own.groupOrder) groups += order > 0;
  for (uint8_t order : FieldRecords().terminalTypes.typeNumber) terminalTypes += order > 0;
  for (int i = 0; i < FieldRecords().wireTypes.count && i < 128; ++i) wireTypes += FieldRecords().wireTypes.entry[i].number > 0;
  st.existingPlaces = Places().inUse;
  st.existingDevices = devices;
  st.existingBusWires = wires;
  st.existingGroups = groups;
  st.existingTerminalTypes = terminalTypes;
  st.existingWireTypes = wireTypes;
  if (wires + st.newBusWires > 254) st.limitErrors |= 4;
  if (groups + st.newGroups > 31) st.limitErrors |= 8;
  if (terminalTypes + st.newTerminalTypes > 30) st.limitErrors |= 16;
  if (wireTypes + st.newWireTypes > 128) st.limitErrors |= 32;
}
