// The page append of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager with field 3
// ("=E01", place "+E01", circuit wire "L1-L2-L3") current, its circuit page opened from
// the project tree, and both circuit pages of field 1 ("=H01", place "+H01", circuit
// wire "A-B-C") appended through the module's page append command, whose source is
// chosen in the shared field selection. Field 3's data file after the run tells: the
// new pages 2 and 3 with their logical rasters on field 3's new place made for them,
// its own page and circuit wires as they were, field 1 left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 80 * 50;

struct FieldFile {
  std::vector<std::vector<int32_t>> flags;  // plane 1 of pages 1-3, empty when none
  int16_t circuitPages = 0;
  std::string places;                        // the segment of the place records
  std::string busWires;
};

FieldFile ReadField(const Installation& install, const char* folder, const char* field) {
  FieldFile file;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\%s\\Mezo.Dat", folder, field);
  if (DataBaseUnitOpen(40, path, 0) >= 0) {
    for (int page = 1; page <= 3; ++page) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      const bool ok = DataBaseSegmensRead(40, 4, page, 1, words.data(), kCells * 4, &read) == 0 && read == kCells * 4;
      file.flags.push_back(ok ? words : std::vector<int32_t>{});
    }
    int16_t counts[5] = {};
    int read = 0;
    if (DataBaseSegmensRead(40, 0, 5, 2, counts, sizeof counts, &read) == 0) file.circuitPages = counts[1];
    std::vector<char> buffer(1 << 20);
    if (DataBaseSegmensRead(40, 0, 2, 2, buffer.data(), static_cast<int>(buffer.size()), &read) == 0)
      file.places.assign(buffer.data(), static_cast<size_t>(read));
    if (DataBaseSegmensRead(40, 0, 3, 1, buffer.data(), static_cast<int>(buffer.size()), &read) == 0)
      file.busWires.assign(buffer.data(), static_cast<size_t>(read));
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return file;
}

int32_t PlaceOf(int32_t flags) { return (flags >> 2) & 0xFF; }

TEST(CircuitPageAppend, AppendsBothCircuitPagesOfAnotherFieldOntoTheTargetsNewPlace) {
  Installation install("VolmarkMain");
  const FieldFile sourceBefore = ReadField(install, "Data", "MEZO__1");
  const FieldFile targetBefore = ReadField(install, "Data", "MEZO__3");
  ASSERT_EQ(targetBefore.circuitPages, 1);
  ASSERT_FALSE(sourceBefore.flags[1].empty());
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_APPEND_SCRIPT, "", 3));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const FieldFile target = ReadField(install, "Projects", "MEZO__3");
  EXPECT_EQ(target.circuitPages, 3) << run.log;
  const fs::path folder = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__3";
  EXPECT_TRUE(fs::exists(folder / "Aram_2.Grf"));
  EXPECT_TRUE(fs::exists(folder / "Aram_3.Grf"));
  // Field 1's place "+H01" is new in field 3 (its second place): every cell of the
  // appended pages stands on it, as every cell of the source pages stood on field 1's.
  ASSERT_FALSE(target.flags[1].empty());
  ASSERT_FALSE(target.flags[2].empty());
  for (int page : {1, 2}) {
    int onNewPlace = 0;
    for (int i = 0; i < kCells; ++i) onNewPlace += PlaceOf(target.flags[page][i]) == 2;
    EXPECT_EQ(onNewPlace, kCells) << "page " << page + 1;
  }
  EXPECT_EQ(target.flags[0], targetBefore.flags[0]);
  EXPECT_NE(target.places.find("+H01"), std::string::npos);
  EXPECT_NE(target.places.find("+E01"), std::string::npos);
  // Field 1's pages name no circuit wire: field 3's stay as they were.
  EXPECT_EQ(target.busWires, targetBefore.busWires);
  // The source field is read only.
  const FieldFile source = ReadField(install, "Projects", "MEZO__1");
  EXPECT_EQ(source.flags, sourceBefore.flags);
  EXPECT_EQ(source.places.substr(0, 16), sourceBefore.places.substr(0, 16));
  EXPECT_TRUE(fs::exists(install.work() / "build/out/circuit_page_appended.png"));
}

}  // namespace
