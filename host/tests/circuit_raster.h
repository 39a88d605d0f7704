// Test support for the circuit module's end-to-end tests: one plane of a page's logical
// raster in a field of the sample project, read from a folder of the installation or
// written there before a run, and the texts a saved circuit page holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_records.h"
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

// The sample's places have no panels: a test of the panels makes the first place of
// field 1 in the installation's sample a panel place (kind 2), as the place dialog
// leaves it, before its run.
inline void SampleFirstPlacePanelled(const Installation& install) {
  constexpr int kPlaceSize = 4722, kKindAt = 13, kPanelPlace = 2;
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::vector<uint8_t> places(5 * kPlaceSize);
  int read = 0;
  EXPECT_EQ(DataBaseSegmensRead(40, 0, 2, 2, places.data(), static_cast<int>(places.size()), &read), 0);
  EXPECT_GE(read, kPlaceSize);
  if (read >= kPlaceSize) {
    places[kKindAt] = kPanelPlace;
    EXPECT_EQ(DataBaseSegmensWrite(40, 0, 2, 2, places.data(), read), 0);
  }
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);
}

// The live texts of field 1's circuit page 2 in the sample as installed ("Data") or as
// the run left it ("Projects").
inline size_t SamplePageTwoTexts(const Installation& install, const char* tree) {
  size_t n = 0;
  for (const SavedRecord& r :
       SavedRecords(install.root() / "TarvoWin32" / tree / "Mintaprojekt.All/MEZO__1/Aram_2.Grf"))
    n += r.live && r.type == REC_TEXT;
  return n;
}
