// Test support: the function wire list block of the sample's field 1 as its data file
// stores it (level 0, element 3, segment 4 of "Mezo.Dat"), read through Segbase after a
// run, for the runs that check what the list dialog saved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

inline std::vector<uint8_t> FunctionWireListStored(const Installation& install) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return {};
  std::vector<uint8_t> block(18202);
  int length = 0;
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    if (DataBaseSegmensRead(40, 0, 3, 4, block.data(), static_cast<int>(block.size()), &length) != 0) length = 0;
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  block.resize(static_cast<size_t>(std::max(0, length)));
  return block;
}
