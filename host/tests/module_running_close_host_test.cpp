// The main window closed while an electrical module runs on the sample project, as the
// close box and the window manager's Alt+F4 close it: the system refuses and tells the
// designer how to leave the module. A run that ends then takes the window down all the
// same; the module gives back what it holds, and the temporary folder goes with the
// system's close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

struct RunningModule {
  const char* name;
  int command;  // of the module menu
};

void PrintTo(const RunningModule& m, std::ostream* out) { *out << m.name; }

class ModuleRunningClose : public ::testing::TestWithParam<RunningModule> {};

TEST_P(ModuleRunningClose, IsRefusedInWordsAndTheForcedEndLeavesNoTemporaryFolder) {
  const RunningModule& m = GetParam();
  Installation install("VolmarkMain");
  const fs::path steps = install.work() / "build/module.script";
  std::ofstream(steps) << "command " << m.command << "\nwait idle\n";
  // The script ends with the module running: the program closes the window as a user
  // does, then takes it down.
  const ProgramOutcome run = install.Run(SampleProjectScript(install, steps.string()));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t refusal = run.log.find("[message box] TarvoCAD V10.1: Am\xC3\xADg egy modul fut, a program nem z\xC3\xA1rhat\xC3\xB3 be.");
  ASSERT_NE(refusal, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("El\xC5\x91" "bb l\xC3\xA9pjen ki a modulb\xC3\xB3l", refusal), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("refused to close", refusal), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Az ideiglenes mappa nem t\xC3\xB6r\xC3\xB6lhet\xC5\x91"), std::string::npos) << run.log;
  for (const auto& entry : fs::directory_iterator(install.root() / "TarvoWin32/Tmp"))
    EXPECT_FALSE(entry.is_directory()) << entry.path() << " was left behind\n" << run.log;
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleRunningClose,
                         ::testing::Values(RunningModule{"CableLaying", 32119}, RunningModule{"StationBus", 32120},
                                           RunningModule{"SingleLine", 32110}, RunningModule{"Circuit", 32106}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
