// The cable laying module end to end through TarvoWin on the sample project: started
// with its command from the module menu, it puts its menu and toolbar on the main window,
// opens and closes the field's technical plan list and the mounting-place table dialog,
// and ends, leaving the shell's menu bar as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(CableLayingFrame, TheModuleStartsShowsItsPlansAndItsMessageAndEnds) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CABLE_LAYING_FRAME_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  // The module made the field's plan database at its start.
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Vuderav.Dat"));
  ExpectGoldenPng(install.work() / "build/out/cable_laying_started.png", "cable_laying_started.png");
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
}

}  // namespace
