// The stored bus-wire record of one of the sample project's fields (level 0, element 3
// of the field's database), read from an installation after a run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

// `folder` is the field's folder in the project ("MEZO__1", the common part's
// "Project"). The record as long as it is stored (48,685 bytes in a utility data mode);
// empty when it cannot be read.
inline std::string InstalledBusWireRecord(const Installation& install, const char* folder) {
  std::string record;
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) {
    ADD_FAILURE() << "the installation's databases cannot be read";
    return record;
  }
  constexpr int kUnit = 40;
  const std::string path = std::string("C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\") + folder + "\\Mezo.Dat";
  if (DataBaseUnitOpen(kUnit, path.c_str(), 0) == 0) {
    record.assign(48685, '\0');
    int length = 0;
    if (DataBaseSegmensRead(kUnit, 0, 3, 1, record.data(), static_cast<int>(record.size()), &length) != 0) length = 0;
    record.resize(static_cast<size_t>(length > 0 ? length : 0));
    DataBaseUnitClose(kUnit);
  }
  DataBaseStop();
  return record;
}
