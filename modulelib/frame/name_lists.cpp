#include "frame/name_lists.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/segment_readers.h"
#include "segbase.h"

namespace modulekit {

namespace {

// An older list layout: entries narrower than today's, no tag. The kept fields lie at
// the start of both entries in the same order, so an entry is upgraded by copying its
// old bytes to the start of the new one.
struct ListLayout {
  const char* tag;
  int tagLength;
  int oldEntry;
  int newEntry;
  int mostConverted;
  bool cutCountKnown;  // a cut list is recognised by its stored count as well
};
constexpr int kTerminalEntry = sizeof(TerminalListEntry), kNameEntry = sizeof(NameListEntry),
              kTypeEntry = sizeof(TypeListEntry), kNominalEntry = sizeof(NominalListEntry),
              kMaterialEntry = sizeof(MaterialListEntry), kCableEntry = sizeof(CableListEntry);
constexpr ListLayout kLayouts[] = {
    {"Terminal_KOD_V9.10", 19, 13, kTerminalEntry, 74, false}, {"NameList_V10.0", 15, 18, kNameEntry, 129, true},
    {"TypeList_V10.0", 15, 23, kTypeEntry, 129, true},         {"NominalList_V10.0", 18, 41, kNominalEntry, 129, true},
    {"Material_V10.0", 15, 23, kMaterialEntry, 65, false},     {"CableType_V10.0", 16, 15, kCableEntry, 129, false},
    {"CableConstruct_V10.0", 21, 15, kCableEntry, 129, false},
};

const ListLayout* LayoutOf(const char* tag) {
  for (const ListLayout& l : kLayouts)
    if (std::strcmp(l.tag, tag) == 0) return &l;
  return nullptr;
}

int StoredCount(int unit, int level, int element, int* result) {
  int16_t values[1] = {0};
  *result = DataBaseJellemzoRead(unit, level, element, values, 1);
  return *result == 0 ? values[0] : -1;
}

// Rewrites `count` old entries at the buffer's start in today's layout after the tag;
// the converted count (0 when the buffer cannot hold the result).
int Upgrade(uint8_t* buffer, int bufferSize, const ListLayout& l, int count) {
  count = std::min(count, l.mostConverted);
  const int needed = l.tagLength + l.mostConverted * l.newEntry;
  if (needed > bufferSize) count = std::min(count, (bufferSize - l.tagLength) / l.newEntry);
  if (count < 0) count = 0;
  const std::vector<uint8_t> old(buffer, buffer + static_cast<size_t>(count) * l.oldEntry);
  std::memset(buffer, 0, static_cast<size_t>(std::min(needed, bufferSize)));
  for (int i = 0; i < count; ++i)
    std::memcpy(buffer + l.tagLength + static_cast<size_t>(i) * l.newEntry, old.data() + static_cast<size_t>(i) * l.oldEntry,
                static_cast<size_t>(l.oldEntry));
  std::memcpy(buffer, l.tag, static_cast<size_t>(l.tagLength));
  return count;
}

bool& CutListsConverted() {
  static bool converted = true;
  return converted;
}

int WriteList(int unit, int level, int element, int count, const void* data, int length) {
  const int16_t values[1] = {static_cast<int16_t>(count)};
  int result = DataBaseJellemzoWrite(unit, level, element, values, 1);
  if (result == 0) result = SegmentsAtLeast(unit, level, element, 1);
  if (result == 0) result = DataBaseSegmensWrite(unit, level, element, 1, data, length);
  DataBaseUnitCloseOpen(unit);
  return result;
}

void CopyText(uint8_t* to, const uint8_t* from, size_t most) {
  const size_t n = strnlen(reinterpret_cast<const char*>(from), most);
  std::memcpy(to, from, n);
}

// Rewrites a device type list of `entrySize`-byte entries from `first`; `copy` fills
// one new entry from one old.
template <typename Copy>
void DeviceTypeUpgrade(uint8_t* record, int first, int entrySize, Copy copy) {
  const std::vector<uint8_t> old(record, record + DEVICE_TYPE_LIST_SIZE);
  int16_t count;
  std::memcpy(&count, old.data(), 2);
  count = static_cast<int16_t>(std::clamp<int>(count, 0, DEVICE_TYPE_LIST_MOST));
  // The old layout may not hold that many entries within the record.
  count = static_cast<int16_t>(std::min<int>(count, (DEVICE_TYPE_LIST_SIZE - first) / entrySize));
  std::memset(record, 0, DEVICE_TYPE_LIST_SIZE);
  for (int i = 0; i < count; ++i) copy(record + 8 + i * 123, old.data() + first + i * entrySize);
  std::memcpy(record, &count, 2);
  std::memcpy(record + 2, "V10.0", 6);
}

}  // namespace

int DataNameListBE(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                   int element, int* count) {
  *count = 0;
  if (!buffer || bufferSize <= 0 || entrySize <= 0) return -1;
  std::memset(buffer, 0, static_cast<size_t>(bufferSize));
  if (unit < 1 || element < 1) return -1;
  int result = 0;
  int stored = StoredCount(unit, level, element, &result);
  if (result != 0) return result;
  if (stored <= 0) return 0;
  stored = std::min({stored, mostEntries, bufferSize / entrySize});
  int length = 0;
  result = DataBaseSegmensRead(unit, level, element, 1, buffer, stored * entrySize, &length);
  *count = result == 0 && length == stored * entrySize ? stored : 0;
  return result;
}

int DataNameListBE_Version(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                           int element, int* count, const char* tag, int tagLength) {
  if (count) *count = 0;
  if (!buffer || !count || !tag || bufferSize <= 0 || entrySize <= 0 || tagLength <= 0) return -1;
  auto* bytes = static_cast<uint8_t*>(buffer);
  std::memset(bytes, 0, static_cast<size_t>(bufferSize));
  if (unit < 1 || element < 1) return -1;
  int result = 0;
  const int stored = StoredCount(unit, level, element, &result);
  if (result != 0) return result;
  if (stored <= 0) return 0;
  // The count is cut to the caller's most entries and to what the buffer holds.
  const int fits = (bufferSize - tagLength) / entrySize;
  if (fits <= 0) return 0;
  const int wanted = std::min({stored, mostEntries, fits});
  const bool cut = wanted < stored;
  const int expected = tagLength + wanted * entrySize;
  int length = 0;
  result = DataBaseSegmensRead(unit, level, element, 1, bytes, expected, &length);
  if (result != 0) {
    std::memset(bytes, 0, static_cast<size_t>(bufferSize));
    return result;
  }
  if (length == expected) {
    if (std::memcmp(bytes, tag, static_cast<size_t>(tagLength)) == 0) {
      *count = wanted;
    } else {
      std::memset(bytes, 0, static_cast<size_t>(bufferSize));
    }
    return result;
  }
  const ListLayout* layout = LayoutOf(tag);
  const bool cutConverted = cut && layout && layout->cutCountKnown && CutListsConverted();
  if (layout && layout->tagLength == tagLength && layout->newEntry == entrySize &&
      (wanted * layout->oldEntry == length || (cutConverted && stored * layout->oldEntry == length))) {
    *count = Upgrade(bytes, bufferSize, *layout, wanted);
  } else {
    std::memset(bytes, 0, static_cast<size_t>(bufferSize));
  }
  return result;
}

void DataNameListCutListsConvertedSet(bool converted) { CutListsConverted() = converted; }

int DataNameListKI(int unit, int level, int entrySize, const void* buffer, int element, int count) {
  if (unit < 1 || element < 1) return 0;
  if (!buffer || count < 0 || count > 32767 || entrySize <= 0) return -1;
  return WriteList(unit, level, element, count, buffer, count * entrySize);
}

int DataNameListKI_Version(int unit, int level, int entrySize, void* buffer, int element, int count,
                           const char* tag, int tagLength) {
  if (unit < 1 || element < 1) return 0;
  if (!buffer || !tag || count < 0 || count > 32767 || entrySize <= 0 || tagLength <= 0) return -1;
  std::memcpy(buffer, tag, static_cast<size_t>(tagLength));
  return WriteList(unit, level, element, count, buffer, tagLength + count * entrySize);
}

void DeviceTypeListUpgradeV900(uint8_t* record) {
  DeviceTypeUpgrade(record, 8, 71, [](uint8_t* to, const uint8_t* from) {
    CopyText(to, from, 8);
    CopyText(to + 9, from + 9, 20);
    std::memcpy(to + 85, from + 24, 16);
    std::memcpy(to + 101, from + 40, 16);
    std::memcpy(to + 117, from + 56, 4);
    std::memcpy(to + 121, from + 60, 2);
  });
}

void DeviceTypeListUpgradeV800(uint8_t* record) {
  DeviceTypeUpgrade(record, 8, 33, [](uint8_t* to, const uint8_t* from) {
    CopyText(to, from, 8);
    CopyText(to + 9, from + 9, 20);
  });
}

void DeviceTypeListUpgradeOld(uint8_t* record) {
  DeviceTypeUpgrade(record, 2, 26, [](uint8_t* to, const uint8_t* from) {
    CopyText(to, from, 4);
    CopyText(to + 9, from + 5, 20);
  });
}

int DataRecordV10Read(int unit, int level, int element, int segment, void* buffer) {
  std::memset(buffer, 0, 39);
  if (element < 1) return 0;
  int length = 0;
  const int result = DataBaseSegmensRead(unit, level, element, segment, buffer, 39, &length);
  if (result != 0 || std::memcmp(buffer, "V10.0", 6) != 0) std::memset(buffer, 0, 39);
  return result;
}

void TextPartsJoin(char* target, const char* text1, const char* text2, const char* text3, int count) {
  std::memset(target, 0, 63);
  const char* parts[3] = {text1, text2, text3};
  size_t at = 0;
  for (int i = 0; i < std::min(count, 3); ++i) {
    if (i > 0 && at < 62) target[at++] = '\t';
    for (const char* p = parts[i] ? parts[i] : ""; *p && at < 62; ++p) target[at++] = *p;
  }
}

void TabTextSplit3(const char* text, char* out1, char* out2, char* out3) {
  char* outs[3] = {out1, out2, out3};
  for (char* o : outs) std::memset(o, 0, 21);
  int part = 0, length = 0;
  for (int i = 0; text && i < 62 && text[i] && part < 3; ++i) {
    if (text[i] == '\t') {
      ++part;
      length = 0;
    } else if (length < 20) {
      outs[part][length++] = text[i];
    }
  }
}

}  // namespace modulekit
