// The cable list editor's table: built from every field's cable file, filtered for the
// list, and the table operations that need no window.
#include "cables/cable_edit_table.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <new>
#include <string>

#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "win32.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kSection[] = "CablesSet";

int32_t PlaceOrder(int place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int>(places.records.size())) return 0;
  return places.records[static_cast<size_t>(place - 1)].order;
}

bool Append(CableEditTable& table, const CableEditEntry& entry) {
  try {
    std::vector<CableEditEntry>& e = table.entries;
    // At least another block of entries, and half the table again once it is long, so
    // that a large list is not copied over once per block.
    if (e.capacity() - e.size() < 2) e.reserve(e.capacity() + std::max<size_t>(kCableEditGrowth, e.capacity() / 2));
    e.push_back(entry);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void EntryFromStore(CableEditEntry& entry, int32_t field, int32_t index) {
  const CableStore& s = Cables();
  entry.entryState = kEntryCable;
  entry.fieldIndex = static_cast<uint8_t>(field - 1);
  entry.cableIndex = static_cast<int16_t>(index);
  int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
  entry.endsSwapped = static_cast<uint8_t>(
      CableEndsGet(index, &p1, &r1, &p2, &r2, static_cast<int>(Places().records.size()), PlaceOrder));
  entry.firstPlace = p1;
  entry.firstPosition = r1;
  entry.secondPlace = p2;
  entry.secondPosition = r2;
  const CableIndexEntry& e = s.index[index];
  entry.listMark = e.marks.listMark;
  entry.sign = static_cast<uint8_t>(e.marks.sign);
  entry.signFixed = static_cast<uint8_t>(e.marks.signFixed & 0xFF);
  entry.current = s.record;
  entry.asRead = s.record;
  entry.changeFlags = 0;
  CableCoreOrderReset(entry);
  entry.forceFullWrite = 0;
}

bool FieldHasCables(const CableEditTable& table, int32_t field) {
  for (const CableEditEntry& e : table.entries)
    if (e.entryState == kEntryCable && e.fieldIndex + 1 == field) return true;
  return false;
}

}  // namespace

namespace {

// Room for every field's cables and headers, so that the table is not copied as it
// fills; the first block alone when the count cannot be had. `present` marks the fields
// whose cable file opened.
bool TableRoomReserve(CableEditTable& table, std::bitset<kCableEditFields + 1>& present) {
  size_t most = 1;
  for (int32_t field = 1; field <= kCableEditFields; ++field) {
    CableFieldFolderSet(field);
    const int cables = CableFileCableCount(field);
    present[static_cast<size_t>(field)] = cables >= 0;
    if (cables > 0) most += 1 + static_cast<size_t>(cables);
  }
  try {
    table.entries.reserve(std::max<size_t>(most + 1, kCableEditGrowth));
    return true;
  } catch (const std::bad_alloc&) {
  }
  try {
    table.entries.reserve(kCableEditGrowth);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool CableFieldFileOpen(int32_t field) {
  CableFieldFolderSet(field);
  const std::string name = CableFileNameMake(field);
  if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  // A file too short for its header is told by the reader itself; one whose header is
  // neither kind is not a cable file and is told here.
  char header[kCableHeaderBytes] = {};
  DWORD got = 0;
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, header, sizeof header, &got, nullptr);
    CloseHandle(file);
  }
  if (CableFileRead(field) != -1) return true;
  if (got == sizeof header) CableFileErrorReport(1, 1, 1, -1, kCableHeaderBytes, static_cast<int>(got));
  return false;
}

CableEditTable& CableEdits() {
  static CableEditTable table;
  return table;
}

CablesSetSettings& CablesSet() {
  static CablesSetSettings settings;
  return settings;
}

void CablesSetLoad() {
  CablesSetSettings& s = CablesSet();
  if (s.read) return;
  s.read = true;
  SettingIntRead(kSection, "Kab-Point.X", &s.pointX, &s.pointXSaved, -16384, 32767);
  SettingIntRead(kSection, "Kab-Point.Y", &s.pointY, &s.pointYSaved, -16384, 32767);
  SettingIntRead(kSection, "Kab-Size.X", &s.sizeX, &s.sizeXSaved, -16384, 32767);
  SettingIntRead(kSection, "Kab-Size.Y", &s.sizeY, &s.sizeYSaved, -16384, 32767);
  SettingIntRead(kSection, "CableLongSet", &s.cableLongSet, &s.cableLongSetSaved, 0, 1);
}

int32_t CablePlaceField(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return 1;
  const int32_t field = places.records[static_cast<size_t>(place - 1)].field;
  return field == 0 ? 1 : field;
}

void CableCoreOrderReset(CableEditEntry& entry) {
  for (int32_t& c : entry.coreOrder) c = -1;
  const int32_t count = entry.current.coreCount > kCableCoresMaximum ? kCableCoresMaximum : entry.current.coreCount;
  for (int32_t i = 0; i < count; ++i)
    if (entry.current.core[i].inUse > 0) entry.coreOrder[i] = i;
}

int32_t CableEditTableBuild(CableEditTable& table, int32_t currentField, CableLoadStopProbe stop) {
  const CableStoreKept keep;
  const CableFileReadsHeld reads;
  table.entries.clear();
  table.loaded = false;
  int32_t result = 0;
  std::bitset<kCableEditFields + 1> present;
  if (!TableRoomReserve(table, present)) return 1;
  uint8_t places[255];
  std::memset(places, 255, sizeof places);
  PlaceFieldsMark(places);
  bool stopped = false, full = false;
  // One entry is built in place and copied: the records are large.
  auto entry = std::make_unique<CableEditEntry>();
  for (int32_t field = 1; field <= kCableEditFields && !stopped && !full; ++field) {
    if (!present[static_cast<size_t>(field)] || !CableFieldFileOpen(field)) continue;
    bool headed = false;
    for (int32_t index = 0; index < kCableIndexRead; ++index) {
      if (stop && stop()) {
        stopped = true;
        break;
      }
      if (CableRecordRead(index, 2) != 2) continue;
      // A record of an older layout was converted: only a whole rewrite at the end of
      // the file keeps the records behind it.
      const bool converted = CableRecordConvertedGet() != 0;
      if (!headed) {
        CableEditEntry header;
        header.entryState = kEntryHeader;
        header.fieldIndex = static_cast<uint8_t>(field - 1);
        if (!Append(table, header)) {
          full = true;
          break;
        }
        headed = true;
      }
      EntryFromStore(*entry, field, index);
      entry->forceFullWrite = converted ? 1 : 0;
      if (!Append(table, *entry)) {
        full = true;
        break;
      }
    }
  }
  if (stopped) {
    Append(table, CableEditEntry{});
    result = 1;
  }
  if (full) result = 1;
  table.loaded = true;
  // The field shown first: the one of the last run while it owns places, else the first
  // other field with cables, else the current one.
  const int32_t previous = table.shownField;
  if (!(previous >= 1 && previous <= kCableEditFields && places[previous] == 2)) {
    table.shownField = currentField;
    for (int32_t field = 1; field <= kCableEditFields; ++field)
      if (field != currentField && FieldHasCables(table, field)) {
        table.shownField = field;
        break;
      }
  }
  return result;
}

void CableEditTableFree() {
  CableEditTable& table = CableEdits();
  table.entries.clear();
  table.entries.shrink_to_fit();
  table.loaded = false;
}

bool CableEntryPassesFilter(const CableEditTable& table, int32_t index, const CableListFilter& f) {
  if (index < 0 || index >= static_cast<int32_t>(table.entries.size())) return false;
  const CableEditEntry& e = table.entries[static_cast<size_t>(index)];
  if (e.entryState == kEntryEmpty) return true;
  if (e.entryState == kEntryHeader) return f.fieldMode == 0;
  if (e.entryState != kEntryCable) return false;
  switch (f.placeMode) {
    case 0: {
      const bool inside =
          CablePlaceField(e.firstPlace) == f.currentField && CablePlaceField(e.secondPlace) == f.currentField;
      if (!((inside && f.inside) || (!inside && f.leaving))) return false;
      break;
    }
    case 1:
      if (e.firstPlace != f.placeP && e.secondPlace != f.placeP) return false;
      break;
    case 2:
      if (!((e.firstPlace == f.placeP && e.secondPlace == f.placeQ) ||
            (e.firstPlace == f.placeQ && e.secondPlace == f.placeP)))
        return false;
      break;
    default: return false;
  }
  switch (f.fieldMode) {
    case 0: return true;
    case 1: return e.fieldIndex + 1 == f.currentField;
    case 2: return e.fieldIndex + 1 == f.chosenField;
    default: return false;
  }
}

bool CableShownSwapped(const CableEditEntry& entry, const CableListFilter& filter) {
  bool swapped = entry.endsSwapped != 0;
  if ((filter.placeMode == 1 || filter.placeMode == 2) && entry.secondPlace == filter.placeP) swapped = !swapped;
  return swapped;
}

int32_t CableEntryNumber(const CableEditEntry& entry) {
  const int32_t first = entry.fieldIndex < kFieldSlots ? ProjectFieldNames().indent[entry.fieldIndex] : 1;
  return (first >= 1 ? first : 1) + entry.cableIndex;
}

namespace {

int32_t EndDeviceFromCores(int32_t index, bool endB) {
  CableEditTable& table = CableEdits();
  if (index < 0 || index >= static_cast<int32_t>(table.entries.size())) return 0;
  CableRecord& r = table.entries[static_cast<size_t>(index)].current;
  char device[17] = {};
  int16_t deviceIndex = 0;
  uint8_t state = 0;
  const int32_t count = r.coreCount > kCableCoresMaximum ? kCableCoresMaximum : r.coreCount;
  if ((endB ? r.end2Defined : r.end1Defined) && count > 0) {
    for (int32_t i = 0; i < count; ++i) {
      const CableCore& c = r.core[i];
      if (c.inUse == 0 || (endB ? c.end2Kind : c.end1Kind) != -3) continue;
      const char* coreDevice = endB ? c.end2Device : c.end1Device;
      if (state == 0) {
        std::memcpy(device, coreDevice, 16);
        deviceIndex = endB ? c.end2Value : c.end1Value;
        state = 1;
      } else if (std::strncmp(device, coreDevice, 16) != 0) {
        state = 2;
      }
    }
  }
  if (endB) {
    std::memcpy(r.end2Device, device, sizeof device);
    r.end2Value = deviceIndex;
    r.end2State = state;
  } else {
    std::memcpy(r.end1Device, device, sizeof device);
    r.end1Value = deviceIndex;
    r.end1State = state;
  }
  return count;
}

}  // namespace

int32_t CableEndADeviceFromCores(int32_t index) { return EndDeviceFromCores(index, false); }
int32_t CableEndBDeviceFromCores(int32_t index) { return EndDeviceFromCores(index, true); }

bool CableSameEnds(const CableEditEntry& a, const CableEditEntry& b) {
  const bool straight = a.firstPlace == b.firstPlace && a.firstPosition == b.firstPosition &&
                        a.secondPlace == b.secondPlace && a.secondPosition == b.secondPosition;
  const bool crossed = a.firstPlace == b.secondPlace && a.firstPosition == b.secondPosition &&
                       a.secondPlace == b.firstPlace && a.secondPosition == b.firstPosition;
  return straight || crossed;
}

std::vector<int32_t> CableSameLengthSpread(CableEditTable& table, int32_t current, double length,
                                           const std::vector<int32_t>& listed) {
  std::vector<int32_t> changed;
  if (CablesSet().cableLongSet != 1) return changed;
  if (current < 0 || current >= static_cast<int32_t>(table.entries.size())) return changed;
  const CableEditEntry& own = table.entries[static_cast<size_t>(current)];
  for (int32_t index : listed) {
    if (index < 0 || index >= static_cast<int32_t>(table.entries.size()) || index == current) continue;
    CableEditEntry& e = table.entries[static_cast<size_t>(index)];
    if (e.entryState != kEntryCable || !CableSameEnds(own, e)) continue;
    if (e.current.length == length || (e.current.lengthSource & 1) != 0) continue;
    e.current.length = length;
    changed.push_back(index);
  }
  return changed;
}

std::vector<int32_t> CableEditUndoEntries(CableEditTable& table, const std::vector<int32_t>& indexes) {
  std::vector<int32_t> restored;
  for (int32_t index : indexes) {
    if (index < 0 || index >= static_cast<int32_t>(table.entries.size())) continue;
    CableEditEntry& e = table.entries[static_cast<size_t>(index)];
    if (e.entryState != kEntryCable || (e.changeFlags & ~kComparisonOpenBit) == 0) continue;
    e.current = e.asRead;
    CableCoreOrderReset(e);
    e.changeFlags &= kComparisonOpenBit;
    restored.push_back(index);
  }
  return restored;
}

int32_t CableStateOfCommand(int32_t command) {
  switch (command) {
    case 32212: return 1;
    case 32213: return 2;
    case 32214: return 3;
    case 32218: return 4;
    default: return 0;
  }
}

}  // namespace circuit
