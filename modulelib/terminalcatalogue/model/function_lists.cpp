// The function lists of a maker's catalogue: loaded one at a time, the older layout
// (a 4-byte head, 202-byte sets, 186-byte items) converted to "V9.10" on reading.
#include <algorithm>
#include <cstring>
#include <vector>

#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32.h"

namespace terminalcatalogue {

namespace {

constexpr int32_t kOldSetSize = 202, kOldItemSize = 186, kOldHead = 4;

struct LoadedList {
  std::vector<uint8_t> bytes;
};

LoadedList& Loaded() {
  static LoadedList list;
  return list;
}

int32_t EntrySize(int16_t kind) {
  if (kind == 1) return sizeof(FunctionSetEntry);
  if (kind >= 2 && kind <= 4) return sizeof(FunctionItemEntry);
  return 0;
}

// A 59-byte group of the older layout: its item name of 11 characters.
void OldGroupConvert(ItemRefGroup& to, const uint8_t* from) {
  std::memcpy(to.groupName, from, 21);
  std::memcpy(&to.group, from + 21, 2);
  std::memcpy(to.typeName, from + 23, 21);
  std::memcpy(&to.type, from + 44, 2);
  std::memcpy(to.itemName, from + 46, 11);
  std::memcpy(&to.item, from + 57, 2);
}

void OldSetConvert(FunctionSetEntry& to, const uint8_t* from) {
  for (int i = 0; i < 3; ++i) OldGroupConvert(to.items[i], from + 59 * i);
  std::memcpy(to.name, from + 177, 21);
  std::memcpy(&to.terminalType, from + 198, 2);
  std::memcpy(&to.capacity, from + 200, 2);
}

void OldItemConvert(FunctionItemEntry& to, const uint8_t* from) {
  OldGroupConvert(to.item, from);
  std::memcpy(to.terminalTypeName, from + 59, 21);
  std::memcpy(&to.terminalType, from + 80, 2);
  std::memcpy(to.colour, from + 82, 24);
  std::memcpy(to.material, from + 106, 24);
  std::memcpy(to.supplement, from + 130, 24);
  std::memcpy(&to.width, from + 154, 24);  // the three dimensions
  std::memcpy(&to.valueA, from + 178, 8);  // the two values carried along
  to.converted = 1;
}

// The list of the older layout in `bytes` (as read) rewritten in place.
void OldListConvert(std::vector<uint8_t>& bytes, int16_t kind, int16_t count, size_t read) {
  const std::vector<uint8_t> old(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(read));
  std::fill(bytes.begin(), bytes.end(), 0);
  FunctionListHead head{kind, count, {}};
  std::memcpy(head.version, kFunctionListVersion, sizeof kFunctionListVersion);
  std::memcpy(bytes.data(), &head, sizeof head);
  const size_t oldSize = kind == 1 ? kOldSetSize : kOldItemSize;
  for (int32_t i = 0; i < count && kOldHead + (i + 1) * oldSize <= old.size(); ++i) {
    const uint8_t* from = old.data() + kOldHead + i * oldSize;
    uint8_t* to = bytes.data() + sizeof head + static_cast<size_t>(i) * EntrySize(kind);
    if (kind == 1) {
      FunctionSetEntry entry{};
      OldSetConvert(entry, from);
      std::memcpy(to, &entry, sizeof entry);
    } else {
      FunctionItemEntry entry{};
      OldItemConvert(entry, from);
      std::memcpy(to, &entry, sizeof entry);
    }
  }
}

}  // namespace

void FunctionListRelease() { std::vector<uint8_t>().swap(Loaded().bytes); }

int32_t FunctionListRead(int32_t unit, int32_t element) {
  FunctionListRelease();
  if (element < 3 || unit < 9) return -1;
  FunctionListHead head{};
  int read = 0;
  const int32_t result = DataBaseSegmensRead(unit, 0, element, 1, &head, sizeof head, &read);
  if (result < 0) return result;
  const int16_t count = std::clamp<int16_t>(head.count, 0, kFunctionListMost);
  if (count == 0 && read == 0) return result;
  const int32_t size = EntrySize(head.kind);
  if (size == 0) {
    MessageBeep(0);
    return -1;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * size + sizeof head, 0);
  read = 0;
  const int32_t whole = DataBaseSegmensRead(unit, 0, element, 1, bytes.data(), static_cast<int>(bytes.size()), &read);
  if (whole < 0) return whole;
  if (std::memcmp(bytes.data() + 4, kFunctionListVersion, sizeof kFunctionListVersion) != 0) {
    OldListConvert(bytes, head.kind, count, static_cast<size_t>(std::max(read, 0)));
  } else {
    std::memcpy(bytes.data() + 2, &count, sizeof count);
  }
  Loaded().bytes = std::move(bytes);
  return head.kind;
}

const FunctionListHead* FunctionListLoaded() {
  const std::vector<uint8_t>& bytes = Loaded().bytes;
  return bytes.size() >= sizeof(FunctionListHead) ? reinterpret_cast<const FunctionListHead*>(bytes.data()) : nullptr;
}

const FunctionSetEntry* FunctionSetList() {
  const FunctionListHead* head = FunctionListLoaded();
  if (!head || head->kind != 1) return nullptr;
  return reinterpret_cast<const FunctionSetEntry*>(Loaded().bytes.data() + sizeof(FunctionListHead));
}

const FunctionItemEntry* FunctionItemList() {
  const FunctionListHead* head = FunctionListLoaded();
  if (!head || head->kind < 2 || head->kind > 4) return nullptr;
  return reinterpret_cast<const FunctionItemEntry*>(Loaded().bytes.data() + sizeof(FunctionListHead));
}

}  // namespace terminalcatalogue
