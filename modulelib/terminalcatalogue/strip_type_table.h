// The field's terminal types as the strip settings dialog takes them, apart from the
// catalogue's face (whose names the field records' header shares).
#pragma once

#include <cstdint>

struct StripFieldType {
  int32_t used = 0;
  uint8_t kind = 0;
  int32_t typeElement = 0, itemElement = 0;
  char itemText[21] = {};
  char database[33] = {};
};
// The 30 types of the current field's terminal types record and their list order (the
// count of entries in `order`).
int32_t StripFieldTypesRead(StripFieldType* types /* 30 */, int32_t* order /* 30 */);
