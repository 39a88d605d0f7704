// Internal to the file functions (files.cpp, find.cpp, crt_files.cpp): Windows path
// lookup with its error codes, the attributes and creation time kept beside a Linux
// file, and the share-mode record of the files this process holds open.
#pragma once

#include <sys/stat.h>

#include <new>
#include <string>

#include "win32_base.h"

namespace platform {

// Runs the body of a file call so that memory running out inside it fails the call as
// Windows fails it then, with `failed` and ERROR_NOT_ENOUGH_MEMORY: no exception leaves
// the platform. The body itself undoes what it had made before the allocation failed.
template <typename Result, typename Body>
Result MemoryGuarded(Result failed, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return failed;
  }
}

// What a handle may do to a file, as the share modes count it; the bits line up with
// FILE_SHARE_READ, FILE_SHARE_WRITE and FILE_SHARE_DELETE.
enum FileRight : unsigned { kRightRead = 1, kRightWrite = 2, kRightDelete = 4 };

// The Windows error for a failed Linux file call.
DWORD Win32ErrorFromErrno(int err);

// Maps a Windows path to its Linux path; on failure sets the Windows error and
// returns false.
bool MapWindowsPath(LPCSTR windowsPath, std::string& linuxPath);

// What the mapping of a path learnt of its result: when `known`, whether a stat of it
// finds an entry (then `st`, which is no symbolic link) or else the errno it fails with.
struct PathProbe {
  bool known = false;
  bool exists = false;
  int error = 0;
  struct stat st {};
};
// PlatformMapPath, filling `probe` where it is given.
size_t MapPathProbed(const char* windowsPath, char* linuxPath, size_t size, PathProbe* probe);
// MapWindowsPath with the probe of its result.
bool MapWindowsPath(LPCSTR windowsPath, std::string& linuxPath, PathProbe& probe);

// ERROR_FILE_NOT_FOUND when the folder of linuxPath exists, else ERROR_PATH_NOT_FOUND.
DWORD MissingFileError(const std::string& linuxPath);

// The Windows attributes of a file: read-only from its permission bits, directory
// from its type, hidden, system, archive and temporary as kept beside the file.
DWORD FileAttributesOf(const std::string& linuxPath, const struct stat& st);
// The attributes of a folder entry as Windows lists it, the entry itself never
// followed: a symbolic link is a reparse point, with the directory bit of what it
// names (a link that names nothing has that bit alone). `st` takes what the entry
// names, else the link itself; false (errno set) when there is no such entry.
bool EntryAttributesOf(const std::string& linuxPath, struct stat& st, DWORD& attributes, bool& link);
// Stores hidden, system, archive and temporary; read-only goes to the permission bits.
bool FileAttributesStore(const std::string& linuxPath, const struct stat& st, DWORD attributes);

// Creation time as kept beside the file, else its birth time, else its modification time.
FILETIME FileCreationTimeOf(const std::string& linuxPath, const struct stat& st);

// Whether a new user with the given rights and share mode may use the file now
// (within this process and, where the file system has open-file locks, between
// processes). Used by delete and rename, which need delete rights on their files.
bool FileShareAllows(const std::string& linuxPath, const struct stat& st, unsigned rights,
                     unsigned share);

// Follows a rename: a handle opened delete-on-close deletes the file under its new name.
void FileRenamed(const struct stat& st, const std::string& newLinuxPath);

}  // namespace platform
