// Test support: a writer run while its file cannot be written, as a full disk at its
// first byte or in the middle of the file fails it. Each time the old file keeps every
// byte, nothing is left beside it, and a box names the file and says why.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform_file_faults.h"
#include "win32_automation.h"
#include "win32_base.h"

inline std::string WriteFaultFileBytes(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string WriteFaultOldFile() {
  return "A korábbi fájl \x01\x02\xff bájtról bájtra.\r\n" + std::string(300, 'x');
}

// `write` writes the file at `linuxPath`, whose name (as the box shows it) is `name`;
// `middle` is a byte count inside what it writes; the old file holds `old` (a writer
// that reads its old file first needs one it takes); with `old` empty there is none,
// and none may appear.
inline void ExpectWriteFaultsKeepTheOldFile(const std::string& linuxPath, const char* name, DWORD middle,
                                            const std::function<void()>& write,
                                            const std::string& old = WriteFaultOldFile()) {
  struct Fault {
    DWORD error;
    DWORD bytesBefore;
    const char* why;
  };
  const Fault faults[] = {{ERROR_DISK_FULL, 0, "Megtelt a lemez."}, {ERROR_DISK_FULL, middle, "Megtelt a lemez."}};
  for (const Fault& fault : faults) {
    SCOPED_TRACE(std::string(name) + " " + std::to_string(fault.error) + " " + std::to_string(fault.bytesBefore));
    if (old.empty()) std::filesystem::remove(linuxPath);
    else std::ofstream(linuxPath, std::ios::binary | std::ios::trunc) << old;
    AutomationLogClear();
    PlatformFileFaultSet(name, fault.error, fault.bytesBefore);
    write();
    PlatformFileFaultSet(nullptr, 0, 0);
    if (old.empty()) EXPECT_FALSE(std::filesystem::exists(linuxPath)) << "no file is left in its place";
    else EXPECT_EQ(WriteFaultFileBytes(linuxPath), old) << "the old file stays byte for byte";
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A fájl nem írható:", 0);
    EXPECT_GE(box, 0) << "the designer is told which file could not be written";
    AutomationEvent event{};
    if (box >= 0 && AutomationLogGet(box, &event)) {
      EXPECT_NE(std::string(event.text).find(name), std::string::npos) << event.text;
      EXPECT_NE(std::string(event.text).find(fault.why), std::string::npos) << event.text;
      // The file is named by its place on this computer, where the designer's file
      // manager finds it, never by the drive's Windows path.
      EXPECT_EQ(std::string(event.text).find(":\\"), std::string::npos) << event.text;
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(linuxPath).parent_path()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}
