// The bus-wire record's reset and its "V8.00" conversion, in both forms.
#include "bus_wire_large.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using namespace modulekit;

namespace volmark {
namespace {

// The old large "V8.00" layout after the small form's first 13240 bytes.
constexpr size_t kOldNumbers[3] = {13240, 13750, 14260};
constexpr size_t kOldShortTexts = 14770;  // 21 bytes each
constexpr size_t kOldLongTexts = 20125;   // 39 bytes each

// Copies a text of the old width into its wider slot, zero-filled behind it.
void TextMove(char* slot, size_t slotSize, const uint8_t* old, size_t oldSize) {
  std::memset(slot, 0, slotSize);
  std::memcpy(slot, old, oldSize);
}

}  // namespace

void BusWireLargeReset(BusWireLargeRecord& record) {
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.small.version, "V10.0", 6);
  for (int i = 0; i < kBusWires; ++i) std::snprintf(record.small.name[i], 11, "? -%i.", i + 1);
}

void BusWireLargeFromV800(BusWireLargeRecord& record, bool large) {
  if (!large) {
    std::memcpy(record.small.version, "V10.0", 6);
    return;
  }
  std::vector<uint8_t> old;
  try {
    old.assign(reinterpret_cast<const uint8_t*>(&record),
               reinterpret_cast<const uint8_t*>(&record) + kBusWireLargeV800Size);
  } catch (const std::bad_alloc&) {
    BusWireLargeReset(record);
    return;
  }
  BusWireLargeReset(record);
  // The small form's part has the same layout in both editions: the groups, the group
  // of every wire, its order, name and text stay as they were stored.
  std::memcpy(&record.small, old.data(), sizeof record.small);
  std::memcpy(record.small.version, "V10.0", 6);
  int16_t* const numbers[3] = {record.utility.utilityCode, record.utility.typeNumber, record.utility.nominalNumber};
  for (int w = 0; w < kBusWires; ++w) {
    for (int k = 0; k < 3; ++k)
      std::memcpy(&numbers[k][w], old.data() + kOldNumbers[k] + 2 * static_cast<size_t>(w), 2);
    TextMove(record.utility.typeName[w], 37, old.data() + kOldShortTexts + 21 * static_cast<size_t>(w), 21);
    TextMove(record.utility.nominalText[w], 63, old.data() + kOldLongTexts + 39 * static_cast<size_t>(w), 39);
  }
}

}  // namespace volmark
