// Segbase started over a benchmark's test drive: the installation and data folders made,
// the database's resource library copied in and the database started.
#pragma once

#include <filesystem>
#include <string>

#include "segbase.h"
#include "temp_drive.h"
#include "win32_automation.h"

// True when the database started on the drive.
inline bool SegbaseStartedOn(TempDrive& drive) {
  namespace fs = std::filesystem;
  fs::create_directories(drive.Linux("TarvoWin32"));
  fs::create_directories(drive.Linux("Data"));
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive.Linux("TarvoWin32/SegbaseRc.dll"));
  AutomationReset();
  return DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") == 0;
}
