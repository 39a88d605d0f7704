// The station-bus module on the sample's common part, as a designer tidies its mounting
// places: the module's mounting place command (10014) opens the place list of the common
// part; a new place is added, which no device uses, and stored; in the list opened again
// the button for unused places (1615) opens their dialog, which finds it, and OK deletes
// it. The editor is then left with no place to edit, so what the designer types there
// changes nothing. The common part's data file, read through Segbase, keeps its record
// emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kPlaceSize = 4722, kOrderAt = 9, kNameAt = 14;

// The mounting places of the common part as its data file stores them (level 0,
// element 2: segment 1 the count, segment 2 the records).
std::vector<std::vector<uint8_t>> StoredPlaces(const Installation& install) {
  std::vector<std::vector<uint8_t>> places;
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0)
    return places;
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Project\\Mezo.Dat", 0) >= 0) {
    uint8_t header[10] = {};
    int length = 0;
    int32_t count = 0;
    if (DataBaseSegmensRead(40, 0, 2, 1, header, sizeof header, &length) == 0 && length >= 4)
      std::memcpy(&count, header, 4);
    std::vector<uint8_t> records(kPlaceSize * static_cast<size_t>(std::max(0, count)));
    if (count > 0 && DataBaseSegmensRead(40, 0, 2, 2, records.data(), static_cast<int>(records.size()), &length) == 0 &&
        length == static_cast<int>(records.size()))
      for (int32_t i = 0; i < count; ++i)
        places.emplace_back(records.begin() + i * kPlaceSize, records.begin() + (i + 1) * kPlaceSize);
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return places;
}

TEST(StationBusPlaces, AnUnusedMountingPlaceIsFoundAndDeletedFromThePlaceList) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  SampleProjectCopied(install);
  const std::string steps =
      "command 32120\nwait idle\n"
      "answer dialog VizazaveNameBox set 1656 \"H09\" click 1\n"
      "answer dialog SzerhelyMegadRootBox click 1614 rows 10201 1 click 1\n"
      "command 10014\nwait idle\n"
      "answer dialog SzerhelyDeleteBox until 1 click 1\n"
      // After the deletion no place is left to edit: a name typed into the place editor
      // goes nowhere.
      "answer dialog SzerhelyMegadRootBox rows 10201 1 until 1615 click 1615 set 1656 \"H10\" click 1\n"
      "command 10014\nwait idle\n"
      "command 101\nwait idle\n";
  const fs::path script = install.work() / "station_bus_places.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps(0) << steps;
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SzerhelyDeleteBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[message box]"), 0u) << run.log;
  // The new place's record is left zeroed and named "#", with no order: no place is in use,
  // and the name typed after the deletion did not bring it back.
  const std::vector<std::vector<uint8_t>> places = StoredPlaces(install);
  ASSERT_EQ(places.size(), 1u) << run.log;
  int32_t order = -1;
  std::memcpy(&order, places[0].data() + kOrderAt, 4);
  EXPECT_EQ(order, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(places[0].data() + kNameAt)), "#");
}

}  // namespace
