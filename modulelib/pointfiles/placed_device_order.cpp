// The device order of a placed-apparatus table: the move of one device and the sort by
// a key text of the entries.
#include "pointfiles/placed_device_order.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/list_routines.h"
#include "frame/name_lists.h"
#include "text_table_sort.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kKeySize = 63;
constexpr int kKeyLength[kPlacedDeviceSortKeys] = {17, 37, 21, 21, 21};

// The key text of a device for key `key`.
void KeyOf(const PlaceAparatEntry& e, int key, char* out) {
  std::memset(out, 0, kKeySize);
  if (key == kSortDesignation) {
    std::memcpy(out, e.designation, strnlen(e.designation, sizeof e.designation));
    return;
  }
  if (key == kSortTypeText) {
    std::memcpy(out, e.typeText, strnlen(e.typeText, sizeof e.typeText));
    return;
  }
  char nominal[sizeof e.nominalText + 1] = "";
  std::memcpy(nominal, e.nominalText, strnlen(e.nominalText, sizeof e.nominalText));
  char texts[3][kKeySize + 1] = {};
  TabTextSplit3(nominal, texts[0], texts[1], texts[2]);
  const char* part = texts[key - kSortText1];
  std::memcpy(out, part, strnlen(part, kKeySize - 1));
}

struct SortKeys {
  std::vector<char> keys;
  std::vector<int32_t> index;
  int length = 17;
};

int32_t DeviceOrderKeyCompare(void* context, int32_t i, int32_t j) {
  const SortKeys& k = *static_cast<SortKeys*>(context);
  uint8_t a[kKeySize + 1] = {}, b[kKeySize + 1] = {};
  std::memcpy(a, &k.keys[static_cast<size_t>(k.index[static_cast<size_t>(i)]) * kKeySize], static_cast<size_t>(k.length));
  std::memcpy(b, &k.keys[static_cast<size_t>(k.index[static_cast<size_t>(j)]) * kKeySize], static_cast<size_t>(k.length));
  return NaturalTextCompare(a, b, k.length);
}

void KeySwap(void* context, int32_t i, int32_t j) {
  SortKeys& k = *static_cast<SortKeys*>(context);
  std::swap(k.index[static_cast<size_t>(i)], k.index[static_cast<size_t>(j)]);
}

}  // namespace

bool PlacedDeviceMove(PlaceAparatEntry* devices, int count, int from, int to) {
  if (!devices || from < 0 || to < 0 || from >= count || to >= count || from == to) return false;
  // The devices between the two rows shift by one; a full table has no spare slot.
  if (to < from) std::rotate(devices + to, devices + from, devices + from + 1);
  else std::rotate(devices + from, devices + from + 1, devices + to + 1);
  return true;
}

bool PlacedDevicesSort(PlaceAparatEntry* devices, int count, int key, bool descending) {
  if (!devices || key < 0 || key >= kPlacedDeviceSortKeys || count < 2) return false;
  SortKeys k;
  k.length = kKeyLength[key];
  k.keys.assign(static_cast<size_t>(count) * kKeySize, 0);
  k.index.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    KeyOf(devices[i], key, &k.keys[static_cast<size_t>(i) * kKeySize]);
    k.index[static_cast<size_t>(i)] = i;
  }
  IndexBubbleSort(&k, count, descending ? -1 : 1, DeviceOrderKeyCompare, KeySwap);
  bool moved = false;
  for (int i = 0; i < count && !moved; ++i) moved = k.index[static_cast<size_t>(i)] != i;
  if (!moved) return false;
  const std::vector<PlaceAparatEntry> before(devices, devices + count);
  for (int j = 0; j < count; ++j) devices[j] = before[static_cast<size_t>(k.index[static_cast<size_t>(j)])];
  return true;
}

}  // namespace modulelib
