// Small routines that other parts of the shell and the modules share.
#include <cstring>

#include "optical_data.h"
#include "segbase.h"

namespace {

constexpr int kMaterialPropertiesSize = 270;
constexpr char kMaterialPropertiesVersion[] = "V10.0";

}  // namespace

TARVO_EXPORT int32_t LoadMaterialProperies(int32_t unit, int32_t element, uint8_t* record) {
  if (unit < 1 || element < 1 || !record) return 1;
  std::memset(record, 0, kMaterialPropertiesSize);
  int read = 0;
  if (DataBaseSegmensRead(unit, 3, element, 4, record, kMaterialPropertiesSize, &read) < 0) return 1;
  if (std::memcmp(record, kMaterialPropertiesVersion, sizeof kMaterialPropertiesVersion) != 0)
    std::memset(record, 0, kMaterialPropertiesSize);
  return 0;
}

TARVO_EXPORT int32_t ClearEndSpace(char* text) {
  if (!text) return -1;
  int32_t last = static_cast<int32_t>(std::strlen(text)) - 1;
  while (last >= 0 && text[last] == ' ') text[last--] = 0;
  return last;
}

TARVO_EXPORT void OpticalTableTextFind(OpticalTable table, int32_t code, char* out, int32_t size) {
  if (!out || size <= 0) return;
  const int32_t count = table.Count < 0 ? 0 : table.Count > OPTICAL_TABLE_ENTRIES ? OPTICAL_TABLE_ENTRIES : table.Count;
  for (int32_t i = 0; i < count; ++i) {
    if (table.Entries[i].Code != code) continue;
    const char* text = table.Entries[i].Text;
    for (int32_t n = 0; n < OPTICAL_TEXT_SIZE && n < size && text[n]; ++n) out[n] = text[n];
    return;
  }
  out[0] = '?';
  if (size > 1) out[1] = 0;
}
