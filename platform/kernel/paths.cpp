// Windows paths on Linux: one installation drive under a configurable folder, Z: for
// the Linux file system, the process's Windows current folder, and case-insensitive
// lookup of every component, as the Windows file system matches names.
#include "platform_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cp1250.h"
#include "files.h"
#include "win32_file.h"

#ifndef TARVO_DEFAULT_DRIVE_ROOT
#define TARVO_DEFAULT_DRIVE_ROOT "build/root"
#endif

namespace {

// The names of a folder as it was listed for a lookup without regard to case. A system
// that asks again and again for a file that is not there (a setting of a file not yet
// written, the fields a project might have) would list the folder each time; the names
// are kept with the folder's identity and times, and taken again only while the folder
// shows the same ones. Any entry made, removed or renamed in the folder sets its change
// times; a listing is kept only when those times lie well before the listing began, so
// that a change in the same clock tick cannot leave the times as they were.
struct FolderListing {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
  std::vector<std::string> names;
};
constexpr size_t kFolderListings = 32;
constexpr long long kListingSettledNs = 50'000'000;  // some ticks of the file system's clock
constexpr long long kCoarseListingSettledNs = 2'050'000'000;  // FAT's two seconds and a tick

struct PathState {
  std::mutex lock;
  std::string root;        // Linux folder of the installation drive, no trailing '/'
  std::string currentDir;  // Windows form, "C:\..." (CP1250), no trailing '\' but at the drive
  bool ready = false;
  std::vector<FolderListing> listings;  // at most kFolderListings, the oldest made way first
  size_t nextListing = 0;
};

PathState& State() {
  static PathState* state = new PathState;
  return *state;
}

std::string CleanLinuxFolder(const char* folder) {
  char resolved[PATH_MAX];
  std::string path = realpath(folder, resolved) ? resolved : folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string LinuxToWindowsLocked(PathState& s, const std::string& linuxAbs) {
  std::string rest;
  std::string drive;
  if (linuxAbs == s.root || linuxAbs.rfind(s.root + "/", 0) == 0) {
    drive = "C:";
    rest = linuxAbs.substr(s.root.size());
  } else {
    drive = "Z:";
    rest = linuxAbs;
  }
  std::string win = drive;
  for (char c : cp1250::FromUtf8(rest)) win.push_back(c == '/' ? '\\' : c);
  if (win.size() == 2) win.push_back('\\');
  return win;
}

void EnsureReadyLocked(PathState& s) {
  if (s.ready) return;
  const char* env = std::getenv("TARVO_DRIVE_ROOT");
  s.root = CleanLinuxFolder(env && *env ? env : TARVO_DEFAULT_DRIVE_ROOT);
  char cwd[PATH_MAX];
  s.currentDir = getcwd(cwd, sizeof cwd) ? LinuxToWindowsLocked(s, cwd) : "C:\\";
  s.ready = true;
}

// Takes the path state's lock, reading the drive root and current folder first time.
std::unique_lock<std::mutex> LockReady(PathState& s) {
  std::unique_lock<std::mutex> guard(s.lock);
  EnsureReadyLocked(s);
  return guard;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasInvalidNameChar(const std::string& component) {
  for (unsigned char c : component) {
    if (c < 32 || std::strchr("<>:\"|?*", c)) return true;
  }
  return false;
}

// Splits a Windows path into drive letter (upper case, or 0 for none) and components,
// resolving "." and ".." and the trailing dots and spaces Windows drops. Relative
// paths are joined to the current folder first.
bool NormalizeLocked(PathState& s, const std::string& input, char& drive,
                     std::vector<std::string>& parts) {
  std::string path = input;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    SetLastError(ERROR_BAD_PATHNAME);  // UNC and device paths have no place here
    return false;
  }
  size_t pos = 0;
  drive = 0;
  bool rooted = false;
  if (path.size() >= 2 && path[1] == ':' && cp1250::IsAlpha(static_cast<uint8_t>(path[0])) &&
      static_cast<uint8_t>(path[0]) < 0x80) {
    drive = static_cast<char>(cp1250::ToUpper(static_cast<uint8_t>(path[0])));
    pos = 2;
    rooted = pos < path.size() && IsSeparator(path[pos]);
  } else {
    rooted = !path.empty() && IsSeparator(path[0]);
  }
  parts.clear();
  if (!rooted) {
    // Relative, or drive-relative ("C:x"): continue from the current folder.
    const std::string& cur = s.currentDir;
    const char curDrive = cur[0];
    if (drive == 0 || drive == curDrive) {
      drive = curDrive;
      std::string tail = cur.substr(2);
      size_t p = 0;
      while (p < tail.size()) {
        size_t q = p;
        while (q < tail.size() && !IsSeparator(tail[q])) ++q;
        if (q > p) parts.push_back(tail.substr(p, q - p));
        p = q + 1;
      }
    }
  } else if (drive == 0) {
    drive = s.currentDir[0];
  }
  while (pos < path.size()) {
    while (pos < path.size() && IsSeparator(path[pos])) ++pos;
    size_t end = pos;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string comp = path.substr(pos, end - pos);
    pos = end;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    while (!comp.empty() && (comp.back() == '.' || comp.back() == ' ')) comp.pop_back();
    if (comp.empty()) continue;
    if (HasInvalidNameChar(comp)) {
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
    parts.push_back(comp);
  }
  return true;
}

std::string WindowsJoin(char drive, const std::vector<std::string>& parts) {
  std::string out(1, drive);
  out += ":";
  for (const std::string& p : parts) out += "\\" + p;
  if (parts.empty()) out += "\\";
  return out;
}

// Whether a folder entry's name is the component's without regard to case. An entry is
// ruled out before it is converted where its bytes tell: a character takes at least a
// byte in UTF-8, and a name of ASCII bytes is its own CP1250 text.
bool NameMatchesNoCase(std::string_view name, const std::string& componentCp) {
  if (name.size() < componentCp.size()) return false;
  const bool ascii =
      std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? cp1250::EqualNoCase(name, componentCp) : cp1250::EqualNoCase(cp1250::FromUtf8(name), componentCp);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool ListingShows(const FolderListing& listing, const std::string& folder, const struct stat& st) {
  return listing.device == st.st_dev && listing.inode == st.st_ino && SameTime(listing.modified, st.st_mtim) &&
         SameTime(listing.changed, st.st_ctim) && listing.folder == folder;
}

// True when the folder's times lie far enough before `now` that no change after it can
// leave them as they are. A file system that keeps whole seconds (ext3, sshfs) or two of
// them (FAT) gives a time with no fraction: there a change up to two seconds later may
// leave the time as it was, so such a listing must be older than that.
bool SettledBefore(const struct stat& st, const timespec& now) {
  auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; };
  const bool wholeSeconds = st.st_mtim.tv_nsec == 0 || st.st_ctim.tv_nsec == 0;
  const long long settled = wholeSeconds ? kCoarseListingSettledNs : kListingSettledNs;
  return ns(st.st_mtim) + settled < ns(now) && ns(st.st_ctim) + settled < ns(now);
}

// The entry of folder whose name matches component without regard to case. `folderStat`,
// where given, is what an lstat of the folder found just before: with it a kept listing
// of the folder answers, and a new one is kept.
bool FindNoCase(PathState& s, const std::string& folder, const struct stat* folderStat, const std::string& componentCp,
                std::string& actual) {
  const bool keepable = folderStat && S_ISDIR(folderStat->st_mode);
  if (keepable) {
    for (const FolderListing& listing : s.listings) {
      if (!ListingShows(listing, folder, *folderStat)) continue;
      for (const std::string& name : listing.names) {
        if (!NameMatchesNoCase(name, componentCp)) continue;
        actual = name;
        return true;
      }
      return false;
    }
  }
  timespec now{};
  const bool keep = keepable && clock_gettime(CLOCK_REALTIME, &now) == 0 && SettledBefore(*folderStat, now);
  // The listing is closed on every way out, a name that cannot be had in memory too.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return false;
  FolderListing listing;
  bool found = false;
  while (dirent* entry = readdir(dir.get())) {
    const std::string_view name(entry->d_name);
    if (!found && NameMatchesNoCase(name, componentCp)) {
      actual = entry->d_name;
      found = true;
      if (!keep) return true;
    }
    if (keep && name != "." && name != "..") listing.names.emplace_back(name);
  }
  if (!keep) return found;
  listing.folder = folder;
  listing.device = folderStat->st_dev;
  listing.inode = folderStat->st_ino;
  listing.modified = folderStat->st_mtim;
  listing.changed = folderStat->st_ctim;
  if (s.listings.size() < kFolderListings) {
    s.listings.push_back(std::move(listing));
  } else {
    s.listings[s.nextListing] = std::move(listing);
    s.nextListing = (s.nextListing + 1) % kFolderListings;
  }
  return found;
}

// Maps the components to the Linux path, each one matched without regard to case
// where no entry has its exact name. The longest run of exact names that exists is
// found from the end (every shorter one exists too), so a path that exists as written
// costs one lstat and a new file in an existing folder one more and its folder's
// listing. `probe`, where given, learns what the lstat of the result found when that
// is known without a further call.
std::string ToLinuxLocked(PathState& s, char drive, const std::vector<std::string>& parts,
                          platform::PathProbe* probe = nullptr) {
  const std::string base = drive == 'Z' ? std::string() : s.root;
  if (parts.empty()) return base.empty() ? std::string("/") : base;
  std::string exact = base;
  std::vector<size_t> ends;  // where each component's prefix of `exact` ends
  std::vector<std::string> names;
  for (const std::string& comp : parts) {
    names.push_back(cp1250::ToUtf8(comp));
    exact += "/" + names.back();
    ends.push_back(exact.size());
  }
  struct stat st {};
  if (lstat(exact.c_str(), &st) == 0) {
    if (probe && !S_ISLNK(st.st_mode)) *probe = platform::PathProbe{true, true, 0, st};
    return exact;
  }
  const int error = errno;
  size_t have = names.size() - 1;  // leading components that exist under their exact names
  while (have > 0 && lstat(exact.substr(0, ends[have - 1]).c_str(), &st) != 0) --have;
  // The folder the first lookup lists, as its lstat just found it.
  const struct stat folderStat = st;
  const bool folderKnown = have > 0;
  std::string out = exact.substr(0, have > 0 ? ends[have - 1] : base.size());
  bool lookup = true;  // once a component is missing, the rest cannot exist
  bool asWritten = true;
  for (size_t i = have; i < names.size(); ++i) {
    std::string candidate = out + "/" + names[i];
    if (lookup && (i == have || lstat(candidate.c_str(), &st) != 0)) {
      std::string actual;
      const struct stat* listed = i == have && folderKnown ? &folderStat : nullptr;
      if (FindNoCase(s, out.empty() ? "/" : out, listed, parts[i], actual)) {
        candidate = out + "/" + actual;
        asWritten = asWritten && actual == names[i];
      } else {
        lookup = false;
      }
    }
    out = candidate;
  }
  // The path as written failed its lstat, and so fails a stat the same way.
  if (probe && asWritten) *probe = platform::PathProbe{true, false, error, {}};
  return out;
}

// The Win32 rule of GetCurrentDirectoryA and GetFullPathNameA: the length without the
// NUL when the text fits, else the size needed with it, and nothing written.
DWORD CopyOutOrSize(const std::string& text, char* buffer, DWORD size) {
  const DWORD needed = static_cast<DWORD>(text.size());
  if (!buffer || size < needed + 1) return needed + 1;
  std::memcpy(buffer, text.c_str(), needed + 1);
  return needed;
}

size_t CopyOut(const std::string& text, char* buffer, size_t size) {
  if (text.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return text.size();
}

}  // namespace

TARVO_EXPORT const char* PlatformDriveRoot(void) {
  PathState& s = State();
  auto guard = LockReady(s);
  return s.root.c_str();
}

TARVO_EXPORT int PlatformSetDriveRoot(const char* linuxFolder) {
  PathState& s = State();
  auto guard = LockReady(s);
  const char* env = std::getenv("TARVO_DRIVE_ROOT");
  const char* folder = linuxFolder ? linuxFolder : (env && *env ? env : TARVO_DEFAULT_DRIVE_ROOT);
  struct stat st;
  if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  s.root = CleanLinuxFolder(folder);
  s.currentDir = "C:\\";
  return 1;
}

namespace platform {
namespace {

size_t PathMapped(const char* windowsPath, char* linuxPath, size_t size, PathProbe* probe) {
  if (!windowsPath || !*windowsPath || !linuxPath) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (std::strlen(windowsPath) >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  PathState& s = State();
  auto guard = LockReady(s);
  char drive;
  std::vector<std::string> parts;
  if (!NormalizeLocked(s, windowsPath, drive, parts)) return 0;
  return CopyOut(ToLinuxLocked(s, drive, parts, probe), linuxPath, size);
}

}  // namespace

size_t MapPathProbed(const char* windowsPath, char* linuxPath, size_t size, PathProbe* probe) {
  return MemoryGuarded(size_t{0}, [&] { return PathMapped(windowsPath, linuxPath, size, probe); });
}

}  // namespace platform

TARVO_EXPORT size_t PlatformMapPath(const char* windowsPath, char* linuxPath, size_t size) {
  return platform::MapPathProbed(windowsPath, linuxPath, size, nullptr);
}

static size_t WindowsPathOf(const char* linuxPath, char* windowsPath, size_t size) {
  if (!linuxPath || !*linuxPath || !windowsPath) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  std::string abs = linuxPath;
  if (abs[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return 0;
    abs = std::string(cwd) + "/" + abs;
  }
  // Lexical clean-up of "." and ".." so that the result lies where the input does.
  std::vector<std::string> parts;
  size_t p = 0;
  while (p < abs.size()) {
    size_t q = abs.find('/', p);
    if (q == std::string::npos) q = abs.size();
    std::string comp = abs.substr(p, q - p);
    if (comp == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!comp.empty() && comp != ".") {
      parts.push_back(comp);
    }
    p = q + 1;
  }
  std::string clean;
  for (const std::string& c : parts) clean += "/" + c;
  if (clean.empty()) clean.push_back('/');
  PathState& s = State();
  auto guard = LockReady(s);
  return CopyOut(LinuxToWindowsLocked(s, clean), windowsPath, size);
}

TARVO_EXPORT DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  PathState& s = State();
  auto guard = LockReady(s);
  return CopyOutOrSize(s.currentDir, lpBuffer, nBufferLength);
}

static BOOL CurrentFolderSet(LPCSTR lpPathName) {
  if (!lpPathName || !*lpPathName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (std::strlen(lpPathName) >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  PathState& s = State();
  auto guard = LockReady(s);
  char drive;
  std::vector<std::string> parts;
  if (!NormalizeLocked(s, lpPathName, drive, parts)) return FALSE;
  const std::string linuxPath = ToLinuxLocked(s, drive, parts);
  struct stat st;
  if (stat(linuxPath.c_str(), &st) != 0) {
    SetLastError(errno == ENOTDIR ? ERROR_DIRECTORY : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  s.currentDir = WindowsJoin(drive, parts);
  return TRUE;
}

static DWORD FullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  PathState& s = State();
  auto guard = LockReady(s);
  char drive;
  std::vector<std::string> parts;
  if (!NormalizeLocked(s, lpFileName, drive, parts)) return 0;
  std::string full = WindowsJoin(drive, parts);
  const size_t last = std::strlen(lpFileName) - 1;
  if (IsSeparator(lpFileName[last]) && full.back() != '\\') full += "\\";
  const DWORD result = CopyOutOrSize(full, lpBuffer, nBufferLength);
  if (result > full.size()) return result;
  if (lpFilePart) {
    const size_t slash = full.rfind('\\');
    *lpFilePart = slash + 1 < full.size() ? lpBuffer + slash + 1 : nullptr;
  }
  return result;
}

// ---- The calls that allocate: memory that runs out fails them with the system's error ----

TARVO_EXPORT size_t PlatformWindowsPath(const char* linuxPath, char* windowsPath, size_t size) {
  return platform::MemoryGuarded(size_t{0}, [&] { return WindowsPathOf(linuxPath, windowsPath, size); });
}

TARVO_EXPORT BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
  return platform::MemoryGuarded(FALSE, [&] { return CurrentFolderSet(lpPathName); });
}

TARVO_EXPORT DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer,
                                    LPSTR* lpFilePart) {
  return platform::MemoryGuarded(DWORD{0}, [&] { return FullPathName(lpFileName, nBufferLength, lpBuffer, lpFilePart); });
}
