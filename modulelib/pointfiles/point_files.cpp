// Point files of a field: openers, upgrades and table reads and writes.
#include "pointfiles/point_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "qualified_db.h"
#include "segbase.h"
#include "docfiles/unit_helpers.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kUpgradeUnit = 11;
constexpr int kWorkBlock = 2 * 1024 * 1024;
constexpr int kSegbaseFileOpenError = 10;

const char kPlaceOldName[] = "PlaceAparats for TarvoCAD VOLMARK V6.0";
const char kPointsV63Name[] = "Conection points for TarvoCAD VOLMARK V6.3";
const char kPointsV60Name[] = "Conection points for TarvoCAD VOLMARK V6.0";
const char kWireOldName[] = "Conection wire for TarvoCAD VOLMARK V6.0";

bool oldLayout = false;
bool placeAparatsDirty = false;

std::string FieldPath(const char* base, const char* extension) {
  char path[kFieldPathSize];
  FieldFilePathMake(base, extension, path);
  return path;
}

void StopRunningJob() {
  if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
}

int Refuse(int unit, int message, bool show) {
  if (unit >= 0) DataBaseUnitClose(unit);
  StopRunningJob();
  if (show) {
    const ApplDllVezMu* host = ModuleHost();
    VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), message,
                       message == 303 ? nullptr : "", 16, 0);
  }
  return message;
}

// The identification text of the open unit; empty when it cannot be read.
std::string Identification(int unit, int limit) {
  char name[64] = {};
  if (DataBaseNameRead(unit, 0, 1, name, limit + 1) != 0) return {};
  name[limit] = 0;
  return name;
}

bool MayUpgrade(int unit) { return ProjectState().projectWritable != 0 && IsDataBaseWrite(unit) > 0; }

// Rewrites an old file through a temporary copy with the levels raised, and names it in
// the current identification. False when a step failed.
bool Upgrade(int unit, const char* base, const int* levels, int levelCount, const char* identification) {
  const std::string inf = FieldPath(base, ".Inf");
  const std::string tmp = FieldPath(base, ".Tmp");
  for (int i = 0; i < levelCount; ++i)
    if (SetDataNewHiearc(unit, levels[i], 255) != 0 && levels[i] < 3) return false;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kWorkBlock]);
  if (!block) return false;
  // The compression closes both units: closing them again would show Segbase's error.
  if (UnitCompressBeside(unit, kUpgradeUnit, inf.c_str(), tmp.c_str(), block.get(), kWorkBlock, nullptr) !=
      UnitCompressResult::kReplaced)
    return false;
  if (DataBaseUnitOpen(unit, inf.c_str(), 1) < 0) return false;
  return DataBaseNameWrite(unit, 0, 1, identification) == 0;
}

bool Version(const char* version, const char* text) { return std::memcmp(version, text, 6) == 0; }

// Page marks: eight 16-bit characteristic values read as four 32-bit page sets.
bool MarksRead(int element, uint32_t sets[4]) {
  std::memset(sets, 0, 16);
  if (element < 1) return false;
  int16_t values[8] = {};
  if (DataBaseJellemzoRead(kConnectionPointsUnit, 1, element, values, 8) != 0) return false;
  std::memcpy(sets, values, 16);
  return true;
}

}  // namespace

AparatPointLengths& AparatPointDataLengths() {
  static AparatPointLengths lengths;
  return lengths;
}

bool ConnectionPointsOldLayout() { return oldLayout; }

int OpenAparatPointsFile(int showMessages) {
  DataBaseSetNoError(kSegbaseFileOpenError);
  const std::string path = FieldPath(AparatPointsFile.name, ".Inf");
  if (DataBaseUnitOpen(kAparatPointsUnit, path.c_str(), 1) < 0) return Refuse(-1, 306, showMessages);
  const std::string name = Identification(kAparatPointsUnit, 39);
  if (name == AparatPointsFile.identification) return -1;
  const bool older = name == "Aparat points for TarvoCAD VOLMARK V9.1" || name == "Aparat points for TarvoCAD VOLMARK V6.0";
  return Refuse(kAparatPointsUnit, older ? 312 : 307, showMessages);
}

int OpenPlaceAparatsFile(int showMessages) {
  DataBaseSetNoError(kSegbaseFileOpenError);
  const std::string path = FieldPath(PlaceAparatsFile.name, ".Inf");
  if (DataBaseUnitOpen(kPlaceAparatsUnit, path.c_str(), 1) < 0) return Refuse(-1, 301, showMessages);
  const std::string name = Identification(kPlaceAparatsUnit, 38);
  if (name == PlaceAparatsFile.identification) return -1;
  if (name == kPlaceOldName) {
    if (!MayUpgrade(kPlaceAparatsUnit)) return -1;
    const int levels[] = {1};
    if (Upgrade(kPlaceAparatsUnit, PlaceAparatsFile.name, levels, 1, PlaceAparatsFile.identification)) return -1;
  }
  return Refuse(kPlaceAparatsUnit, 302, showMessages);
}

int OpenConnectionPointsFile(int unit, int showMessages, int acceptV60) {
  oldLayout = false;
  DataBaseSetNoError(kSegbaseFileOpenError);
  const std::string path = FieldPath(ConnectionPointsFile.name, ".Inf");
  if (DataBaseUnitOpen(unit, path.c_str(), 1) < 0) return Refuse(-1, 303, showMessages);
  const std::string name = Identification(unit, 42);
  if (name == ConnectionPointsFile.identification) return -1;
  if (name == kPointsV63Name) {
    if (!MayUpgrade(unit)) return -1;
    const int levels[] = {1};
    if (Upgrade(unit, ConnectionPointsFile.name, levels, 1, ConnectionPointsFile.identification)) return -1;
    return Refuse(unit, 304, showMessages);
  }
  if (name == kPointsV60Name) {
    if (!acceptV60) return Refuse(unit, 313, showMessages);
    oldLayout = true;
    return -1;
  }
  return Refuse(unit, 304, showMessages);
}

int ConnectionWireUnitPrepare(int unit) {
  int elements = 0;
  if (GetHiearcElems(unit, 3, &elements) == 0 && elements >= 255) return -1;
  if (!MayUpgrade(unit)) return 305;
  const int levels[] = {3};
  if (!Upgrade(unit, ConnectionWireFile.name, levels, 1, ConnectionWireFile.identification)) return 305;
  return GetHiearcElems(unit, 3, &elements) == 0 && elements >= 255 ? -1 : 305;
}

int OpenConnectionWireFile(int unit) {
  const std::string path = FieldPath(ConnectionWireFile.name, ".Inf");
  // Only a missing file is made anew, and only its failed open goes unsaid. A file that
  // is there but refused keeps Segbase's box naming it and why; creating over it would
  // add a second, misleading box.
  const bool missing = GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
  if (missing) DataBaseSetNoError(kSegbaseFileOpenError);
  int result = 305;
  if (DataBaseUnitOpen(unit, path.c_str(), 1) < 0) {
    const int16_t sizes[5] = {1, 255, 255, 0, 0};
    if (missing && DataBaseUnitNewOpen(unit, path.c_str(), sizes) == 0) {
      if (DataBaseNameWrite(unit, 0, 1, ConnectionWireFile.identification) == 0) return -1;
      DataBaseUnitClose(unit);
    }
  } else {
    const std::string name = Identification(unit, 40);
    if (name == ConnectionWireFile.identification) return -1;
    if (name == kWireOldName) {
      if (!MayUpgrade(unit)) return -1;
      const int levels[] = {1, 2, 3};
      if (Upgrade(unit, ConnectionWireFile.name, levels, 3, ConnectionWireFile.identification)) return -1;
    }
    DataBaseUnitClose(unit);
  }
  StopRunningJob();
  ErrorListAddMessage(result, 0, 0, 0);
  return result;
}

void ReadAparatPointData(int apparatus, int groups, int points) {
  AparatPointLengths& lengths = AparatPointDataLengths();
  lengths = AparatPointLengths{};
  if (apparatus < 1) return;
  if (groups != 0) {
    if (groups < 1 || groups > kAparatGroupsMaximum) return;
    AparatGroupTable& table = AparatGroups();
    std::memset(&table, 0, sizeof table);
    for (int i = 0; i < groups * kAparatGroupEntries; ++i) table.entries[i].connection[0] = table.entries[i].connection[1] = -1;
    lengths.groups = 6 + groups * 1152;
    const int read = SegmentRead(kAparatPointsUnit, 3, apparatus, 1, &table, lengths.groups);
    if (read == 0) return;
    if (Version(table.version, "V8.50")) return;
    if (Version(table.version, "V8.00"))
      ConvertAparatGroupsV800(read);
    else
      ConvertAparatGroupsOldest(read);
    return;
  }
  if (points == 0 || points < 1 || points > kAparatPointsMaximum) return;
  AparatPointTable& table = AparatPoints();
  std::memset(&table, 0, sizeof table);
  for (int i = 0; i < points; ++i) table.entries[i].connection[0] = table.entries[i].connection[1] = -1;
  lengths.points = 6 + points * 72;
  const int read = SegmentRead(kAparatPointsUnit, 3, apparatus, 2, &table, lengths.points);
  if (read == 0 || Version(table.version, "V8.00")) return;
  ConvertAparatPointsOldest(read);
}

void ReadFieldPlaceAparats(int place, int restart, int segment) {
  PlaceAparatTable& table = PlaceAparats();
  std::memset(&table, 0, sizeof table);
  const int element = PlaceElementOf(place);
  int read = 0;
  if (element >= 1 && segment >= 1) read = SegmentRead(kPlaceAparatsUnit, 1, element, segment, &table, sizeof table);
  if (!Version(table.version, "V9.00")) {
    ConvertPlaceAparatsOld(read);
  } else {
    // A count the stored entries do not reach is held to them.
    const int present = (read - 2147) / 388;
    if (table.count > present) table.count = static_cast<int16_t>(std::max(present, 0));
  }
  placeAparatsDirty = false;
  if (restart || table.count < 1) {
    table.count = 1;
    placeAparatsDirty = true;
  }
  char sign[64] = {};
  PlaceSignText(0, place, 0, sign);
  char* designation = table.entries[0].designation;
  std::memset(designation, 0, sizeof table.entries[0].designation);
  std::memcpy(designation, sign, strnlen(sign, sizeof table.entries[0].designation - 1));
}

void PlaceAparatsChangedSet() { placeAparatsDirty = true; }

bool PlaceAparatsChanged() { return placeAparatsDirty; }

void PlaceAparatsChangedRestore(bool changed) { placeAparatsDirty = changed; }

PlaceAparatsKeeper::PlaceAparatsKeeper()
    : table_(new (std::nothrow) PlaceAparatTable(PlaceAparats())), changed_(placeAparatsDirty) {}

PlaceAparatsKeeper::~PlaceAparatsKeeper() { Restore(); }

void PlaceAparatsKeeper::Restore() {
  if (!table_) return;
  PlaceAparats() = *table_;
  placeAparatsDirty = changed_;
  table_.reset();
}

bool WriteFieldPlaceAparats(int place, int segment) {
  if (!placeAparatsDirty) return true;
  PlaceAparatTable& table = PlaceAparats();
  std::memcpy(table.version, "V9.00", 6);
  const int element = PlaceElementOf(place);
  if (element < 1 || segment < 1) return false;
  // The database takes the writes of a unit that may only be read without a word.
  if (IsDataBaseWrite(kPlaceAparatsUnit) != 1) return false;
  if (table.count <= 0) return DataBaseDeleteElem(kPlaceAparatsUnit, 1, element) == 0;
  if (table.count > kPlaceAparatsMaximum) return false;
  if (!SegmentsEnsure(kPlaceAparatsUnit, 1, element, segment)) return false;
  if (DataBaseSegmensWrite(kPlaceAparatsUnit, 1, element, segment, &table, table.count * 388 + 2147) != 0) return false;
  FieldUnit().projectChanged = 1;
  placeAparatsDirty = false;
  return true;
}

bool PlaceAparatsStoreTold(HWND owner, int32_t place, int32_t segment) {
  if (WriteFieldPlaceAparats(place, segment)) return true;
  char path[MAX_PATH] = "";
  FieldFilePathMake(PlaceAparatsFile.name, ".Inf", path);
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kPlaceAparatsNotStored, path, MB_ICONSTOP, 0);
  return false;
}

void ReadFieldConnectionPoints(int unit, int place, int page) {
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  const int element = PlaceElementOf(place);
  if (element < 1 || page < 1) return;
  const int read = SegmentRead(unit, 1, element, page, &table, sizeof table);
  if (table.count < 1) {
    std::memset(&table, 0, sizeof table);
    return;
  }
  if (Version(table.version, "V10.0")) {
    // The count is believed only as far as the stored entries reach.
    const int present = (read - 8) / static_cast<int>(sizeof(ConnectionPointEntry));
    table.count = static_cast<int16_t>(std::clamp<int>(table.count, 0, std::min(present, kConnectionPointsStored)));
  } else if (Version(table.version, "V9.00")) {
    ConvertConnectionPointsV900(read);
  } else if (oldLayout) {
    ConvertConnectionPointsV60(read);
  } else if (Version(table.version, "V9.01")) {
    // A newer program's table: the whole project is only read for the rest of the run.
    const ApplDllVezMu* host = ModuleHost();
    NewVersionDetectedError(host ? host->MainWindowHandle : nullptr);
    SetDataBaseOnlyReadAble(unit);
    ProjectState().projectWritable = 0;
    FieldUnit().fieldWritable = 0;
    std::memset(&table, 0, sizeof table);
    return;
  } else if (Version(table.version, "V8.10")) {
    ConvertConnectionPointsV810(read);
  } else if (Version(table.version, "V8.00")) {
    ConvertConnectionPointsV800(read);
  } else {
    ConvertConnectionPointsV63(read);
  }
}

int WriteFieldConnectionPoints(int place, int page, int exact) {
  ConnectionPointTable& table = ConnectionPoints();
  if (table.count <= 0) return 0;
  // More entries than the file keeps would run the write past the buffer.
  if (table.count > kConnectionPointsStored) return -1;
  const int element = PlaceElementOf(place);
  if (element < 1 || page < 1) return -1;
  const int slots = exact ? table.count : std::min((table.count / 64 + 1) * 64, kConnectionPointsStored);
  if (!SegmentsEnsure(kConnectionPointsUnit, 1, element, page)) return -1;
  std::memcpy(table.version, "V10.0", 6);
  return DataBaseSegmensWrite(kConnectionPointsUnit, 1, element, page, &table,
                              slots * static_cast<int>(sizeof(ConnectionPointEntry)) + 12);
}

int ClearFieldConnectionPoints(int place, int page) {
  const int element = PlaceElementOf(place);
  if (element < 1 || page < 1) return -1;
  if (!SegmentsEnsure(kConnectionPointsUnit, 1, element, page)) return -1;
  return DataBaseSegmensWrite(kConnectionPointsUnit, 1, element, page, "", 0);
}

void ReadFieldConnectionWires(int unit, int place, int page, int align) {
  ConnectionWireTable& table = ConnectionWires();
  std::memset(&table, 0, sizeof table);
  std::memcpy(table.version, "V9.00", 6);
  const int element = PlaceElementOf(place);
  if (element < 1 || page < 1) return;
  int16_t values[2] = {};
  DataBaseJellemzoRead(unit, 1, element, values, 2);
  const int valid = values[0] & 0xFF;
  const int read = SegmentRead(unit, 1, element, page, &table, sizeof table);
  if (Version(table.version, "V8.00")) {
    ConvertConnectionWiresV800(read, page - 1);
  } else if (!Version(table.version, "V9.00")) {
    ConvertConnectionWiresOldest(read);
  } else {
    const int present = read > 8 ? (read - 8) / static_cast<int>(sizeof(ConnectionWireEntry)) : 0;
    table.count = static_cast<int16_t>(std::clamp<int>(table.count, 0, present));
  }
  const ConnectionPointTable& points = ConnectionPoints();
  const int pointCount = std::clamp<int>(points.count, 0, kConnectionWiresMaximum);
  if (align) {
    if (valid == 0) table.count = 0;
    for (int i = std::max<int>(table.count, 0); i < pointCount; ++i)
      for (ConnectionWireSlot& slot : table.entries[i].slot) ConnectionWireSlotDefault(slot, page - 1);
    table.count = static_cast<int16_t>(pointCount);
  }
  const int wires = std::min<int>(table.count, pointCount);
  for (int i = 0; i < wires; ++i) {
    const ConnectionPointEntry& point = points.entries[i];
    if (point.inUse <= 0) continue;
    for (int k = 0; k < 4; ++k) {
      if (point.sub[k].values9[0] <= 0 || point.sub[k].marker == 0) continue;
      ConnectionWireSlot& slot = table.entries[i].slot[k];
      slot.sides = 0x20;
      slot.positions = 0x34;
      for (uint8_t o = 0; o < 4; ++o) slot.order[o] = o;
    }
  }
}

bool WriteFieldConnectionWires(int place, int page) {
  ConnectionWireTable& table = ConnectionWires();
  const int element = PlaceElementOf(place);
  if (element < 1 || page < 1) return false;
  if (table.count <= 0) {
    if (SegmentCountOf(kConnectionWiresUnit, 1, element) >= page)
      return DataBaseSegmensWrite(kConnectionWiresUnit, 1, element, page, "", 0) == 0;
    return true;
  }
  if (table.count > kConnectionWiresMaximum) return false;
  if (!SegmentsEnsure(kConnectionWiresUnit, 1, element, page)) return false;
  std::memcpy(table.version, "V9.00", 6);
  if (DataBaseSegmensWrite(kConnectionWiresUnit, 1, element, page, &table,
                           table.count * static_cast<int>(sizeof(ConnectionWireEntry)) + 8) != 0)
    return false;
  FieldUnit().projectChanged = 1;
  return true;
}

int ConnectionWiresValid(int place) {
  const int element = PlaceElementOf(place);
  if (place < 1 || element < 1) return 0;
  int16_t values[2] = {};
  DataBaseJellemzoRead(kConnectionWiresUnit, 1, element, values, 2);
  return values[0] & 0xFF;
}

bool SetConnectionWiresValid(int place, int valid) {
  const int element = PlaceElementOf(place);
  if (place < 1 || element < 1) return false;
  int16_t values[2] = {};
  DataBaseJellemzoRead(kConnectionWiresUnit, 1, element, values, 2);
  values[0] = static_cast<int16_t>((values[0] & 0xFF00) | (valid & 0xFF));
  return DataBaseJellemzoWrite(kConnectionWiresUnit, 1, element, values, 2) >= 0;
}

bool DeleteFieldConnectionWires(int place) {
  const int element = PlaceElementOf(place);
  if (place < 1 || element < 1) return false;
  return DataBaseDeleteElem(kConnectionWiresUnit, 1, element) >= 0;
}

void ConnectionPageMarksRead(int place, uint8_t* marks16) {
  uint32_t sets[4];
  MarksRead(PlaceElementOf(place), sets);
  std::memcpy(marks16, sets, 16);
}

void ConnectionPageMarksGet(int place, int page, int* a, int* b, int* c, int* d) {
  uint32_t sets[4];
  MarksRead(PlaceElementOf(place), sets);
  const uint32_t bit = 1u << (static_cast<unsigned>(page) % 32);
  int* out[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = (sets[i] & bit) ? 1 : 0;
}

int ConnectionPageMarksSet(int place, int page, int a, int b, int c, int d) {
  const int element = PlaceElementOf(place);
  if (element < 1) return -1;
  uint32_t sets[4];
  MarksRead(element, sets);
  const uint32_t bit = 1u << (static_cast<unsigned>(page) % 32);
  const int flags[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i)
    if (flags[i]) sets[i] |= bit;
  int16_t values[8];
  std::memcpy(values, sets, 16);
  return DataBaseJellemzoWrite(kConnectionPointsUnit, 1, element, values, 8);
}

}  // namespace modulelib
