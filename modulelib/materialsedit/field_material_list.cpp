// A mounting place's own materials.
#include "field_material_list.h"

#include <cstring>
#include <memory>

#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/places.h"

namespace {

constexpr int kPlaceLevel = 1;
constexpr char kVersion[] = "V10.0";

std::unique_ptr<FieldMaterialList>& Buffer() {
  static std::unique_ptr<FieldMaterialList> buffer;
  return buffer;
}

}  // namespace

FieldMaterialList* FieldMaterials() { return Buffer().get(); }

int32_t& FieldMaterialsPlace() {
  static int32_t place = 0;
  return place;
}

int FieldMaterialListAlloc() {
  if (!Buffer()) Buffer().reset(new (std::nothrow) FieldMaterialList{});
  return Buffer() ? 0 : 1;
}

void FieldMaterialListFree() { Buffer().reset(); }

void FieldMaterialListRead(int place) {
  FieldMaterialList* list = FieldMaterials();
  if (!list) return;
  std::memset(list, 0, sizeof *list);
  const PlaceStore& places = Places();
  if (place < 1 || place > 255 || place > static_cast<int>(places.records.size())) return;
  const int32_t element = places.records[static_cast<size_t>(place - 1)].valueA;
  int length = 0;
  DataBaseSegmensRead(FieldUnit().unit, kPlaceLevel, element, kFieldMaterialSegment, list,
                      static_cast<int>(sizeof *list), &length);
  FieldMaterialsPlace() = place;
  const size_t held = length > 8 ? (static_cast<size_t>(length) - 8) / sizeof(FieldMaterialEntry) : 0;
  if (list->count == 0) return;
  if (std::memcmp(list->version, kVersion, sizeof kVersion) != 0 || held < list->count ||
      list->count >= kFieldMaterialSlots)
    std::memset(list, 0, sizeof *list);
}
