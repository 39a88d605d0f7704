// TarvoWin on a private X server, driven as a user drives it: a click on the menu bar
// opens a drop-down and Escape closes it, synthetic mouse clicks (xdotool) draw a
// polyline into the sample drawing, a dialog is answered by typing into it, the window is closed from outside as a window manager closes it, and the
// "save changes?" question is answered with Enter. The saved drawing must hold the
// polyline, and the screenshot of the X window (xwd) below its menu bar must equal,
// pixel for pixel, the headless picture of the same state made by a script.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "png_size.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The polyline's points in client pixels of the main window, the grid step typed
// into the grid dialog, and where the polyline button of the tool bar is.
constexpr int kPoints[3][2] = {{300, 250}, {500, 250}, {500, 350}};
// The field holds the step 5: typing 1 before it (Home, 1) makes it 15.
constexpr char kGridTyped[] = "1";
constexpr char kGridStep[] = "15";
constexpr int kPolylineButton[2] = {381, 13};

constexpr char kOpenSample[] =
    "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
    "command 1002\n"
    "command 29023\n"
    "wait idle\n";

// The program on the X display with the script, on a 1024 x 768 screen.
pid_t StartSession(const Installation& install, const XvfbSession& x, const fs::path& script,
                   const std::string& log) {
  return StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(), "--width",
                       "1024", "--height", "768", "--script", script.string()},
                      log, install.work().string());
}

// The program is killed when a test leaves before it ended.
// The sample's main window once it is shown, with the screen place of its top left
// corner and the height of the menu bar above the client area, whose headless picture
// is `clientHeight` rows high; 0 when it did not come.
Window ShownMainWindow(const XvfbSession& x, int clientHeight, int* ox, int* oy, int* band) {
  const Window main = x.WaitForWindow("Minta.Raj", 60000);
  if (!main) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  XWindowAttributes shown;
  if (!x.Origin(main, ox, oy) || !XGetWindowAttributes(x.connection(), main, &shown)) return 0;
  *band = shown.height - clientHeight;
  return main;
}

// The unmanaged windows shown on the screen: drop-downs, menus, tooltips.
int ShownPopups(const XvfbSession& x) {
  int n = 0;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x.connection(), DefaultRootWindow(x.connection()), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x.connection(), children[i], &a) && a.override_redirect && a.map_state == IsViewable)
        ++n;
    }
    XFree(children);
  }
  return n;
}

// A first start and close writes the user's state files, so that no run starts with
// the question about the missing ones.
void FirstStart(const Installation& install) {
  const fs::path script = install.work() / "first.tvs";
  std::ofstream(script) << "wait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
}

TEST(X11Session, AUserDrawsAnswersClosesAndSavesAsTheHeadlessScriptDoes) {
  if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool") || !ToolInstalled("xwd"))
    GTEST_SKIP() << "Xvfb, xdotool and xwd are needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";

  // The same state made headless by a script.
  Installation headless;
  FirstStart(headless);
  {
    const fs::path script = headless.work() / "reference.tvs";
    std::ofstream out(script);
    out << kOpenSample << "answer dialog GridInputModBox set 32020 \"" << kGridStep << "\" click 1\n"
        << "command 32135\n"
        << "command 303\n";
    for (const auto& p : kPoints) out << "mouse click left " << p[0] << " " << p[1] << "\n";
    out << "key end\nwait idle\nsave png main build/out/reference.png\n"
        << "save file \"C:\\TarvoWin32\\Drawings\\Referencia.Raj\"\n";
    out.close();
    const ProgramOutcome run = headless.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_NE(run.log.find("GridInputModBox"), std::string::npos) << run.log;
  }

  std::vector<uint32_t> reference;
  int rw = 0, rh = 0;
  ASSERT_TRUE(ReadPng((headless.work() / "build/out/reference.png").string(), &reference, &rw, &rh));

  // The user's session: the script only opens the sample and the grid dialog, then
  // waits while the user works.
  Installation onScreen;
  FirstStart(onScreen);
  const fs::path script = onScreen.work() / "session.tvs";
  std::ofstream(script) << kOpenSample << "command 32135\nsleep 600000\n";
  const std::string log = (onScreen.work() / "stderr.txt").string();
  const pid_t program = StartSession(onScreen, x, script, log);
  ProgramReaper reaper{program};

  // The X window shows the menu bar above the client area that the headless picture holds.
  int ox = 0, oy = 0, band = 0;
  const Window main = ShownMainWindow(x, rh, &ox, &oy, &band);
  ASSERT_NE(main, 0u) << FileText(log);
  ASSERT_GT(band, 10) << "no menu bar above the client area";
  ASSERT_LT(band, 40);
  // The grid dialog: a digit is typed into its first field, Enter presses OK.
  const Window grid = x.WaitForWindow("Rács", 60000, true);
  ASSERT_NE(grid, 0u) << FileText(log);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(grid)}));
  ASSERT_TRUE(x.Xdotool({"key", "Home"}));
  ASSERT_TRUE(x.Xdotool({"type", "--delay", "20", kGridTyped}));
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  for (int i = 0; i < 200 && x.FindWindow("Rács", true); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(x.FindWindow("Rács", true), 0u) << FileText(log);

  // The menu: a click on the first item of the bar ("Fájl") opens its drop-down as an
  // unmanaged window of its own; Escape closes it again.
  auto popups = [&] { return ShownPopups(x); };
  const int before = popups();
  ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + 12), std::to_string(oy + band / 2)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_TRUE(x.Xdotool({"click", "1"}));
  for (int i = 0; i < 100 && popups() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(popups(), before + 1) << "the drop-down did not open";
  ASSERT_TRUE(x.Xdotool({"key", "Escape"}));
  for (int i = 0; i < 100 && popups() != before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(popups(), before) << "Escape did not close the drop-down";
  // The polyline: its button on the tool bar, three clicks on the drawing, End.
  oy += band;
  auto click = [&](int cx, int cy) {
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + cx), std::to_string(oy + cy)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(x.Xdotool({"click", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  };
  click(kPolylineButton[0], kPolylineButton[1]);
  for (const auto& p : kPoints) click(p[0], p[1]);
  ASSERT_TRUE(x.Xdotool({"key", "End"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  // The screen shows what the headless run pictured.
  std::vector<uint32_t> shot;
  int sw = 0, sh = 0;
  ASSERT_TRUE(x.Screenshot(main, (onScreen.work() / "main.xwd").string(), &shot, &sw, &sh));
  ASSERT_EQ(sw, rw);
  ASSERT_EQ(sh, rh + band);
  shot.erase(shot.begin(), shot.begin() + ptrdiff_t(band) * sw);
  sh -= band;
  size_t differing = 0;
  int left = sw, top = sh, right = -1, bottom = -1;
  for (int y = 0; y < sh; ++y)
    for (int xx = 0; xx < sw; ++xx)
      if (shot[size_t(y) * size_t(sw) + size_t(xx)] != reference[size_t(y) * size_t(sw) + size_t(xx)]) {
        ++differing;
        left = std::min(left, xx), right = std::max(right, xx);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (differing) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(shot.data()),
                                                             CAIRO_FORMAT_RGB24, sw, sh, sw * 4);
    cairo_surface_write_to_png(s, ReviewCandidatePath("x11_session_screen.png").c_str());
    cairo_surface_destroy(s);
  }
  EXPECT_EQ(differing, 0u) << "pixels of the X window differ from the headless picture within (" << left << ","
                           << top << ")-(" << right << "," << bottom << "); the screenshot is in "
                           << ReviewCandidatePath("x11_session_screen.png");

  // Closed from outside; the question about saving is answered with its default, Yes.
  x.RequestClose(main);
  const Window question = x.WaitForWindow("TarvoCAD V10.1", 20000, true);
  ASSERT_NE(question, 0u) << FileText(log);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(question)}));
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  const int exitCode = WaitFor(program, 60000);
  reaper.pid = -1;
  const std::string output = FileText(log);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_NE(output.find("[dialog] GridInputModBox"), std::string::npos) << output;

  // The drawing saved on closing holds the polyline as the headless run wrote it.
  const fs::path drawings = onScreen.root() / "TarvoWin32/Drawings";
  const auto original = fs::file_size(headless.root() / "TarvoWin32/Drawings/Minta.Raj");
  const auto referenceSize = fs::file_size(headless.root() / "TarvoWin32/Drawings/Referencia.Raj");
  EXPECT_GT(referenceSize, original);
  EXPECT_EQ(fs::file_size(drawings / "Minta.Raj"), referenceSize);
}

// The polyline that a saved drawing has beyond the sample's own, last of them.
std::vector<std::pair<double, double>> LastNewPolyline(const fs::path& sample, const fs::path& saved) {
  const size_t before = SavedRecords(sample).size();
  const std::vector<SavedRecord> records = SavedRecords(saved);
  std::vector<std::pair<double, double>> points;
  for (size_t k = before; k < records.size(); ++k)
    if (records[k].type == REC_POLYLINE && records[k].live) points = records[k].Points();
  return points;
}

// While a polyline is drawn, the mouse rests and the figures' tooltip comes up beside the
// cursor; the next jump of the mouse lands on the tooltip. The tooltip goes, and the
// move still reaches the drawing: the click there enters the point where the mouse is,
// as the same clicks do in a headless run.
TEST(X11Session, TheFiguresTooltipTakesNoMouseInputFromTheDrawing) {
  if (!ToolInstalled("Xvfb") || !ToolInstalled("xdotool"))
    GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  constexpr int kFirst[2] = {600, 300}, kRest[2] = {720, 300}, kJump[2] = {750, 330};

  Installation headless;
  FirstStart(headless);
  {
    const fs::path script = headless.work() / "reference.tvs";
    std::ofstream(script) << kOpenSample << "command 303\n"
                          << "mouse click left " << kFirst[0] << " " << kFirst[1] << "\n"
                          << "mouse click left " << kJump[0] << " " << kJump[1] << "\n"
                          << "key end\nwait idle\nsave png main build/out/reference.png\n"
                          << "save file \"C:\\TarvoWin32\\Drawings\\Referencia.Raj\"\n";
    const ProgramOutcome run = headless.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
  }
  const int clientHeight = PngSize((headless.work() / "build/out/reference.png").string()).second;
  ASSERT_GT(clientHeight, 0);

  // The user draws on the screen once the script started the polyline.
  Installation onScreen;
  FirstStart(onScreen);
  const fs::path script = onScreen.work() / "session.tvs";
  // The picture saved once the polyline runs tells the test that the point input can
  // follow the mouse: a move before it would leave its cross where it started, and a
  // slow start (the sanitizer build) would then enter another point.
  const fs::path started = onScreen.work() / "build/out/started.png";
  std::ofstream(script) << kOpenSample << "command 303\nwait idle\nsave png main build/out/started.png\n"
                        << "sleep 600000\n";
  const std::string log = (onScreen.work() / "stderr.txt").string();
  ProgramReaper reaper{StartSession(onScreen, x, script, log)};
  int ox = 0, oy = 0, band = 0;
  const Window main = ShownMainWindow(x, clientHeight, &ox, &oy, &band);
  ASSERT_NE(main, 0u) << FileText(log);
  oy += band;
  for (int i = 0; i < 600 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(started)) << FileText(log);
  auto move = [&](const int* p) {
    ASSERT_TRUE(x.Xdotool({"mousemove", "--sync", std::to_string(ox + p[0]), std::to_string(oy + p[1])}));
  };
  auto popups = [&] { return ShownPopups(x); };
  move(kFirst);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_TRUE(x.Xdotool({"click", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  // The tooltip of the first point may be up: the move takes it down, and after the
  // rest the next one comes up beside the cursor.
  move(kRest);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_EQ(popups(), 1) << "the tooltip did not come up";
  move(kJump);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Xdotool({"click", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  ASSERT_TRUE(x.Xdotool({"key", "End"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // Closed from outside; the question about saving is answered with its default, Yes.
  x.RequestClose(main);
  const Window question = x.WaitForWindow("TarvoCAD V10.1", 20000, true);
  ASSERT_NE(question, 0u) << FileText(log);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(question)}));
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  ASSERT_EQ(WaitFor(reaper.pid, 60000), 0) << FileText(log);
  reaper.pid = -1;

  // The session saved the sample under its own name; the headless run kept it as it was.
  const fs::path sample = headless.root() / "TarvoWin32/Drawings/Minta.Raj";
  const auto expected = LastNewPolyline(sample, headless.root() / "TarvoWin32/Drawings/Referencia.Raj");
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(LastNewPolyline(sample, onScreen.root() / "TarvoWin32/Drawings/Minta.Raj"), expected)
      << "the click entered another point than the one under the mouse";
}

// The switch from the electrical shell to the generic sub-system on the display, where
// the display asks the windows for their titles: with the shipped list, and with a list
// that does not name the running shell (its menu text holds a plain blank). The generic
// shell's start window, up for two seconds after the switch, is work that the script's
// wait waits for: the close comes after it and is not refused.
TEST(X11Session, TheSwitchToTheGenericSubSystemEndsTheElectricalShellsWindowsFirst) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed" : "not listed");
    Installation install("VolmarkMain");
    if (!listed) install.MainIniSet("Modul1", "Villamos terv\xE9z\xE9s,VolmarkMain");
    const fs::path script = install.work() / "switch.tvs";
    std::ofstream(script) << "answer dialog UserProtect set 102 \"Kov\xC3\xA1" "cs P\xC3\xA9ter\" set 103 \"T-2024\" click 1\n"
                             "answer dialog VolmarkBox click 1\n"
                             "answer box \"Kil\xC3\xA9p\" yes\n"
                             "wait idle\n"
                          << "command " << (listed ? 32001 : 32000) << "\nwait idle\n";
    const ProgramOutcome run = install.RunArgs({"--display", x.display(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
    EXPECT_EQ(install.MainIniValue("DefModul"), "SubSystem") << run.log;
  }
}

// The X server goes away while the polyline drawn into the sample is not saved: no one
// is left to answer "save changes?", so the sample stays as it was and the change goes
// into a recovery file beside it, which the next start names.
TEST(X11Session, ALostServerKeepsTheUnsavedDrawingBesideTheSampleAndTheNextStartSaysWhere) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install;
  FirstStart(install);
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  const std::string sample = FileText(drawings / "Minta.Raj");
  ASSERT_GT(sample.size(), 1000u);

  const fs::path script = install.work() / "session.tvs";
  {
    std::ofstream out(script);
    out << kOpenSample << "command 303\n";
    for (const auto& p : kPoints) out << "mouse click left " << p[0] << " " << p[1] << "\n";
    out << "key end\nwait idle\nsave png main build/out/drawn.png\nsleep 600000\n";
  }
  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(),
                                      "--width", "1024", "--height", "768", "--script", script.string()},
                                     log, install.work().string());
  ASSERT_GT(program, 0);
  const fs::path drawn = install.work() / "build/out/drawn.png";
  for (int i = 0; i < 1200 && !fs::exists(drawn); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(drawn)) << FileText(log);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x.Stop();
  ASSERT_EQ(WaitFor(program, 60000), 0) << FileText(log);
  EXPECT_NE(FileText(log).find("connection to the X server was lost"), std::string::npos) << FileText(log);

  EXPECT_TRUE(FileText(drawings / "Minta.Raj") == sample) << "the sample was saved over";
  const fs::path recovery = drawings / "Minta_helyre\xC3\xA1ll\xC3\xADt\xC3\xA1s.Raj";
  ASSERT_TRUE(fs::exists(recovery)) << FileText(log);
  EXPECT_GT(fs::file_size(recovery), sample.size());

  // The next start names the file once.
  const fs::path next = install.work() / "next.tvs";
  std::ofstream(next) << "wait idle\n";
  const ProgramOutcome again = install.Run(next.string());
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_NE(again.log.find("Minta_helyre\xC3\xA1ll\xC3\xADt\xC3\xA1s.Raj"), std::string::npos) << again.log;
  EXPECT_NE(again.log.find("Az eredeti rajzf\xC3\xA1jl v\xC3\xA1ltozatlan maradt"), std::string::npos) << again.log;
  const ProgramOutcome third = install.Run(next.string());
  ASSERT_EQ(third.exitCode, 0) << third.log;
  EXPECT_EQ(third.log.find("helyre\xC3\xA1ll\xC3\xADt\xC3\xA1s"), std::string::npos) << third.log;
  EXPECT_TRUE(FileText(drawings / "Minta.Raj") == sample);
}

}  // namespace

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The desktop logs out (SIGTERM) while the designer dialog of the start waits for a
// name: the system log still closes the start with its stop.
TEST(X11Session, ASigtermDuringTheLoginEndsTheStartInTheSystemLogWithItsStop) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  const fs::path first = install.work() / "first.tvs";
  std::ofstream(first) << "answer dialog UserProtect set 102 \"Kov\xC3\xA1" "cs P\xC3\xA9ter\" set 103 \"T-2024\" click 1\n"
                          "answer dialog VolmarkBox click 1\nwait idle\n";
  const ProgramOutcome run = install.Run(first.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path systemLog = install.root() / "TarvoWin32/Volmark/config/System.Map";
  ASSERT_EQ(Count(FileText(systemLog), "System stop"), 1u) << FileText(systemLog);

  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(),
                                      "--width", "1024", "--height", "768"},
                                     log, install.work().string());
  ASSERT_GT(program, 0);
  ProgramReaper reaper{program};
  ASSERT_NE(x.WaitForWindow("Felhaszn", 60000), 0u) << FileText(log);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(kill(program, SIGTERM), 0);
  ASSERT_EQ(WaitFor(program, 60000), 0) << FileText(log);
  EXPECT_NE(FileText(log).find("the session ends"), std::string::npos) << FileText(log);
  const std::string entries = FileText(systemLog);
  EXPECT_EQ(Count(entries, "System start"), 2u) << entries;
  EXPECT_EQ(Count(entries, "System stop"), 2u) << entries;
  EXPECT_GT(entries.rfind("System stop"), entries.rfind("System start")) << entries;
}

// On a display the designer dialog of the start waits for the user as long as the user
// takes: past the 30 seconds a headless start is cut short at, nothing calls the start
// busy.
TEST(X11Session, TheDesignerDialogWaitsForTheUserWithoutCallingTheStartBusy) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1024, 768);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  Installation install("VolmarkMain");
  const std::string log = (install.work() / "stderr.txt").string();
  const pid_t program = StartProgram({TARVO_WIN_PROGRAM, "--root", install.root().string(), "--display", x.display(),
                                      "--width", "1024", "--height", "768"},
                                     log, install.work().string());
  ASSERT_GT(program, 0);
  ProgramReaper reaper{program};
  ASSERT_NE(x.WaitForWindow("Felhaszn", 60000), 0u) << FileText(log);
  std::this_thread::sleep_for(std::chrono::seconds(32));
  EXPECT_NE(x.WaitForWindow("Felhaszn", 1000), 0u) << "the dialog still waits";
  EXPECT_EQ(FileText(log).find("still busy"), std::string::npos) << FileText(log);
  ASSERT_EQ(kill(program, SIGTERM), 0);
  ASSERT_EQ(WaitFor(program, 60000), 0) << FileText(log);
}

}  // namespace
