// The README's main job end to end with the electrical shell, on its own copy of the
// built installation: the designer selected through the script's answers, the sample
// drawing opened and saved, the electrical menus and toolbars in the window's picture,
// the start and the stop in the system log, and the state files written at the close
// and left alone by a run that changed nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(ElectricalMainJob, RunsWithTheElectricalShellAndLogsTheStartAndTheStop) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(TARVO_MAIN_JOB_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  const fs::path system = install.root() / "TarvoWin32";
  const std::string sample = FileBytes(system / "Drawings/Minta.Raj");
  ASSERT_GT(sample.size(), 1000u);
  EXPECT_TRUE(FileBytes(system / "Drawings/Minta_mentett.Raj") == sample);
  // The designer was registered with a salted hash of the code, not the code.
  const std::string users = FileBytes(system / "UserSettings/Users.ini");
  EXPECT_NE(users.find("pbkdf2-sha256:"), std::string::npos);
  EXPECT_EQ(users.find("T-2024"), std::string::npos);
  const std::string log = FileBytes(system / "Volmark/config/System.Map");
  EXPECT_TRUE(std::regex_match(log, std::regex(R"(V10\.1\.: [^\r\n]* \[0\]: System start\r\nV10\.1\.: [^\r\n]* \[0\]: System stop)")))
      << log;
  // The electrical toolbars above the sample sheet.
  ExpectGoldenPng(install.work() / "build/out/main_window.png", "electrical_main_job_window.png");

  // A second run that changes nothing leaves the state files as they are.
  const auto paths = fs::last_write_time(system / "Volmark/System.Sta");
  const std::string state = FileBytes(system / "Volmark/System.Sta");
  ASSERT_EQ(state.size(), 881u);
  fs::remove(system / "Drawings/Minta_mentett.Raj");
  const ProgramOutcome again = install.Run(TARVO_MAIN_JOB_SCRIPT);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(fs::last_write_time(system / "Volmark/System.Sta"), paths);
}

}  // namespace
