// The electrical shell's start on a private X server, as a user meets it: while the
// designer selection waits for the user, the start picture stays under it. A window
// manager keeps a dialog above the window it is transient for, but nothing above an
// unmanaged (override-redirect) window, so the picture is a managed window without
// decorations, and the selection is transient for it and stands above it. Around them
// the work area already shows the drawing's background.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"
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

// Where a top-level X window stands and how large it is.
struct Placed {
  int x = 0, y = 0, width = 0, height = 0;
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

Placed PlaceOf(const XvfbSession& x, Window w) {
  Placed p;
  XWindowAttributes a;
  if (w && XGetWindowAttributes(x.connection(), w, &a) && x.Origin(w, &p.x, &p.y)) {
    p.width = a.width;
    p.height = a.height;
  }
  return p;
}

// The main window's rectangle the last session left, as the user state keeps it.
void StoreWindowSize(const Installation& install, int left, int top, int right, int bottom) {
  const fs::path ini = install.root() / "TarvoWin32/Q_win.ini";
  std::ifstream in(ini, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  const std::string values = "Left=" + std::to_string(left) + eol + "Top=" + std::to_string(top) + eol +
                             "Right=" + std::to_string(right) + eol + "Bottom=" + std::to_string(bottom) + eol;
  const std::string head = "[WindowSize]" + eol;
  const size_t at = text.find(head);
  ASSERT_NE(at, std::string::npos);
  const size_t from = at + head.size();
  size_t to = text.find(eol + "[", from);
  to = to == std::string::npos ? text.size() : to + eol.size();
  text.replace(from, to - from, values);
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
}

// Whatever size the last session left the main window at, the start picture and the
// designer selection over it stand in the middle of the main window as it opens, at
// every start alike: across it to the pixel, and down it where their layout puts them
// (the picture's text rows below it, the selection from the picture's top edge), the
// same for every start.
TEST(X11Start, TheStartPictureAndTheSelectionAreCentredOnTheMainWindow) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  const struct {
    int left, top, right, bottom;
  } stored[] = {{0, 0, 0, 0}, {100, 60, 900, 700}, {-8, -8, 1288, 1000}};
  std::vector<int> dialogDown, splashDown;
  for (const auto& r : stored) {
    const std::string trace = std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) +
                              "," + std::to_string(r.bottom);
    SCOPED_TRACE(trace);
    XvfbSession x(1280, 1024);
    ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
    Installation install("VolmarkMain");
    StoreWindowSize(install, r.left, r.top, r.right, r.bottom);
    const fs::path script = install.work() / "start.tvs";
    std::ofstream(script) << "sleep 600000\n";
    const ProgramReaper reaper{StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display",
                                             x.display(), "--width", "1280", "--height", "1024", "--script",
                                             script.string()},
                                            (install.work() / "stderr.txt").string(), install.work().string())};
    const Window selection = x.WaitForWindow("Felhasználó és tervezők", 60000, true);
    ASSERT_NE(selection, 0u);
    const Window main = x.WaitForWindow("TarvoCAD", 20000);
    ASSERT_NE(main, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Window picture = 0;
    ASSERT_TRUE(XGetTransientForHint(x.connection(), selection, &picture));
    const Placed window = PlaceOf(x, main), dialog = PlaceOf(x, selection), splash = PlaceOf(x, picture);
    ASSERT_GT(window.width, 200);
    const auto where = [&](const Placed& p) {
      return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
             std::to_string(p.height) + " on " + std::to_string(window.x) + "," + std::to_string(window.y) + " " +
             std::to_string(window.width) + "x" + std::to_string(window.height);
    };
    for (const Placed& p : {dialog, splash}) {
      EXPECT_NEAR(p.CentreX(), window.CentreX(), 2) << where(p);
      EXPECT_NEAR(p.CentreY(), window.CentreY(), 20) << where(p);
    }
    dialogDown.push_back(dialog.CentreY() - window.CentreY());
    splashDown.push_back(splash.CentreY() - window.CentreY());
  }
  for (const std::vector<int>* down : {&dialogDown, &splashDown})
    for (int d : *down) EXPECT_NEAR(d, down->front(), 2) << "the place moved between starts";
}

// A stop box of the start (the system state file cannot be read: a folder stands in
// its place) comes while the start picture is up: it stands above the picture and on its
// middle, where the designer can read and answer it.
TEST(X11Start, AStopBoxOfTheStartStandsAboveTheStartPicture) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  StoreWindowSize(install, 400, 300, 1200, 900);
  const fs::path state = install.root() / "TarvoWin32/TarvoWin32.Ini";
  fs::remove(state);
  fs::create_directory(state);
  const ProgramReaper reaper{StartWaitingForTheDesigner(x, install)};
  const Window box = x.WaitForWindow("TarvoCAD V10.1", 60000, true);
  ASSERT_NE(box, 0u);
  const Window main = x.WaitForWindow("TarvoCAD VOLMARK", 20000);
  // The start picture (the captionless window the main window owns), the stack and the
  // places as they stand once the box has settled over the picture and stayed there for
  // a second: a loaded machine takes its time to map, stack and place them, and a picture
  // raised later would still be seen.
  Window picture = 0;
  std::vector<Window> stack;
  Placed shown, splash;
  const auto at = [&](Window w) { return std::find(stack.begin(), stack.end(), w) - stack.begin(); };
  const auto settled = [&] {
    return picture && at(box) > at(picture) && std::abs(shown.CentreX() - splash.CentreX()) <= 2 &&
           std::abs(shown.CentreY() - splash.CentreY()) <= 20;
  };
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  auto settledSince = Clock::time_point::max();
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stack = Stack(x);
    picture = 0;
    for (Window w : stack) {
      Window owner = 0;
      if (w != box && x.Title(w).empty() && XGetTransientForHint(x.connection(), w, &owner) && owner == main)
        picture = w;
    }
    shown = PlaceOf(x, box);
    splash = PlaceOf(x, picture);
    const auto now = Clock::now();
    settledSince = !settled() ? Clock::time_point::max() : std::min(settledSince, now);
    if (settledSince != Clock::time_point::max() && now - settledSince >= std::chrono::seconds(1)) break;
  } while (Clock::now() < deadline);
  ASSERT_NE(picture, 0u);
  std::string order;
  for (Window w : stack)
    order += " [" + std::string(w == box ? "box" : w == picture ? "picture" : w == main ? "main" : x.Title(w)) + "]";
  EXPECT_GT(at(box), at(picture)) << "the box lies under the start picture; bottom to top:" << order;
  // The main window still stands at its first place then; the box is centred where the
  // picture and every dialog of the start stand, on the place the window opens at.
  const std::string where = std::to_string(shown.x) + "," + std::to_string(shown.y) + " " +
                            std::to_string(shown.width) + "x" + std::to_string(shown.height) + " over " +
                            std::to_string(splash.x) + "," + std::to_string(splash.y) + " " +
                            std::to_string(splash.width) + "x" + std::to_string(splash.height);
  EXPECT_NEAR(shown.CentreX(), splash.CentreX(), 2) << where;
  EXPECT_NEAR(shown.CentreY(), splash.CentreY(), 20) << where;
}

// The shell with a field open lays its main window out one way, however the designer
// got there: with the layer box at the left of the top bar and the status line ("Origó",
// "Utolsó pont", "Pontmód") under the work area, after the project manager opened =J01
// and closed, and after a restart on =J01 in which the designer signed in at the
// keyboard and closed the project tree the start opened. (The designer's selection waits
// inside the paint that builds the shell: the paints its box asked for were let go, and
// the layer box, hidden while the shell is built, and the status line stayed away.)
TEST(X11Start, TheLayerBoxAndTheStatusLineStandAfterTheManagerAndAfterARestartOnTheField) {
  if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool") || !ToolInstalled("xwd"))
    GTEST_SKIP() << "Xvfb, xdotool and xwd are needed (scripts/packages.txt)";
  XvfbSession x(1280, 1024);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const auto start = [&](const std::string& steps, const char* name) {
    const fs::path script = install.work() / name;
    std::ofstream(script, std::ios::binary | std::ios::trunc) << steps;
    return StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(), "--width",
                         "1280", "--height", "1024", "--script", script.string()},
                        (install.work() / (std::string(name) + ".log")).string(), install.work().string());
  };
  struct Shot {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    uint32_t At(int px, int py) const { return pixels[size_t(py) * size_t(width) + size_t(px)]; }
  };
  // The main window once it has stood still for a second (two screenshots alike).
  const auto settled = [&](Window main, Shot* shot) {
    Shot last;
    for (int i = 0; i < 60; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      if (!x.Screenshot(main, (install.work() / "main.xwd").string(), &shot->pixels, &shot->width, &shot->height))
        continue;
      if (shot->width == last.width && shot->height == last.height && shot->pixels == last.pixels) return true;
      last = *shot;
    }
    return false;
  };
  // The layer box's corner of the top bar (under the menu bar) and the band of the
  // scroll bar and the two status rows at the window's foot.
  constexpr int kBarTop = 20, kBarBottom = 50, kBoxRight = 170, kFoot = 80;
  const auto dark = [](uint32_t p) { return ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40; };
  const auto darkIn = [&](const Shot& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int py = y0; py < y1; ++py)
      for (int px = x0; px < x1; ++px) n += dark(s.At(px, py));
    return n;
  };

  // The manager's path: =J01 opened and the manager closed; the script then ends the
  // session as the designer leaves it, so that the next start stands on =J01.
  Shot managed;
  {
    const ProgramReaper session{start(SampleProjectOpenSteps(1) + "sleep 8000\n", "manager.tvs")};
    const Window main = x.WaitForWindow("=J01", 60000);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(settled(main, &managed));
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 600 && (ended = waitpid(session.pid, &status, WNOHANG)) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(ended, session.pid) << "the session did not end";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileBytes(install.work() / "manager.tvs.log");
  }
  ASSERT_GT(managed.height, kBarBottom + kFoot);
  EXPECT_GT(darkIn(managed, 0, kBarTop, kBoxRight, kBarBottom), 0) << "the layer box's arrow";
  EXPECT_GT(darkIn(managed, 0, managed.height - kFoot, managed.width, managed.height), 1000) << "the status panels";

  // The restart: the designer signs in at the keyboard, the tree opens on =J01 and is
  // closed with its Bezárás.
  const ProgramReaper session{start("sleep 600000\n", "restart.tvs")};
  const Window selection = x.WaitForWindow("Felhasználó és tervezők", 60000, true);
  ASSERT_NE(selection, 0u);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(selection)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Xdotool({"type", "--delay", "30", "Kovács Péter"}));
  ASSERT_TRUE(x.Xdotool({"key", "Tab"}));
  ASSERT_TRUE(x.Xdotool({"type", "--delay", "30", "T-2024"}));
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  const Window tree = x.WaitForWindow("A létesítmény valamennyi tervlapja", 60000, true);
  ASSERT_NE(tree, 0u);
  const Window main = x.WaitForWindow("=J01", 20000);
  ASSERT_NE(main, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Bezárás stands in the tree's lower right corner.
  XWindowAttributes shown{};
  ASSERT_TRUE(XGetWindowAttributes(x.connection(), tree, &shown));
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", std::to_string(tree), std::to_string(shown.width - 42),
                         std::to_string(shown.height - 16), "click", "1"}));
  for (int i = 0; i < 100 && XGetWindowAttributes(x.connection(), tree, &shown) && shown.map_state == IsViewable; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(shown.map_state, IsViewable) << "the tree is still open";
  Shot restarted;
  ASSERT_TRUE(settled(main, &restarted));
  ASSERT_EQ(restarted.width, managed.width);
  ASSERT_EQ(restarted.height, managed.height);
  int apart = 0;
  for (int py = kBarTop; py < kBarBottom; ++py)
    for (int px = 0; px < kBoxRight; ++px) apart += restarted.At(px, py) != managed.At(px, py);
  EXPECT_EQ(apart, 0) << "the layer box";
  apart = 0;
  for (int py = managed.height - kFoot; py < managed.height; ++py)
    for (int px = 0; px < managed.width; ++px) apart += restarted.At(px, py) != managed.At(px, py);
  EXPECT_EQ(apart, 0) << "the status line";
}

}  // namespace
