// Test support: the sample project prepared for the terminal runs of the circuit
// diagram module: opened by an earlier run, with the placing preset of the terminal
// command in its settings and field 1's first terminal type defined.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr size_t kSettingsBytes = 15423;
constexpr size_t kTerminalTypesBytes = 5466;

// The placing preset of the terminal command: type code 2 (value 3, or 0 for none),
// strip index 0 and no options, in the record and in field 1's entry of the per-field
// table; the last choice of the selection box is type code 2 too.
inline void PlacingPresetWrite(const std::filesystem::path& file, char preset = 3) {
  std::string bytes = FileBytes(file);
  ASSERT_EQ(bytes.size(), kSettingsBytes) << file;
  bytes[270] = preset;
  bytes[14054 + 1] = preset;
  bytes[6238] = 3;
  std::memset(bytes.data() + 274, 0, 4);
  bytes[278] = 0;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Field 1's terminal types with the first one defined (its list position 1).
inline void FirstTerminalTypeDefined(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::vector<uint8_t> types(kTerminalTypesBytes, 0);
  int read = 0;
  if (DataBaseSegmensRead(40, 0, 3, 2, types.data(), static_cast<int>(types.size()), &read) != 0 || read < 36)
    std::memcpy(types.data(), "V10.0", 6);
  types[6] = 1;                                  // the first type's list position
  std::memcpy(types.data() + 66, "Sorkapocs 2,5", 14);
  // A type of the project's own catalogue: no maker's database named.
  if (types.size() >= 4356 + 33) std::memset(types.data() + 4356, 0, 33);
  EXPECT_EQ(DataBaseSegmensWrite(40, 0, 3, 2, types.data(), static_cast<int>(types.size())), 0);
  DataBaseUnitClose(40);
  ASSERT_EQ(DataBaseStop(), 0);
}

// The sample project opened by an earlier run, with the placing preset in its settings
// and the field's first terminal type defined.
inline void TerminalsPrepared(const Installation& install, char preset = 3) {
  const ProgramOutcome earlier = SampleProjectOpenedEarlier(install, 1);
  ASSERT_EQ(earlier.exitCode, 0) << earlier.log;
  const std::filesystem::path system = install.root() / "TarvoWin32";
  for (const std::filesystem::path& file : {system / "Projects/Mintaprojekt.All/Mintaprojekt.Sta", system / "UserSettings/Project.Sta"})
    if (std::filesystem::exists(file)) PlacingPresetWrite(file, preset);
  FirstTerminalTypeDefined(install);
}

}  // namespace
