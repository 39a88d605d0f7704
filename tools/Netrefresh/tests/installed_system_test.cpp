// The updater on the system as `cmake --install` lays it out: the system library lies
// beside the programs, so the updater's running test passes while no system runs, and
// fails while TarvoWin runs on the installation, which holds the library it has loaded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "left_programs.h"
#include "platform_paths.h"
#include "update_run.h"
#include "update_state.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program run headless, its output into `log`, from the folder `work`; 0 when it
// could not be started.
pid_t Start(std::vector<std::string> args, const std::string& log, const std::string& work) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) envp.push_back(*e);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : 0;
}

bool Waited(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// Whether a program has the installation's system library loaded: the updater's own
// open of it, told apart from the system's main window, which the running test sees too.
bool LibraryHeld() {
  HANDLE file = CreateFileA("C:\\TarvoWin32\\TarvoSystem.Dll", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

class InstalledSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvo-installed-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    fs::create_directories(work());
    const pid_t install = Start({TARVO_CMAKE, "--install", TARVO_BUILD_DIR, "--prefix", (scratch_ / "prefix").string()},
                                log(), work().string());
    ASSERT_GT(install, 0);
    int status = -1;
    ASSERT_EQ(waitpid(install, &status, 0), install);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileBytes(log());
  }
  void TearDown() override {
    PlatformSetDriveRoot(nullptr);
    EndProgramsStartedFrom(scratch_.string());
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }
  fs::path root() const { return scratch_ / "prefix/lib/tarvocad-volmark/root"; }
  fs::path work() const { return scratch_ / "work"; }
  std::string log() const { return (scratch_ / "log.txt").string(); }

 private:
  fs::path scratch_;
};

TEST_F(InstalledSystem, TheUpdaterSeesTheSystemRunningWhileTarvoWinRunsThereAndOnlyThen) {
  ASSERT_TRUE(fs::is_regular_file(root() / "TarvoWin32/TarvoSystem.Dll")) << "the system library is not installed";
  // Watching switched off: the updater the system starts reaches for no server.
  std::ofstream(root() / "TarvoWin32/UserSettings/Refresh.ini", std::ios::binary) << "[Refresh]\r\nType=1\r\n";
  ASSERT_TRUE(PlatformSetDriveRoot(root().c_str()));
  g_Updater.programFolder = "C:\\TarvoWin32\\";
  EXPECT_FALSE(CadSystemRunning()) << "no system runs on the installation, yet the updater sees one";

  const fs::path script = work() / "session.tvs";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "wait idle\n"
                           "sleep 20000\n";
  const pid_t system = Start({(root() / "TarvoWin32/TarvoWin").string(), "--root", root().string(), "--width", "1024",
                              "--height", "768", "--script", script.string()},
                             log(), work().string());
  ASSERT_GT(system, 0);
  int status = 0;
  bool reaped = false;
  const auto ended = [&] { return reaped || (reaped = waitpid(system, &status, WNOHANG) == system); };
  const bool held = Waited([&] { return LibraryHeld() || ended(); }, 120) && LibraryHeld();
  EXPECT_TRUE(held) << "TarvoWin runs, yet its system library is not held\n" << FileBytes(log());
  EXPECT_TRUE(CadSystemRunning()) << "TarvoWin runs, yet the updater sees no system";
  if (!held && !ended()) kill(system, SIGKILL);
  ASSERT_TRUE(Waited(ended, 120)) << FileBytes(log());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileBytes(log());
  EXPECT_TRUE(Waited([] { return !CadSystemRunning(); }, 20)) << "the system ended, yet the updater sees one";
  EXPECT_FALSE(LibraryHeld());
}

}  // namespace
