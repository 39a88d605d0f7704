// The electrical shell's start on a private X server, as a user meets it: while the
// designer selection waits for the user, the start picture stays under it. A window
// manager keeps a dialog above the window it is transient for, but nothing above an
// unmanaged (override-redirect) window, so the picture is a managed window without
// decorations, and the selection is transient for it and stands above it.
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

TEST(X11Start, TheDesignerSelectionStandsOverTheStartPictureThatTheWindowManagerStacks) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  // No answer for the selection: it waits for the user.
  const fs::path script = install.work() / "start.tvs";
  std::ofstream(script) << "sleep 600000\n";
  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(),
                                      "--width", "1024", "--height", "768", "--script", script.string()},
                                     log, install.work().string());
  const ProgramReaper reaper{program};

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

}  // namespace
