// The database lists module end to end through TarvoWin on the sample project: started
// from the shell's module menu, it puts its menu and toolbar on the main window, answers
// its database lists dialog, which this build does not have, with its message, and ends.
#include <gtest/gtest.h>

#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(RowlisterFrame, TheModuleStartsFromTheMenuAnswersItsDialogAndEnds) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, ROWLISTER_FRAME_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/rowlister_started.png", "rowlister_started.png");
  ExpectGoldenPng(install.work() / "build/out/rowlister_not_built.png", "rowlister_not_built.png");
}

}  // namespace
