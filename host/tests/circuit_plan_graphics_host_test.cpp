// The plan graphic settings of the circuit diagram module end to end through TarvoWin on
// a copy of the installation: the sample project opened in the project manager, a
// circuit page opened from the project tree, the box opened from the module's menu and a
// spacing beyond its limit typed; the project's state file after the run holds the
// spacing at its limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(CircuitPlanGraphics, ASpacingTypedInTheBoxIsKeptAtItsLimitInTheProjectsSettings) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PLAN_GRAPHICS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string state = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GE(state.size(), 1006u);
  double spacing = 0;
  std::memcpy(&spacing, state.data() + 998, sizeof spacing);
  EXPECT_EQ(spacing, 3.0);
}

}  // namespace
