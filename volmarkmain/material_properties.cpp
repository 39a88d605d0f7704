// The material properties record of a catalogue material.
#include <cstring>

#include "segbase.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kPropertiesSize = 270;
constexpr int kMaterialLevel = 3;
constexpr int kPropertiesSegment = 4;
constexpr char kPropertiesVersion[] = "V10.0";

}  // namespace

TARVO_EXPORT int32_t LoadMaterialProperies(int32_t unit, int32_t element, uint8_t* record) {
  if (unit < 1 || element < 1 || record == nullptr) return 1;
  std::memset(record, 0, kPropertiesSize);
  int read = 0;
  if (DataBaseSegmensRead(unit, kMaterialLevel, element, kPropertiesSegment, record, kPropertiesSize, &read) != 0)
    return 1;
  if (std::memcmp(record, kPropertiesVersion, sizeof kPropertiesVersion) != 0) std::memset(record, 0, kPropertiesSize);
  return 0;
}
