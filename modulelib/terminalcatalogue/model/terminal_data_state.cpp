// The terminal data state file of a maker: its name, its opening and creation with the
// identification text, and the segment-5 records of its rail types and items.
#include "terminalcatalogue/terminal_data_state.h"

#include <cstdio>
#include <cstring>

#include "frame/segment_readers.h"
#include "segbase.h"
#include "stores/field_database.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kPathSize = 260;
constexpr int32_t kDatabaseNameMost = 128;  // the manager takes names shorter than this
// Longer than the 43 characters, so that a longer name is not cut into a match.
constexpr int32_t kIdentificationBuffer = 64;
constexpr int32_t kFirstStateUnit = 17, kLastStateUnit = 127;
constexpr int32_t kMissingFileError = 10;
constexpr int32_t kRailChoiceElement = 2, kRailChoiceSegment = 2;
constexpr int32_t kSegmentsMost = 16;

const char kFileNames[kTerminalDataStateMakers][kManufacturerFileNameSize] = {
    "", "Weidmuller", "WAGO", "Phoenix_Contact", "Next", "", "", ""};

// Level 0 the identification and the rail choice; level 2 rail types; level 3 items.
int32_t NewStateFile(int32_t unit, const char* path) {
  const int16_t levels[5] = {2, 0, 4096, 8192, 0};
  if (DataBaseUnitNewOpen(unit, path, levels) != 0) return -1;
  if (DataBaseSetSegmens(unit, 0, 1, 1) != 0 || DataBaseSetSegmens(unit, 0, kRailChoiceElement, 2) != 0 ||
      DataBaseNameWrite(unit, 0, 1, kTerminalDataStateIdentification) != 0) {
    DataBaseUnitClose(unit);
    return -1;
  }
  return 0;
}

}  // namespace

bool AccessoryRefSet(const AccessoryRef& ref) { return ref.type >= 1 && ref.item >= 1; }

const char* ManufacturerFileName(int32_t maker) {
  if (maker < 0 || maker >= kTerminalDataStateMakers) return "";
  return kFileNames[maker];
}

bool TerminalDataStatePath(const char* prefix, char* out) {
  const FieldProjectState& project = FieldProject();
  const int written =
      std::snprintf(out, kPathSize, "%s%s.All\\%s-Terminal.Term", project.projectFolder, project.projectName, prefix);
  return written > 0 && written < kDatabaseNameMost;
}

int32_t TerminalDataStateOpen(const char* prefix, int32_t create) {
  if (!prefix || !*prefix) return -1;
  char path[kPathSize] = {};
  if (!TerminalDataStatePath(prefix, path)) return -1;
  const int32_t unit = GetFirstFreeUnit();
  if (unit < kFirstStateUnit || unit > kLastStateUnit) return -1;
  DataBaseSetNoError(kMissingFileError);
  if (DataBaseUnitOpen(unit, path, 1) != 0) {
    if (!create || NewStateFile(unit, path) != 0) return -1;
  }
  char name[kIdentificationBuffer + 1] = {};
  if (DataBaseNameRead(unit, 0, 1, name, kIdentificationBuffer) != 0 ||
      std::strcmp(name, kTerminalDataStateIdentification) != 0) {
    // Kept as it is: whatever the file holds is not ours to throw away.
    DataBaseUnitClose(unit);
    return -1;
  }
  return unit;
}

int32_t AccessoryRecordRead(int32_t unit, int32_t element, int32_t level, void* buffer, int32_t size) {
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (unit <= 0 || element <= 0) return 1;
  int count = 0;
  int lengths[kSegmentsMost] = {};
  if (DataBaseGetSegmens(unit, level, element, &count, lengths, kSegmentsMost) != 0) return 0;
  if (count < kTerminalDataStateSegment || lengths[kTerminalDataStateSegment - 1] <= 0) return 0;
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, kTerminalDataStateSegment, buffer, size, &read) != 0) return 0;
  return read >= size ? 1 : 0;
}

void AccessoryRecordWrite(int32_t unit, int32_t element, int32_t level, const void* record, int32_t size) {
  if (element <= 0) return;
  if (SegmentsAtLeast(unit, level, element, kTerminalDataStateSegment) != 0) return;
  DataBaseSegmensWrite(unit, level, element, kTerminalDataStateSegment, record, size);
}

int32_t RailChoiceRead(int32_t unit, RailChoiceRecord* record) {
  *record = RailChoiceRecord{};
  if (unit <= 0) return 0;
  RailChoiceRecord stored{};
  int read = 0;
  if (DataBaseSegmensRead(unit, 0, kRailChoiceElement, kRailChoiceSegment, &stored, sizeof stored, &read) != 0 ||
      read != static_cast<int>(sizeof stored))
    return 0;
  *record = stored;
  return 1;
}

int32_t RailChoiceWrite(int32_t unit, const RailChoiceRecord& record) {
  if (SegmentsAtLeast(unit, 0, kRailChoiceElement, kRailChoiceSegment) != 0) return -1;
  RailChoiceRecord stored = record;
  stored.changed = 0;
  return DataBaseSegmensWrite(unit, 0, kRailChoiceElement, kRailChoiceSegment, &stored, sizeof stored);
}

int32_t LegacyRailChoiceElement(int32_t maker) { return maker == 2 || maker == 3 ? maker * 14 - 12 : 2; }

}  // namespace terminalcatalogue
