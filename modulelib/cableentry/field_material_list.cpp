// The field material list's storage: one buffer, read and written whole per place.
#include "cableentry/field_material_list.h"

#include <cstring>

#include "frame/frame_utils.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/places.h"

using namespace modulekit;

namespace cableentry {

namespace {

constexpr char kVersion[6] = "V10.0";
constexpr int kPlaceLevel = 1;

bool PlaceInRange(int32_t place) { return place >= 1 && place <= kPlaceMaximum; }

}  // namespace

int32_t PlaceElementNumber(int32_t place) {
  const PlaceStore& store = Places();
  if (place < 1 || place > store.count || place > static_cast<int32_t>(store.records.size())) return 0;
  return store.records[static_cast<size_t>(place - 1)].valueA;
}

int PlaceElementSegmentsRaise(int32_t element) {
  const int unit = FieldUnit().unit;
  int segments = 0;
  int lengths[kFieldMaterialSegment + 1] = {};
  if (DataBaseGetSegmens(unit, kPlaceLevel, element, &segments, lengths, kFieldMaterialSegment + 1) != 0) return 1;
  if (segments < kFieldMaterialSegment && DataBaseSetSegmens(unit, kPlaceLevel, element, kFieldMaterialSegment) != 0)
    return 1;
  return 0;
}

FieldMaterialListState& FieldMaterials() {
  static FieldMaterialListState state;
  return state;
}

int FieldMaterialListAlloc() {
  FieldMaterialListState& s = FieldMaterials();
  if (s.list) return 0;
  s.list = static_cast<FieldMaterialList*>(TarvoMemLock(&s.block, sizeof(FieldMaterialList)));
  return s.list ? 0 : 1;
}

void FieldMaterialListFree() {
  FieldMaterialListState& s = FieldMaterials();
  if (s.block) {
    GlobalUnlock(s.block);
    GlobalFree(s.block);
  }
  s = FieldMaterialListState{};
}

void FieldMaterialListForget() {
  FieldMaterialListState& s = FieldMaterials();
  if (s.list) std::memset(s.list, 0, sizeof *s.list);
  s.changed = 0;
  s.loadedPlace = 0;
}

void FieldMaterialListRead(int32_t place) {
  FieldMaterialListState& s = FieldMaterials();
  const int32_t element = PlaceElementNumber(place);
  s.changed = 0;
  if (!s.list) return;
  std::memset(s.list, 0, sizeof *s.list);
  // The buffer no longer holds the list read before: it must not pass for that place's
  // list, or a caller that reads only another place would write the empty one over it.
  // Nor for this place's until the read is done: memory that runs out in it leaves the
  // buffer empty.
  s.loadedPlace = 0;
  if (!PlaceInRange(place)) return;
  int read = 0;
  DataBaseSegmensRead(FieldUnit().unit, kPlaceLevel, element, kFieldMaterialSegment, s.list,
                      static_cast<int>(sizeof *s.list), &read);
  s.loadedPlace = place;
  // What the read left is trusted only as far as it is whole: a count beyond the bytes
  // read or beyond the list's room drops the list like one of another version.
  const size_t whole = offsetof(FieldMaterialList, entries) + static_cast<size_t>(s.list->count) * sizeof(FieldMaterialEntry);
  if (s.list->count == 0) return;
  if (std::memcmp(s.list->version, kVersion, sizeof kVersion) != 0 || s.list->count > kFieldMaterialMost ||
      static_cast<size_t>(read) < whole)
    std::memset(s.list, 0, sizeof *s.list);
}

int FieldMaterialListWrite(int32_t place) {
  FieldMaterialListState& s = FieldMaterials();
  const int32_t element = PlaceElementNumber(place);
  s.changed = 0;
  if (!s.list || !PlaceInRange(place)) return 1;
  const int unit = FieldUnit().unit;
  if (PlaceElementSegmentsRaise(element) != 0) return 1;
  if (s.list->count == 0) return DataBaseSegmensWrite(unit, kPlaceLevel, element, kFieldMaterialSegment, s.list, 0) != 0;
  std::memcpy(s.list->version, kVersion, sizeof kVersion);
  const int bytes = static_cast<int>(offsetof(FieldMaterialList, entries) + s.list->count * sizeof(FieldMaterialEntry));
  return DataBaseSegmensWrite(unit, kPlaceLevel, element, kFieldMaterialSegment, s.list, bytes) != 0;
}

}  // namespace cableentry
