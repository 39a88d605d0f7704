// A table of up to 48 catalogue database names with how often each was met, visited in
// natural order by the summaries of the cable, materials and chart lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"

namespace cablelists {

#pragma pack(push, 1)
struct [[gnu::packed]] KeyCounterEntry {
  char key[24];                // at most 24 characters, zero-terminated when shorter
  int32_t count;
  uint8_t spare[4];            // moves with the entry
};
static_assert(sizeof(KeyCounterEntry) == 32);

constexpr int32_t kKeyCounterEntries = 48;
struct [[gnu::packed]] KeyCounterList {
  int32_t count;
  KeyCounterEntry entry[kKeyCounterEntries];
};
static_assert(sizeof(KeyCounterList) == 4 + 48 * 32);
#pragma pack(pop)

// 0 counted; 1 the list is full (error 775 logged with the kind text, list unchanged).
int KeyCounterListAdd(KeyCounterList* list, ManufacturerReference reference, const char* kindText);
// Sorts the entries by key, digit runs by their value; an ordered list stays untouched.
void KeyCounterListSort(KeyCounterList* list);
// The catalogue's title in the line of a full list.
const char* KeyCounterCatalogueTitle();

}  // namespace cablelists
