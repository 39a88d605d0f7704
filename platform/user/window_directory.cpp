// The window directory: each process that has top-level windows keeps one entry file
// listing them in a folder of the user's and the drive's, replaced whole at each change;
// another process reads the entries of processes still alive. A drive root is one
// installation here, with its own system running or not: the processes of another
// drive are not its own, so each drive has a folder of its own.
#include "window_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "window_manager.h"

namespace platform::user {
namespace {

struct Published {
  std::mutex lock;
  std::string folder;   // where this process's entry lies, empty: nowhere yet
  std::string content;  // what it says
};

Published& Own() {
  static auto* own = new Published;  // outlives static destructors
  return *own;
}

std::string EntryPath(const std::string& folder, pid_t pid) { return folder + "/" + std::to_string(pid) + ".windows"; }

// The entry goes, and the drive's folder with the last one, so that nothing is left of a
// drive that is gone.
void EntryRemove(const std::string& folder) {
  std::remove(EntryPath(folder, getpid()).c_str());
  rmdir(folder.c_str());
}

// A program that ends with windows still open takes its entry away.
struct EntryAtExit {
  ~EntryAtExit() {
    Published& own = Own();
    std::lock_guard<std::mutex> guard(own.lock);
    if (!own.folder.empty()) EntryRemove(own.folder);
    own.folder.clear();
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

// Opens the entry of process `entry` in the folder, past its first line; false when it
// is another process's of this one or when it cannot be read. The entry of a process
// that ended without taking it away (killed) goes, and its folder with the last one.
bool EntryOpen(const std::string& folder, const std::string& entry, std::ifstream& in) {
  char* end = nullptr;
  const long pid = std::strtol(entry.c_str(), &end, 10);
  if (!end || *end || pid <= 0 || pid == getpid()) return false;
  const std::string path = folder + "/" + entry + ".windows";
  in.open(path);
  std::string start;
  if (!std::getline(in, start)) return false;
  if (!start.empty() && StartOf(static_cast<pid_t>(pid)) == start) return true;
  in.close();
  std::remove(path.c_str());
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
    rmdir(folder.c_str());
  }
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
  if (!own.folder.empty() && own.folder != folder) {
    EntryRemove(own.folder);
    own.folder.clear();
    own.content.clear();
  }
  if (folder.empty()) return;
  static const std::string start = StartOf(pid);
  const std::string content = start + "\n" + lines;
  if (folder == own.folder && content == own.content) return;
  if (lines.empty()) {
    EntryRemove(folder);
    own.folder.clear();
    own.content.clear();
    return;
  }
  // The folder may have gone with another program's last entry just now; not published,
  // the windows stay unseen by the others until the next change.
  static const bool swept = (DeadEntriesSweep(), true);
  static_cast<void>(swept);
  const std::string path = EntryPath(folder, pid);
  if (!EntryWrite(path, content) && (DriveFolder(true).empty() || !EntryWrite(path, content))) return;
  own.folder = folder;
  own.content = content;
}

HWND WindowDirectoryFind(const char* className, const char* title) {
  const std::string folder = DriveFolder(false);
  if (folder.empty()) return nullptr;
  for (const std::string& entry : FolderNames(folder, ".windows")) {
    std::ifstream in;
    if (!EntryOpen(folder, entry, in)) continue;
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      uintptr_t handle = 0;
      std::string cls, text, hexClass, hexText;
      if (!(fields >> handle >> hexClass)) continue;
      fields >> hexText;
      if (!handle || !Unhex(hexClass, &cls) || !Unhex(hexText, &text)) continue;
      if ((className && !cp1250::EqualNoCase(cls, className)) || (title && text != title)) continue;
      return reinterpret_cast<HWND>(handle);
    }
  }
  return nullptr;
}

}  // namespace platform::user
