// Test support of the shell tests of the plan analysis module: the module and its
// resource library, its configuration and the installation's catalogues (the circuit
// data the module's start opens, the qualified circuit symbol database and the logical
// symbol database among them) copied from the build onto the test's drive.
#pragma once

#include <filesystem>
#include <string>

#include "temp_drive.h"

inline void AnalysisInstallationCopy(const TempDrive& drive) {
  namespace fs = std::filesystem;
  const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
  for (const char* name : {"Volmark/Diradar.Dll", "Volmark/DiradarRc.dll"})
    fs::copy_file(built + name, drive.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  fs::copy(built + "Volmark/config", drive.Linux("TarvoWin32/Volmark/config"),
           fs::copy_options::recursive | fs::copy_options::skip_existing);
  fs::create_directories(drive.Linux("TarvoWin32/Data"));
  for (const auto& entry : fs::directory_iterator(built + "Data"))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), drive.Linux("TarvoWin32/Data/" + entry.path().filename().string()),
                    fs::copy_options::skip_existing);
}
