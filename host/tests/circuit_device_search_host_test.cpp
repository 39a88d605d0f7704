// The device search of the circuit diagram module end to end through TarvoWin on a copy
// of the installation: a first run enters devices on the sample project's circuit pages
// (the device data run), a second one searches the first device of its letter, shows its
// data and opens its symbol window, and a second search opens that window again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST(CircuitDeviceSearch, ShowsTheChosenDeviceAndReopensItsSymbolWindow) {
  Installation install("VolmarkMain");
  const ProgramOutcome entered = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(entered.exitCode, 0) << entered.log;

  fs::copy_file(CIRCUIT_DEVICE_SEARCH_SCRIPT, install.work() / "circuit_device_search.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_device_search.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "KeszulekKeresesBox"), 2u) << run.log;
  EXPECT_EQ(Count(run.log, "SzimbolKeresBox"), 2u) << "opened, then reopened by the next search\n" << run.log;
  ExpectGoldenPng(install.work() / "build/out/device_search.png", "circuit_device_search.png");
}

}  // namespace
