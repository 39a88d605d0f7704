// The element tool windows of the circuit diagram module end to end through TarvoWin on
// a copy of the installation: a first run enters devices on the sample project's circuit
// pages (the device data run); a second one rests the cursor on a placed device symbol,
// which opens the module's element tool window, and chooses the device part entry of
// the selected symbol's floating menu, which opens the device's modify dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(CircuitElementTools, ThePlacedSymbolShowsItsToolWindowAndItsSelectionMenu) {
  Installation install("VolmarkMain");
  const ProgramOutcome entered = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(entered.exitCode, 0) << entered.log;

  fs::copy_file(CIRCUIT_ELEMENT_TOOLS_SCRIPT, install.work() / "circuit_element_tools.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_element_tools.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The module's own window with its lists, not the library's.
  const size_t tool = run.log.find("ElemToolDlg");
  ASSERT_NE(tool, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("KeszulekModositBox", tool), std::string::npos) << run.log;
}

}  // namespace
