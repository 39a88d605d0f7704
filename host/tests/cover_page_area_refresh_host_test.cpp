// The refresh of the copied areas on the sample's field =J01 through TarvoWin: the
// field's single-line page, with a bus bar drawn and stored in the single-line module, and
// the field's cover page are held by the refresh dialog that the cover page module's menu
// entry opens; with no area copied yet it lists no area, keeps its OK off, and Cancel
// leaves the cover page as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cover_page_j01_steps.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

TEST(CoverPageAreaRefresh, TheMenuEntryOpensTheRefreshDialogOverTheFieldsPages) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      J01BusBarThenCoverPageSteps() +
      "answer dialog IEC_61850_Blokk_Refresh_Box rows 1651 1 rows 1828 1 save 0 "
      "build/out/cover_page_area_refresh.png click 2\n"
      "command 14626\nwait idle\n"
      "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_area_refresh.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Refresh_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Refresh_process_Box"), 0u) << "nothing to refresh" << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box" << run.log;
  EXPECT_TRUE(fs::exists(install.work() / "build/out/cover_page_area_refresh.png")) << run.log;
}

}  // namespace
