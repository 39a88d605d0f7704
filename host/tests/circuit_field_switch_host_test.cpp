// The field switch of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager on field 1, a
// circuit page opened from the project tree, and a Routewise request for a device of
// field 3 sent from the project tree's request box. The module switches to field 3 and,
// when it is closed, the project's state file names field 3 as the current field.
#include <gtest/gtest.h>

#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitFieldSwitch, ARequestForAnotherFieldSwitchesTheModuleToIt) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_FIELD_SWITCH_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string state = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GT(state.size(), 13u);
  EXPECT_EQ(state[13], 3) << run.log;
}

}  // namespace
