// The station-bus module's substation model end to end through TarvoWin with the IEC
// 61850 system on the sample project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(StationBusSubstationExport, Draft) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  SampleProjectCopied(install);
  const fs::path tool = install.root() / "TarvoWin32/Linkmaster.exe";
  fs::copy_file(LINKMASTER_STANDIN, tool);
  const fs::path script = install.work() / "station_bus_substation_export.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps()
                                                            << FileBytes(STATION_BUS_SUBSTATION_EXPORT_SCRIPT);
  const ProgramOutcome outcome = install.Run(script.string());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
  std::fprintf(stderr, "%s\n", outcome.log.c_str());
}

}  // namespace
