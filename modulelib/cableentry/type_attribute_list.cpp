// The attribute list of a catalogue type group, shared by every module that shows or
// lists a type's attributes beside its nominal values.
#include "cableentry/type_attribute_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "segbase.h"

namespace cableentry {

namespace {

constexpr char kListTag[] = "Attributs";
constexpr char kItemTag[] = "Attrib";
constexpr int32_t kTypeLevel = 2;
constexpr int32_t kListSegment = 5;

std::string ItemTag(const char* item, bool closing, int32_t index) {
  char tag[64];
  std::snprintf(tag, sizeof tag, closing ? "</%s%i>" : "<%s%i>", item, static_cast<int>(index));
  return tag;
}

}  // namespace

TypeAttributeTable& TypeAttributeList() {
  static TypeAttributeTable table;
  return table;
}

void TaggedListParse(const char* text, size_t length, const char* list, const char* item, char* slots,
                     int32_t slotSize, int32_t slotCount, int32_t valueMost) {
  if (!slots || slotSize < 1 || slotCount < 1) return;
  const size_t most = static_cast<size_t>(valueMost < 0 || valueMost > slotSize - 1 ? slotSize - 1 : valueMost);
  std::memset(slots, 0, static_cast<size_t>(slotSize) * static_cast<size_t>(slotCount));
  if (!text || !list || !item) return;
  const std::string all(text, strnlen(text, length));
  const std::string open = std::string("<") + list + ">", close = std::string("</") + list + ">";
  if (all.compare(0, open.size(), open) != 0) return;
  size_t at = 0;  // where the scan goes on: behind the last item taken
  for (int32_t i = 0; i < slotCount; ++i) {
    if (all.compare(at, close.size(), close) == 0) break;
    const std::string first = ItemTag(item, false, i), last = ItemTag(item, true, i);
    const size_t begin = all.find(first, at);
    if (begin == std::string::npos) continue;
    const size_t valueAt = begin + first.size();
    const size_t end = all.find(last, at);
    // A closing tag ahead of its opening one encloses nothing: the item is taken as unclosed.
    if (end == std::string::npos || end < valueAt) {
      at = valueAt;
      continue;
    }
    const size_t n = std::min(end - valueAt, most);
    std::memcpy(slots + static_cast<size_t>(i) * static_cast<size_t>(slotSize), all.data() + valueAt, n);
    at = end + last.size();
  }
}

void TypeAttributeListParse(const char* text, int32_t length, TypeAttributeTable& table) {
  TaggedListParse(text, length > 0 ? static_cast<size_t>(length) : 0, kListTag, kItemTag, &table[0][0],
                  kTypeAttributeNameSize, kTypeAttributeSlots);
}

int32_t TypeAttributeListRead(int32_t unit, int32_t element) {
  TypeAttributeTable& table = TypeAttributeList();
  std::memset(table, 0, sizeof(TypeAttributeTable));
  if (element < 1) return -1;
  std::vector<char> text(kTypeAttributeTextMost + 1, 0);
  int read = 0;
  const int32_t result =
      DataBaseSegmensRead(unit, kTypeLevel, element, kListSegment, text.data(), kTypeAttributeTextMost, &read);
  if (result < 0) return result;
  TypeAttributeListParse(text.data(), std::min(read, kTypeAttributeTextMost), table);
  return result;
}

}  // namespace cableentry
