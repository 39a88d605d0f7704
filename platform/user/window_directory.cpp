// The window directory: each process that has top-level windows keeps one entry file
// listing them in a folder of the user's and the drive's, replaced whole at each change;
// another process reads the entries of processes still alive. A drive root is one
// installation here, with its own system running or not: the processes of another
// drive are not its own, so each drive has a folder of its own. Beside its entry each
// such process reads a pipe of its own, its post box, through which the others post
// messages to its windows.
#include "window_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "le_bytes.h"
#include "platform_paths.h"
#include "window_manager.h"

namespace platform::user {
namespace {

std::string EntryPath(const std::string& folder, pid_t pid) { return folder + "/" + std::to_string(pid) + ".windows"; }
std::string PostBoxPath(const std::string& folder, pid_t pid) { return folder + "/" + std::to_string(pid) + ".post"; }

// ---- The post box ------------------------------------------------------------------
// One record a message: the window's handle, the message and its two parameters, little-
// endian. A record is shorter than PIPE_BUF, so the records of several writers never mix.
constexpr size_t kPostRecord = 32;
static_assert(kPostRecord <= PIPE_BUF);

// Held by its reader and by the publisher: the pipe closes with the last of them, so that
// the publisher's wake-up never writes into a descriptor the reader has let go.
struct PostBox {
  int fd = -1;
  std::atomic<bool> closing{false};
  ~PostBox() {
    if (fd >= 0) close(fd);
  }
};

// A pointer of one process means nothing in another: only messages whose parameters are
// values cross, those of the programs themselves and the few of the system's that carry
// no pointer.
bool CarriesValuesOnly(UINT message) {
  return (message >= WM_USER && message <= 0xFFFF) || message == WM_NULL || message == WM_CLOSE ||
         message == WM_COMMAND || message == WM_SYSCOMMAND;
}

// A top-level window of this process, which the entry lists.
bool OwnTopLevel(HWND window) {
  WindowManager& wm = Wm();
  std::lock_guard<std::recursive_mutex> guard(wm.lock);
  const auto it = wm.windows.find(window);
  return it != wm.windows.end() && !it->second->parent && !it->second->messageOnly && !it->second->destroying;
}

// What another process wrote is checked as any input: a window of this process that the
// entry lists, and a message that may cross.
void PostRecordDeliver(const unsigned char* record) {
  const auto window = reinterpret_cast<HWND>(static_cast<uintptr_t>(le::U64(record)));
  const UINT message = le::U32(record + 8);
  if (!window || !CarriesValuesOnly(message) || !OwnTopLevel(window)) return;
  PostMessageA(window, message, static_cast<WPARAM>(le::U64(record + 16)), static_cast<LPARAM>(le::U64(record + 24)));
}

void PostBoxRead(std::shared_ptr<PostBox> box) {
  unsigned char record[kPostRecord];
  size_t have = 0;
  for (;;) {
    pollfd ready{box->fd, POLLIN, 0};
    const int polled = poll(&ready, 1, -1);
    if (box->closing.load()) return;
    if (polled < 0 && errno != EINTR) return;
    const ssize_t n = polled > 0 ? read(box->fd, record + have, sizeof record - have) : -1;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    have += static_cast<size_t>(n);
    if (have < sizeof record) continue;
    have = 0;
    PostRecordDeliver(record);
  }
}

// The post box beside the entry, and its reader; null when it cannot be made.
std::shared_ptr<PostBox> PostBoxOpen(const std::string& folder) {
  const std::string path = PostBoxPath(folder, getpid());
  std::remove(path.c_str());  // left by an earlier process of this number
  if (mkfifo(path.c_str(), 0600) != 0) return nullptr;
  try {
    auto box = std::make_shared<PostBox>();
    // Open for writing as well: a pipe whose last writer has gone would read as ended.
    // Not blocking: the wake-up below never waits on a full pipe for a reader that may
    // itself wait for the window table this process's caller holds.
    box->fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (box->fd >= 0 && fstat(box->fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
      std::thread(PostBoxRead, box).detach();
      return box;
    }
  } catch (const std::exception&) {
  }
  std::remove(path.c_str());
  return nullptr;
}

// The reader is woken through the pipe itself and leaves.
void PostBoxClose(std::shared_ptr<PostBox>& box) {
  if (!box) return;
  box->closing = true;
  const unsigned char wake[kPostRecord] = {};
  [[maybe_unused]] const ssize_t written = write(box->fd, wake, sizeof wake);
  box.reset();
}

// ---- This process's entry --------------------------------------------------------

struct Published {
  std::mutex lock;
  std::string folder;   // where this process's entry lies, empty: nowhere yet
  std::string content;  // what it says
  std::shared_ptr<PostBox> box;
};

Published& Own() {
  static auto* own = new Published;  // outlives static destructors
  return *own;
}

// The entry and the post box go, and the drive's folder with the last of them, so that
// nothing is left of a drive that is gone. Caller holds the lock.
void EntryRemove(Published& own) {
  PostBoxClose(own.box);
  std::remove(EntryPath(own.folder, getpid()).c_str());
  std::remove(PostBoxPath(own.folder, getpid()).c_str());
  rmdir(own.folder.c_str());
  own.folder.clear();
  own.content.clear();
}

// A program that ends with windows still open takes its entry away.
struct EntryAtExit {
  ~EntryAtExit() {
    Published& own = Own();
    std::lock_guard<std::mutex> guard(own.lock);
    if (!own.folder.empty()) EntryRemove(own);
  }
} g_entryAtExit;

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool Unhex(const std::string& hex, std::string* out) {
  if (hex.size() % 2) return false;
  out->clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    const int high = value(hex[i]), low = value(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out->push_back(static_cast<char>(high << 4 | low));
  }
  return true;
}

// The user's folder, which holds a folder for each drive.
std::string BaseFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return std::string(runtime && *runtime ? runtime : "/tmp") + "/tarvo-windows-" + std::to_string(getuid());
}

// Made when missing, and taken only as this user's own folder that no one else may
// write into: under a shared /tmp another user could have put a folder or a link of
// theirs at the name, to feed false windows in or to have an entry written elsewhere.
bool OwnFolder(const std::string& folder, bool make) {
  if (make && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

// The user's folder for the drive the process uses now, made when missing and asked to
// (the last entry to leave takes it away); empty when it cannot be made.
std::string DriveFolder(bool make) {
  static std::mutex lock;
  static std::string lastDrive, lastName;
  const std::string base = BaseFolder();
  const std::string drive = PlatformDriveRoot() ? PlatformDriveRoot() : "";
  std::string name;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (lastName.empty() || lastDrive != drive) {
      char resolved[4096];
      const std::string root = realpath(drive.c_str(), resolved) ? resolved : drive;
      char hashed[32];
      std::snprintf(hashed, sizeof hashed, "%016zx", std::hash<std::string>{}(root));
      lastDrive = drive;
      lastName = hashed;
    }
    name = lastName;
  }
  const std::string folder = base + "/" + name;
  if (!OwnFolder(base, make)) return {};
  if (make && !OwnFolder(folder, true)) return {};
  return folder;
}

// When the process started, in clock ticks after boot: a pid taken again by a later
// process does not start at the same tick. Empty when the process does not exist.
std::string StartOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return {};
  // The command name in parentheses may hold blanks: the fields count from its end.
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return {};
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return field;
  return {};
}

// Writes the entry beside its place and puts it there whole; false when it could not.
bool EntryWrite(const std::string& path, const std::string& content) {
  const std::string part = path + ".part";
  const int descriptor = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    close(descriptor);
    std::remove(part.c_str());
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  if (std::fclose(file) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}

// The names in a folder: all of them, or those ending in `suffix` without it.
std::vector<std::string> FolderNames(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name.substr(0, name.size() - suffix.size()));
  }
  closedir(dir);
  return names;
}

// The process number an entry or a post box is named by; 0 when the name is none.
pid_t EntryPid(const std::string& entry) {
  char* end = nullptr;
  const long pid = std::strtol(entry.c_str(), &end, 10);
  return end && !*end && pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// Opens the entry of process `entry` in the folder, past its first line; false when it
// is another process's of this one or when it cannot be read. The entry of a process
// that ended without taking it away (killed) goes, with its post box, and its folder
// with the last one.
bool EntryOpen(const std::string& folder, const std::string& entry, std::ifstream& in) {
  const pid_t pid = EntryPid(entry);
  if (!pid || pid == getpid()) return false;
  const std::string path = EntryPath(folder, pid);
  in.open(path);
  std::string start;
  if (!std::getline(in, start)) return false;
  if (!start.empty() && StartOf(pid) == start) return true;
  in.close();
  std::remove(path.c_str());
  std::remove(PostBoxPath(folder, pid).c_str());
  rmdir(folder.c_str());
  return false;
}

// The entries that programs killed on drives nobody uses any more left behind: each
// program looks once, when it first publishes.
void DeadEntriesSweep() {
  const std::string base = BaseFolder();
  if (!OwnFolder(base, false)) return;
  for (const std::string& drive : FolderNames(base, "")) {
    const std::string folder = base + "/" + drive;
    for (const std::string& entry : FolderNames(folder, ".windows")) {
      std::ifstream in;
      EntryOpen(folder, entry, in);
    }
    // A program killed while it made its post box, before its entry: only a process
    // that has ended loses its box, one that is making its entry now keeps it.
    for (const std::string& box : FolderNames(folder, ".post")) {
      const pid_t pid = EntryPid(box);
      if (pid && pid != getpid() && StartOf(pid).empty()) std::remove(PostBoxPath(folder, pid).c_str());
    }
    rmdir(folder.c_str());
  }
}

struct ForeignWindow {
  pid_t pid;
  HWND handle;
  std::string cls, title;
};

// Calls `visit` with each window that the live entries of the drive's folder list, until
// it returns true; the folder, or empty when there is none.
template <typename Visit>
std::string ForeignWindowsWalk(Visit visit) {
  const std::string folder = DriveFolder(false);
  if (folder.empty()) return folder;
  for (const std::string& entry : FolderNames(folder, ".windows")) {
    std::ifstream in;
    if (!EntryOpen(folder, entry, in)) continue;
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      uintptr_t handle = 0;
      ForeignWindow window{EntryPid(entry), nullptr, {}, {}};
      std::string hexClass, hexText;
      if (!(fields >> handle >> hexClass)) continue;
      fields >> hexText;
      if (!handle || !Unhex(hexClass, &window.cls) || !Unhex(hexText, &window.title)) continue;
      window.handle = reinterpret_cast<HWND>(handle);
      if (visit(window)) return folder;
    }
  }
  return folder;
}

}  // namespace

void WindowDirectoryPublish() {
  std::string lines;
  {
    WindowManager& wm = Wm();
    std::lock_guard<std::recursive_mutex> guard(wm.lock);
    for (HWND h : wm.topLevel) {
      const auto it = wm.windows.find(h);
      if (it == wm.windows.end() || it->second->messageOnly || it->second->destroying) continue;
      lines += std::to_string(reinterpret_cast<uintptr_t>(h)) + " " + Hex(it->second->cls->name) + " " +
               Hex(it->second->text) + "\n";
    }
  }
  Published& own = Own();
  std::lock_guard<std::mutex> guard(own.lock);
  const std::string folder = lines.empty() && own.folder.empty() ? std::string() : DriveFolder(!lines.empty());
  const pid_t pid = getpid();
  // The process moved to another drive: its windows are no longer the old drive's.
  if (!own.folder.empty() && own.folder != folder) EntryRemove(own);
  if (folder.empty()) return;
  static const std::string start = StartOf(pid);
  const std::string content = start + "\n" + lines;
  if (folder == own.folder && content == own.content) return;
  if (lines.empty()) {
    own.folder = folder;
    EntryRemove(own);
    return;
  }
  static const bool swept = (DeadEntriesSweep(), true);
  static_cast<void>(swept);
  // The post box comes before the entry, so that whoever finds a window can post to it.
  // The folder may have gone with another program's last entry just now: made again
  // once; else not published, the windows stay unseen by the others until the next
  // change. Without a box (no memory, no thread) the windows are seen all the same, and
  // the next change tries the box again.
  const std::string path = EntryPath(folder, pid);
  const auto placed = [&] {
    if (!own.box) own.box = PostBoxOpen(folder);
    return EntryWrite(path, content);
  };
  if (!placed() && (DriveFolder(true).empty() || !placed())) {
    // A box made for this try goes again; one beside an earlier entry stays with it.
    if (own.folder.empty()) {
      PostBoxClose(own.box);
      std::remove(PostBoxPath(folder, pid).c_str());
    }
    return;
  }
  own.folder = folder;
  own.content = content;
}

HWND WindowDirectoryFind(const char* className, const char* title) {
  HWND found = nullptr;
  ForeignWindowsWalk([&](const ForeignWindow& w) {
    if ((className && !cp1250::EqualNoCase(w.cls, className)) || (title && w.title != title)) return false;
    found = w.handle;
    return true;
  });
  return found;
}

std::vector<HWND> WindowDirectoryWindows() {
  std::vector<HWND> windows;
  ForeignWindowsWalk([&](const ForeignWindow& w) {
    windows.push_back(w.handle);
    return false;
  });
  return windows;
}

bool WindowDirectoryPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  pid_t owner = 0;
  const std::string folder = ForeignWindowsWalk([&](const ForeignWindow& w) {
    if (w.handle != window) return false;
    owner = w.pid;
    return true;
  });
  if (!owner) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (!CarriesValuesOnly(message)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return false;
  }
  unsigned char record[kPostRecord] = {};
  le::PutU64(record, reinterpret_cast<uintptr_t>(window));
  le::PutU32(record + 8, message);
  le::PutU64(record + 16, static_cast<uint64_t>(wParam));
  le::PutU64(record + 24, static_cast<uint64_t>(lParam));
  // Not waiting on a box whose reader is gone or whose pipe is full: the post fails, as
  // a post to a full queue does.
  const int fd = open(PostBoxPath(folder, owner).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  struct stat st {};
  const bool sent = fd >= 0 && fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) && st.st_uid == getuid() &&
                    write(fd, record, sizeof record) == static_cast<ssize_t>(sizeof record);
  if (fd >= 0) close(fd);
  // A box that cannot be opened has no reader: the program is ending or has none.
  if (!sent) SetLastError(fd < 0 ? ERROR_INVALID_WINDOW_HANDLE : ERROR_NOT_ENOUGH_QUOTA);
  return sent;
}

}  // namespace platform::user
