// The communication connection table of the station-bus module end to end through
// TarvoWin with the IEC 61850 system on the sample project: with the rebuild mode kept
// in the user settings and no table in the project, the table is still placed by
// pointing on the first page; placed again on a new second page, it leaves the first.
// The tables are read back from the pages' drawing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kTableType = 630020;

int Tables(const fs::path& page) {
  int n = 0;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == kTableType) ++n;
  return n;
}

TEST(StationBusConnectionTable, TheTableIsPlacedByPointingAndLeavesThePageItWasOn) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  SampleProjectCopied(install);
  const fs::path settings = install.root() / "TarvoWin32/UserSettings/User.ini";
  fs::create_directories(settings.parent_path());
  std::ofstream(settings, std::ios::binary | std::ios::app) << "\r\n[WireIECTable]\r\nPlaceStyle=0\r\n";
  const fs::path script = install.work() / "station_bus_connection_table.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps()
                                                            << FileBytes(STATION_BUS_CONNECTION_TABLE_SCRIPT);
  const ProgramOutcome outcome = install.Run(script.string());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
  EXPECT_EQ(outcome.log.find("Segbase ERROR"), std::string::npos) << outcome.log;
  EXPECT_NE(outcome.log.find("IEC_61850_Wire_Table"), std::string::npos) << outcome.log;
  const fs::path plans = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_EQ(Tables(plans / "Vuderav_1_1.Grf"), 0) << outcome.log;
  EXPECT_EQ(Tables(plans / "Vuderav_1_2.Grf"), 1) << outcome.log;
  // The preview of the first run: the header and the row of the wire drawn.
  ExpectGoldenPng(install.work() / "build/out/station_bus_connection_table.png", "station_bus_connection_table.png");
}

}  // namespace
