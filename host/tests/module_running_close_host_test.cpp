// The main window closed while an electrical module runs on the sample project, as the
// close box and the window manager's Alt+F4 close it: the system refuses and tells the
// designer how to leave the module. A run that ends then takes the window down all the
// same; the module gives back what it holds, and the temporary folder goes with the
// system's close.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "circuit_raster.h"
#include "golden_png.h"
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

// A SIGTERM (the desktop logging out) while the circuit module runs with a symbol newly
// placed on its page: the system ends as at a forced log-off, and the running module is
// ended as its own end ends it first, so the page with the symbol is stored in the field
// database as when the designer leaves the module, nothing of the module's temporary
// folder stays, and the next start opens the project without a word about it.
TEST(ModuleRunningSessionEnd, ASigtermStoresTheCircuitPageTheModuleHeld) {
  Installation install("VolmarkMain");
  const std::vector<int32_t> before = CircuitRasterPlane(install, "Data", 2, 3);
  ASSERT_FALSE(before.empty());
  const std::string script = SampleProjectScript(install, CIRCUIT_LEFT_RUNNING_SCRIPT);
  std::ofstream(script, std::ios::binary | std::ios::app) << "save png main build/out/placed.png\nsleep 600000\n";
  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--width", "1024",
                                      "--height", "768", "--script", script},
                                     log, install.work().string());
  ASSERT_GT(program, 0);
  ProgramReaper reaper{program};
  ASSERT_EQ(SignalOnceWritten(program, install.work() / "build/out/placed.png", SIGTERM), 0) << FileBytes(log);
  const std::string ended = FileBytes(log);
  EXPECT_NE(ended.find("the session ends"), std::string::npos) << ended;

  // The symbol of the eighth matrix cell at cell (56, 21), as the module stores it.
  const std::vector<int32_t> after = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_EQ(after.size(), before.size()) << ended;
  constexpr int32_t kSymbol = (2048 + 8) << 9;
  EXPECT_EQ(after[21 * 80 + 56], kSymbol) << ended;
  for (const auto& entry : fs::directory_iterator(install.root() / "TarvoWin32/Tmp"))
    EXPECT_FALSE(entry.is_directory()) << entry.path() << " was left behind\n" << ended;

  const ProgramOutcome again = SampleProjectStepsRun(install, "next.tvs", "command 101\nwait idle\n");
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(again.log.find("Segbase ERROR"), std::string::npos) << again.log;
  EXPECT_EQ(CircuitRasterPlane(install, "Projects", 2, 3)[21 * 80 + 56], kSymbol);
}

}  // namespace
