// Mounting places: reading every stored layout, writing the current one, and the
// place order table.
#include "stores/places.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/module_log.h"
#include "le_bytes.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

// Where the fields of one older record layout sit.
struct OldPlaceLayout {
  size_t size;
  size_t nameChars;
  size_t description;
  int rails;
  size_t railNames, stripNames, textStep;
  size_t values, valueStep;
  long flags;        // -1: none
  long block;        // -1: none
};

const OldPlaceLayout* OldLayout(PlaceLayout layout) {
  static constexpr OldPlaceLayout kV900 = {2362, 16, 31, 62, 64, 1118, 17, 2172, 2, 2296, 2298};
  static constexpr OldPlaceLayout kV841 = {1210, 16, 31, 30, 64, 574, 17, 1084, 2, 1144, -1};
  static constexpr OldPlaceLayout kV840 = {722, 8, 23, 30, 56, 326, 9, 596, 2, 656, -1};
  static constexpr OldPlaceLayout kNone = {584, 8, 23, 15, 56, 272, 9, 488, 4, -1, -1};
  switch (layout) {
    case PlaceLayout::V900: return &kV900;
    case PlaceLayout::V841: return &kV841;
    case PlaceLayout::V840:
    case PlaceLayout::V800: return &kV840;
    case PlaceLayout::NoVersion: return &kNone;
    default: return nullptr;
  }
}

void StripDefaultName(char* out, int index) {
  std::snprintf(out, 17, "X%2i", index + 1);
}

void Log(const char* text) { ModuleSystemLog(text, "Mezo.Dat (0, 2)"); }

}  // namespace

PlaceStore& Places() {
  static PlaceStore store;
  return store;
}

void PlaceRailDefaultName(char* out, int index) {
  std::memset(out, 0, 17);
  out[0] = '.';
  out[1] = '/';
  if (index < 26) {
    out[2] = static_cast<char>('A' + index);
  } else {
    out[2] = static_cast<char>('A' + index / 26 - 1);
    out[3] = static_cast<char>('A' + index % 26);
  }
}

PlaceLayout PlaceLayoutOf(const uint8_t* header, size_t length) {
  if (length < 10) return length >= 4 ? PlaceLayout::NoVersion : PlaceLayout::Unknown;
  const char* version = reinterpret_cast<const char*>(header + 4);
  struct Known { const char* text; PlaceLayout layout; };
  static constexpr Known kKnown[] = {
      {"V10.0", PlaceLayout::Current}, {"V9.01", PlaceLayout::Newer},
      {"V9.00", PlaceLayout::V900},    {"V8.41", PlaceLayout::V841},
      {"V8.40", PlaceLayout::V840},    {"V8.00", PlaceLayout::V800}};
  for (const Known& k : kKnown)
    if (std::memcmp(version, k.text, 6) == 0) return k.layout;
  return PlaceLayout::Unknown;
}

size_t PlaceRecordSize(PlaceLayout layout) {
  if (layout == PlaceLayout::Current) return sizeof(PlaceRecord);
  const OldPlaceLayout* old = OldLayout(layout);
  return old ? old->size : 0;
}

void PlaceRecordUpgrade(PlaceRecord& place, const uint8_t* old, PlaceLayout layout) {
  std::memset(&place, 0, sizeof place);
  if (layout == PlaceLayout::Current) {
    std::memcpy(&place, old, sizeof place);
    RecordTextTerminate(place.name);
    RecordTextTerminate(place.description);
    for (int r = 0; r < kPlaceRails; ++r) {
      RecordTextTerminate(place.railName[r]);
      RecordTextTerminate(place.stripName[r]);
    }
    return;
  }
  const OldPlaceLayout* l = OldLayout(layout);
  if (l == nullptr) return;
  std::memcpy(&place, old, 14);  // value A to kind: the same in every layout
  RecordTextCopyChars(place.name, sizeof place.name, old + 14, l->nameChars);
  RecordTextCopyChars(place.description, sizeof place.description, old + l->description, 32);
  for (int r = 0; r < kPlaceRails; ++r) {
    if (r >= l->rails) {
      PlaceRailDefaultName(place.railName[r], r);
      StripDefaultName(place.stripName[r], r);
      continue;
    }
    RecordTextCopyChars(place.railName[r], 17, old + l->railNames + l->textStep * r, l->textStep - 1);
    RecordTextCopyChars(place.stripName[r], 17, old + l->stripNames + l->textStep * r, l->textStep - 1);
    place.railValue[r] = le::I16(old + l->values + l->valueStep * r);
  }
  if (l->flags >= 0) {
    place.PlaceGenerationMark = old[l->flags];
    place.flagB = old[l->flags + 1];
  }
  if (l->block >= 0) std::memcpy(place.block, old + l->block, sizeof place.block);
}

void PlaceRecordDefault(PlaceRecord& place, int field) {
  std::memset(&place, 0, sizeof place);
  place.field = static_cast<uint8_t>(field);
  RecordTextSet(place.name, "?????");
  RecordTextSet(place.description, "Nincs elnevezve...");
  for (int r = 0; r < kPlaceRails; ++r) StripDefaultName(place.stripName[r], r);
}

int PlacesRead(int currentPlaceOfState, int selectionMarkOfState) {
  PlaceStore& store = Places();
  FieldUnitState& unit = FieldUnit();
  store.count = 0;
  store.currentPlace = 1;
  store.selectionMark = 0;
  uint8_t header[10] = {};
  int length = 0;
  if (DataBaseSegmensRead(unit.unit, 0, 2, 1, header, sizeof header, &length) != 0) length = 0;
  int32_t count = length >= 4 ? le::I32(header) : 0;
  if (count < 0) count = 0;
  if (count > kPlaceMaximum) count = kPlaceMaximum;
  const int capacity = count + 4 > kPlaceMaximum ? kPlaceMaximum : count + 4;
  store.records.assign(capacity, PlaceRecord{});

  bool compact = false;
  if (count >= 1) {
    const PlaceLayout layout = PlaceLayoutOf(header, static_cast<size_t>(length));
    if (layout == PlaceLayout::Newer) {
      // Data of a newer program: read nothing more and never write this field.
      Log("Mounting places of a newer program version: the field is read-only");
      unit.fieldWritable = 0;
      return -1;
    }
    const size_t size = PlaceRecordSize(layout);
    if (size == 0) {
      Log("Mounting places of an unknown layout");
      return -1;
    }
    std::vector<uint8_t> work(size * count);
    int read = 0;
    if (DataBaseSegmensRead(unit.unit, 0, 2, 2, work.data(), static_cast<int>(work.size()),
                            &read) != 0 ||
        read != static_cast<int>(work.size())) {
      count = 0;  // a short array leaves no places, never a half-read one
    } else {
      for (int i = 0; i < count; ++i)
        PlaceRecordUpgrade(store.records[i], work.data() + size * i, layout);
      compact = layout == PlaceLayout::V800 || layout == PlaceLayout::NoVersion;
    }
  }
  store.count = count;
  if (count == 0) PlaceRecordDefault(store.records[0], unit.currentField);
  if (compact) FieldDataCompress();

  if (currentPlaceOfState >= 1 && currentPlaceOfState <= count) {
    store.currentPlace = currentPlaceOfState;
    const uint8_t kind = store.records[currentPlaceOfState - 1].kind;
    store.selectionMark = selectionMarkOfState;
    if ((kind == 2 || kind == 4) && selectionMarkOfState == 0) store.selectionMark = 1;
  } else {
    for (int i = 0; i < count; ++i)
      if (store.records[i].order >= 1) {
        store.currentPlace = i + 1;
        break;
      }
    store.selectionMark = 0;
  }
  return 2;
}

int PlacesWrite(int mode) {
  PlaceStore& store = Places();
  const int unit = FieldUnit().unit;
  PlaceHeader header{store.count, {'V', '1', '0', '.', '0', 0}};
  int result = DataBaseSegmensWrite(unit, 0, 2, 1, &header, sizeof header);
  if (result == 0 && store.count > 0)
    result = DataBaseSegmensWrite(unit, 0, 2, 2, store.records.data(),
                                  static_cast<int>(sizeof(PlaceRecord) * store.count));
  if (mode == 2) std::vector<PlaceRecord>().swap(store.records);
  FieldUnitWritten();
  return result;
}

void PlaceOrderIndexBuild() {
  PlaceStore& store = Places();
  for (int32_t& e : store.order) e = -1;
  for (int i = 0; i < store.count; ++i) {
    const int32_t n = store.records[i].order;
    if (n >= 1 && n <= kPlaceMaximum) store.order[n - 1] = i;
  }
  store.currentIndex =
      store.currentPlace >= 1 && store.currentPlace <= store.count ? store.currentPlace - 1 : 0;
  store.inUse = 0;
  for (int32_t e : store.order) store.inUse += e != -1;
}

int PlaceFieldIndex(int placeIndex) {
  const PlaceStore& store = Places();
  if (placeIndex < 0 || placeIndex > store.count ||
      placeIndex >= static_cast<int>(store.records.size()))
    return -1;
  const int field = store.records[placeIndex].field;
  return field == 0 ? 0 : field - 1;
}

void PlaceFieldsMark(uint8_t* table255) {
  const PlaceStore& store = Places();
  for (int i = 0; i < store.count; ++i)
    if (store.records[i].order >= 1) {
      const int field = store.records[i].field == 0 ? 1 : store.records[i].field;
      if (field < 255) table255[field] = 2;
    }
}

int PlaceCableFileInUse(int index) {
  const PlaceStore& s = Places();
  if (index < 0 || index >= s.count || index >= static_cast<int>(s.records.size())) return 0;
  const int field = s.records[static_cast<size_t>(index)].field;
  for (int i = 0; i < s.count && i < static_cast<int>(s.records.size()); ++i)
    if (i != index && s.records[static_cast<size_t>(i)].order > 0 && s.records[static_cast<size_t>(i)].field == field)
      return 0;
  return CableFileListsCables(field == 0 ? 1 : field) ? 1 : 0;
}

}  // namespace modulekit
