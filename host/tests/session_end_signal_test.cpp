// A SIGTERM, as the desktop sends it when the user logs out (or `kill` does), while a
// polyline drawn into the sample is not saved: the system ends as at a forced log-off,
// as when the X server goes away. No one is left to answer "save changes?", so the
// sample stays as it was, the change goes into a recovery file beside it, which the next
// start names, and the system's close removes its temporary folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(SessionEndSignal, ASigtermKeepsTheUnsavedDrawingBesideTheSampleAndTheNextStartSaysWhere) {
  Installation install;
  {
    // A first start and close writes the user's state files.
    const fs::path first = install.work() / "first.tvs";
    std::ofstream(first) << "wait idle\n";
    const ProgramOutcome run = install.Run(first.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
  }
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  const std::string sample = FileBytes(drawings / "Minta.Raj");
  ASSERT_GT(sample.size(), 1000u);

  const fs::path script = install.work() / "session.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\ncommand 29023\nwait idle\ncommand 303\n"
                           "mouse click left 300 250\nmouse click left 500 250\nmouse click left 500 350\n"
                           "key end\nwait idle\nsave png main build/out/drawn.png\nsleep 600000\n";
  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--width", "1024",
                                      "--height", "768", "--script", script.string()},
                                     log, install.work().string());
  ASSERT_GT(program, 0);
  ProgramReaper reaper{program};
  ASSERT_EQ(SignalOnceWritten(program, install.work() / "build/out/drawn.png", SIGTERM), 0) << FileBytes(log);
  EXPECT_NE(FileBytes(log).find("the session ends"), std::string::npos) << FileBytes(log);

  EXPECT_TRUE(FileBytes(drawings / "Minta.Raj") == sample) << "the sample was saved over";
  const fs::path recovery = drawings / "Minta_helyre\xC3\xA1ll\xC3\xADt\xC3\xA1s.Raj";
  ASSERT_TRUE(fs::exists(recovery)) << FileBytes(log);
  EXPECT_GT(fs::file_size(recovery), sample.size());
  for (const auto& entry : fs::directory_iterator(install.root() / "TarvoWin32/Tmp"))
    EXPECT_FALSE(entry.is_directory()) << entry.path() << " was left behind\n" << FileBytes(log);

  // The next start names the file once.
  const fs::path next = install.work() / "next.tvs";
  std::ofstream(next) << "wait idle\n";
  const ProgramOutcome again = install.Run(next.string());
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_NE(again.log.find("Minta_helyre\xC3\xA1ll\xC3\xADt\xC3\xA1s.Raj"), std::string::npos) << again.log;
  EXPECT_TRUE(FileBytes(drawings / "Minta.Raj") == sample);
}

}  // namespace
