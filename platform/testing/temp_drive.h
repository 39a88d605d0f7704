// Test support: a fresh, empty installation drive in a temporary folder for the
// lifetime of the object, so that tests running side by side never share files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "left_programs.h"
#include "platform_paths.h"
#include "win32_file.h"

class TempDrive {
 public:
  TempDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-drive-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    PlatformSetDriveRoot(folder_.c_str());
  }
  ~TempDrive() {
    PlatformSetDriveRoot(nullptr);
    EndProgramsStartedFrom(folder_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // The Linux path of a file given relative to the drive root ("TarvoWin32/x.ini").
  std::string Linux(const std::string& relative) const { return folder_ + "/" + relative; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};
