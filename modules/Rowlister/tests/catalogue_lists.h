// Test support: the child list of a catalogue element written as the catalogues keep it:
// its tag, one entry per child (element number, name), the count in the element's
// attribute record.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "segbase.h"
#include "temp_drive.h"
#include "win32_automation.h"

struct CatalogueEntry {
  int16_t element;
  std::string name;
};

inline bool CatalogueChildList(int unit, int level, int element, const char* tag, int tagLength, int entrySize,
                               const std::vector<CatalogueEntry>& entries) {
  std::string bytes(static_cast<size_t>(tagLength), '\0');
  std::memcpy(bytes.data(), tag, std::strlen(tag));
  for (const CatalogueEntry& e : entries) {
    std::string row(static_cast<size_t>(entrySize), '\0');
    std::memcpy(row.data(), &e.element, 2);
    std::memcpy(row.data() + 2, e.name.data(), e.name.size());
    bytes += row;
  }
  const int16_t count = static_cast<int16_t>(entries.size());
  return DataBaseSetSegmens(unit, level, element, 1) == 0 && DataBaseJellemzoWrite(unit, level, element, &count, 1) == 0 &&
         DataBaseSegmensWrite(unit, level, element, 1, bytes.data(), static_cast<int>(bytes.size())) == 0;
}

// The drive of a list test: the installation folder with Segbase's resources, the data
// folder "C:\Munka\" with its list folder, Segbase started and the module's resource
// library loaded as the module's; the library, null when a step fails.
inline HINSTANCE ListDriveStart(const TempDrive& drive) {
  AutomationReset();
  std::filesystem::create_directories(drive.Linux("TarvoWin32"));
  std::filesystem::create_directories(drive.Linux("Munka/List"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                             drive.Linux("TarvoWin32/SegbaseRc.dll"));
  char windows[4096];
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0 || PlatformWindowsPath(ROWLISTER_RC, windows, sizeof windows) == 0)
    return nullptr;
  modulekit::ModuleResourceInstance() = LoadLibraryA(windows);
  return modulekit::ModuleResourceInstance();
}
