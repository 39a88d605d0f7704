// The toolbars of both shells as a user meets them: on a private X server the pointer
// resting on a button shows the button's tooltip (the texts of the electrical shell's
// VolmarkToolTip.Ini and of the generic shell's ToolTip.Ini), a clicked button whose
// command has ended is drawn as it was before the click, and a pressed button that the
// mouse leaves while held is drawn up again and not clicked by the release.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;

// The toolbars begin after the base's layer combo box, their buttons two pixels in.
constexpr int kFirstButton[2] = {186 + 12, 12};

bool WaitForText(const fs::path& log, const std::string& text, int timeoutMs, std::string* seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    *seen = FileBytes(log);
    if (seen->find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

struct Shell {
  const char* subsystem;
  const char* answers;  // the start's dialogs, answered by the script
  const char* tip;      // the first button's tooltip
};

TEST(X11Toolbar, ButtonsShowTheirTooltipsInEitherShellAndComeBackUpAfterTheirCommand) {
  if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt)";
  const Shell shells[] = {
      {"SubSystem", "", "[tooltip] Új rajz"},
      {"VolmarkMain",
       "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
       "answer dialog VolmarkBox click 1\n",
       "[tooltip] Projektkezelő"},
  };
  for (const Shell& shell : shells) {
    XvfbSession x(1024, 768);
    ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
    Installation install(shell.subsystem);
    const fs::path script = install.work() / "session.tvs";
    std::ofstream(script) << shell.answers << "wait idle\nsleep 600000\n";
    const fs::path log = install.work() / "stderr.txt";
    const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display",
                                        x.display(), "--width", "1024", "--height", "768", "--script",
                                        script.string()},
                                       log.string(), install.work().string());
    struct Reaper {
      pid_t pid;
      ~Reaper() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    } reaper{program};
    std::string seen;
    ASSERT_TRUE(WaitForText(log, "main window ready", 60000, &seen)) << shell.subsystem << "\n" << seen;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(seen, size, std::regex("client (\\d+) x (\\d+)"))) << seen;
    const int clientHeight = std::stoi(size[2]);
    const Window main = x.WaitForWindow("TarvoCAD", 20000);
    ASSERT_NE(main, 0u) << seen;
    int ox = 0, oy = 0;
    ASSERT_TRUE(x.Origin(main, &ox, &oy));
    XWindowAttributes shown;
    ASSERT_TRUE(XGetWindowAttributes(x.connection(), main, &shown));
    oy += shown.height - clientHeight;  // below the menu bar
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + kFirstButton[0] - 6),
                           std::to_string(oy + kFirstButton[1])}));
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + kFirstButton[0]),
                           std::to_string(oy + kFirstButton[1])}));
    EXPECT_TRUE(WaitForText(log, shell.tip, 20000, &seen)) << shell.subsystem << ": no tooltip\n" << seen;
    auto strip = [&](std::vector<uint32_t>* pixels) {
      int w = 0, h = 0;
      std::vector<uint32_t> all;
      if (!x.Screenshot(main, (install.work() / "main.xwd").string(), &all, &w, &h)) return false;
      const int top = shown.height - clientHeight;
      pixels->assign(all.begin() + ptrdiff_t(top) * w, all.begin() + ptrdiff_t(top + 26) * w);
      return true;
    };
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + 600), std::to_string(oy + 400)}));
    std::vector<uint32_t> before, after;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(strip(&before));
    // Whether the strip looks as before within the tries (a tenth of a second each).
    auto stripBack = [&](int tries) {
      for (int i = 0; i < tries; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (strip(&after) && after == before) return true;
      }
      return false;
    };
    if (std::string(shell.subsystem) != "SubSystem") {
      // The project manager's button pressed, then the mouse dragged off it: drawn up
      // again while still held, and the release there clicks nothing.
      ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + kFirstButton[0]),
                             std::to_string(oy + kFirstButton[1])}));
      ASSERT_TRUE(x.Xdotool({"mousedown", "1"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + 600), std::to_string(oy + 400)}));
      EXPECT_TRUE(stripBack(30)) << "the button stays drawn pressed with the mouse off it";
      ASSERT_TRUE(x.Xdotool({"mouseup", "1"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_EQ(x.FindWindow("Projektkezelő"), 0u) << "a release off the button clicked it";
      EXPECT_TRUE(strip(&after) && after == before) << "the strip changed after the release";
      continue;
    }
    // The print button: clicked, its dialog opens; Escape cancels it. Away from the
    // toolbar again, the strip looks as it did before the click.
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + kFirstButton[0] + 3 * 23),
                           std::to_string(oy + kFirstButton[1])}));
    ASSERT_TRUE(x.Xdotool({"click", "1"}));
    const Window print = x.WaitForWindow("Nyomtatás", 20000);
    ASSERT_NE(print, 0u) << FileBytes(log);
    ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(print)}));
    ASSERT_TRUE(x.Xdotool({"key", "Escape"}));
    for (int i = 0; i < 200 && x.FindWindow("Nyomtatás"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + 600), std::to_string(oy + 400)}));
    EXPECT_TRUE(stripBack(50)) << "the print button stays drawn pressed";
  }
}

}  // namespace
