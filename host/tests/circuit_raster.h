// Test support for the circuit module's end-to-end tests: one plane of a page's logical
// raster in a field of the sample project, read from a folder of the installation or
// written there before a run, and the frames a block's symbols need given to the
// installation's circuit symbols.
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

// The sample's circuit symbols are drawn without frames, which a block's symbols need to
// travel in a block file or through the logical clipboard: every symbol of the
// installation's circuit symbol databases is given frame 1, a frame element whose
// layout record is empty, so that the frame's geometry stays the layout defaults. The
// databases have no frame level: each is first copied into one that has a slot there.
inline void CircuitSymbolFramesGive(const Installation& install) {
  namespace fs = std::filesystem;
  constexpr int kUnit = 40, kCopy = 41, kSymbols = 1, kFrames = 2, kFrame = 1;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  for (const char* name : {"Data/Rezevovo.Msf", "Data/Tarvo-Standard-Rezevovo.Msf",
                           "Projects/Mintaprojekt.All/Rezevovo.Msf"}) {
    const fs::path file = install.root() / "TarvoWin32" / name;
    const fs::path copy = fs::path(file).replace_extension(".Frames");
    std::string path = "C:\\TarvoWin32\\" + std::string(name);
    for (char& c : path)
      if (c == '/') c = '\\';
    const std::string copyPath = path.substr(0, path.size() - 4) + ".Frames";
    if (DataBaseUnitOpen(kUnit, path.c_str(), 1) < 0) continue;
    int frames = 0;
    GetHiearcElems(kUnit, kFrames, &frames);
    if (frames < kFrame) {
      EXPECT_EQ(SetDataNewHiearc(kUnit, kFrames, kFrame), 0) << name;
      EXPECT_EQ(DataBaseCompress(kUnit, kCopy, copyPath.c_str(), nullptr, 0, nullptr), 0) << name;
      fs::rename(copy, file);
      if (DataBaseUnitOpen(kUnit, path.c_str(), 1) < 0) continue;
    }
    int count = 0;
    if (DataBaseGetSegmens(kUnit, kFrames, kFrame, &count, nullptr, 0) != 0 || count <= 0) {
      EXPECT_EQ(DataBaseSetSegmens(kUnit, kFrames, kFrame, 1), 0) << name;
    }
    int size = 0;
    GetHiearcElems(kUnit, kSymbols, &size);
    for (int e = 1; e <= size; ++e) {
      if (DataBaseGetSegmens(kUnit, kSymbols, e, &count, nullptr, 0) != 0 || count <= 0) continue;
      const int16_t frame = kFrame;
      DataBaseJellemzoWrite(kUnit, kSymbols, e, &frame, 1);
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
}
