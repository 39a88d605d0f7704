// The system as a designer meets it on the desktop, through TarvoWin's scripts on
// fresh installations: the main window's size on screens of several sizes, the keys
// the menus show beside their commands, a help request where there is no help viewer,
// and what the start picture, the line attribute dialog, the point mode dialog and the
// base's message box show, as pictures compared with reviewed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// The designer selection of the electrical shell's start, answered as the main job does.
constexpr char kDesigner[] =
    "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
    "answer dialog VolmarkBox click 1\n";

ProgramOutcome RunSteps(const Installation& install, const std::string& steps,
                        const std::vector<std::string>& screen = {}) {
  const fs::path script = install.work() / "steps.tvs";
  std::ofstream(script) << steps;
  std::vector<std::string> args = screen;
  args.insert(args.end(), {"--script", script.string()});
  return install.RunArgs(args);
}

// How many lines of the log hold the text.
int LinesWith(const std::string& log, const std::string& text) {
  std::istringstream lines(log);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
  return count;
}

TEST(DesktopDisplay, TheMainWindowFillsTheWorkAreaOfEveryScreen) {
  // The work area is the screen less the task bar, 40 pixels at the bottom; the client
  // area is the window less its caption and menu bar.
  const struct {
    int width, height;
  } screens[] = {{1920, 1080}, {1280, 1024}, {1024, 768}};
  for (const auto& screen : screens) {
    Installation install("VolmarkMain");
    const ProgramOutcome run = RunSteps(install, std::string(kDesigner) + "wait idle\n",
                                        {"--width", std::to_string(screen.width), "--height",
                                         std::to_string(screen.height)});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    int width = 0, height = 0;
    const size_t at = run.log.find("main window ready, client ");
    ASSERT_NE(at, std::string::npos) << run.log;
    ASSERT_EQ(std::sscanf(run.log.c_str() + at, "main window ready, client %d x %d", &width, &height), 2);
    EXPECT_EQ(width, screen.width) << screen.width << " x " << screen.height;
    EXPECT_GE(height, screen.height - 40 - 60) << screen.width << " x " << screen.height;
    EXPECT_LE(height, screen.height - 40) << screen.width << " x " << screen.height;
  }
}

// The most white pixels in one row among the first rows of the picture.
int WhitestTopRow(const fs::path& picture, int rows) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height)) return 0;
  int most = 0;
  for (int y = 0; y < std::min(rows, height); ++y) {
    int white = 0;
    for (int x = 0; x < width; ++x) white += pixels[size_t(y) * size_t(width) + size_t(x)] == 0xFFFFFFu;
    most = std::max(most, white);
  }
  return most;
}

TEST(DesktopDisplay, EverythingDrawnShowsTheSheetsTopLineBelowTheToolbarsOnEveryScreen) {
  // "Minden elem" on the sample: the sheet's frame is the top of what is drawn, so its
  // top line is the work area's first row; no toolbar or layer box covers it, and on a
  // wide screen it does not fall above that row. The frame is some 850 pixels wide on
  // the first two screens and 1070 on the third.
  const struct {
    int width, height, frameLine;
  } screens[] = {{1024, 768, 800}, {1920, 768, 800}, {1280, 1024, 1000}};
  for (const auto& screen : screens) {
    Installation install;
    const fs::path picture = install.work() / "build/out/everything.png";
    const ProgramOutcome run = RunSteps(
        install,
        "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\ncommand 1002\ncommand 29023\nwait idle\n"
        "save png main \"" + picture.string() + "\"\n",
        {"--width", std::to_string(screen.width), "--height", std::to_string(screen.height)});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_GE(WhitestTopRow(picture, 60), screen.frameLine) << screen.width << " x " << screen.height;
    if (screen.width == 1024) ExpectGoldenPng(picture, "everything_drawn.png");
  }
}

// The centre of the warning sign's yellow pixels below the toolbars: where the drawing
// stands in the picture. {-1, -1} without any.
std::pair<double, double> SignCentre(const fs::path& picture) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height)) return {-1, -1};
  double sx = 0, sy = 0, n = 0;
  for (int y = 40; y < height - 80; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      if ((p >> 16) > 200 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 100) sx += x, sy += y, ++n;
    }
  return n > 0 ? std::pair<double, double>{sx / n, sy / n} : std::pair<double, double>{-1, -1};
}

TEST(DesktopDisplay, TheMiddleButtonDragsTheDrawingFromTheStartAndDuringAPointInput) {
  // The installation's wheel option: the wheel zooms, the middle button pans. Right
  // after the start, before any command, and while a polyline waits for its second
  // point, a drag with it moves the drawing with the mouse: 100 pixels right, 50 down.
  const struct {
    const char* when;
    const char* before;  // steps after the picture before the drag
    const char* after;   // steps after the picture after it
  } cases[] = {
      {"idle", "", ""},
      {"polyline", "command 303\nmouse click left 300 550\n", "key escape\nwait idle\n"},
  };
  for (const auto& c : cases) {
    Installation install;
    const fs::path before = install.work() / "build/out/before.png", after = install.work() / "build/out/after.png";
    const ProgramOutcome run = RunSteps(
        install, "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\ncommand 1002\nwait idle\nsave png main \"" +
                     before.string() + "\"\n" + c.before +
                     "mouse down middle 500 300\nmouse move 550 330\nmouse move 600 350\n"
                     "mouse up middle 600 350\nwait idle\nsave png main \"" + after.string() + "\"\n" + c.after);
    ASSERT_EQ(run.exitCode, 0) << c.when << "\n" << run.log;
    const auto [x0, y0] = SignCentre(before);
    const auto [x1, y1] = SignCentre(after);
    ASSERT_GT(x0, 0) << "the sample's sign is in the window";
    EXPECT_NEAR(x1 - x0, 100, 2) << c.when;
    EXPECT_NEAR(y1 - y0, 50, 2) << c.when;
  }
}

TEST(DesktopDisplay, F8OpensTheProjectTreeAndEveryHelpRequestFindsItsPage) {
  Installation install("VolmarkMain");
  const std::string tree = "A létesítmény valamennyi tervlapja";
  // The tree opens at the start; closed, F8 (beside Nézet > Projektfa) brings it back.
  // Its Súgó button, F1, Súgó > Tartalom (103) and F1 again each ask for help.
  const std::string window = "window \"" + tree + "\" ";
  const ProgramOutcome run =
      RunSteps(install, std::string(kDesigner) + window + "click 1\nwait idle\nkey f8\nwait idle\n" + window +
                            "click 2082\n" + window + "click 1\nkey f1\ncommand 103\nkey f1\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // Each request finds a page of the installed help (headless it is logged, not shown).
  EXPECT_EQ(LinesWith(run.log, "A súgó nem jeleníthető meg"), 0) << run.log;
}

TEST(DesktopDisplay, TheLineDialogDrawsEachSampleInItsAttributeAndImageButtonsShowTheirIcons) {
  // The generic shell on its start drawing: the type list shows each basic type's
  // pattern, and the zoom buttons of the sample and the view tools button show their
  // icons, not the icons' names.
  Installation install;
  const fs::path out = install.work() / "build/out";
  const ProgramOutcome run = RunSteps(
      install, std::string("answer dialog SetLineAttribBox save 0 \"") + (out / "line.png").string() +
                   "\" click 2\nanswer dialog PointInputMod0_Box save 32144 \"" + (out / "view_tools.png").string() +
                   "\" click 2\ncommand 301\ncommand 1016\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(out / "line.png", "line_attribute_dialog.png");
  ExpectGoldenPng(out / "view_tools.png", "point_mode_view_tools.png");
}

// The electrical shell's attribute dialog that the command opens before any page, as
// it shows, compared with its reviewed picture.
void ExpectDialogBeforeAnyPage(const std::string& dialog, int command, const std::string& golden) {
  Installation install("VolmarkMain");
  const fs::path picture = install.work() / "build/out/dialog.png";
  const ProgramOutcome run = RunSteps(install, std::string(kDesigner) + "answer dialog " + dialog + " save 0 \"" +
                                                   picture.string() + "\" click 2\nwait idle\ncommand " +
                                                   std::to_string(command) + "\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(picture, golden);
}

TEST(DesktopDisplay, TheElectricalShellBeforeAnyPageOffersTheDrawingDefaultsInTheLineDialog) {
  // No page is open yet: the samples show the default drawing's colours and widths (the
  // type list as the electrical installation's line patterns draw them).
  ExpectDialogBeforeAnyPage("SetLineAttribBox", 301, "line_attribute_dialog_electrical.png");
}

TEST(DesktopDisplay, TheTextDialogBeforeAnyPageOffersTheFirstStandardsHeightNotZero) {
  // A fresh installation, no page open: the current text is the first standard, 15 high
  // and 20 wide, and its sample shows; a height of 0.00 would place texts no one sees.
  ExpectDialogBeforeAnyPage("SetTextAttribBox", 302, "text_attribute_dialog_electrical.png");
}

TEST(DesktopDisplay, TheStartPictureShowsItsProductLinesWhole) {
  // The edition line, centred right of the middle, is the longest of the picture's texts;
  // the picture of the plain system, without the IEC 61850 system the shipped
  // configuration switches on.
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "*");
  const fs::path splash = install.work() / "build/out/splash.png";
  const ProgramOutcome run = RunSteps(
      install, "answer dialog SubSystemDialogBox save 0 \"" + splash.string() + "\" wait\n" + kDesigner + "wait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(splash, "start_picture.png");
}

TEST(DesktopDisplay, TheBaseMessageBoxShowsItsIconBesideItsText) {
  // The generic shell's question at its close, over a drawing that a line changed.
  Installation install;
  const fs::path box = install.work() / "build/out/box.png";
  const ProgramOutcome run = RunSteps(install, "answer dialog BaseMessageBox save 0 \"" + box.string() +
                                                   "\" click 7\n"
                                                   "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                                                   "command 1002\ncommand 303\nmouse click left 300 300\n"
                                                   "mouse click left 400 300\nkey escape\nwait idle\ncommand 101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(box, "base_message_box.png");
}

}  // namespace
