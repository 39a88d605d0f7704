// Test support for the circuit module's end-to-end tests: one plane of a page's logical
// raster in a field of the sample project, read from a folder of the installation or
// written there before a run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

// The 4000 words of plane `segment` (1-5) of a page of field `field` in a folder of the
// installation, read (empty when the page has none), or written when `words` is given.
inline std::vector<int32_t> CircuitFieldRasterPlane(const Installation& install, const char* folder, int field,
                                                    int page, int segment,
                                                    const std::vector<int32_t>* words = nullptr) {
  constexpr int kCells = 80 * 50;
  std::vector<int32_t> read;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\MEZO__%d\\Mezo.Dat", folder, field);
  if (DataBaseUnitOpen(40, path, words ? 1 : 0) >= 0) {
    if (words) {
      EXPECT_EQ(DataBaseSegmensWrite(40, 4, page, segment, words->data(), kCells * 4), 0);
    } else {
      std::vector<int32_t> plane(kCells);
      int length = 0;
      if (DataBaseSegmensRead(40, 4, page, segment, plane.data(), kCells * 4, &length) == 0 && length == kCells * 4)
        read = plane;
    }
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return read;
}

// The same of field 1.
inline std::vector<int32_t> CircuitRasterPlane(const Installation& install, const char* folder, int page,
                                               int segment) {
  return CircuitFieldRasterPlane(install, folder, 1, page, segment);
}
