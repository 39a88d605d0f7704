// Whole-file reads and atomic replacement for the platform's small text stores (ini
// files, the registry): a writer never leaves a half-written file behind, and writers
// in different processes take turns through a lock on the file's folder.
#pragma once

#include <cstdint>
#include <string>

#include "win32_base.h"

namespace platform {

// Identity of one version of a file: every replacement gives a new one.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = -1;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// Reads the whole file: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND when it does not exist,
// or the Windows code of what else went wrong. The stamp, when asked for, is that of
// the version read.
DWORD FileReadAll(const std::string& linuxPath, std::string& out, FileStamp* stamp = nullptr);
// The stamp of the file now; a missing file has the empty stamp.
FileStamp FileStampOf(const std::string& linuxPath);

// Writes data to a new file beside the target and renames it over the target, so that
// readers see the old or the new content, never a part. The folder must exist; an
// existing file keeps its permissions, a link its target, and one without write
// permission is refused (ERROR_ACCESS_DENIED). Returns ERROR_SUCCESS or the Windows code
// of the failure (the target is then untouched).
// A file that must outlast a power cut once replaced is flushed to the disk before the
// rename; the profile and registry stores are not (Windows writes them through its
// cache too): the rename alone keeps a kill from leaving a part, and a job that saves
// its settings key by key rewrites the store hundreds of times.
enum class ReplaceFlush { ToDisk, Cached };
DWORD FileReplace(const std::string& linuxPath, const std::string& data, ReplaceFlush flush = ReplaceFlush::ToDisk);

// Held across a read-modify-write of a file: excludes other threads and processes
// doing the same in that folder. Without a usable folder it holds nothing.
class FolderLock {
 public:
  explicit FolderLock(const std::string& linuxFilePath);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace platform
