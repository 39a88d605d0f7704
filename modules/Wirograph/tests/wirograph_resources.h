// The module's resource library loaded from a test drive as the module loads it, the
// module's resource instance while it lives, and an owner window for its dialogs.
#pragma once

#include <filesystem>
#include <string>

#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "temp_drive.h"
#include "win32.h"

class WirographResources {
 public:
  explicit WirographResources(TempDrive& drive) {
    std::filesystem::create_directories(drive.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll",
                               drive.Linux("TarvoWin32/Volmark/WirographRc.dll"));
    modulekit::ModuleInstallRootSet("C:\\");
    instance_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirographRc.dll");
    modulekit::ModuleResourceInstance() = instance_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  ~WirographResources() {
    DestroyWindow(owner_);
    modulekit::ModuleResourceInstance() = nullptr;
    if (instance_) FreeLibrary(instance_);
  }
  WirographResources(const WirographResources&) = delete;
  WirographResources& operator=(const WirographResources&) = delete;
  bool loaded() const { return instance_ != nullptr; }
  HWND owner() const { return owner_; }

 private:
  HINSTANCE instance_ = nullptr;
  HWND owner_ = nullptr;
};
