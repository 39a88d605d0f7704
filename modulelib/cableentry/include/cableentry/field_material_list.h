// The materials of a mounting place itself (its cabinet, its glands, what the designer
// adds by hand): the stored list, segment 15 of the place's element in the field data
// file, and the one module-wide buffer that holds the list of one place at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"
#include "win32.h"

namespace cableentry {

constexpr int kFieldMaterialSlots = 1025;   // the last one is the scratch slot of a move
constexpr int kFieldMaterialMost = 1024;
constexpr int kFieldMaterialSegment = 15;

#pragma pack(push, 1)
struct [[gnu::packed]] FieldMaterialEntry {
  int32_t layoutPage;          // a cabinet made from the layout: its page and position
  double layoutX;
  double layoutY;
  uint8_t reserved1[8];
  uint8_t kind;                // 1 cabinet, 5 other material
  uint8_t source;              // 1-6, see FieldMaterialSource
  double quantity;
  char unit[11];
  char materialNumber[15];
  char groupName[41];          // a cabinet: its type name
  char materialName[41];
  uint8_t reserved2[18];
  uint8_t status;              // 0 new .. 4 to be replaced
  int32_t groupNumber;
  int32_t itemNumber;          // above 0 when the entry names a catalogue item
  ManufacturerReference maker;
  uint8_t reserved3[32];
};

struct [[gnu::packed]] FieldMaterialList {
  char version[6];             // "V10.0"
  uint16_t count;
  FieldMaterialEntry entries[kFieldMaterialSlots];
};
#pragma pack(pop)
static_assert(sizeof(FieldMaterialEntry) == 238);
static_assert(offsetof(FieldMaterialEntry, layoutX) == 4);
static_assert(offsetof(FieldMaterialEntry, layoutY) == 12);
static_assert(offsetof(FieldMaterialEntry, reserved1) == 20);
static_assert(offsetof(FieldMaterialEntry, kind) == 28);
static_assert(offsetof(FieldMaterialEntry, source) == 29);
static_assert(offsetof(FieldMaterialEntry, quantity) == 30);
static_assert(offsetof(FieldMaterialEntry, unit) == 38);
static_assert(offsetof(FieldMaterialEntry, materialNumber) == 49);
static_assert(offsetof(FieldMaterialEntry, groupName) == 64);
static_assert(offsetof(FieldMaterialEntry, materialName) == 105);
static_assert(offsetof(FieldMaterialEntry, reserved2) == 146);
static_assert(offsetof(FieldMaterialEntry, status) == 164);
static_assert(offsetof(FieldMaterialEntry, groupNumber) == 165);
static_assert(offsetof(FieldMaterialEntry, itemNumber) == 169);
static_assert(offsetof(FieldMaterialEntry, maker) == 173);
static_assert(offsetof(FieldMaterialEntry, reserved3) == 206);
static_assert(sizeof(FieldMaterialList) == 243958);
static_assert(offsetof(FieldMaterialList, count) == 6);
static_assert(offsetof(FieldMaterialList, entries) == 8);

enum FieldMaterialSource : uint8_t {
  kMaterialLayoutCabinet = 1, kMaterialCustomCabinet, kMaterialDrawingCabinet, kMaterialGland,
  kMaterialHandCabinet, kMaterialHandOther
};

struct FieldMaterialListState {
  HGLOBAL block = nullptr;
  FieldMaterialList* list = nullptr;   // null until allocated
  int32_t changed = 0;
  int32_t loadedPlace = 0;
};
FieldMaterialListState& FieldMaterials();

// The element of place `place` (1-based) of the open field's place table, 0 when there
// is none; its element raised to the 15 segments a place's lists need (1 on a failure).
int32_t PlaceElementNumber(int32_t place);
int PlaceElementSegmentsRaise(int32_t element);

// The buffer taken zeroed for the module's life: 1 when it could not be had.
int FieldMaterialListAlloc();
void FieldMaterialListFree();
// The buffer emptied and no place loaded: what a field switch leaves, so that no list of
// the field left behind is taken for one of the new field.
void FieldMaterialListForget();
// Place `place` (1-255) of the open field's place table: its list into the buffer; a list
// of another version is dropped, an out-of-range place gives an empty list and leaves no
// place loaded.
void FieldMaterialListRead(int32_t place);
// The buffer stored as place `place`'s list (its element raised to 15 segments first);
// an empty list is stored as a segment of no bytes. 0 when stored, 1 when the list (or
// its place) could not be written.
int FieldMaterialListWrite(int32_t place);

}  // namespace cableentry
