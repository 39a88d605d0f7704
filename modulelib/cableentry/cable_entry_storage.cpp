// The stored cable entries and gland selection block of a place (segments 14 and 13 of
// its element in the field data file), and the adding of single cables to the list
// being rebuilt, carried over with their glands when they were there before.
#include <cstring>

#include "cableentry/cable_entry_list.h"
#include "cableentry/field_material_list.h"
#include "cableentry/gland_auto_select.h"
#include "segbase.h"
#include "settings/gland_box.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cableentry {

namespace {

constexpr char kVersion[6] = "V10.0";
constexpr int kPlaceLevel = 1;
constexpr int kBlockSegment = 13, kListSegment = 14;
constexpr size_t kCablePart = offsetof(CableEntry, clampMinimum);

bool PlaceInRange(int32_t place) { return place >= 1 && place <= kPlaceMaximum; }

size_t ListBytes(const CableEntryList& list) {
  return offsetof(CableEntryList, entries) + static_cast<size_t>(list.count) * sizeof(CableEntry);
}

// The entry of the loaded list that holds this cable, -1 when none does.
int32_t LoadedEntryOf(int32_t originField, int32_t field, int32_t cableIndex) {
  const CableEntryList* list = CableEntries().list;
  if (!list) return -1;
  for (int32_t i = 0; i < list->count && i < kCableEntriesMost; ++i) {
    const CableEntry& e = list->entries[i];
    if (e.originField == originField && e.cableField == field && e.cableIndex == cableIndex) return i;
  }
  return -1;
}

}  // namespace

const GlandSelectionRecord& GlandRulingRecord() {
  const CableEntryState& s = CableEntries();
  return s.placeBlock.ownRecord == 1 ? s.placeBlock.record : s.generalBlock.record;
}

void GlandSelectionBlockDefault(GlandSelectionBlock& block, int32_t placeIp, int32_t threshold) {
  block = GlandSelectionBlock{};
  std::memcpy(block.version, kVersion, sizeof kVersion);
  block.record.ipCompare = 1;
  block.record.ipComparePlus = 1;
  block.glandsOn = IPCompare(placeIp, threshold) >= 0 ? 1 : 0;
}

// The fields the two forms of a rule share by name.
template <class From, class To>
void RuleFieldsCopy(const From& f, To& t) {
  t.dataBaseSet = f.dataBaseSet;
  t.groupId = f.groupId;
  t.subGroupId = f.subGroupId;
  t.materialId = f.materialId;
  t.groupSet = f.groupSet;
  t.subGroupSet = f.subGroupSet;
  std::memcpy(t.groupName, f.groupName, sizeof t.groupName);
  std::memcpy(t.subGroupName, f.subGroupName, sizeof t.subGroupName);
  t.projectDataSet = f.projectDataSet;
  t.ipCompare = f.ipCompare;
  t.ipComparePlus = f.ipComparePlus;
}

void GlandSelectionRecordFromSettings(const settings::GlandSelection& f, GlandSelectionRecord& t) {
  RuleFieldsCopy(f, t);
  t.database = f.manufacturer;
}

void GlandSelectionRecordToSettings(const GlandSelectionRecord& f, settings::GlandSelection& t) {
  RuleFieldsCopy(f, t);
  t.manufacturer = f.database;
}

bool CableEntryHasGland(const CableEntry& entry) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&entry) + kCablePart;
  for (size_t i = 0; i < sizeof entry - kCablePart; ++i)
    if (bytes[i] != 0) return true;
  return false;
}

void CableEntryListRead(int32_t place) {
  CableEntryState& s = CableEntries();
  s.changed = 0;
  if (!s.list) return;
  std::memset(s.list, 0, sizeof *s.list);
  s.loadedPlace = 0;
  if (!PlaceInRange(place)) return;
  int read = 0;
  DataBaseSegmensRead(FieldUnit().unit, kPlaceLevel, PlaceElementNumber(place), kListSegment, s.list,
                      static_cast<int>(sizeof *s.list), &read);
  s.loadedPlace = place;
  if (s.list->count == 0) return;
  // A list of another version, or one that claims more entries than were read, is
  // dropped rather than trusted half.
  if (std::memcmp(s.list->version, kVersion, sizeof kVersion) != 0 || s.list->count > kCableEntriesMost ||
      static_cast<size_t>(read) < ListBytes(*s.list))
    std::memset(s.list, 0, sizeof *s.list);
}

int CableEntryListWrite(int32_t place) {
  CableEntryState& s = CableEntries();
  s.changed = 0;
  if (!s.list || !PlaceInRange(place)) return 1;
  const int32_t element = PlaceElementNumber(place);
  if (PlaceElementSegmentsRaise(element) != 0) return 1;
  const int unit = FieldUnit().unit;
  if (s.list->count == 0) return DataBaseSegmensWrite(unit, kPlaceLevel, element, kListSegment, s.list, 0) != 0;
  std::memcpy(s.list->version, kVersion, sizeof kVersion);
  return DataBaseSegmensWrite(unit, kPlaceLevel, element, kListSegment, s.list,
                              static_cast<int>(ListBytes(*s.list))) != 0;
}

void GlandSelectionBlockRead(int32_t place, GlandSelectionBlock& block) {
  if (!PlaceInRange(place)) return;
  int read = 0;
  GlandSelectionBlock stored{};
  DataBaseSegmensRead(FieldUnit().unit, kPlaceLevel, PlaceElementNumber(place), kBlockSegment, &stored,
                      static_cast<int>(sizeof stored), &read);
  CableEntries().blockPlace = place;
  if (std::memcmp(stored.version, kVersion, sizeof kVersion) != 0 || read < static_cast<int>(sizeof stored)) {
    const PlaceStore& places = Places();
    const int32_t ip = place <= static_cast<int32_t>(places.records.size()) ? places.records[place - 1].protection : 0;
    GlandSelectionBlockDefault(block, ip, settings::Gland().ip);
    return;
  }
  block = stored;
}

int GlandSelectionBlockWrite(int32_t place, GlandSelectionBlock& block) {
  if (!PlaceInRange(place)) return 1;
  const int32_t element = PlaceElementNumber(place);
  if (PlaceElementSegmentsRaise(element) != 0) return 1;
  std::memcpy(block.version, kVersion, sizeof kVersion);
  return DataBaseSegmensWrite(FieldUnit().unit, kPlaceLevel, element, kBlockSegment, &block,
                              static_cast<int>(sizeof block)) != 0;
}

void CableEntryAdd(int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd) {
  if (!CableEntries().list || !CableEntries().work) return;
  const int32_t loaded = LoadedEntryOf(originField, field, cableIndex);
  if (loaded >= 0) CableEntryCarryOver(loaded, originField, field, cableIndex, firstEnd);
  else CableEntryAppendNew(originField, field, cableIndex, firstEnd);
}

void CableEntryCarryOver(int32_t loaded, int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd) {
  CableEntryState& s = CableEntries();
  CableEntryList& work = *s.work;
  if (work.count >= kCableEntriesMost) return;
  const CableEntry& old = s.list->entries[loaded];
  CableEntry fresh{};
  CableEntryHeadFill(fresh, originField, field, cableIndex, firstEnd);
  const uint8_t status = fresh.cableStatus;
  char description[sizeof fresh.description];
  std::memcpy(description, fresh.description, sizeof description);
  // What the entry remembers of itself is not what tells a changed cable apart.
  fresh.flags = old.flags;
  fresh.outerDiameter = old.outerDiameter;
  fresh.cableStatus = old.cableStatus;
  std::memcpy(fresh.description, old.description, sizeof fresh.description);
  CableEntry& target = work.entries[work.count];
  if (std::memcmp(&fresh, &old, kCablePart) == 0) {
    target = old;
    target.cableStatus = status;
    if ((target.flags & kCableEntryUserStatus) == 0) target.glandStatus = status;
    std::memcpy(target.description, description, sizeof description);
  } else {
    target = CableEntry{};
    std::memcpy(&target, &fresh, kCablePart);
    target.flags |= kCableEntryDiameterDue | kCableEntryChoiceDue;
  }
  ++work.count;
  s.changed = 1;
}

void CableEntryAppendNew(int32_t originField, int32_t field, int32_t cableIndex, int32_t firstEnd) {
  CableEntryState& s = CableEntries();
  CableEntryList& work = *s.work;
  if (work.count >= kCableEntriesMost) return;
  CableEntry& target = work.entries[work.count];
  target = CableEntry{};
  CableEntryHeadFill(target, originField, field, cableIndex, firstEnd);
  target.flags = kCableEntryDiameterDue | kCableEntryNoGland | kCableEntryChoiceDue;
  ++work.count;
  s.changed = 1;
}

}  // namespace cableentry
