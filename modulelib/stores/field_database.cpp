// The field database of the current field: folders, identification, compaction and
// the planning-time log.
#include "stores/field_database.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/module_log.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/store_messages.h"
#include "stores/unit_compress.h"

namespace modulekit {

namespace {

constexpr int kListPageKind = 14;
constexpr int kFieldWorkUnit = 11;
constexpr int kCompressBufferSize = 2 * 1024 * 1024;
constexpr int kNameSize = 64;

void CopyText(char* out, const std::string& text) {
  std::snprintf(out, kFieldPathSize, "%s", text.c_str());
}

// Versions whose fields lie in three-digit folders and whose common part has a folder.
bool ThreeDigitFolders(int versionCode) {
  switch (versionCode) {
    case 9: case 13: case 17: case 21: case 25: case 29: case 33: case 37: case 39:
      return true;
    default:
      return false;
  }
}

std::string FieldFolderName(int field) {
  char name[32];
  if (ThreeDigitFolders(FieldProject().versionCode)) {
    if (field == 255) return "Project";
    std::snprintf(name, sizeof name, "MEZO%3i", field);
  } else {
    std::snprintf(name, sizeof name, "MEZO%2i", field);
  }
  for (char* c = name + 4; *c; ++c)
    if (*c == ' ') *c = '_';
  return name;
}

std::string FieldDirectoryOf(int field) {
  const FieldProjectState& project = FieldProject();
  if (project.pageKind == kListPageKind) return std::string(project.dataDirectory) + "List";
  return std::string(project.projectFolder) + project.projectName + ".All\\" + FieldFolderName(field);
}

}  // namespace

FieldProjectState& FieldProject() {
  static FieldProjectState state;
  return state;
}

const char* const kFieldDataIdentifications[11] = {
    "FieldData for TarvoCAD VOLMARK V100",     "FieldDataBase for TarvoCAD VOLMARK V6.0",
    "FieldDataBase for TarvoCAD VOLMARK V6.3", "FieldDataBase for TarvoCAD VOLMARK V6.4",
    "FieldDataBase for TarvoCAD VOLMARK V7.0", "FieldData for TarvoCAD VOLMARK V9.1",
    "FieldData for TarvoCAD VOLMARK V9.0",     "FieldData for TarvoCAD VOLMARK V8.5",
    "FieldData for TarvoCAD VOLMARK V8.4",     "FieldData for TarvoCAD VOLMARK V8.3",
    "FieldData for TarvoCAD VOLMARK V8.0"};

void FieldFolderNameMake(char* out, int leadingBackslash, int trailingBackslash) {
  std::string name = FieldFolderName(FieldUnit().currentField);
  if (leadingBackslash) name = "\\" + name;
  if (trailingBackslash) name += "\\";
  CopyText(out, name);
}

void FieldDirectoryGet(char* out) { CopyText(out, FieldDirectoryOf(FieldUnit().currentField)); }

void FieldFilePathMake(const char* baseName, const char* extension, char* out) {
  std::string path = FieldDirectoryOf(FieldUnit().currentField) + "\\" + (baseName ? baseName : "");
  if (extension && *extension) path += extension;
  CopyText(out, path);
}

void DataDirectoryGet(int kind, int fieldNumber, char* out) {
  if (kind == 2 && fieldNumber > 0) {
    CopyText(out, FieldDirectoryOf(fieldNumber) + "\\");
    return;
  }
  CopyText(out, FieldProject().dataDirectory);
}

int FieldDataIdentificationCheck(const char* text) {
  for (const char* accepted : kFieldDataIdentifications)
    if (std::strncmp(text, accepted, kNameSize) == 0) return 0;
  return 1;
}

int FieldDataFileOpen(HWND, int report) {
  FieldUnitState& unit = FieldUnit();
  unit.fieldWritable = 0;
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  // The field of an older project is opened for reading only, so that it stays as it is.
  const bool writing = FieldProject().versionCode == kCurrentProjectVersion;
  const int opened = DataBaseUnitOpen(unit.unit, path, writing ? 1 : 0);
  if (opened < 0) return 1;
  if (opened == 0 && writing) unit.fieldWritable = 1;
  unit.fieldOpen = 1;
  char name[kNameSize + 1] = {};
  if (DataBaseNameRead(unit.unit, 0, 1, name, kNameSize) != 0) return 1;
  const std::string argument = FieldMessageArgument();
  if (FieldDataIdentificationCheck(name) == 0) {
    // Writing was asked and refused: another instance holds the file (or it is marked
    // read-only). The designer learns it now, not when a store writes nothing.
    if (report && writing && !unit.fieldWritable) StoreMessageShow(55, argument.c_str());
    return 0;
  }
  if (report) StoreMessageShow(51, argument.c_str());
  return 1;
}

int FieldDataUnitOpenAs(int fieldNumber, int unit, int write) {
  FieldUnitState& state = FieldUnit();
  const int current = state.currentField;
  state.currentField = fieldNumber;
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  state.currentField = current;
  return DataBaseUnitOpen(unit, path, write) < 0 ? 1 : 0;
}

int FieldDataUnitOpenWrite(int fieldNumber, int unit) { return FieldDataUnitOpenAs(fieldNumber, unit, 1); }

int FieldDataNameUpgrade(int unit) {
  const FieldUnitState& state = FieldUnit();
  if (FieldProject().versionCode != kCurrentProjectVersion || !state.fieldWritable || !state.fieldOpen)
    return 0;
  char name[kNameSize + 1] = {};
  if (DataBaseNameRead(unit, 0, 1, name, kNameSize) != 0) return 1;
  if (std::strncmp(name, kFieldDataIdentifications[0], kNameSize) == 0) return 0;
  if (DataBaseNameWrite(unit, 0, 1, kFieldDataIdentifications[0]) != 0) return 1;
  for (const char* kept : {"FieldDataBase for TarvoCAD VOLMARK V7.0", "FieldData for TarvoCAD VOLMARK V8.0",
                           "FieldData for TarvoCAD VOLMARK V8.4", "FieldData for TarvoCAD VOLMARK V8.3"})
    if (std::strncmp(name, kept, kNameSize) == 0) return 0;
  for (int element : {7, 8, 9})
    if (DataBaseSetSegmens(unit, 0, element, 4) != 0) return 1;
  return 0;
}

// The compacted copy is built beside the database and put in its place by one rename,
// so that a failure at any step leaves Mezo.Dat whole.
void FieldDataCompress() {
  FieldUnitState& unit = FieldUnit();
  if (!unit.fieldWritable || IsDataBaseWrite(unit.unit) != 1) return;
  char path[kFieldPathSize];
  char work[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  FieldFilePathMake("Mezo", ".Tmp", work);
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(kCompressBufferSize);
  } catch (...) {
    return;
  }
  SetDataNewHiearc(unit.unit, 1, 255);
  if (UnitCompressBeside(unit.unit, kFieldWorkUnit, path, work, buffer.data(), kCompressBufferSize, nullptr) ==
      UnitCompressResult::kNotReplaced)
    ModuleSystemLog("Field database compaction not put in place", work);
  // A compaction that failed early may have left the unit open on the old file.
  if (IsDataBaseWrite(unit.unit) != 1 && DataBaseUnitOpen(unit.unit, path, 1) < 0) {
    unit.fieldOpen = 0;
    return;
  }
  PlacesWrite(0);
}

// Shift by position: reversible, and the same text reads differently in each place.
void PlanningTextScramble(uint8_t* text, int size) {
  for (int i = 0; i < size; ++i) text[i] = static_cast<uint8_t>(text[i] + (i * 7 % 13) + 1);
}

void PlanningTextUnscramble(uint8_t* text, int size) {
  for (int i = 0; i < size; ++i) text[i] = static_cast<uint8_t>(text[i] - (i * 7 % 13) - 1);
}

namespace {

constexpr uint8_t kDesignerTag = 254;
constexpr uint8_t kSecondNameTag = 253;
constexpr uint8_t kDayTag = 252;
constexpr int kLogHead = 7;
constexpr int kDayEntrySize = 9;
constexpr int kLogRestartLength = 63919;

struct PlanningLogWalk {
  std::string designer;
  std::string secondName;
  int32_t lastDay = -1;  // offset of the last day entry
  int64_t total = 0;
  bool damaged = false;
};

std::string TextOf(const uint8_t* scrambled, int size) {
  std::vector<uint8_t> text(scrambled, scrambled + size);
  PlanningTextUnscramble(text.data(), size);
  return std::string(reinterpret_cast<const char*>(text.data()), strnlen(reinterpret_cast<const char*>(text.data()), size));
}

int EntrySize(uint8_t tag) {
  switch (tag) {
    case kDesignerTag: return 1 + kPlanningDesignerSize;
    case kSecondNameTag: return 1 + kPlanningSecondNameSize;
    case kDayTag: return kDayEntrySize;
    default: return 0;
  }
}

PlanningLogWalk WalkLog(const uint8_t* log, int32_t length) {
  PlanningLogWalk walk;
  for (int32_t at = kLogHead; at < length;) {
    const int size = EntrySize(log[at]);
    if (size == 0 || at + size > length) {
      walk.damaged = true;
      return walk;
    }
    if (log[at] == kDesignerTag) walk.designer = TextOf(log + at + 1, kPlanningDesignerSize);
    if (log[at] == kSecondNameTag) walk.secondName = TextOf(log + at + 1, kPlanningSecondNameSize);
    if (log[at] == kDayTag) {
      int32_t seconds;
      std::memcpy(&seconds, log + at + 5, 4);
      walk.total += seconds;
      walk.lastDay = at;
    }
    at += size;
  }
  return walk;
}

void Restart(uint8_t* log, int32_t& length) {
  std::memset(log, 0, kLogHead);
  std::memcpy(log, "V8.00", 6);
  length = kLogHead;
}

void AppendText(uint8_t* log, int32_t& length, uint8_t tag, const char* text, int size) {
  log[length] = tag;
  uint8_t* field = log + length + 1;
  std::memset(field, 0, size);
  std::memcpy(field, text, strnlen(text, size - 1));
  PlanningTextScramble(field, size);
  length += 1 + size;
}

void AppendDay(uint8_t* log, int32_t& length, const SYSTEMTIME& today, int32_t seconds) {
  uint8_t* entry = log + length;
  entry[0] = kDayTag;
  const int16_t year = static_cast<int16_t>(today.wYear);
  std::memcpy(entry + 1, &year, 2);
  entry[3] = static_cast<uint8_t>(today.wMonth);
  entry[4] = static_cast<uint8_t>(today.wDay);
  std::memcpy(entry + 5, &seconds, 4);
  length += kDayEntrySize;
}

bool IsToday(const uint8_t* entry, const SYSTEMTIME& today) {
  int16_t year;
  std::memcpy(&year, entry + 1, 2);
  return year == today.wYear && entry[3] == today.wMonth && entry[4] == today.wDay;
}

// A "V7.00" log keeps its texts plain; scramble them in place. False: a foreign tag.
bool ConvertV700(uint8_t* log, int32_t length) {
  for (int32_t at = kLogHead; at < length;) {
    const int size = EntrySize(log[at]);
    if (size == 0 || at + size > length) return false;
    if (log[at] != kDayTag) PlanningTextScramble(log + at + 1, size - 1);
    at += size;
  }
  std::memcpy(log, "V8.00", 6);
  return true;
}

}  // namespace

void PlanningTimeRecordUpdate(int32_t seconds, uint8_t* log, int32_t& length, const char* designer,
                              const char* secondName, const SYSTEMTIME& today) {
  if (length > kPlanningLogSize) length = kPlanningLogSize;
  if (length < kLogHead) length = 0;
  if (length >= kLogHead && std::memcmp(log, "V7.00", 6) == 0 && !ConvertV700(log, length))
    Restart(log, length);
  if (length < kLogHead || std::memcmp(log, "V8.00", 6) != 0) Restart(log, length);

  PlanningLogWalk walk = WalkLog(log, length);
  if (walk.damaged) {
    Restart(log, length);
    walk = PlanningLogWalk{};
  }
  if (length > kLogRestartLength) {
    const int64_t total = walk.total;
    Restart(log, length);
    AppendText(log, length, kDesignerTag, "Total planing time:", kPlanningDesignerSize);
    AppendText(log, length, kSecondNameTag, "- - -", kPlanningSecondNameSize);
    AppendDay(log, length, today, static_cast<int32_t>(total > INT32_MAX ? INT32_MAX : total));
    walk = WalkLog(log, length);
  }
  const std::string name = designer ? std::string(designer, strnlen(designer, kPlanningDesignerSize - 1)) : "";
  const std::string second = secondName ? std::string(secondName, strnlen(secondName, kPlanningSecondNameSize - 1)) : "";
  if (!name.empty() && name != walk.designer) {
    AppendText(log, length, kDesignerTag, name.c_str(), kPlanningDesignerSize);
    walk.lastDay = -1;
  }
  if (second != walk.secondName) {
    AppendText(log, length, kSecondNameTag, second.c_str(), kPlanningSecondNameSize);
    walk.lastDay = -1;
  }
  if (walk.lastDay >= 0 && IsToday(log + walk.lastDay, today)) {
    int32_t stored;
    std::memcpy(&stored, log + walk.lastDay + 5, 4);
    stored = stored > INT32_MAX - seconds ? INT32_MAX : stored + seconds;
    std::memcpy(log + walk.lastDay + 5, &stored, 4);
    return;
  }
  AppendDay(log, length, today, seconds);
}

}  // namespace modulekit
