// A mounting place's own materials (its cabinets, glands and materials added by hand):
// segment 15 of the place's element on level 1 of the field data file, read into the
// module's one buffer for the list runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"

constexpr int kFieldMaterialSlots = 1025;
constexpr int kFieldMaterialSegment = 15;

#pragma pack(push, 1)
struct [[gnu::packed]] FieldMaterialEntry {
  int32_t layoutPage;
  double layoutX;
  double layoutY;
  uint8_t reserved20[8];
  uint8_t kind;                  // 1 cabinet, 5 other material
  uint8_t source;                // 1, 2, 3, 5 cabinets; 4 gland, 6 other material
  double quantity;
  char unit[11];
  char materialNumber[15];
  char groupName[41];            // a cabinet: its type name
  char materialName[41];
  uint8_t reserved146[18];
  uint8_t status;
  int32_t groupNumber;
  int32_t itemNumber;
  ManufacturerReference maker;
  uint8_t reserved206[32];
};
struct [[gnu::packed]] FieldMaterialList {
  char version[6];               // "V10.0"
  uint16_t count;
  FieldMaterialEntry entries[kFieldMaterialSlots];
};
#pragma pack(pop)
static_assert(sizeof(FieldMaterialEntry) == 238);
static_assert(offsetof(FieldMaterialEntry, kind) == 28);
static_assert(offsetof(FieldMaterialEntry, source) == 29);
static_assert(offsetof(FieldMaterialEntry, quantity) == 30);
static_assert(offsetof(FieldMaterialEntry, unit) == 38);
static_assert(offsetof(FieldMaterialEntry, materialNumber) == 49);
static_assert(offsetof(FieldMaterialEntry, groupName) == 64);
static_assert(offsetof(FieldMaterialEntry, materialName) == 105);
static_assert(offsetof(FieldMaterialEntry, status) == 164);
static_assert(offsetof(FieldMaterialEntry, itemNumber) == 169);
static_assert(offsetof(FieldMaterialEntry, maker) == 173);
static_assert(sizeof(FieldMaterialList) == 243958);

// The buffer (null until allocated) and the place whose list it holds.
FieldMaterialList* FieldMaterials();
int32_t& FieldMaterialsPlace();
// 1 when the buffer cannot be had, else 0.
int FieldMaterialListAlloc();
void FieldMaterialListFree();
// The list of mounting place `place` (1-255) of the open field: emptied first; a list
// of another version than "V10.0" is dropped, and its count is never trusted beyond
// what the segment holds.
void FieldMaterialListRead(int place);
