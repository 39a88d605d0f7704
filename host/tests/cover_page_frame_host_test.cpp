// The cover page module end to end through TarvoWin on the sample project: field =H01's
// cover page opened from the project tree starts the module with its menu ("ModulMenu",
// or "ModulMenuIEC" in the Planwise edition) and its tool bars; every entry of the menu
// reaches a command of the module; a command of a feature this build does not have is
// answered with the module's message; the page is stored and the module ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

ProgramOutcome CoverPageRun(const Installation& install) {
  return install.Run(SampleProjectScript(install, COVER_PAGE_FRAME_SCRIPT));
}

TEST(CoverPageFrame, TheCoverPageOpensInTheModuleAndIsStored) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = CoverPageRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Frontleaf"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("VolmarkBox"), std::string::npos) << run.log;
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf")) << run.log;
}

}  // namespace
