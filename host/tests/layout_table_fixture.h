// The layout table of field 1's mounting place (its "PlaceAparat.Inf") as the plan
// analysis leaves it, written into a fresh installation's sample project: the cabinet
// not chosen yet and the place's devices, none placed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

constexpr char kSampleLayoutTable[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf";

struct LayoutTableDevice {
  std::string mark, type, nominal;  // code page 1250
  int16_t layoutSymbol = 0;
};

inline void LayoutTableWrite(const Installation& install, const std::vector<LayoutTableDevice>& devices) {
  constexpr size_t kHead = 2147, kEntry = 388;
  std::vector<uint8_t> table(kHead + kEntry * (devices.size() + 1), 0);
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&table[at], &v, 2); };
  auto text = [&](size_t at, const std::string& t) { std::memcpy(&table[at], t.data(), t.size()); };
  put16(0, static_cast<int16_t>(devices.size() + 1));
  text(2, "V9.00");
  text(kHead + 11, "H01");
  for (size_t i = 0; i < devices.size(); ++i) {
    const size_t at = kHead + kEntry * (i + 1);
    put16(at, static_cast<int16_t>(i + 1));
    put16(at + 2, 1);
    put16(at + 4, 1);
    put16(at + 8, -1);
    text(at + 11, devices[i].mark);
    text(at + 61, devices[i].type);
    text(at + 98, devices[i].nominal);
    put16(at + 187, devices[i].layoutSymbol);
  }
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {2, 64, 0, 8, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(40, kSampleLayoutTable, levels), 0);
  EXPECT_EQ(DataBaseNameWrite(40, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
  EXPECT_EQ(DataBaseSetSegmens(40, 1, 1, 2), 0);
  EXPECT_EQ(DataBaseSegmensWrite(40, 1, 1, 1, table.data(), static_cast<int>(table.size())), 0);
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);
}
