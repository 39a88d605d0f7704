// Files as Windows programs see them: CreateFileA with its dispositions, access rights
// and share modes (also between processes), ReadFile/WriteFile and the file pointer,
// times, attributes, delete-on-close, copy, move, folders and temporary names.
#include "files.h"
#include "file_faults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "filetime.h"
#include "handles.h"
#include "le_bytes.h"
#include "platform_paths.h"
#include "win32_file.h"
#include "win32_system.h"

namespace platform {
namespace {

// Attributes and creation time have no place in a Linux inode; they are kept in
// extended attributes of the file where the file system has them.
constexpr const char* kAttributesXattr = "user.tarvo.attributes";
constexpr const char* kCreationXattr = "user.tarvo.creation";
// Marks a file opened delete-on-close, so that it can be recognised when its holder
// died without closing it (Windows would have deleted it then).
constexpr const char* kDeleteOnCloseXattr = "user.tarvo.delete-on-close";
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

constexpr unsigned kAllRights = kRightRead | kRightWrite | kRightDelete;

unsigned RightsFromAccess(DWORD access) {
  unsigned rights = 0;
  if (access & (GENERIC_READ | GENERIC_EXECUTE | GENERIC_ALL | FILE_READ_DATA | FILE_EXECUTE))
    rights |= kRightRead;
  if (access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) rights |= kRightWrite;
  if (access & (GENERIC_ALL | DELETE)) rights |= kRightDelete;
  return rights;
}

// Two users of one file get along when each one's share mode allows what the other
// does. A user that neither reads, writes nor deletes (attributes only) never counts.
bool SharesConflict(unsigned rightsA, unsigned shareA, unsigned rightsB, unsigned shareB) {
  if (rightsA == 0 || rightsB == 0) return false;
  return (rightsA & ~shareB) != 0 || (rightsB & ~shareA) != 0;
}

// ---- Share modes between processes ----------------------------------------------
// Every handle that reads, writes or deletes announces what it does and what it denies
// with shared open-file-description locks on bytes far beyond any file data: one byte
// per right for "does" and one for "denies". A new user tests the bytes that concern
// it while holding an exclusive flock on the file, so that two processes never decide
// at the same time. OFD locks belong to the open file, not to the process, so closing
// another descriptor of the file never drops them.
constexpr off_t kShareLockBase = static_cast<off_t>(INT64_MAX - 63);

int RightIndex(unsigned right) { return right == kRightRead ? 0 : right == kRightWrite ? 1 : 2; }
off_t DoesByte(unsigned right) { return kShareLockBase + RightIndex(right); }
off_t DeniesByte(unsigned right) { return kShareLockBase + 3 + RightIndex(right); }

void LockHold(int fd, off_t byte, off_t count) {
  struct flock hold{};
  hold.l_type = F_RDLCK;
  hold.l_whence = SEEK_SET;
  hold.l_start = byte;
  hold.l_len = count;
  fcntl(fd, F_OFD_SETLK, &hold);  // best effort: a file system without locks shares in-process only
}

// Whether any other open file holds a share lock on the file; nothing when the file
// system has no such locks.
std::optional<bool> AnyShareLockHeld(int fd) {
  struct flock probe{};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = kShareLockBase;
  probe.l_len = 6;
  if (fcntl(fd, F_OFD_GETLK, &probe) != 0) return std::nullopt;
  return probe.l_type != F_UNLCK;
}

class ShareGate {
 public:
  explicit ShareGate(int fd) : fd_(fd) {
    // Held only for the few calls of a decision; the bounded wait keeps a file system
    // that maps flock onto byte locks from blocking an open for ever.
    for (int attempt = 0; attempt < 2000; ++attempt) {
      if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      const timespec pause{0, 1000000};
      nanosleep(&pause, nullptr);
    }
  }
  ~ShareGate() {
    if (held_) flock(fd_, LOCK_UN);
  }
  ShareGate(const ShareGate&) = delete;
  ShareGate& operator=(const ShareGate&) = delete;

 private:
  int fd_;
  bool held_ = false;
};

// The share bytes that concern a new user: the "denies" byte of every right it uses
// and the "does" byte of every right it does not share. Bit i stands for the byte at
// kShareLockBase + i.
unsigned ConcernedBytes(unsigned rights, unsigned share) {
  unsigned bytes = 0;
  for (unsigned right : {kRightRead, kRightWrite, kRightDelete}) {
    if (rights & right) bytes |= 1u << (DeniesByte(right) - kShareLockBase);
    if (!(share & right)) bytes |= 1u << (DoesByte(right) - kShareLockBase);
  }
  return bytes;
}

bool LockHeldByOthers(int fd, off_t from, off_t count) {
  struct flock probe{};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = kShareLockBase + from;
  probe.l_len = count;
  if (fcntl(fd, F_OFD_GETLK, &probe) != 0) return false;  // no locks on this file system
  return probe.l_type != F_UNLCK;
}

// One probe over all the share bytes answers for a file no other open file holds;
// where some other holds one, each byte that concerns the new user is asked alone.
bool OtherProcessesConflict(int fd, unsigned rights, unsigned share) {
  if (rights == 0 || !LockHeldByOthers(fd, 0, 6)) return false;
  const unsigned concerned = ConcernedBytes(rights, share);
  for (off_t byte = 0; byte < 6; ++byte)
    if ((concerned & (1u << byte)) && LockHeldByOthers(fd, byte, 1)) return true;
  return false;
}

// Holds the "does" byte of every right used and the "denies" byte of every right not
// shared, one call for each run of neighbouring bytes.
void AnnounceShare(int fd, unsigned rights, unsigned share) {
  if (rights == 0) return;
  unsigned held = 0;
  for (unsigned right : {kRightRead, kRightWrite, kRightDelete}) {
    if (rights & right) held |= 1u << (DoesByte(right) - kShareLockBase);
    if (!(share & right)) held |= 1u << (DeniesByte(right) - kShareLockBase);
  }
  for (off_t byte = 0; byte < 6;) {
    if (!(held & (1u << byte))) {
      ++byte;
      continue;
    }
    off_t end = byte + 1;
    while (end < 6 && (held & (1u << end))) ++end;
    LockHold(fd, kShareLockBase + byte, end - byte);
    byte = end;
  }
}

// ---- Open files of this process ------------------------------------------------------
class FileObject;

struct OpenFile {
  std::vector<FileObject*> handles;
  bool deleteOnClose = false;
  std::string linuxPath;  // where delete-on-close finds the file
};

using FileKey = std::pair<dev_t, ino_t>;

struct FileTable {
  std::mutex lock;
  std::map<FileKey, OpenFile> files;
};

FileTable& Files() {
  static FileTable* table = new FileTable;  // handles may close during static destruction
  return *table;
}

class FileObject final : public KernelObject {
 public:
  static constexpr KernelKind kKind = KernelKind::kFile;
  FileObject(int fd, const struct stat& st, unsigned rights, unsigned share, bool writeAttributes)
      : KernelObject(kKind), fd(fd), key(st.st_dev, st.st_ino), rights(rights), share(share),
        writeAttributes(writeAttributes) {}
  ~FileObject() override;

  const int fd;
  const FileKey key;
  // A test's fault names the file (file_faults.h): its writes ask the fault.
  bool faulted = false;
  const unsigned rights;
  const unsigned share;
  const bool writeAttributes;
  // Times set through this handle are put back when it closes: on Windows writes
  // through the handle no longer move a time that was set explicitly.
  std::mutex timesLock;
  std::optional<timespec> pinnedAccess;
  std::optional<timespec> pinnedWrite;
  std::atomic<bool> archiveMarked{false};
  // Where the file pointer belongs after a positioned transfer, -1 when it stands
  // where it belongs: it is moved there only when something uses it, so that a
  // positioned transfer takes one system call.
  std::atomic<int64_t> pointerDue{-1};
};

FileObject::~FileObject() {
  {
    std::lock_guard<std::mutex> guard(timesLock);
    if (pinnedAccess || pinnedWrite) {
      const timespec omit{0, UTIME_OMIT};
      const timespec times[2] = {pinnedAccess.value_or(omit), pinnedWrite.value_or(omit)};
      futimens(fd, times);
    }
  }
  FileTable& table = Files();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.files.find(key);
    if (it != table.files.end()) {
      std::erase(it->second.handles, this);
      if (it->second.handles.empty()) {
        if (it->second.deleteOnClose) {
          // Only the file this handle had open: the name may have been reused meanwhile.
          struct stat st;
          const std::string& path = it->second.linuxPath;
          if (stat(path.c_str(), &st) == 0 && st.st_dev == key.first && st.st_ino == key.second)
            unlink(path.c_str());
        }
        table.files.erase(it);
      }
    }
  }
  close(fd);
}

bool OpenInThisProcess(const struct stat& st) {
  FileTable& table = Files();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.files.count(FileKey(st.st_dev, st.st_ino)) != 0;
}

// A delete-on-close file that no process holds any more was left by a process that
// ended without closing it; it goes now, as it would have gone on Windows.
bool RemoveIfAbandoned(const std::string& linuxPath, const struct stat& st) {
  char mark;
  if (!S_ISREG(st.st_mode) || getxattr(linuxPath.c_str(), kDeleteOnCloseXattr, &mark, 1) != 1 ||
      OpenInThisProcess(st))
    return false;
  const int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  bool removed = false;
  {
    ShareGate gate(fd);
    const std::optional<bool> held = AnyShareLockHeld(fd);
    struct stat now;
    if (held && !*held && stat(linuxPath.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      removed = unlink(linuxPath.c_str()) == 0;
  }
  close(fd);
  return removed;
}

bool InProcessConflict(const OpenFile& open, unsigned rights, unsigned share) {
  for (const FileObject* other : open.handles)
    if (SharesConflict(rights, share, other->rights, other->share)) return true;
  return false;
}

// The file behind a handle, pinned while the call uses it.
using PinnedFile = Pinned<FileObject>;

PinnedFile LookupFile(HANDLE handle) {
  PinnedFile file(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

bool CheckRight(const FileObject& file, unsigned right) {
  if (file.rights & right) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

// Moves size bytes with as many calls as the kernel needs; a read that meets the end
// of the file stops early and still succeeds.
template <class Step>
BOOL TransferAll(DWORD size, LPDWORD transferred, Step step) {
  DWORD done = 0;
  while (done < size) {
    const ssize_t n = step(done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(Win32ErrorFromErrno(errno));
      if (transferred) *transferred = done;
      return FALSE;
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (transferred) *transferred = done;
  return TRUE;
}

// Moves the file pointer where a positioned transfer left it, before anything that
// uses the pointer.
bool SettlePointer(FileObject& file) {
  if (file.pointerDue.load(std::memory_order_relaxed) < 0) return true;
  const int64_t due = file.pointerDue.exchange(-1);
  if (due < 0 || lseek(file.fd, static_cast<off_t>(due), SEEK_SET) >= 0) return true;
  SetLastError(Win32ErrorFromErrno(errno));
  return false;
}

// A transfer at the offset an OVERLAPPED names, on a synchronous handle: the pointer
// ends behind the bytes moved, the structure tells the status and the count and its
// event is set. A read that finds nothing at its offset has met the end of the file.
template <class Step>
BOOL Positioned(FileObject& file, LPOVERLAPPED overlapped, DWORD size, LPDWORD transferred,
                bool reading, Step step) {
  const uint64_t offset = (static_cast<uint64_t>(overlapped->OffsetHigh) << 32) | overlapped->Offset;
  if (offset > static_cast<uint64_t>(INT64_MAX - size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (overlapped->hEvent) ResetEvent(overlapped->hEvent);
  DWORD done = 0;
  BOOL ok = TransferAll(size, &done, [&](DWORD already) {
    return step(already, static_cast<off_t>(offset + already));
  });
  file.pointerDue.store(static_cast<int64_t>(offset + done), std::memory_order_relaxed);
  if (ok && reading && size > 0 && done == 0) {
    SetLastError(ERROR_HANDLE_EOF);
    ok = FALSE;
  }
  constexpr ULONG_PTR kStatusSuccess = 0, kStatusEndOfFile = 0xC0000011, kStatusFailed = 0xC0000001;
  overlapped->Internal = ok ? kStatusSuccess : GetLastError() == ERROR_HANDLE_EOF ? kStatusEndOfFile : kStatusFailed;
  overlapped->InternalHigh = done;
  if (transferred) *transferred = done;
  if (overlapped->hEvent) SetEvent(overlapped->hEvent);
  return ok;
}

// ---- Kept attributes -------------------------------------------------------------------
std::optional<DWORD> StoredAttributes(const std::string& linuxPath) {
  uint8_t raw[4];
  if (getxattr(linuxPath.c_str(), kAttributesXattr, raw, sizeof raw) != static_cast<ssize_t>(sizeof raw))
    return std::nullopt;
  return le::U32(raw);
}

// A written file is due for backup again: the archive attribute comes back.
void MarkArchive(int fd) {
  uint8_t raw[4];
  if (fgetxattr(fd, kAttributesXattr, raw, sizeof raw) != static_cast<ssize_t>(sizeof raw)) return;
  const DWORD stored = le::U32(raw);
  if (stored & FILE_ATTRIBUTE_ARCHIVE) return;
  le::PutU32(raw, stored | FILE_ATTRIBUTE_ARCHIVE);
  fsetxattr(fd, kAttributesXattr, raw, sizeof raw, 0);
}

// The creation time kept with an open file, or nothing.
std::optional<FILETIME> StoredCreationTime(int fd) {
  uint8_t raw[8];
  if (fgetxattr(fd, kCreationXattr, raw, sizeof raw) != static_cast<ssize_t>(sizeof raw))
    return std::nullopt;
  return FileTimeFromU64(le::U64(raw));
}

void StoreCreationTime(int fd, const FILETIME& ft) {
  uint8_t raw[8];
  le::PutU64(raw, FileTimeToU64(ft));
  fsetxattr(fd, kCreationXattr, raw, sizeof raw, 0);  // lost where the file system keeps none
}

// Birth time where the file system records one, else the modification time.
FILETIME NativeCreationTime(int dirfd, const char* path, int flags, const struct stat& st) {
  struct statx sx;
  if (statx(dirfd, path, flags, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
    return FileTimeFromTimespec(timespec{sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec});
  return FileTimeFromTimespec(st.st_mtim);
}

// Stores hidden, system, archive and temporary beside the file and read-only in its
// permission bits; `stored` is what is kept beside the file now where the caller knows
// it (nothing for a file just made), else it is read.
bool StoreAttributes(const std::string& linuxPath, const struct stat& st, DWORD attributes,
                     const std::optional<DWORD>* stored) {
  const bool folder = S_ISDIR(st.st_mode);
  if (!folder) {
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY)
                            ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                            : (st.st_mode | S_IWUSR);
    if ((mode & 07777) != (st.st_mode & 07777) && chmod(linuxPath.c_str(), mode & 07777) != 0) {
      SetLastError(Win32ErrorFromErrno(errno));
      return false;
    }
  }
  const DWORD kept = attributes & (folder ? kKeptAttributes | FILE_ATTRIBUTE_READONLY : kKeptAttributes);
  const DWORD usual = folder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
  if (kept == usual && !(stored ? *stored : StoredAttributes(linuxPath))) return true;
  uint8_t raw[4];
  le::PutU32(raw, kept);
  // Where the file system keeps no extended attributes only read-only survives.
  setxattr(linuxPath.c_str(), kAttributesXattr, raw, sizeof raw, 0);
  return true;
}

// Sets the attributes a new or replaced file gets from CreateFileA.
void ApplyCreateAttributes(const std::string& linuxPath, const struct stat& st, DWORD flagsAndAttributes,
                           const std::optional<DWORD>& stored) {
  const DWORD wanted = (flagsAndAttributes & (kKeptAttributes | FILE_ATTRIBUTE_READONLY)) |
                       FILE_ATTRIBUTE_ARCHIVE;
  StoreAttributes(linuxPath, st, wanted, &stored);
}

}  // namespace

DWORD Win32ErrorFromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_BUSY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case ESPIPE: return ERROR_SEEK;
    case EFBIG: return ERROR_DISK_FULL;
    default: return ERROR_GEN_FAILURE;
  }
}

bool MapWindowsPath(LPCSTR windowsPath, std::string& linuxPath) {
  PathProbe unused;
  return MapWindowsPath(windowsPath, linuxPath, unused);
}

bool MapWindowsPath(LPCSTR windowsPath, std::string& linuxPath, PathProbe& probe) {
  char buffer[PATH_MAX];
  const size_t length = MapPathProbed(windowsPath, buffer, sizeof buffer, &probe);
  if (length == 0) return false;
  linuxPath.assign(buffer, length);
  return true;
}

DWORD MissingFileError(const std::string& linuxPath) {
  const size_t slash = linuxPath.rfind('/');
  const std::string folder = slash == 0 ? "/" : linuxPath.substr(0, slash);
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                               : ERROR_PATH_NOT_FOUND;
}

// Files take read-only from their permission bits, so that Linux tools see it too.
// Folders keep it with the others: a folder without write permission would refuse
// new files to anyone but root, which a read-only folder on Windows does not.
DWORD FileAttributesOf(const std::string& linuxPath, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) {
    const DWORD stored = StoredAttributes(linuxPath).value_or(0);
    return (stored & (kKeptAttributes | FILE_ATTRIBUTE_READONLY)) | FILE_ATTRIBUTE_DIRECTORY;
  }
  DWORD attributes = StoredAttributes(linuxPath).value_or(FILE_ATTRIBUTE_ARCHIVE) & kKeptAttributes;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool EntryAttributesOf(const std::string& linuxPath, struct stat& st, DWORD& attributes, bool& link) {
  if (lstat(linuxPath.c_str(), &st) != 0) return false;
  link = S_ISLNK(st.st_mode);
  if (!link) {
    attributes = FileAttributesOf(linuxPath, st);
    return true;
  }
  struct stat target;
  if (stat(linuxPath.c_str(), &target) != 0) {
    attributes = FILE_ATTRIBUTE_REPARSE_POINT;
    return true;
  }
  st = target;
  attributes = (FileAttributesOf(linuxPath, st) & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_REPARSE_POINT;
  return true;
}

bool FileAttributesStore(const std::string& linuxPath, const struct stat& st, DWORD attributes) {
  return StoreAttributes(linuxPath, st, attributes, nullptr);
}

FILETIME FileCreationTimeOf(const std::string& linuxPath, const struct stat& st) {
  uint8_t raw[8];
  if (getxattr(linuxPath.c_str(), kCreationXattr, raw, sizeof raw) == static_cast<ssize_t>(sizeof raw))
    return FileTimeFromU64(le::U64(raw));
  return NativeCreationTime(AT_FDCWD, linuxPath.c_str(), 0, st);
}

bool FileShareAllows(const std::string& linuxPath, const struct stat& st, unsigned rights,
                     unsigned share) {
  FileTable& table = Files();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.files.find(FileKey(st.st_dev, st.st_ino));
    if (it != table.files.end() && InProcessConflict(it->second, rights, share)) return false;
  }
  if (!S_ISREG(st.st_mode)) return true;
  const int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return true;
  bool conflict;
  {
    ShareGate gate(fd);
    conflict = OtherProcessesConflict(fd, rights, share);
  }
  close(fd);
  return !conflict;
}

void FileRenamed(const struct stat& st, const std::string& newLinuxPath) {
  FileTable& table = Files();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.files.find(FileKey(st.st_dev, st.st_ino));
  if (it != table.files.end()) it->second.linuxPath = newLinuxPath;
}

}  // namespace platform

using namespace platform;

static HANDLE FileOpen(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                       DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes) {
  const bool deleteOnClose = (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
  const unsigned rights = RightsFromAccess(dwDesiredAccess) | (deleteOnClose ? unsigned{kRightDelete} : 0u);
  if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING ||
      (dwShareMode & ~kAllRights) != 0 ||
      (dwCreationDisposition == TRUNCATE_EXISTING && !(rights & kRightWrite))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // The mapping has looked at the file already; a stat is left only where it could not tell.
  std::string path;
  PathProbe probe;
  if (!MapWindowsPath(lpFileName, path, probe)) return INVALID_HANDLE_VALUE;
  struct stat st;
  bool exists = probe.known ? probe.exists : stat(path.c_str(), &st) == 0;
  const int statError = probe.known ? probe.error : exists ? 0 : errno;
  if (probe.known && exists) st = probe.st;
  if (!exists && statError != ENOENT) {
    SetLastError(statError == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(statError));
    return INVALID_HANDLE_VALUE;
  }
  if (exists && RemoveIfAbandoned(path, st)) exists = false;
  if (exists && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A file name never ends in a separator (the path mapping drops it).
  const char last = lpFileName[std::strlen(lpFileName) - 1];
  if (last == '\\' || last == '/') {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  if (!exists && (dwCreationDisposition == OPEN_EXISTING || dwCreationDisposition == TRUNCATE_EXISTING)) {
    SetLastError(MissingFileError(path));
    return INVALID_HANDLE_VALUE;
  }
  if (exists && dwCreationDisposition == CREATE_NEW) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  const bool replace = exists && (dwCreationDisposition == CREATE_ALWAYS ||
                                  dwCreationDisposition == TRUNCATE_EXISTING);
  // What is kept beside the file: nothing for a file made now, else read where needed.
  std::optional<DWORD> stored;
  if (exists) {
    // Root ignores permission bits, so the read-only attribute (a file's permission
    // bits) is checked here.
    const bool readOnly = !(st.st_mode & S_IWUSR);
    if (readOnly && ((rights & (kRightWrite | kRightDelete)) || replace)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    // Replacing a hidden or system file must name those attributes again.
    if (dwCreationDisposition == CREATE_ALWAYS) {
      stored = StoredAttributes(path);
      const DWORD guarded = stored.value_or(0) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
      if ((guarded & ~dwFlagsAndAttributes) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
      }
    }
  }

  const bool faulted = FileFaultApplies(path);
  if (faulted && ((rights & kRightWrite) || replace) && FileFaultOpenError() != 0) {
    SetLastError(FileFaultOpenError());
    return INVALID_HANDLE_VALUE;
  }

  const bool create = !exists;
  int flags = O_CLOEXEC | O_NOCTTY;
  // Write-only handles are opened for reading too, so that they can announce their
  // share mode with read locks; ReadFile still refuses them.
  flags |= (rights & kRightWrite) || replace ? O_RDWR : O_RDONLY;
  // Not blocking on a pipe or device that a Z: path may name (reads block again below);
  // on a regular file the flag changes nothing, so it is cleared only elsewhere.
  if (create) flags |= O_CREAT | O_EXCL;
  else flags |= O_NONBLOCK;
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int err = errno;
    if (err == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else if (err == ENOENT) SetLastError(ERROR_PATH_NOT_FOUND);
    else SetLastError(Win32ErrorFromErrno(err));
    return INVALID_HANDLE_VALUE;
  }
  struct stat opened;
  fstat(fd, &opened);
  if ((flags & O_NONBLOCK) && !S_ISREG(opened.st_mode)) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

  const unsigned share = dwShareMode & kAllRights;
  const FileKey key(opened.st_dev, opened.st_ino);
  FileTable& table = Files();
  std::shared_ptr<FileObject> file;
  try {
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.files.find(key);
    bool conflict = found != table.files.end() && InProcessConflict(found->second, rights, share);
    if (!conflict) {
      ShareGate gate(fd);
      conflict = OtherProcessesConflict(fd, rights, share);
      if (!conflict) AnnounceShare(fd, rights, share);
    }
    if (conflict) {
      if (create) unlink(path.c_str());
      close(fd);
      SetLastError(ERROR_SHARING_VIOLATION);
      return INVALID_HANDLE_VALUE;
    }
    const DWORD attributeAccess = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_ATTRIBUTES;
    file = std::make_shared<FileObject>(fd, opened, rights, share,
                                        (dwDesiredAccess & attributeAccess) != 0);
    file->faulted = faulted;
    OpenFile& entry = table.files[key];
    entry.handles.push_back(file.get());
    entry.linuxPath = path;
    if (deleteOnClose) entry.deleteOnClose = true;
  } catch (const std::bad_alloc&) {
    // Nothing of the open stays: the handle's object (once made) unregisters and closes
    // the file, and a file made here goes again.
    if (file) file.reset();
    else close(fd);
    if (create) unlink(path.c_str());
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  if (replace && ftruncate(fd, 0) != 0) {
    const DWORD error = Win32ErrorFromErrno(errno);
    file.reset();  // unregisters and closes
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  if (create || dwCreationDisposition == CREATE_ALWAYS)
    ApplyCreateAttributes(path, opened, dwFlagsAndAttributes, stored);
  if (deleteOnClose) fsetxattr(fd, kDeleteOnCloseXattr, "1", 1, 0);

  HANDLE handle = HandleInsert(std::move(file));
  if (!handle) return INVALID_HANDLE_VALUE;  // the table is full; the file was closed
  const bool reportExisting = exists && (dwCreationDisposition == CREATE_ALWAYS ||
                                         dwCreationDisposition == OPEN_ALWAYS);
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

TARVO_EXPORT BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                           LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  PinnedFile file = LookupFile(hFile);
  if (!file || !CheckRight(*file, kRightRead)) return FALSE;
  if (!lpBuffer && nNumberOfBytesToRead > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char* out = static_cast<char*>(lpBuffer);
  if (lpOverlapped) {
    return Positioned(*file, lpOverlapped, nNumberOfBytesToRead, lpNumberOfBytesRead, true,
                      [&](DWORD done, off_t at) { return pread(file->fd, out + done, nNumberOfBytesToRead - done, at); });
  }
  if (!SettlePointer(*file)) return FALSE;
  return TransferAll(nNumberOfBytesToRead, lpNumberOfBytesRead, [&](DWORD done) {
    return read(file->fd, out + done, nNumberOfBytesToRead - done);
  });
}

TARVO_EXPORT BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                            LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  PinnedFile file = LookupFile(hFile);
  if (!file || !CheckRight(*file, kRightWrite)) return FALSE;
  if (!lpBuffer && nNumberOfBytesToWrite > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (nNumberOfBytesToWrite > 0 && !file->archiveMarked.load(std::memory_order_relaxed) &&
      !file->archiveMarked.exchange(true))
    MarkArchive(file->fd);
  const char* in = static_cast<const char*>(lpBuffer);
  if (file->faulted) {
    DWORD error = 0;
    const DWORD allowed = FileFaultWriteAllowance(nNumberOfBytesToWrite, &error);
    if (allowed < nNumberOfBytesToWrite) {
      DWORD done = 0;
      if (allowed > 0 && !lpOverlapped && SettlePointer(*file))
        TransferAll(allowed, &done, [&](DWORD part) { return write(file->fd, in + part, allowed - part); });
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      SetLastError(error);
      return FALSE;
    }
  }
  if (lpOverlapped) {
    return Positioned(*file, lpOverlapped, nNumberOfBytesToWrite, lpNumberOfBytesWritten, false,
                      [&](DWORD done, off_t at) { return pwrite(file->fd, in + done, nNumberOfBytesToWrite - done, at); });
  }
  if (!SettlePointer(*file)) return FALSE;
  return TransferAll(nNumberOfBytesToWrite, lpNumberOfBytesWritten, [&](DWORD done) {
    return write(file->fd, in + done, nNumberOfBytesToWrite - done);
  });
}

TARVO_EXPORT DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                                  DWORD dwMoveMethod) {
  PinnedFile file = LookupFile(hFile);
  if (!file || !SettlePointer(*file)) return INVALID_SET_FILE_POINTER;
  const int64_t distance =
      lpDistanceToMoveHigh
          ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                 static_cast<uint32_t>(lDistanceToMove))
          : static_cast<int64_t>(lDistanceToMove);
  int64_t origin = 0;
  if (dwMoveMethod == FILE_CURRENT) {
    origin = lseek(file->fd, 0, SEEK_CUR);
  } else if (dwMoveMethod == FILE_END) {
    struct stat st;
    origin = fstat(file->fd, &st) == 0 ? st.st_size : -1;
  } else if (dwMoveMethod != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (origin < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distance > 0 && origin > INT64_MAX - distance) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  const int64_t target = origin + distance;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  // Without the high part the caller cannot learn a position beyond 32 bits.
  if (!lpDistanceToMoveHigh && target > static_cast<int64_t>(UINT32_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
  // A position whose low part reads as INVALID_SET_FILE_POINTER is told apart by the error.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(target);
}

TARVO_EXPORT BOOL SetEndOfFile(HANDLE hFile) {
  PinnedFile file = LookupFile(hFile);
  if (!file || !CheckRight(*file, kRightWrite) || !SettlePointer(*file)) return FALSE;
  const off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file->fd, position) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

TARVO_EXPORT BOOL FlushFileBuffers(HANDLE hFile) {
  PinnedFile file = LookupFile(hFile);
  if (!file || !CheckRight(*file, kRightWrite)) return FALSE;
  if (fsync(file->fd) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

TARVO_EXPORT DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  PinnedFile file = LookupFile(hFile);
  if (!file) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_FILE_SIZE;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
  // A low part that reads as INVALID_FILE_SIZE is told apart by the error.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(size);
}

TARVO_EXPORT BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                              LPFILETIME lpLastWriteTime) {
  PinnedFile file = LookupFile(hFile);
  if (!file) return FALSE;
  struct stat st;
  if (fstat(file->fd, &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(file->timesLock);
  if (lpCreationTime) {
    *lpCreationTime = StoredCreationTime(file->fd).value_or(
        NativeCreationTime(file->fd, "", AT_EMPTY_PATH, st));
  }
  if (lpLastAccessTime) *lpLastAccessTime = FileTimeFromTimespec(file->pinnedAccess.value_or(st.st_atim));
  if (lpLastWriteTime) *lpLastWriteTime = FileTimeFromTimespec(file->pinnedWrite.value_or(st.st_mtim));
  return TRUE;
}

TARVO_EXPORT BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime,
                              const FILETIME* lpLastAccessTime, const FILETIME* lpLastWriteTime) {
  PinnedFile file = LookupFile(hFile);
  if (!file) return FALSE;
  if (!file->writeAttributes) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A zero time leaves that time alone; all ones keeps it where it is now, whatever
  // the handle goes on to do.
  auto frozen = [](const FILETIME* ft) { return ft && (ft->dwLowDateTime & ft->dwHighDateTime) == 0xFFFFFFFFu; };
  auto given = [&](const FILETIME* ft) {
    return ft && (ft->dwLowDateTime | ft->dwHighDateTime) != 0 && !frozen(ft);
  };
  std::lock_guard<std::mutex> guard(file->timesLock);
  if (frozen(lpLastAccessTime) || frozen(lpLastWriteTime)) {
    struct stat st;
    if (fstat(file->fd, &st) == 0) {
      if (frozen(lpLastAccessTime) && !file->pinnedAccess) file->pinnedAccess = st.st_atim;
      if (frozen(lpLastWriteTime) && !file->pinnedWrite) file->pinnedWrite = st.st_mtim;
    }
  }
  if (given(lpCreationTime)) StoreCreationTime(file->fd, *lpCreationTime);
  const timespec omit{0, UTIME_OMIT};
  timespec times[2] = {omit, omit};
  if (given(lpLastAccessTime)) times[0] = TimespecFromFileTime(*lpLastAccessTime);
  if (given(lpLastWriteTime)) times[1] = TimespecFromFileTime(*lpLastWriteTime);
  if (times[0].tv_nsec == UTIME_OMIT && times[1].tv_nsec == UTIME_OMIT) return TRUE;
  if (futimens(file->fd, times) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  if (times[0].tv_nsec != UTIME_OMIT) file->pinnedAccess = times[0];
  if (times[1].tv_nsec != UTIME_OMIT) file->pinnedWrite = times[1];
  return TRUE;
}

static BOOL FileDelete(LPCSTR lpFileName) {
  std::string path;
  if (!MapWindowsPath(lpFileName, path)) return FALSE;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    SetLastError(errno == ENOENT ? MissingFileError(path) : errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                                             : Win32ErrorFromErrno(errno));
    return FALSE;
  }
  // A link to a folder is removed as a folder, as Windows removes it; any other link
  // goes itself, never what it names.
  struct stat named;
  const bool folderLink = S_ISLNK(st.st_mode) && stat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode);
  if (S_ISDIR(st.st_mode) || folderLink || (FileAttributesOf(path, st) & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!FileShareAllows(path, st, kRightDelete, kAllRights)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  // Handles that share deleting keep working on the file; its name goes at once.
  if (unlink(path.c_str()) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

namespace {

// The last component of a Windows path as the caller spelled it, without the
// trailing dots and spaces Windows drops; empty for a path that ends in a separator.
std::string WindowsLastComponent(const char* windowsPath) {
  std::string path = windowsPath;
  const size_t cut = path.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
  while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.pop_back();
  return last;
}

std::string LinuxFolderOf(const std::string& linuxPath) {
  const size_t slash = linuxPath.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : linuxPath.substr(0, slash);
}

bool StatOrFail(const std::string& linuxPath, struct stat& st) {
  if (lstat(linuxPath.c_str(), &st) == 0) return true;
  SetLastError(errno == ENOENT ? MissingFileError(linuxPath)
                               : errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno));
  return false;
}

// Copies the data of one open file into another from the start; false with the
// Windows error set when a read or a write fails.
bool CopyData(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(Win32ErrorFromErrno(errno));
      return false;
    }
    if (n == 0) return true;
    ssize_t written = 0;
    while (written < n) {
      const ssize_t k = write(to, buffer + written, static_cast<size_t>(n - written));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) {
        SetLastError(k < 0 ? Win32ErrorFromErrno(errno) : ERROR_DISK_FULL);
        return false;
      }
      written += k;
    }
  }
}

}  // namespace

static BOOL FileCopy(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  std::string sourcePath;
  std::string targetPath;
  if (!MapWindowsPath(lpExistingFileName, sourcePath) || !MapWindowsPath(lpNewFileName, targetPath))
    return FALSE;
  HANDLE in = CreateFileA(lpExistingFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return FALSE;
  std::shared_ptr<FileObject> source = HandleLookupAs<FileObject>(in);
  struct stat st;
  fstat(source->fd, &st);
  const DWORD attributes = FileAttributesOf(sourcePath, st);
  HANDLE out = CreateFileA(lpNewFileName, GENERIC_WRITE, 0, nullptr,
                           bFailIfExists ? CREATE_NEW : CREATE_ALWAYS,
                           attributes & (kKeptAttributes | FILE_ATTRIBUTE_READONLY), nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    CloseHandle(in);
    SetLastError(error);
    return FALSE;
  }
  std::shared_ptr<FileObject> target = HandleLookupAs<FileObject>(out);
  const bool copied = CopyData(source->fd, target->fd);
  const DWORD error = GetLastError();
  if (copied) {
    const timespec times[2] = {timespec{0, UTIME_NOW}, st.st_mtim};
    futimens(target->fd, times);
  }
  // A failed copy leaves no half-written file behind.
  if (!copied) unlink(targetPath.c_str());
  target.reset();
  source.reset();
  CloseHandle(out);
  CloseHandle(in);
  if (!copied) SetLastError(error);
  return copied ? TRUE : FALSE;
}

static BOOL FileMove(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  if (!lpNewFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);  // deleting at the next start-up is not supported
    return FALSE;
  }
  std::string sourcePath;
  std::string targetPath;
  if (!MapWindowsPath(lpExistingFileName, sourcePath) || !MapWindowsPath(lpNewFileName, targetPath))
    return FALSE;
  struct stat source;
  if (!StatOrFail(sourcePath, source)) return FALSE;
  struct stat target;
  const bool targetExists = lstat(targetPath.c_str(), &target) == 0;
  const bool sameFile = targetExists && target.st_dev == source.st_dev && target.st_ino == source.st_ino;
  if (sameFile) {
    // The lookup found the source itself: a change of case only, named as the caller wrote it.
    const std::string spelled = WindowsLastComponent(lpNewFileName);
    if (!spelled.empty()) targetPath = LinuxFolderOf(targetPath) + "/" + cp1250::ToUtf8(spelled);
    if (targetPath == sourcePath) return TRUE;
  } else if (targetExists) {
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode) ||
        (FileAttributesOf(targetPath, target) & FILE_ATTRIBUTE_READONLY) ||
        !FileShareAllows(targetPath, target, kRightDelete, kAllRights)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (!FileShareAllows(sourcePath, source, kRightDelete, kAllRights)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (rename(sourcePath.c_str(), targetPath.c_str()) == 0) {
    FileRenamed(source, targetPath);
    return TRUE;
  }
  if (errno == ENOENT || errno == ENOTDIR) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (errno != EXDEV || !(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode)) {
    SetLastError(errno == EXDEV ? ERROR_NOT_SAME_DEVICE : Win32ErrorFromErrno(errno));
    return FALSE;
  }
  // Another file system: copy, then delete the original; a failed delete undoes the copy.
  if (!CopyFileA(lpExistingFileName, lpNewFileName, FALSE)) return FALSE;
  if (!DeleteFileA(lpExistingFileName)) {
    const DWORD error = GetLastError();
    unlink(targetPath.c_str());
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

TARVO_EXPORT BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  return MoveFileExA(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

static BOOL FolderCreate(LPCSTR lpPathName) {
  std::string path;
  if (!MapWindowsPath(lpPathName, path)) return FALSE;
  if (mkdir(path.c_str(), 0777) == 0) return TRUE;
  SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS
               : errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                    : Win32ErrorFromErrno(errno));
  return FALSE;
}

static BOOL FolderRemove(LPCSTR lpPathName) {
  std::string path;
  if (!MapWindowsPath(lpPathName, path)) return FALSE;
  struct stat st;
  if (!StatOrFail(path, st)) return FALSE;
  if (S_ISLNK(st.st_mode)) {
    // A link to a folder (or to nothing) is removed itself; what it names stays.
    struct stat named;
    if (stat(path.c_str(), &named) == 0 && !S_ISDIR(named.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    if (unlink(path.c_str()) == 0) return TRUE;
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  if (FileAttributesOf(path, st) & FILE_ATTRIBUTE_READONLY) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (rmdir(path.c_str()) == 0) return TRUE;
  SetLastError(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : Win32ErrorFromErrno(errno));
  return FALSE;
}

static DWORD AttributesGet(LPCSTR lpFileName) {
  std::string path;
  if (!MapWindowsPath(lpFileName, path)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  DWORD attributes = 0;
  bool link = false;
  if (!EntryAttributesOf(path, st, attributes, link)) {
    StatOrFail(path, st);
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributes;
}

static BOOL AttributesSet(LPCSTR lpFileName, DWORD dwFileAttributes) {
  std::string path;
  if (!MapWindowsPath(lpFileName, path)) return FALSE;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && !StatOrFail(path, st)) return FALSE;
  return FileAttributesStore(path, st, dwFileAttributes) ? TRUE : FALSE;
}

static DWORD TempPathGet(DWORD nBufferLength, LPSTR lpBuffer) {
  const char* linuxTemp = std::getenv("TMPDIR");
  if (!linuxTemp || !*linuxTemp) linuxTemp = "/tmp";
  char windowsTemp[MAX_PATH];
  const size_t length = PlatformWindowsPath(linuxTemp, windowsTemp, sizeof windowsTemp - 1);
  if (length == 0) return 0;
  std::string folder(windowsTemp, length);
  if (folder.back() != '\\') folder += '\\';
  const DWORD needed = static_cast<DWORD>(folder.size());
  if (!lpBuffer || nBufferLength < needed + 1) return needed + 1;
  std::memcpy(lpBuffer, folder.c_str(), needed + 1);
  return needed;
}

// The Windows folder is the one the ini files and the registry store of this layer use.
TARVO_EXPORT UINT GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize) {
  static const char kFolder[] = "C:\\Windows";
  const UINT needed = sizeof kFolder - 1;
  if (!lpBuffer || uSize < needed + 1) return needed + 1;
  std::memcpy(lpBuffer, kFolder, needed + 1);
  return needed;
}

static UINT TempFileNameMake(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique,
                             LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = lpPathName;
  if (folder.size() > MAX_PATH - 14) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  if (!folder.empty()) {
    std::string linuxFolder;
    struct stat st;
    const bool mapped = MapWindowsPath(folder.c_str(), linuxFolder);
    if (!mapped && GetLastError() == ERROR_NOT_ENOUGH_MEMORY) return 0;
    if (!mapped || stat(linuxFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return 0;
    }
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  }
  const std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : std::string();
  auto nameFor = [&](UINT unique) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", unique & 0xFFFFu);
    return folder + prefix + digits + ".TMP";
  };
  if (uUnique != 0) {
    const std::string name = nameFor(uUnique);
    std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return uUnique;
  }
  // Numbers start from the clock, as on Windows, and step on past names in use.
  static std::atomic<UINT> sequence{0};
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const UINT start = static_cast<UINT>(now.tv_sec * 1000 + now.tv_nsec / 1000000) + sequence++;
  for (UINT step = 0; step < 0x10000u; ++step) {
    const UINT unique = (start + step) & 0xFFFFu;
    if (unique == 0) continue;
    const std::string name = nameFor(unique);
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
      SetLastError(ERROR_SUCCESS);
      return unique;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
      return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

// ---- The calls that allocate: memory that runs out fails them with the system's error ----

TARVO_EXPORT HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition,
                                DWORD dwFlagsAndAttributes, HANDLE) {
  return MemoryGuarded(INVALID_HANDLE_VALUE, [&] {
    return FileOpen(lpFileName, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes);
  });
}

TARVO_EXPORT BOOL DeleteFileA(LPCSTR lpFileName) {
  return MemoryGuarded(FALSE, [&] { return FileDelete(lpFileName); });
}

TARVO_EXPORT BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  return MemoryGuarded(FALSE, [&] { return FileCopy(lpExistingFileName, lpNewFileName, bFailIfExists); });
}

TARVO_EXPORT BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  return MemoryGuarded(FALSE, [&] { return FileMove(lpExistingFileName, lpNewFileName, dwFlags); });
}

TARVO_EXPORT BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  return MemoryGuarded(FALSE, [&] { return FolderCreate(lpPathName); });
}

TARVO_EXPORT BOOL RemoveDirectoryA(LPCSTR lpPathName) {
  return MemoryGuarded(FALSE, [&] { return FolderRemove(lpPathName); });
}

TARVO_EXPORT DWORD GetFileAttributesA(LPCSTR lpFileName) {
  return MemoryGuarded(INVALID_FILE_ATTRIBUTES, [&] { return AttributesGet(lpFileName); });
}

TARVO_EXPORT BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes) {
  return MemoryGuarded(FALSE, [&] { return AttributesSet(lpFileName, dwFileAttributes); });
}

TARVO_EXPORT DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
  return MemoryGuarded(DWORD{0}, [&] { return TempPathGet(nBufferLength, lpBuffer); });
}

TARVO_EXPORT UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique,
                                   LPSTR lpTempFileName) {
  return MemoryGuarded(UINT{0}, [&] { return TempFileNameMake(lpPathName, lpPrefixString, uUnique, lpTempFileName); });
}
