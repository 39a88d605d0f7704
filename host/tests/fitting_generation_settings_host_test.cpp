// What the designer switches on in the fitting module's generation dialog ("Szerelési
// rajz", command 32109; the generation dialog 13401, "VizazaveGeneralBox") stays the
// project's once the module ends: the devices (1108) and terminal strips (1107) of the
// "all" generation are int32 switches of the project's settings record, which the
// project's settings file Mintaprojekt.Sta holds. The plan analysis started next in the
// same run loads the settings from that file and writes them back at its end, and the
// next run's dialog shows them as left.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "plan_analysis_runs.h"
#include "project_settings_words.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDevices = 234, kStrips = 238, kCables = 242;

TEST(FittingGenerationSettings, TheSwitchesOfTheGenerationDialogAreTheProjectsAfterTheModuleEnds) {
  Installation install("VolmarkMain");
  const fs::path settings = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Sta";
  // The devices and terminal strips switched on, the module ended, then the plan
  // analysis started and closed without a run.
  const ProgramOutcome chosen = install.Run(SampleProjectStepsScript(
      install, "fitting_switches.script",
      GenerationDialogSteps("click 1108 click 1107") +
          "command 32103\nwait idle\nexpect log \"ApplDialogBox\"\n"));
  ASSERT_EQ(chosen.exitCode, 0) << chosen.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "[message box]"})
    EXPECT_EQ(chosen.log.find(fault), std::string::npos) << fault << chosen.log;
  EXPECT_EQ(SettingsWord(settings, kDevices), 1);
  EXPECT_EQ(SettingsWord(settings, kStrips), 1);
  EXPECT_EQ(SettingsWord(settings, kCables), 0) << "left as the sample had it";

  // The next run's dialog starts from them: the devices' switch pressed again goes off,
  // the terminal strips' stays on.
  const ProgramOutcome again =
      install.Run(LaterRunScript(install, "fitting_switches_again.script", 1, GenerationDialogSteps("click 1108")));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(SettingsWord(settings, kDevices), 0);
  EXPECT_EQ(SettingsWord(settings, kStrips), 1);
}

}  // namespace
