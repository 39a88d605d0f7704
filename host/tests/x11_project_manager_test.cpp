// The project manager on a private X server as a designer meets it: started from the
// electrical menu, its main dialog waits on the display; the designer steps into the
// project list with the keyboard, picks the sample project and closes the dialog with
// Enter, and the shell keeps that project for the next run.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;

TEST(X11ProjectManager, TheDesignerPicksTheSampleProjectWithTheKeyboardAndClosesTheDialog) {
  if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  const fs::path script = install.work() / "session.tvs";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "wait idle\ncommand 32100\nwait idle\n";
  const fs::path log = install.work() / "stderr.txt";
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(),
                                      "--width", "1024", "--height", "768", "--script", script.string()},
                                     log.string(), install.work().string());
  bool reaped = false;
  struct Reaper {
    pid_t pid;
    bool* reaped;
    ~Reaper() {
      if (*reaped) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaper{program, &reaped};

  const Window manager = x.WaitForWindow("Projektkezelő", 60000);
  ASSERT_NE(manager, 0u) << FileBytes(log);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(manager)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Xdotool({"key", "Down"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitpid(program, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  reaped = true;
  ASSERT_TRUE(WIFEXITED(status)) << FileBytes(log);
  EXPECT_EQ(WEXITSTATUS(status), 0) << FileBytes(log);
  const std::string paths = FileBytes(system / "Volmark/System.Sta");
  ASSERT_GT(paths.size(), 18u) << FileBytes(log);
  EXPECT_EQ(std::string(paths.c_str() + 1), "Mintaprojekt") << FileBytes(log);
}

}  // namespace
