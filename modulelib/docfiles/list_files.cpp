#include "list_files.h"

#include <cstring>
#include <string>

#include "win32.h"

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

}  // namespace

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
