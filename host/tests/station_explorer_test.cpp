// The station explorer end to end through the host's script on a copy of the built
// installation: switched on in the user's settings, it shows the map with the sample
// project's single-line page; picking the station and a field of it makes the sample
// project and the field current without a missing file, and the picked device opens
// its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(StationExplorer, ShowsTheMapWithTheStationsSingleLinePagesAndPicksTheSampleProject) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  std::ofstream(system / "UserSettings/Explorer.ini", std::ios::binary) << "[Explorer]\r\nWorking=+\r\n";
  const ProgramOutcome run = install.Run(std::string(TARVO_TEST_FIXTURES) + "/station_explorer.script");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The sample project holds every file its opening reads (its graphic symbol table).
  EXPECT_EQ(run.log.find("nem nyitható meg"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/explorer_map.png", "station_explorer_map.png");
  // The device box shows the picked transformer filling its preview.
  ExpectGoldenPng(install.work() / "build/out/explorer_device.png", "station_explorer_device.png");
  ExpectGoldenPng(install.work() / "build/out/explorer_field.png", "station_explorer_field.png");
  // The picked station's project is the current project at the close.
  const std::string paths = FileBytes(system / "Volmark/System.Sta");
  EXPECT_NE(paths.find("Mintaprojekt"), std::string::npos);
  // Nothing of the map was saved over a drawing, and the settings were left as they were.
  EXPECT_EQ(FileBytes(system / "UserSettings/Explorer.ini"), "[Explorer]\r\nWorking=+\r\n");
}

}  // namespace
