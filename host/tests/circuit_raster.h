// Test support for the circuit module's end-to-end tests: one plane of a page's logical
// raster in field 1 of the sample project, read from a folder of the installation.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

// The 4000 words of plane `segment` (1-5) of the page; empty when the page has none.
inline std::vector<int32_t> CircuitRasterPlane(const Installation& install, const char* folder, int page,
                                               int segment) {
  constexpr int kCells = 80 * 50;
  std::vector<int32_t> words;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", folder);
  if (DataBaseUnitOpen(40, path, 0) >= 0) {
    std::vector<int32_t> read(kCells);
    int length = 0;
    if (DataBaseSegmensRead(40, 4, page, segment, read.data(), kCells * 4, &length) == 0 && length == kCells * 4)
      words = read;
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return words;
}
