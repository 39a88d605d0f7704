// The manager's process-wide state, its lock, the clock and whole-block file access
// at absolute offsets through the Windows file functions.
#include <climits>

#include "segbase_state.h"

namespace segbase {

ManagerState g;

std::recursive_mutex& Lock() {
  static std::recursive_mutex lock;
  return lock;
}

SYSTEMTIME Now() {
  SYSTEMTIME t;
  GetSystemTime(&t);
  return t;
}

namespace {

bool Seek(HANDLE file, int64_t offset) {
  if (offset < 0 || offset > INT32_MAX) return false;
  const DWORD at = SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
  return at == static_cast<DWORD>(offset);
}

}  // namespace

bool ReadAt(HANDLE file, int64_t offset, void* buffer, uint32_t size) {
  if (!Seek(file, offset)) return false;
  if (size == 0) return true;
  DWORD done = 0;
  return ReadFile(file, buffer, size, &done, nullptr) && done == size;
}

bool WriteAt(HANDLE file, int64_t offset, const void* buffer, uint32_t size) {
  if (offset + static_cast<int64_t>(size) > INT32_MAX || !Seek(file, offset)) return false;
  if (size == 0) return true;
  DWORD done = 0;
  return WriteFile(file, buffer, size, &done, nullptr) && done == size;
}

int64_t FileEnd(HANDLE file) {
  DWORD high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return -1;
  return (static_cast<int64_t>(high) << 32) | low;
}

int64_t AppendPlace(HANDLE file, int64_t size) {
  const int64_t end = FileEnd(file);
  if (end < 0 || size < 0 || end + size > INT32_MAX) return -1;
  return end;
}

}  // namespace segbase
