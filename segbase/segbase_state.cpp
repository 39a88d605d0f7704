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

// Moves the file pointer unless our last transfer already left it at offset.
bool Seek(UnitState& u, int64_t offset) {
  if (offset < 0 || offset > INT32_MAX) return false;
  if (u.position == offset) return true;
  const DWORD at = SetFilePointer(u.file, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
  u.position = at == static_cast<DWORD>(offset) ? offset : -1;
  return u.position == offset;
}

// Books a transfer of done bytes at offset: the pointer stands behind them, and a
// write may have made the file longer. A failed or short transfer leaves both unknown.
void Moved(UnitState& u, int64_t offset, DWORD done, bool complete, bool wrote) {
  if (!complete) {
    u.position = -1;
    if (wrote) u.end = -1;
    return;
  }
  u.position = offset + done;
  if (wrote && u.end >= 0 && u.position > u.end) u.end = u.position;
}

}  // namespace

bool ReadAt(UnitState& u, int64_t offset, void* buffer, uint32_t size) {
  return ReadUpTo(u, offset, buffer, size) == static_cast<int64_t>(size);
}

int64_t ReadUpTo(UnitState& u, int64_t offset, void* buffer, uint32_t size) {
  if (!Seek(u, offset)) return -1;
  if (size == 0) return 0;
  DWORD done = 0;
  const bool read = ReadFile(u.file, buffer, size, &done, nullptr);
  Moved(u, offset, done, read, false);
  return read ? static_cast<int64_t>(done) : -1;
}

bool WriteAt(UnitState& u, int64_t offset, const void* buffer, uint32_t size) {
  if (offset + static_cast<int64_t>(size) > INT32_MAX || !Seek(u, offset)) return false;
  if (size == 0) return true;
  NoteUnitWrite(u, offset, size);
  DWORD done = 0;
  const bool complete = WriteFile(u.file, buffer, size, &done, nullptr) && done == size;
  Moved(u, offset, done, complete, true);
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
