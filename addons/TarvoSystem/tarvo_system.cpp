// TarvoSystem.Dll: the system library every running electrical system has loaded, as its
// shell links it. On Windows a loaded library's file is held by the loader, shared for
// reading only, and the web updater tells by that whether a system still runs: it opens
// the file for writing and fails while any process has it loaded. The dynamic loader here
// holds no file, so the library holds its own, through the platform's files, whose share
// modes reach every process, from its load until its unload.
#include "win32.h"

namespace {

class OwnFileHeld {
 public:
  OwnFileHeld() {
    HMODULE self = nullptr;
    char path[4096] = "";
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(this), &self))
      return;
    const DWORD length = GetModuleFileNameA(self, path, sizeof path);
    if (length == 0 || length >= sizeof path) return;
    held_ = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~OwnFileHeld() {
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
  }
  OwnFileHeld(const OwnFileHeld&) = delete;
  OwnFileHeld& operator=(const OwnFileHeld&) = delete;

 private:
  HANDLE held_ = INVALID_HANDLE_VALUE;
};

OwnFileHeld g_OwnFile;

}  // namespace
