// The updater's settings file on a test drive, written and read whole.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_drive.h"

// The Windows spelling of the file both helpers reach by its Linux path, so the two must change
// together.
constexpr char kSettingsFile[] = "C:\\TarvoWin32\\UserSettings\\Refresh.ini";

inline void SettingsFileWrite(const TempDrive& drive, const std::string& text) {
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  // Replaces the old content; the temporary stream closes with this statement, before any reader
  // opens the file.
  std::ofstream(drive.Linux("TarvoWin32/UserSettings/Refresh.ini"), std::ios::binary) << text;
}

inline std::string SettingsFileRead(const TempDrive& drive) {
  std::ifstream in(drive.Linux("TarvoWin32/UserSettings/Refresh.ini"), std::ios::binary);
  std::stringstream s;
  // A missing file gives an empty string.
  s << in.rdbuf();
  return s.str();
}
