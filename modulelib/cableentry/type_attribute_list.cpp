// The attribute list of a catalogue type group, shared by every module that shows or
// lists a type's attributes beside its nominal values.
#include "type_attribute_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "segbase.h"

namespace {

constexpr char kListTag[] = "Attributs";
constexpr char kItemTag[] = "Attrib";
constexpr int32_t kTypeLevel = 2;
constexpr int32_t kListSegment = 5;

std::string ItemTag(bool closing, int32_t index) {
  char tag[24];
  std::snprintf(tag, sizeof tag, closing ? "</%s%i>" : "<%s%i>", kItemTag, static_cast<int>(index));
  return tag;
}

}  // namespace

TypeAttributeTable& TypeAttributeList() {
  static TypeAttributeTable table;
  return table;
}

void TypeAttributeListParse(const char* text, int32_t length, TypeAttributeTable& table) {
  std::memset(table, 0, sizeof(TypeAttributeTable));
  if (!text || length <= 0) return;
  const std::string all(text, strnlen(text, static_cast<size_t>(length)));
  const std::string open = std::string("<") + kListTag + ">", close = std::string("</") + kListTag + ">";
  const size_t begin = all.find(open);
  if (begin == std::string::npos) return;
  const size_t bodyAt = begin + open.size();
  const size_t end = all.find(close, bodyAt);
  const std::string body = all.substr(bodyAt, end == std::string::npos ? std::string::npos : end - bodyAt);
  for (int32_t i = 0; i < kTypeAttributeSlots; ++i) {
    const std::string first = ItemTag(false, i), last = ItemTag(true, i);
    const size_t at = body.find(first);
    if (at == std::string::npos) continue;
    const size_t valueAt = at + first.size();
    const size_t stop = body.find(last, valueAt);
    if (stop == std::string::npos) continue;
    const size_t n = std::min<size_t>(stop - valueAt, kTypeAttributeNameSize - 1);
    std::memcpy(table[i], body.data() + valueAt, n);
  }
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
