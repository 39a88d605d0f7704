#include "docfiles/list_files.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "segbase.h"
#include "win32.h"

namespace modulekit {

namespace {

// The whole file, or false when it does not open.
bool FileRead(const char* path, std::vector<uint8_t>* bytes) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  uint8_t chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  CloseHandle(file);
  return true;
}

int EntriesTake(const std::vector<uint8_t>& bytes, size_t header, size_t size, size_t most, std::vector<uint8_t>* out) {
  size_t count = (bytes.size() - header) / size;
  if (count > most) count = most;
  out->assign(bytes.begin() + static_cast<std::ptrdiff_t>(header),
              bytes.begin() + static_cast<std::ptrdiff_t>(header + count * size));
  return static_cast<int>(count);
}

constexpr size_t kOldEntrySize = 103;
constexpr int kEntryCountAt = 43;

// One entry of a "V6.00" list in the current layout: {old offset, new offset, bytes}.
void OldEntryConvert(const uint8_t* old, uint8_t* entry) {
  static const struct {
    int from, to, size;
  } moves[] = {{0, 0, 2},     {2, 2, 17},     {19, 52, 21},   {40, 89, 13}, {53, 110, 13}, {66, 131, 13},
               {79, 152, 11}, {90, 163, 1},   {91, 164, 8},   {99, 172, 2}, {101, 174, 2}};
  std::memset(entry, 0, kDeviceListEntrySize);
  for (const auto& m : moves) std::memcpy(entry + m.to, old + m.from, static_cast<size_t>(m.size));
}

}  // namespace

int PlaceDevicesListRead(int unit, int element, int kind, std::vector<uint8_t>* entries) {
  entries->clear();
  if (element < 1) return 0;
  const int headerSegment = kind == 1 ? 3 : 1;
  uint8_t header[kDeviceListHeaderSize + 1] = {};
  int length = 0;
  if (DataBaseSegmensRead(unit, 1, element, headerSegment, header, sizeof header, &length) != 0 ||
      length < kEntryCountAt + 4)
    return 0;
  int32_t count = 0;
  std::memcpy(&count, header + kEntryCountAt, 4);
  if (count < 1) return 0;
  if (count > kDeviceListMostEntries) count = kDeviceListMostEntries;
  const bool current = std::memcmp(header, kDeviceListIdentification, sizeof kDeviceListIdentification) == 0;
  const bool old = std::memcmp(header, kDeviceListIdentificationV6, sizeof kDeviceListIdentificationV6) == 0;
  if (!current && !old) return 0;
  const size_t size = current ? kDeviceListEntrySize : kOldEntrySize;
  std::vector<uint8_t> stored(size * static_cast<size_t>(count) + 1, 0);
  if (DataBaseSegmensRead(unit, 1, element, headerSegment + 1, stored.data(), static_cast<int>(stored.size()), &length) != 0)
    return 0;
  // A list shorter than its count gives the entries it holds.
  const int whole = std::min<int>(count, length / static_cast<int>(size));
  entries->assign(static_cast<size_t>(whole) * kDeviceListEntrySize, 0);
  for (int i = 0; i < whole; ++i) {
    const uint8_t* from = stored.data() + size * static_cast<size_t>(i);
    uint8_t* to = entries->data() + static_cast<size_t>(i) * kDeviceListEntrySize;
    if (current) std::memcpy(to, from, kDeviceListEntrySize);
    else OldEntryConvert(from, to);
  }
  return whole;
}

int ReadDevicesListFile(const char* name, const char* ending, std::vector<uint8_t>* entries) {
  entries->clear();
  std::vector<uint8_t> bytes;
  const std::string path = std::string(name) + "." + ending;
  if (!FileRead(path.c_str(), &bytes) || bytes.size() < static_cast<size_t>(kDeviceListHeaderSize)) return -1;
  return EntriesTake(bytes, kDeviceListHeaderSize, kDeviceListEntrySize, kDeviceListMostEntries, entries);
}

int KabFileOpenRead(const char* path, std::vector<uint8_t>* records) {
  records->clear();
  std::vector<uint8_t> bytes;
  if (!FileRead(path, &bytes) || bytes.size() < static_cast<size_t>(kCableListRecordSize)) return -1;
  if (std::memcmp(bytes.data(), kCableListIdentification, sizeof kCableListIdentification) != 0) return -1;
  return EntriesTake(bytes, kCableListRecordSize, kCableListRecordSize, bytes.size(), records);
}

}  // namespace modulekit
