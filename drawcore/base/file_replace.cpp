// Files of the base saved beside their place, and the export over them that the base's
// state files and its add-ons' files are written with.
#include "file_replacement.h"

#include <atomic>
#include <cstdio>

#include "file_replace.h"
#include "message_box.h"
#include "platform_files.h"
#include "platform_paths.h"

namespace drawbase {

HANDLE ReplacementCreate(const char* path, char* sibling, size_t siblingSize) {
  static std::atomic<unsigned> counter{0};
  if (!path || !sibling || siblingSize == 0) return INVALID_HANDLE_VALUE;
  sibling[0] = 0;
  // The target must be one that can be written at all: a folder or a read-only file
  // is refused before anything is written.
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
    return INVALID_HANDLE_VALUE;
  // Each save has a temporary of its own, so that two runs saving the same drawing never
  // write into each other's; those of runs that were killed are removed first.
  PlatformStaleTemporariesRemove(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int n = std::snprintf(sibling, siblingSize, "%s.%lu.%u.tmp", path,
                                static_cast<unsigned long>(GetCurrentProcessId()), counter++);
    if (n <= 1 || static_cast<size_t>(n) >= siblingSize || static_cast<size_t>(n) >= MAX_PATH) break;
    const HANDLE file =
        CreateFileA(sibling, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  sibling[0] = 0;
  return INVALID_HANDLE_VALUE;
}

bool ReplacementCommit(HANDLE file, const char* sibling, const char* path) {
  const bool flushed = FlushFileBuffers(file) != FALSE;
  DWORD error = flushed ? 0 : GetLastError();
  const bool closed = CloseHandle(file) != FALSE;
  if (!error && !closed) error = GetLastError();
  if (flushed && closed && MoveFileExA(sibling, path, MOVEFILE_REPLACE_EXISTING)) return true;
  if (!error) error = GetLastError();
  DeleteFileA(sibling);
  SetLastError(error);
  return false;
}

void ReplacementAbandon(HANDLE file, const char* sibling) {
  const DWORD error = GetLastError();
  CloseHandle(file);
  DeleteFileA(sibling);
  SetLastError(error);
}

void ReplacementOpenFailedTell(const char* path) { BoxQuestion(25, PlatformShownPlace(path ? path : "").c_str(), 0); }

void ReplacementWriteFailedTell(const char* path, DWORD error) {
  char why[160];
  PlatformWriteFailureReason(error, why, sizeof why);
  BoxQuestion(186, (PlatformShownPlace(path ? path : "") + "\n" + why).c_str(), 0);
}

}  // namespace drawbase

namespace {

bool WriteWhole(HANDLE file, const void* bytes, uint32_t count) {
  DWORD written = 0;
  if (count == 0) return true;
  if (!WriteFile(file, bytes, count, &written, nullptr)) return false;
  // A write that takes fewer bytes than it was given found the disk full.
  if (written != count) SetLastError(ERROR_DISK_FULL);
  return written == count;
}

}  // namespace

TARVO_EXPORT int32_t BaseFileReplace(const char* path, const void* first, uint32_t firstSize, const void* second,
                                     uint32_t secondSize) {
  if (!path || !path[0]) return 0;
  char sibling[MAX_PATH];
  const HANDLE file = drawbase::ReplacementCreate(path, sibling, sizeof sibling);
  if (file == INVALID_HANDLE_VALUE) {
    drawbase::ReplacementOpenFailedTell(path);
    return 0;
  }
  if (!WriteWhole(file, first, firstSize) || !WriteWhole(file, second, secondSize)) {
    drawbase::ReplacementAbandon(file, sibling);
    drawbase::ReplacementWriteFailedTell(path, GetLastError());
    return 0;
  }
  if (!drawbase::ReplacementCommit(file, sibling, path)) {
    drawbase::ReplacementWriteFailedTell(path, GetLastError());
    return 0;
  }
  return 1;
}
