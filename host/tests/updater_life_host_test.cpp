// The web updater that every start of the system starts ("Netrefresh.exe StartDowload")
// does its work while the system runs: once the system has ended, it ends as well, and
// the installation has no updater left running.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "new_project.h"  // kDesignerSignInSteps
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// The running processes of the installation's updater program.
std::vector<pid_t> Updaters(const Installation& install) {
  std::vector<pid_t> found;
  std::error_code error;
  const fs::path program = fs::weakly_canonical(install.root() / "TarvoWin32/Netrefresh.exe", error);
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code unreadable;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", unreadable);
    if (!unreadable && exe == program) found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

TEST(UpdaterLife, TheUpdaterTheSystemStartedEndsOnceTheSystemHasEnded) {
  Installation install("VolmarkMain");
  // Switched off, so that no run of its own reaches for the update server.
  std::ofstream(install.root() / "TarvoWin32/UserSettings/Refresh.ini", std::ios::binary) << "[Refresh]\r\nType=1\r\n";
  const fs::path script = install.work() / "session.tvs";
  std::ofstream(script) << kDesignerSignInSteps << "wait idle\nsleep 4000\n";
  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--width", "1024",
                                      "--height", "768", "--script", script.string()},
                                     log, install.work().string());
  ASSERT_GT(program, 0);
  ProgramReaper reaper{program};
  ASSERT_TRUE(Waited([&] { return !Updaters(install).empty(); }, 60)) << "no updater was started\n" << FileBytes(log);
  int status = 0;
  ASSERT_TRUE(Waited([&] { return waitpid(program, &status, WNOHANG) == program; }, 120)) << FileBytes(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileBytes(log);
  EXPECT_TRUE(Waited([&] { return Updaters(install).empty(); }, 20)) << "the updater stayed after the system ended";
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/UserSettings/Refresh.run"))
      << "the next start's updater would leave at once";
}

}  // namespace
