// Whole-file reads and atomic replacement (temporary file beside the target, then
// rename) for ini files and the registry store.
#include "platform_file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <cstdio>
#include <cstdlib>

#include "cp1250.h"
#include "file_faults.h"
#include "files.h"
#include "platform_files.h"
#include "platform_paths.h"

namespace platform {
namespace {

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A link is replaced through its target, as Windows writes through to the file.
std::string ResolveLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The temporaries "<name>.<pid>.<n>.tmp" beside a file whose writer ended before it
// renamed them (a kill): nobody else removes them, and a live writer's pid still runs.
// A kill leaves them only before this process began, so it looks once for each file
// (platform_files.h).
void StaleTemporariesRemove(const std::string& target) {
  static std::mutex lock;
  static std::set<std::string> looked;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!looked.insert(target).second) return;
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string stem = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
  // The listing is closed on every way out, a name that cannot be had in memory too.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const char* name = entry->d_name;
    const size_t length = std::strlen(name);
    if (length <= stem.size() + 4 || std::strncmp(name, stem.c_str(), stem.size()) != 0 ||
        std::strcmp(name + length - 4, ".tmp") != 0)
      continue;
    const std::string rest(name + stem.size(), length - stem.size() - 4);
    const size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size() ||
        rest.find_first_not_of("0123456789.") != std::string::npos || rest.find('.', dot + 1) != std::string::npos)
      continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0 || pid == getpid() || (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    unlink((folder + "/" + name).c_str());
  }
}

}  // namespace

static FileStamp StampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

FileStamp FileStampOf(const std::string& linuxPath) {
  struct stat st;
  return stat(linuxPath.c_str(), &st) == 0 ? StampOf(st) : FileStamp();
}

DWORD FileReadAll(const std::string& linuxPath, std::string& out, FileStamp* stamp) {
  out.clear();
  const int fd = open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Win32ErrorFromErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return ERROR_ACCESS_DENIED;
  }
  if (stamp) *stamp = StampOf(st);
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const DWORD error = Win32ErrorFromErrno(errno);
      close(fd);
      out.clear();
      return error == ERROR_GEN_FAILURE ? ERROR_READ_FAULT : error;
    }
    try {
      out.append(chunk, static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      close(fd);
      out.clear();
      return ERROR_NOT_ENOUGH_MEMORY;
    }
  }
  close(fd);
  return ERROR_SUCCESS;
}

DWORD FileReplace(const std::string& linuxPath, const std::string& data, ReplaceFlush flush) {
  static std::atomic<unsigned> counter{0};
  const std::string target = ResolveLink(linuxPath);
  const std::string folder = ParentFolder(target);
  struct stat folderStat;
  if (stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
    return ERROR_PATH_NOT_FOUND;
  }
  // A file without write permission is read-only to Windows callers; the rename would
  // otherwise replace it all the same.
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && (old.st_mode & 0222) == 0) return ERROR_ACCESS_DENIED;
  if (FileFaultApplies(target)) {
    if (const DWORD refused = FileFaultOpenError()) return refused;
    DWORD error = ERROR_SUCCESS;
    if (FileFaultWriteAllowance(static_cast<DWORD>(std::min<size_t>(data.size(), UINT32_MAX)), &error) < data.size())
      return error;
  }
  StaleTemporariesRemove(target);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Win32ErrorFromErrno(errno);
  }
  if (fd < 0) return ERROR_CANNOT_MAKE;
  if (exists) fchmod(fd, old.st_mode & 07777);
  bool ok = WriteAll(fd, data.data(), data.size()) && (flush == ReplaceFlush::Cached || fsync(fd) == 0);
  DWORD error = ok ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = Win32ErrorFromErrno(errno);
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = Win32ErrorFromErrno(errno);
  }
  if (!ok) {
    unlink(temp.c_str());
    return error == ERROR_GEN_FAILURE ? ERROR_WRITE_FAULT : error;
  }
  return ERROR_SUCCESS;
}

FolderLock::FolderLock(const std::string& linuxFilePath) {
  fd_ = open(ParentFolder(ResolveLink(linuxFilePath)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd_);
      fd_ = -1;
      return;
    }
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace platform

TARVO_EXPORT void PlatformStaleTemporariesRemove(const char* windowsPath) {
  if (!windowsPath) return;
  const std::string path = PlatformMapPathStr(windowsPath);
  if (!path.empty()) platform::StaleTemporariesRemove(path);
}

TARVO_EXPORT int PlatformWriteFailureReason(DWORD error, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const char* why = nullptr;
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: why = "Megtelt a lemez."_cp.c_str(); break;
    case ERROR_ACCESS_DENIED: why = "Nincs írási jog a fájlhoz vagy a mappájához."_cp.c_str(); break;
    case ERROR_WRITE_PROTECT: why = "A lemez írásvédett."_cp.c_str(); break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: why = "A fájlt egy másik program használja."_cp.c_str(); break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND: why = "A fájl mappája nem található."_cp.c_str(); break;
    default: break;
  }
  const int n = why ? std::snprintf(buffer, static_cast<size_t>(size), "%s", why)
                    : std::snprintf(buffer, static_cast<size_t>(size), "%s%lu.", "Írási hiba, hibakód: "_cp.c_str(),
                                    static_cast<unsigned long>(error));
  return n < 0 ? 0 : (n < size ? n : size - 1);
}
