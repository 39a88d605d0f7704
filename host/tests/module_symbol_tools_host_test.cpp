// The symbol tools that the page modules share, end to end through TarvoWin on the
// sample project: the place and cabinet tools of the cable laying module open their
// choice from the project's own symbol databases, and the designer meets no internal
// diagnostic of the drawing base or of Segbase on the way.
#include <gtest/gtest.h>

#include <string>

#include "installation.h"
#include "sample_project.h"

namespace {

TEST(ModuleSymbolTools, EveryToolOpensItsChoiceWithoutAnInternalMessage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MODULE_SYMBOL_TOOLS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("System: Set next record"), std::string::npos) << run.log;
}

}  // namespace
