// Entries of the circuit diagram module's menu end to end through TarvoWin on a copy of
// the installation, the sample project opened in the project manager: the device modify
// pick, the terminal type list and the current mounting place each open their dialog,
// and none meets the shell's refusal of a command no module takes.
#include <gtest/gtest.h>

#include <string>

#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitMenuEntries, TheDeviceModifyPickTheTerminalListAndTheMountingPlacesOpenTheirDialogs) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_MENU_ENTRIES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The shell refuses a command nobody takes with a beep and its message line.
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "KeszulekMegadBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "KeszulekModositBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "SorkapocsListaModBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "SzerhelyMegadBox"), 1u) << run.log;
}

}  // namespace
