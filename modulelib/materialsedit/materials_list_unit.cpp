// The field's materials list unit and the place list state it keeps.
#include "materialsedit/materials_list_unit.h"

#include <cstring>
#include <string>

#include "cableentry/field_material_list.h"
#include "frame/frame_utils.h"
#include "materialsedit/materials_list_file.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/unit_compress.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr char kStateVersion[6] = "V10.0";
constexpr char kStateVersionKept[6] = "V8.40";
constexpr int kFieldInUse = 2;
constexpr int kNoErrorDisplay = 10;
constexpr int kCompressUnit = 11;
constexpr int kUpgradeBlockBytes = 2097152;
constexpr int kUnitNameMost = 42;
constexpr int kStateLevel = 0, kStateElement = 1, kStateSegment = 1;

std::string UnitPath(const char* extension) {
  char path[kFieldPathSize];
  FieldFilePathMake("Materials", extension, path);
  return path;
}

int CurrentField() { return FieldUnit().currentField; }

bool FieldListed() {
  const int field = CurrentField();
  return field >= 1 && field <= kListStatePlaces && ProjectFieldTitles().flag[field - 1] == kFieldInUse;
}

bool FieldWritable() { return FieldUnit().fieldWritable != 0; }

bool VersionIs(const char* version, const char (&text)[6]) { return std::memcmp(version, text, sizeof text) == 0; }

int Refuse() {
  DataBaseUnitClose(kMaterialsListUnit);
  return 1;
}

int Accepted() {
  MaterialsListUnit().unitOpened = 1;
  return 0;
}

// The "V6.0" unit compressed into "Materials.Tmp" with room for 255 places' lists, the
// copy put in its place under the current text.
int UpgradeOldUnit() {
  const std::string lis = UnitPath(".Lis"), tmp = UnitPath(".Tmp");
  if (SetDataNewHiearc(kMaterialsListUnit, 1, kListStatePlaces) != 0) return Refuse();
  HGLOBAL block = nullptr;
  void* work = TarvoMemLock(&block, kUpgradeBlockBytes);
  if (!work) return Refuse();
  auto release = [&] {
    GlobalUnlock(block);
    GlobalFree(block);
  };
  const UnitCompressResult result =
      UnitCompressBeside(kMaterialsListUnit, kCompressUnit, lis.c_str(), tmp.c_str(), work, kUpgradeBlockBytes, nullptr);
  if (result == UnitCompressResult::kNotCompressed) {
    // The old unit stays open and is used as it is.
    release();
    return Accepted();
  }
  // The copy took the old file's place by one rename, or the old file stayed whole; a
  // delete before the rename lost the list to a kill between the two.
  const bool reopened = result == UnitCompressResult::kReplaced &&
                        DataBaseUnitOpen(kMaterialsListUnit, lis.c_str(), 1) >= 0 &&
                        DataBaseNameWrite(kMaterialsListUnit, kStateLevel, kStateElement, kMaterialsUnitText) == 0;
  release();
  return reopened ? Accepted() : Refuse();
}

bool PlaceEligible(const PlaceRecord& place) { return place.order > 0 && place.planned != 0; }

// The first place of the order table that `wanted` takes, as a 1-based place number; 0
// when there is none.
template <class Wanted>
int32_t FirstOrdered(Wanted wanted) {
  const PlaceStore& places = Places();
  for (int32_t index : places.order) {
    if (index < 0 || index >= places.count) continue;
    if (wanted(index, places.records[static_cast<size_t>(index)])) return index + 1;
  }
  return 0;
}

bool OrderTableEmpty() {
  for (int32_t index : Places().order)
    if (index >= 0) return false;
  return true;
}

// The current place after a load: the stored one while it is still valid, else the first
// valid place in display order.
void CurrentPlaceChoose() {
  MaterialsListUnitState& u = MaterialsListUnit();
  const PlaceStore& places = Places();
  auto valid = [&](int32_t index, const PlaceRecord& place) { return PlaceEligible(place) && u.state.selected[index]; };
  int32_t c = u.state.currentPlace;
  if (c >= 1) {
    const int32_t index = c - 1;
    const bool stillValid = index < places.count && index < kListStatePlaces &&
                            valid(index, places.records[static_cast<size_t>(index)]);
    if (!stillValid)
      if (const int32_t first = FirstOrdered(valid)) c = first;
  }
  // A stored place beyond the state's places (a damaged unit) is no choice either.
  if (c < 1 || c > kListStatePlaces) {
    c = FirstOrdered([](int32_t, const PlaceRecord& place) { return PlaceEligible(place); });
    if (c == 0) c = FirstOrdered([](int32_t, const PlaceRecord& place) { return place.order > 0; });
    if (c == 0) c = 1;
    if (!OrderTableEmpty())
      if (const int32_t first = FirstOrdered(valid)) c = first;
  }
  if (c < 1) c = 1;
  u.state.currentPlace = static_cast<int16_t>(c);
  u.currentPlaceIndex = c - 1;
}

}  // namespace

MaterialsListUnitState& MaterialsListUnit() {
  static MaterialsListUnitState unit;
  return unit;
}

bool MaterialsListUnitExists() { return GetFileAttributesA(UnitPath(".Lis").c_str()) != INVALID_FILE_ATTRIBUTES; }

int OpenMaterialsListUnit(int create) {
  MaterialsListUnit().unitOpened = 0;
  const std::string path = UnitPath(".Lis");
  DataBaseSetNoError(kNoErrorDisplay);
  if (DataBaseUnitOpen(kMaterialsListUnit, path.c_str(), 1) < 0) {
    if (!create) return 1;
    const int16_t levels[5] = {1, kListStatePlaces, 0, 0, 0};
    if (DataBaseUnitNewOpen(kMaterialsListUnit, path.c_str(), levels) != 0) return 1;
    if (DataBaseNameWrite(kMaterialsListUnit, kStateLevel, kStateElement, kMaterialsUnitText) != 0) return Refuse();
    return Accepted();
  }
  char name[kUnitNameMost + 1] = {};
  if (DataBaseNameRead(kMaterialsListUnit, kStateLevel, kStateElement, name, kUnitNameMost) != 0) return Refuse();
  if (std::strcmp(name, kMaterialsUnitText) == 0) return Accepted();
  if (std::strcmp(name, kMaterialsUnitOldText) != 0) return Refuse();
  // A field that may not be written keeps its old unit, which reads as well.
  if (!FieldWritable() || !IsDataBaseWrite(kMaterialsListUnit)) return Accepted();
  return UpgradeOldUnit();
}

void ListStateConvertOld() {
  PlaceListState& s = MaterialsListUnit().state;
  PlaceListStateOld old;
  std::memcpy(&old, &s, sizeof old);
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.version, kStateVersion, sizeof kStateVersion);
  s.allPlaces = old.allPlaces;
  std::memcpy(s.selected, old.selected, sizeof old.selected);
  std::memcpy(s.multiplier, old.multiplier, sizeof old.multiplier);
  std::memcpy(s.deviceCount, old.deviceCount, sizeof old.deviceCount);
  std::memcpy(s.terminalCount, old.terminalCount, sizeof old.terminalCount);
}

bool MemoryRanOutInCall() {
  const DWORD error = GetLastError();
  return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY;
}

void ListStateLoad() {
  MaterialsListUnitState& u = MaterialsListUnit();
  PlaceListState& s = u.state;
  std::memset(&s, 0, sizeof s);
  u.stateUnread = 0;
  if (FieldListed() && OpenMaterialsListUnit(0) == 0) {
    int read = 0;
    DataBaseSegmensRead(kMaterialsListUnit, kStateLevel, kStateElement, kStateSegment, &s, sizeof s, &read);
    DataBaseUnitCloseQuiet(kMaterialsListUnit);
    u.unitOpened = 0;
    if (!VersionIs(s.version, kStateVersion) && !VersionIs(s.version, kStateVersionKept)) ListStateConvertOld();
  } else if (FieldListed() && MemoryRanOutInCall()) {
    // The field's places and multipliers are still in its unit: the empty state shown
    // in their place must never be saved over them.
    u.stateUnread = 1;
  }
  const PlaceStore& places = Places();
  const int32_t count = places.count < kListStatePlaces ? places.count : kListStatePlaces;
  for (int32_t i = 0; i < count; ++i) {
    const bool takesPart = places.records[static_cast<size_t>(i)].planned != 0;
    if (!takesPart) s.selected[i] = 0;
    else if (s.allPlaces) s.selected[i] = 1;
    if (s.selected[i] && s.multiplier[i] == 0) s.multiplier[i] = 1;
  }
  for (int32_t i = count < 0 ? 0 : count; i < kListStatePlaces; ++i) s.selected[i] = 0;
  CurrentPlaceChoose();
}

void ListStateSave() {
  MaterialsListUnitState& u = MaterialsListUnit();
  if (!FieldListed() || !FieldWritable() || u.stateUnread) return;
  std::memcpy(u.state.version, kStateVersion, sizeof kStateVersion);
  if (OpenMaterialsListUnit(1) != 0) return;
  int segments = 0, lengths[2] = {};
  const bool room = DataBaseGetSegmens(kMaterialsListUnit, kStateLevel, kStateElement, &segments, lengths, 2) == 0 &&
                    (segments >= 1 || DataBaseSetSegmens(kMaterialsListUnit, kStateLevel, kStateElement, 1) == 0);
  if (room) {
    u.state.currentPlace = static_cast<int16_t>(u.currentPlaceIndex + 1);
    DataBaseSegmensWrite(kMaterialsListUnit, kStateLevel, kStateElement, kStateSegment, &u.state, sizeof u.state);
  }
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
  u.unitOpened = 0;
}

void ListStateSaveIfChanged() {
  MaterialsListUnitState& u = MaterialsListUnit();
  if (!u.stateChanged) return;
  FieldItemCountUpdate();
  u.stateChanged = 0;
  ListStateSave();
}

int32_t ListStateReset() {
  PlaceListState& s = MaterialsListUnit().state;
  std::memset(&s, 0, sizeof s);
  const PlaceStore& places = Places();
  const int field = CurrentField();
  const uint8_t fieldSelection =
      field >= 1 && field <= kMaterialsListFields ? MaterialsList().list.fieldSelected[field - 1] : 0;
  const int32_t count = places.count < kListStatePlaces ? places.count : kListStatePlaces;
  for (int32_t i = 0; i < count; ++i) {
    if (places.records[static_cast<size_t>(i)].order <= 0) continue;
    s.selected[i] = fieldSelection;
    s.multiplier[i] = 1;
  }
  return places.count;
}

void FieldPlacesOpenForLists(HWND owner) {
  MaterialsListUnitState& u = MaterialsListUnit();
  u.placeCount = 0;
  PlaceStore& places = Places();
  // The module's open field is used as it is; one opened here is closed again.
  FieldUnitState& field = FieldUnit();
  const bool wasOpen = field.fieldOpen != 0;
  if (FieldListed() && (wasOpen || CurrentFieldOpen(owner, CurrentField()) == 0)) {
    u.titleBlockPlace = -1;
    u.titleBlockPlaceValue = 0;
    PlacesRead(0, 0);
    PlaceOrderIndexBuild();
    u.placeCount = ListStateReset();
    u.stateChanged = 0;
    ListStateLoad();
    const int32_t count = places.count < kListStatePlaces ? places.count : kListStatePlaces;
    for (int32_t i = 0; i < count; ++i) {
      if (!PlaceEligible(places.records[static_cast<size_t>(i)])) continue;
      cableentry::FieldMaterialListRead(i + 1);
      const cableentry::FieldMaterialList* list = cableentry::FieldMaterials().list;
      const int32_t entries = list ? list->count : 0;
      if (entries != u.state.materialCount[i]) {
        u.state.materialCount[i] = entries;
        u.stateChanged = 1;
      }
    }
    if (!wasOpen) {
      DataBaseUnitClose(field.unit);
      field.fieldOpen = 0;
    }
    return;
  }
  places.count = 0;
  PlaceOrderIndexBuild();
  u.placeCount = ListStateReset();
  u.stateChanged = 0;
}

void FieldItemCountUpdate() {
  const int field = CurrentField();
  if (field < 1 || field > kMaterialsListFields) return;
  const MaterialsListUnitState& u = MaterialsListUnit();
  const PlaceStore& places = Places();
  const int32_t count = places.count < kListStatePlaces ? places.count : kListStatePlaces;
  int32_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (places.records[static_cast<size_t>(i)].planned == 0 || !u.state.selected[i]) continue;
    sum += u.state.deviceCount[i] + u.state.terminalCount[i] + u.state.materialCount[i];
  }
  MaterialsListWork& work = MaterialsList();
  if (work.list.fieldItemCount[field - 1] == sum) return;
  work.list.fieldItemCount[field - 1] = sum;
  work.modified = 1;
}

}  // namespace materialsedit
