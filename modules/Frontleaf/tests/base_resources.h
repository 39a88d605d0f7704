// Test support: the graphic base's resource library of the build copied onto the test's
// drive and loaded, for the dialogs and texts the module takes from the base.
#pragma once

#include <filesystem>
#include <string>

#include "temp_drive.h"
#include "win32.h"

inline HMODULE BaseResourcesLoad(TempDrive& drive) {
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive.Linux("TarvoWin32/Drawcore32Rc.dll"),
                             std::filesystem::copy_options::overwrite_existing);
  return LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
}
