// The built-in dictionary of the TERONIS asset data: per PELO device kind the key field,
// the installation file with its identifier field and phase layout, and the nameplate
// and operating items with their labels and dBASE fields. Constant; rows indexed by the
// PELO device kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int32_t kTeronisKinds = 27;
constexpr int32_t kTeronisItems = 50;
// An item whose field is this separates two groups (the current transformer of a
// combined transformer, the drive of a breaker).
constexpr char kTeronisSeparator[] = "---";

#pragma pack(push, 1)
struct [[gnu::packed]] TeronisNameplateItem {
  char label[36];
  char field[12];
};
struct [[gnu::packed]] TeronisFileRow {
  char keyField[10];
  char installationFile[10];
  char identifierField[10];
  uint8_t perPhase;  // one record per phase, with a "FAZIS" field
  TeronisNameplateItem nameplate[kTeronisItems];
};
struct [[gnu::packed]] TeronisOperatingItem {
  char label[37];
  char field[12];
};
struct [[gnu::packed]] TeronisOperatingRow {
  TeronisOperatingItem item[kTeronisItems];
};
#pragma pack(pop)
static_assert(sizeof(TeronisNameplateItem) == 48);
static_assert(sizeof(TeronisFileRow) == 31 + 50 * 48);
static_assert(offsetof(TeronisFileRow, perPhase) == 30);
static_assert(sizeof(TeronisOperatingItem) == 49);
static_assert(sizeof(TeronisOperatingRow) == 2450);

// Walks the items of a row from `fromItem` on that name a field, each with the request
// number it takes (from `first` on, while below `requestEnd`), and calls
// `visit(item, field, request)`; the separator ends the walk with `stopAtSeparator` and is
// passed over without it. Returns the request number after the last one taken.
template <class Item, class Visit>
int32_t TeronisFieldItemsEach(const Item (&items)[kTeronisItems], int32_t fromItem, int32_t first, int32_t requestEnd,
                              bool stopAtSeparator, Visit visit) {
  int32_t request = first;
  for (int32_t item = fromItem; item < kTeronisItems && request < requestEnd; ++item) {
    const char* field = items[item].field;
    if (field[0] == 0) continue;
    if (std::strcmp(field, kTeronisSeparator) == 0) {
      if (stopAtSeparator) break;
      continue;
    }
    visit(item, field, request++);
  }
  return request;
}

// The first item of a row that is the separator, kTeronisItems without one.
template <class Item>
int32_t TeronisSeparatorItem(const Item (&items)[kTeronisItems]) {
  for (int32_t item = 0; item < kTeronisItems; ++item)
    if (std::strcmp(items[item].field, kTeronisSeparator) == 0) return item;
  return kTeronisItems;
}

const TeronisFileRow* TeronisFileTable();                // kTeronisKinds rows
const TeronisOperatingRow* TeronisOperatingItemTable();  // kTeronisKinds rows

// The label of operating item `item` of a kind, "" outside the table.
const char* TeronisOperatingLabel(int32_t kind, int32_t item);
// The label of nameplate item `item` of a kind (a device code's kind), "" outside.
const char* TeronisNameplateLabel(int32_t kind, int32_t item);
// 1 when the kind's key field is a code field ("K_"), whose resolved text is the type.
bool TeronisKeyIsCode(int32_t kind);
