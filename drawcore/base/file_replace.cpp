// Files of the base saved beside their place, and the export over them that the base's
// state files and its add-ons' files are written with.
#include "file_replacement.h"

#include <atomic>
#include <cstdio>

#include "file_replace.h"
#include "message_box.h"
#include "platform_files.h"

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
  const bool closed = CloseHandle(file) != FALSE;
  if (flushed && closed && MoveFileExA(sibling, path, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(sibling);
  return false;
}

void ReplacementAbandon(HANDLE file, const char* sibling) {
  CloseHandle(file);
  DeleteFileA(sibling);
}

}  // namespace drawbase

namespace {

bool WriteWhole(HANDLE file, const void* bytes, uint32_t count) {
  DWORD written = 0;
  return count == 0 || (WriteFile(file, bytes, count, &written, nullptr) && written == count);
}

}  // namespace

TARVO_EXPORT int32_t BaseFileReplace(const char* path, const void* first, uint32_t firstSize, const void* second,
                                     uint32_t secondSize) {
  if (!path || !path[0]) return 0;
  char sibling[MAX_PATH];
  const HANDLE file = drawbase::ReplacementCreate(path, sibling, sizeof sibling);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return 0;
  }
  if (!WriteWhole(file, first, firstSize) || !WriteWhole(file, second, secondSize)) {
    drawbase::ReplacementAbandon(file, sibling);
    BoxQuestion(186, path, 0);
    return 0;
  }
  if (!drawbase::ReplacementCommit(file, sibling, path)) {
    BoxQuestion(186, path, 0);
    return 0;
  }
  return 1;
}
