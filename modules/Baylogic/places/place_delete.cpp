// The usage map of the field's mounting places and the tidying it calls for.
#include "places/place_delete.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"

using namespace modulekit;

namespace {

// The placement kinds of a device's flag word: placed on a plan page.
constexpr uint8_t kPlacementKindMask = 3, kPlacementOnPlan = 2, kPlacementCommunication = 0x10;
constexpr int kPlaceLevel = 1;

int32_t PlacementValue(const ApparatusRecord& record) {
  int32_t value = 0;
  std::memcpy(&value, record.placement, sizeof value);
  return value;
}

bool DeviceMarksItsPlace(const ApparatusRecord& record) {
  if (record.singleLineSymbol > 0) return true;
  const int32_t placed = PlacementValue(record);
  if ((record.placementBits & kPlacementKindMask) == kPlacementOnPlan && placed > 0) return true;
  return (record.placementBits & kPlacementCommunication) != 0 && placed > 0;
}

std::string DeviceDesignation(const ApparatusRecord& record) {
  std::string text;
  FieldSignAppend(text, record.place - 1, 1);
  PlaceSignAppend(text, record.place - 1, record.rail, 1);
  text += '-';
  text += std::string(record.designation, strnlen(record.designation, sizeof record.designation));
  return text;
}

void NameSet(char (&name)[17], const std::string& text) {
  std::memset(name, 0, sizeof name);
  std::memcpy(name, text.data(), std::min(text.size(), sizeof name - 1));
}

bool Used(const PlaceUsageMap& map, int place, int column) {
  return place >= 0 && place < kPlaceMaximum && map.cell[place][column] == kPlaceCellUsed;
}

int32_t HighestOrder(const std::vector<PlaceRecord>& places, int count) {
  int32_t highest = 0;
  for (int i = 0; i < count; ++i) highest = std::max(highest, places[static_cast<size_t>(i)].order);
  return highest;
}

void OrdersAboveLowered(std::vector<PlaceRecord>& places, int count, int32_t order) {
  for (int i = 0; i < count; ++i)
    if (places[static_cast<size_t>(i)].order > order) --places[static_cast<size_t>(i)].order;
}

// The place's element goes from the field database, its record is emptied under the
// name "#", and the places after it move up one.
void PlaceDelete(std::vector<PlaceRecord>& places, int count, int index, std::vector<int32_t>& deleted) {
  PlaceRecord& place = places[static_cast<size_t>(index)];
  const int32_t order = place.order;
  deleted.push_back(order);
  std::memset(&place, 0, sizeof place);
  std::strcpy(place.name, "#");
  OrdersAboveLowered(places, count, order);
}

bool Present(const std::vector<PlaceRecord>& places, int count, int32_t order) {
  for (int i = 0; i < count; ++i)
    if (places[static_cast<size_t>(i)].order == order) return true;
  return false;
}

}  // namespace

PlaceUsageMap& PlaceUsage() {
  static PlaceUsageMap map;
  return map;
}

std::string RailLetterCode(int rail) {
  if (rail < 0 || rail >= kPlaceRails) return "";
  if (rail < 26) return std::string(1, static_cast<char>('A' + rail));
  if (rail < 52) return std::string("A") + static_cast<char>('A' + rail - 26);
  return std::string("B") + static_cast<char>('A' + rail - 52);
}

bool RailNameEmpty(const char* name) { return name[0] == 0 || name[0] == '.'; }

bool PlaceUsageCollect(int unit, PlaceUsageMap& map, std::vector<std::string>* devices) {
  std::memset(&map, kPlaceCellFree, sizeof map);
  if (devices) devices->clear();
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) < 0) return true;
  const int32_t codes = std::min<int32_t>(lists.codeCount, kSignEntries);
  std::vector<SignCodeEntry> groups(lists.codes, lists.codes + std::max(codes, 0));
  for (const SignCodeEntry& code : groups) {
    if (SignNumbersRead(unit, code.group) < 0) continue;
    const int32_t numbers = std::min<int32_t>(lists.numberCount, kSignEntries);
    const std::vector<SignNumberEntry> entries(lists.numbers, lists.numbers + std::max(numbers, 0));
    for (const SignNumberEntry& entry : entries) {
      if (entry.apparatus <= 0) continue;
      if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) return false;
      const ApparatusRecord& record = Apparatus().record;
      if (!DeviceMarksItsPlace(record)) continue;
      const int place = record.place - 1;
      if (place < 0 || place >= kPlaceMaximum || record.rail < 0 || record.rail > kPlaceRails) continue;
      map.cell[place][record.rail] = kPlaceCellUsed;
      if (devices) devices->push_back(DeviceDesignation(record));
    }
  }
  return true;
}

int32_t PlaceDeleteChanges(PlaceStore& store, const PlaceUsageMap& map, int unit, int32_t mode,
                           std::vector<int32_t>* deletedElements) {
  const int count = std::min<int>(std::min<int>(store.count, kPlaceMaximum), static_cast<int>(store.records.size()));
  std::vector<PlaceRecord> places(store.records.begin(), store.records.begin() + std::max(count, 0));
  std::vector<int32_t> deleted;
  int32_t changed = 0;

  for (int i = 0; i < count; ++i) {
    PlaceRecord& place = places[static_cast<size_t>(i)];
    if (place.order <= 0) continue;
    if (place.kind == 0) {
      bool any = false;
      for (int c = 0; c < kPlaceUsageColumns; ++c) any = any || Used(map, i, c);
      if (!any) {
        PlaceDelete(places, count, i, deleted);
        changed = 1;
      }
      continue;
    }
    for (int r = 0; r < kPlaceRails; ++r)
      if (Used(map, i, r + 1) && RailNameEmpty(place.railName[r])) {
        NameSet(place.railName[r], std::string(1, static_cast<char>('A' + r)));
        changed = 1;
      }
    for (int r = 0; r < kPlaceRails; ++r)
      if (!Used(map, i, r + 1) && !RailNameEmpty(place.railName[r])) {
        NameSet(place.railName[r], "./." + RailLetterCode(r));
        changed = 1;
      }
    bool named = false;
    for (int r = 0; r < kPlaceRails; ++r) named = named || !RailNameEmpty(place.railName[r]);
    if (!named) {
      PlaceDelete(places, count, i, deleted);
      changed = 1;
    }
  }

  for (int i = 0; i < count; ++i) {
    PlaceRecord& place = places[static_cast<size_t>(i)];
    if (place.order > 0 || place.kind == 0) continue;
    for (int r = 0; r < kPlaceRails; ++r)
      if (Used(map, i, r + 1) && RailNameEmpty(place.railName[r])) {
        NameSet(place.railName[r], std::string(1, static_cast<char>('A' + r)));
        changed = 1;
      }
  }

  for (int i = 0; i < count; ++i) {
    PlaceRecord& place = places[static_cast<size_t>(i)];
    if (place.order > 0 || !Used(map, i, 0)) continue;
    place.order = HighestOrder(places, count) + 1;
    changed = 1;
  }

  // Gaps: an order number that no place has is closed up from above, as often as it
  // takes, so that two missing numbers in a row leave no gap behind.
  int inUse = 0;
  for (int i = 0; i < count; ++i) inUse += places[static_cast<size_t>(i)].order > 0;
  for (int32_t k = 1; k <= inUse; ++k) {
    while (!Present(places, count, k) && HighestOrder(places, count) > k) {
      OrdersAboveLowered(places, count, k);
      changed = 1;
    }
  }

  for (int i = 0; i < count; ++i) {
    PlaceRecord& place = places[static_cast<size_t>(i)];
    if (place.order <= 0) continue;
    for (int j = 0; j < i; ++j)
      if (places[static_cast<size_t>(j)].order == place.order) {
        place.order = HighestOrder(places, count) + 1;
        changed = 1;
        break;
      }
  }

  if (mode == 2) std::copy(places.begin(), places.end(), store.records.begin());
  if (mode == 1) {
    for (int32_t element : deleted) DataBaseDeleteElem(unit, kPlaceLevel, element);
    std::copy(places.begin(), places.end(), store.records.begin());
  }
  if (deletedElements) *deletedElements = deleted;
  return changed;
}

int32_t PlaceDeleteChanges(PlaceStore& store, const PlaceUsageMap& map, int unit, int32_t mode) {
  return PlaceDeleteChanges(store, map, unit, mode, nullptr);
}

int32_t PlaceDeleteStore(PlaceStore& store, const PlaceUsageMap& map, int unit, const std::function<int()>& write) {
  const std::vector<PlaceRecord> kept = store.records;
  std::vector<int32_t> deleted;
  // The records change in memory only: the elements stay until the new records are on disk,
  // so a failed write leaves the field as it was.
  if (PlaceDeleteChanges(store, map, unit, 2, &deleted) == 0) return 0;
  if (write() != 0) {
    store.records = kept;
    return -1;
  }
  int32_t result = 1;
  for (int32_t element : deleted)
    if (DataBaseDeleteElem(unit, kPlaceLevel, element) != 0) result = -2;
  return result;
}

int32_t PlaceDeleteApply(int32_t mode) {
  return PlaceDeleteChanges(Places(), PlaceUsage(), FieldUnit().unit, mode);
}
