// Modules: LoadLibraryA and its kin on the dynamic loader. An HMODULE is the handle
// dlopen returns, which the GNU loader makes the module's link map; handles are checked
// against the loader's list of link maps before use, so that a stale or made-up handle
// gives the Windows error instead of a crash.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "cp1250.h"
#include "platform_paths.h"
#include "modules.h"
#include "win32_system.h"

namespace {

#if defined(__x86_64__)
constexpr uint16_t kHostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kHostMachine = EM_AARCH64;
#else
constexpr uint16_t kHostMachine = EM_NONE;  // not checked
#endif

// Loads and frees are serialised so that no handle check walks a list that a
// FreeLibrary is changing. Recursive: a library's constructors may load others.
std::recursive_mutex& ModuleLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

void* ProgramHandle() {
  static void* program = dlopen(nullptr, RTLD_NOW);
  return program;
}

link_map* FirstLinkMap() {
  link_map* map = nullptr;
  if (dlinfo(ProgramHandle(), RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

// The link map of a live module handle, or null. Caller holds ModuleLock().
link_map* LinkMapOf(HMODULE module) {
  for (link_map* map = FirstLinkMap(); map; map = map->l_next)
    if (reinterpret_cast<void*>(map) == reinterpret_cast<void*>(module)) return map;
  return nullptr;
}

std::string ProgramLinuxPath() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

bool IsRegularFile(const std::string& linuxPath);

// The working folder as the process found it, before any SetCurrentDirectory: a relative
// start path names a file against this folder only.
const std::string& StartFolder() {
  static const std::string* folder = [] {
    char cwd[PATH_MAX];
    return new std::string(getcwd(cwd, sizeof cwd) ? cwd : "");
  }();
  return *folder;
}
[[maybe_unused]] const std::string& g_StartFolderTaken = StartFolder();

// "a/./b/../c" -> "a/c" without touching the file system, so that symlinks stay as named.
std::string LexicallyNormal(const std::string& absolute) {
  std::string out;
  size_t at = 0;
  while (at <= absolute.size()) {
    size_t end = absolute.find('/', at);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      out.erase(out.empty() ? 0 : out.rfind('/'));
      continue;
    }
    out += '/' + part;
  }
  return out.empty() ? "/" : out;
}

// The path the program was started by, as Windows reports it: a program reached through a
// symlink on the drive names itself there, not in the folder the link points into. The
// kernel's resolved path stands in when the start path is gone or was never given.
std::string StartedProgramLinuxPath() {
  const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started && *started) {
    std::string path = started;
    if (path[0] != '/' && !StartFolder().empty()) path = StartFolder() + "/" + path;
    if (path[0] == '/') {
      path = LexicallyNormal(path);
      if (IsRegularFile(path)) return path;
    }
  }
  return ProgramLinuxPath();
}

// The resolved path of each loaded module's name, made once while it stays loaded: a
// search by name resolves every module of the process, each resolution a read of every
// folder of its path. A module unloaded takes its entry with it, so that a file loaded
// again under that name is resolved afresh. Caller holds ModuleLock().
std::unordered_map<std::string, std::string>& ResolvedModulePaths() {
  static auto* paths = new std::unordered_map<std::string, std::string>;
  return *paths;
}

// The libraries a free unloaded (the one freed and those it alone brought in).
void ResolvedModulePathsOfUnloadedForget() {
  auto& paths = ResolvedModulePaths();
  std::unordered_set<std::string_view> live;
  for (link_map* map = FirstLinkMap(); map; map = map->l_next)
    if (map->l_name) live.insert(map->l_name);
  for (auto entry = paths.begin(); entry != paths.end();)
    entry = live.count(entry->first) ? std::next(entry) : paths.erase(entry);
}

std::string ModuleLinuxPath(const link_map* map) {
  if (!map->l_name || !*map->l_name) return StartedProgramLinuxPath();
  auto& paths = ResolvedModulePaths();
  const auto known = paths.find(map->l_name);
  if (known != paths.end()) return known->second;
  char resolved[PATH_MAX];
  std::string path = realpath(map->l_name, resolved) ? resolved : map->l_name;
  paths.emplace(map->l_name, path);
  return path;
}

std::string WindowsPathOf(const std::string& linuxPath) {
  char windowsPath[4096];
  const size_t n = PlatformWindowsPath(linuxPath.c_str(), windowsPath, sizeof windowsPath);
  return std::string(windowsPath, n);
}

bool HasFolder(const std::string& name) {
  return name.find_first_of("\\/:") != std::string::npos;
}

// Windows gives a name without an extension the ending ".dll"; a trailing dot says
// that the name has no extension.
std::string WithDefaultExtension(const std::string& name) {
  const size_t slash = name.find_last_of("\\/:");
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base.find('.') == std::string::npos) return name + ".dll";
  std::string file = name;
  while (!file.empty() && file.back() == '.') file.pop_back();
  return file;
}

std::string BaseName(const std::string& path, char separator) {
  const size_t slash = path.rfind(separator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsRegularFile(const std::string& linuxPath) {
  struct stat st;
  return !linuxPath.empty() && stat(linuxPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The Linux path of the library file the name stands for, or empty.
std::string FindLibrary(const std::string& file) {
  if (HasFolder(file)) {
    const std::string path = PlatformMapPathStr(file.c_str());
    return IsRegularFile(path) ? path : std::string();
  }
  const std::string programPath = ProgramLinuxPath();
  const std::string programFolder = WindowsPathOf(programPath.substr(0, programPath.rfind('/')));
  const std::string candidates[] = {
      programFolder.empty() ? std::string() : programFolder + "\\" + file,
      "C:\\TarvoWin32\\" + file,
      file,  // relative: the current folder
  };
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    const std::string path = PlatformMapPathStr(candidate.c_str());
    if (IsRegularFile(path)) return path;
  }
  return std::string();
}

// Why a library file that exists did not load: not a shared object of this machine,
// or something it needs is missing.
DWORD LoadFailure(const std::string& linuxPath) {
  Elf64_Ehdr header{};
  std::ifstream in(linuxPath, std::ios::binary);
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  const bool library = in.gcount() == static_cast<std::streamsize>(sizeof header) &&
                       std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                       header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_type == ET_DYN &&
                       (kHostMachine == EM_NONE || header.e_machine == kHostMachine);
  return library ? ERROR_MOD_NOT_FOUND : ERROR_BAD_FORMAT;
}

// A loaded module matched by full path (a name with a folder) or by file name,
// without regard to case. Caller holds ModuleLock().
link_map* FindLoaded(const std::string& file) {
  std::string wanted;
  if (HasFolder(file)) {
    char resolved[PATH_MAX];
    const std::string mapped = PlatformMapPathStr(file.c_str());
    if (mapped.empty() || !realpath(mapped.c_str(), resolved)) return nullptr;
    wanted = resolved;
  }
  for (link_map* map = FirstLinkMap(); map; map = map->l_next) {
    const std::string path = ModuleLinuxPath(map);
    if (HasFolder(file) ? path == wanted
                        : cp1250::EqualNoCase(cp1250::FromUtf8(BaseName(path, '/')), file))
      return map;
  }
  return nullptr;
}

}  // namespace

namespace platform {

HMODULE ProgramModule() { return reinterpret_cast<HMODULE>(ProgramHandle()); }

bool IsLoadedModule(HMODULE module) {
  std::lock_guard<std::recursive_mutex> guard(ModuleLock());
  return LinkMapOf(module) != nullptr;
}

}  // namespace platform

TARVO_EXPORT HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  if (!lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string file = WithDefaultExtension(lpLibFileName);
  std::lock_guard<std::recursive_mutex> guard(ModuleLock());
  const std::string path = *lpLibFileName ? FindLibrary(file) : std::string();
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // RTLD_NOW: a library with unresolved imports fails here, as on Windows, not at the
  // first call; RTLD_LOCAL: plug-ins exporting the same names do not see each other.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(LoadFailure(path));
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(handle);
}

TARVO_EXPORT BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::recursive_mutex> guard(ModuleLock());
  if (!LinkMapOf(hLibModule)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (reinterpret_cast<void*>(hLibModule) == ProgramHandle()) return TRUE;
  if (dlclose(hLibModule) != 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);  // loaded as a dependency, never by LoadLibraryA
    return FALSE;
  }
  ResolvedModulePathsOfUnloadedForget();
  return TRUE;
}

TARVO_EXPORT FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  void* handle = hModule ? reinterpret_cast<void*>(hModule) : ProgramHandle();
  std::lock_guard<std::recursive_mutex> guard(ModuleLock());
  link_map* module = LinkMapOf(reinterpret_cast<HMODULE>(handle));
  if (!module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (IS_INTRESOURCE(lpProcName)) {  // exports by ordinal do not exist here
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(handle, lpProcName);
  // dlsym also searches the module's dependencies; Windows looks at its own exports.
  Dl_info info;
  link_map* owner = nullptr;
  if (!symbol || !dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
      owner != module) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

TARVO_EXPORT HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return reinterpret_cast<HMODULE>(ProgramHandle());
  std::lock_guard<std::recursive_mutex> guard(ModuleLock());
  link_map* map = FindLoaded(WithDefaultExtension(lpModuleName));
  if (!map) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (!map->l_name || !*map->l_name) return reinterpret_cast<HMODULE>(ProgramHandle());
  // Asks the loader for the handle without loading anything or keeping a reference.
  void* handle = dlopen(map->l_name, RTLD_NOLOAD | RTLD_LAZY);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlclose(handle);
  return reinterpret_cast<HMODULE>(handle);
}

TARVO_EXPORT BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule) {
  if (!phModule || (dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) ||
      (dwFlags & ~(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT |
                   GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS))) {
    if (phModule) *phModule = nullptr;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phModule = nullptr;
  std::lock_guard<std::recursive_mutex> guard(ModuleLock());
  HMODULE found = nullptr;
  if (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
    Dl_info info;
    link_map* owner = nullptr;
    if (!lpModuleName ||
        !dladdr1(lpModuleName, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
        !owner) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
    if (!owner->l_name || !*owner->l_name) {
      found = reinterpret_cast<HMODULE>(ProgramHandle());
    } else {
      void* handle = dlopen(owner->l_name, RTLD_NOLOAD | RTLD_LAZY);
      if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
      }
      dlclose(handle);
      found = reinterpret_cast<HMODULE>(handle);
    }
  } else {
    found = GetModuleHandleA(lpModuleName);
    if (!found) return FALSE;
  }
  // The reference a caller without UNCHANGED_REFCOUNT gets back with FreeLibrary.
  if (!(dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) &&
      reinterpret_cast<void*>(found) != ProgramHandle()) {
    const link_map* map = LinkMapOf(found);
    if (!map || !dlopen(map->l_name, RTLD_NOLOAD | RTLD_LAZY)) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
  }
  *phModule = found;
  return TRUE;
}

TARVO_EXPORT DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  std::string path;
  {
    std::lock_guard<std::recursive_mutex> guard(ModuleLock());
    const link_map* map = hModule ? LinkMapOf(hModule) : nullptr;
    if (hModule && !map) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path = WindowsPathOf(map ? ModuleLinuxPath(map) : StartedProgramLinuxPath());
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < nSize) {
    std::memcpy(lpFilename, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  std::memcpy(lpFilename, path.data(), nSize - 1);
  lpFilename[nSize - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return nSize;
}
