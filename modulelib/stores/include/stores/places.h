// Mounting places of a field: the 4722-byte place record, the reading of every older
// layout, the writing back, the place order table and the queries over the places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)

namespace modulekit {

constexpr int kPlaceRails = 62;
constexpr int kPlaceMaximum = 255;

// Segment (0, 2, 1).
struct [[gnu::packed]] PlaceHeader {
  int32_t count;
  char version[6];
};
static_assert(sizeof(PlaceHeader) == 10);

// One record of segment (0, 2, 2), version "V10.0".
struct [[gnu::packed]] PlaceRecord {
  int32_t valueA;
  uint8_t field;               // 1-based field number, 0 counts as field 1
  int32_t planned;             // non-zero: a planned place
  int32_t order;               // 1-255 in use and its position; 0 or below a free slot
  uint8_t kind;                // 2, 3 panel; 4, 5 small panel; 0, 1 other
  char name[17];
  char description[33];
  char railName[kPlaceRails][17];
  char stripName[kPlaceRails][17];
  int16_t railValue[kPlaceRails];
  uint8_t PlaceGenerationMark;  // non-zero: the place takes part in multi-place and total generation
  uint8_t flagB;
  int32_t protection;          // packed IP rating of a planned place
  uint8_t railEntry[kPlaceRails][38];
  uint8_t block[64];
};
static_assert(sizeof(PlaceRecord) == 4722);
static_assert(offsetof(PlaceRecord, field) == 4);
static_assert(offsetof(PlaceRecord, planned) == 5);
static_assert(offsetof(PlaceRecord, order) == 9);
static_assert(offsetof(PlaceRecord, kind) == 13);
static_assert(offsetof(PlaceRecord, name) == 14);
static_assert(offsetof(PlaceRecord, description) == 31);
static_assert(offsetof(PlaceRecord, railName) == 64);
static_assert(offsetof(PlaceRecord, stripName) == 1118);
static_assert(offsetof(PlaceRecord, railValue) == 2172);
static_assert(offsetof(PlaceRecord, PlaceGenerationMark) == 2296);
static_assert(offsetof(PlaceRecord, flagB) == 2297);
static_assert(offsetof(PlaceRecord, protection) == 2298);
static_assert(offsetof(PlaceRecord, railEntry) == 2302);
static_assert(offsetof(PlaceRecord, block) == 4658);

#pragma pack(pop)

// The stored layouts of the place array, by the header that announces them.
enum class PlaceLayout { Current, V900, V841, V800, V840, NoVersion, Newer, Unknown };
PlaceLayout PlaceLayoutOf(const uint8_t* header, size_t length);
// Bytes of one record in a layout (0 for Newer and Unknown).
size_t PlaceRecordSize(PlaceLayout layout);
// One record of an older layout into the current one; rails the old layout lacks get
// their default names.
void PlaceRecordUpgrade(PlaceRecord& place, const uint8_t* old, PlaceLayout layout);
// The first place of a field without places.
void PlaceRecordDefault(PlaceRecord& place, int field);
// The default name of rail `index` (0-61): "./" and A-Z, AA-AZ, BA-BJ.
void PlaceRailDefaultName(char* out, int index);

// The places of the module's open field.
struct PlaceStore {
  int32_t count = 0;
  std::vector<PlaceRecord> records;   // count + spare, at least one
  int32_t order[kPlaceMaximum];       // record index by order number - 1, -1 empty
  int32_t inUse = 0;
  int32_t currentIndex = 0;
  int32_t currentPlace = 1;           // 1-based place number
  int selectionMark = 0;
};
PlaceStore& Places();

// Reads the places of the open field unit: 2 done, -1 refused (a newer program's data,
// which also makes the field read-only, or a layout not known).
int PlacesRead(int currentPlaceOfState, int selectionMarkOfState);
// Writes header and records; mode 2 also frees the buffer. Returns the record write's
// result.
int PlacesWrite(int mode);
void PlaceOrderIndexBuild();
int PlaceFieldIndex(int placeIndex);
void PlaceFieldsMark(uint8_t* table255);
// 1 when the place of record `index` is the only place in use of its field and that
// field's cable file lists at least one cable (the cables still end at it), else 0.
int PlaceCableFileInUse(int index);

}  // namespace modulekit
