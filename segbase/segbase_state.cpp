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
  // Every record written is stamped: the calendar fields are worked out once a
  // second, the milliseconds each time.
  constexpr uint64_t kTicksPerMillisecond = 10000;
  constexpr uint64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  thread_local uint64_t splitSecond = UINT64_MAX;
  thread_local SYSTEMTIME split{};
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  SYSTEMTIME t;
  if (ticks / kTicksPerSecond != splitSecond) {
    if (!FileTimeToSystemTime(&now, &t)) {
      GetSystemTime(&t);
      return t;
    }
    split = t;
    splitSecond = ticks / kTicksPerSecond;
  }
  t = split;
  t.wMilliseconds = static_cast<WORD>(ticks / kTicksPerMillisecond % 1000);
  return t;
}

namespace {

// A transfer at an absolute offset: one positioned call, no seek before it.
OVERLAPPED At(int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  return at;
}

}  // namespace

bool ReadAt(UnitState& u, int64_t offset, void* buffer, uint32_t size) {
  return ReadUpTo(u, offset, buffer, size) == static_cast<int64_t>(size);
}

int64_t ReadUpTo(UnitState& u, int64_t offset, void* buffer, uint32_t size) {
  if (offset < 0 || offset > INT32_MAX) return -1;
  if (size == 0) return 0;
  DWORD done = 0;
  OVERLAPPED at = At(offset);
  if (ReadFile(u.file, buffer, size, &done, &at)) return static_cast<int64_t>(done);
  // Nothing lies at or beyond the end of the file.
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

bool WriteAt(UnitState& u, int64_t offset, const void* buffer, uint32_t size) {
  if (offset < 0 || offset + static_cast<int64_t>(size) > INT32_MAX) return false;
  if (size == 0) return true;
  NoteUnitWrite(u, offset, size);
  DWORD done = 0;
  OVERLAPPED at = At(offset);
  const bool complete = WriteFile(u.file, buffer, size, &done, &at) && done == size;
  NoteUnitWritten(u, offset, buffer, size, complete);
  // A failed or short write leaves the length unknown; a whole one may have made the
  // file longer.
  if (!complete) u.end = -1;
  else if (u.end >= 0 && offset + size > u.end) u.end = offset + size;
  return complete;
}

int64_t FileEnd(UnitState& u) {
  if (u.writable && u.end >= 0) return u.end;
  DWORD high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = GetFileSize(u.file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return -1;
  const int64_t end = (static_cast<int64_t>(high) << 32) | low;
  u.end = u.writable ? end : -1;
  return end;
}

int64_t AppendPlace(UnitState& u, int64_t size) {
  const int64_t end = FileEnd(u);
  if (end < 0 || size < 0 || end + size > INT32_MAX) return -1;
  return end;
}

}  // namespace segbase
