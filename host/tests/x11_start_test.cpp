// The electrical shell's start on a private X server, as a user meets it: while the
// designer selection waits for the user, the start picture stays under it. A window
// manager keeps a dialog above the window it is transient for, but nothing above an
// unmanaged (override-redirect) window, so the picture is a managed window without
// decorations, and the selection is transient for it and stands above it. Around them
// the work area already shows the drawing's background.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "installation.h"
#include "run_program.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;

// The viewable top-level X windows, from the bottom of the stack to the top.
std::vector<Window> Stack(const XvfbSession& x) {
  std::vector<Window> shown;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x.connection(), DefaultRootWindow(x.connection()), &root, &parent, &children, &count)) return shown;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x.connection(), children[i], &a) && a.map_state == IsViewable) shown.push_back(children[i]);
  }
  XFree(children);
  return shown;
}

// The electrical shell started on the X server with no answer for the designer
// selection: it waits for the user.
pid_t StartWaitingForTheDesigner(const XvfbSession& x, const Installation& install) {
  const fs::path script = install.work() / "start.tvs";
  std::ofstream(script) << "sleep 600000\n";
  return StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(), "--width",
                       "1024", "--height", "768", "--script", script.string()},
                      (install.work() / "stderr.txt").string(), install.work().string());
}

TEST(X11Start, TheDesignerSelectionStandsOverTheStartPictureThatTheWindowManagerStacks) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  const ProgramReaper reaper{StartWaitingForTheDesigner(x, install)};

  const Window selection = x.WaitForWindow("Felhasználó és tervezők", 60000, true);
  ASSERT_NE(selection, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Window picture = 0;
  ASSERT_TRUE(XGetTransientForHint(x.connection(), selection, &picture));
  ASSERT_NE(picture, 0u);
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(x.connection(), picture, &a));
  EXPECT_EQ(a.map_state, IsViewable);
  EXPECT_FALSE(a.override_redirect) << "the start picture is unmanaged: a window manager stacks it over the dialogs";
  const std::vector<Window> stack = Stack(x);
  size_t below = stack.size(), above = stack.size();
  for (size_t i = 0; i < stack.size(); ++i) {
    if (stack[i] == picture) below = i;
    if (stack[i] == selection) above = i;
  }
  ASSERT_LT(below, stack.size());
  ASSERT_LT(above, stack.size());
  EXPECT_GT(above, below) << "the selection is under the start picture";
}

TEST(X11Start, TheWorkAreaShowsTheDrawingsBackgroundWhileTheDesignerIsChosen) {
  if (!ToolInstalled("Xvfb") || !ToolInstalled("xwd")) GTEST_SKIP() << "Xvfb and xwd are needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  const ProgramReaper reaper{StartWaitingForTheDesigner(x, install)};
  ASSERT_NE(x.WaitForWindow("Felhasználó és tervezők", 60000, true), 0u);
  const Window main = x.WaitForWindow("TarvoCAD", 20000);
  ASSERT_NE(main, 0u);
  // Left of the start picture and the selection, halfway down: the work area, black
  // on a fresh installation as every drawing shows it once the start is done (the
  // pictures of the main job), not the white of the window class.
  uint32_t seen = 0xFFFFFFu;
  for (int i = 0; i < 50 && seen != 0; ++i) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (x.Screenshot(main, (install.work() / "main.xwd").string(), &pixels, &width, &height) && width > 100 &&
        height > 384)
      seen = pixels[size_t(height / 2) * size_t(width) + 100];
    if (seen != 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(seen, 0u) << std::hex << seen;
}

}  // namespace
