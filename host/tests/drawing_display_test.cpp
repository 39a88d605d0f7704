// What the drawing window, the toolbar and the status line show while a user works,
// driven through TarvoWin's scripts on a fresh installation with the generic
// sub-system: pictures of the window taken by the scripts and compared with each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Runs the steps on the installation; the pictures they save land in build/out/.
void RunSteps(const Installation& install, const std::string& steps) {
  const fs::path script = install.work() / "steps.tvs";
  std::ofstream(script) << steps;
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
}

std::string Picture(const Installation& install, const std::string& name) {
  return FileBytes(install.work() / "build/out" / (name + ".png"));
}

using Pixel = std::pair<int, int>;

std::string MouseMove(Pixel p) {
  return "mouse move " + std::to_string(p.first) + ' ' + std::to_string(p.second) + "\n";
}
std::string MouseClick(Pixel p) {
  return "mouse click left " + std::to_string(p.first) + ' ' + std::to_string(p.second) + "\n";
}

// A figure drawn with the mouse: the clicks that fix its first points, the places the
// mouse passes on the way to the last point, and the last point.
struct Figure {
  const char* name;
  int command;
  std::vector<Pixel> fixed;
  std::vector<Pixel> passed;
  Pixel last;
};

// The window while the last point is asked, after the mouse came to it straight or
// through other places, then when the figure is done, and after a redraw of the window.
std::string FigureSteps(const Figure& f, bool wandering) {
  std::string steps = "command " + std::to_string(f.command) + "\n";
  for (Pixel p : f.fixed) steps += MouseClick(p);
  if (wandering)
    for (Pixel p : f.passed) steps += MouseMove(p);
  steps += MouseMove(f.last) + "wait idle\nsave png main build/out/band.png\n";
  if (!wandering) return steps;
  // Escape ends the command, which would take the next figure: the message line and
  // the toolbar are then as a redraw leaves them.
  return steps + MouseClick(f.last) +
         "key escape\n"
         "wait idle\n"
         "save png main build/out/done.png\n"
         "command 29007\n"
         "wait idle\n"
         "save png main build/out/redrawn.png\n";
}

// Each mouse move takes the band of the place before off the window, and the figure's
// point markers go when it is done: after several moves the window is the same as after
// one, and the finished figure looks as a redraw of the window draws it.
TEST(DrawingDisplay, RubberBandsAndPointMarkersLeaveNoTrace) {
  const Figure figures[] = {
      {"circle by its centre", 304, {{400, 300}}, {{430, 300}, {470, 340}, {420, 380}}, {480, 300}},
      {"circle by two points", 316, {{350, 300}}, {{400, 330}, {460, 260}, {380, 380}}, {470, 300}},
      {"arc by three points", 319, {{300, 300}, {500, 300}}, {{420, 240}, {380, 200}, {460, 260}}, {400, 220}},
      {"ellipse", 314, {{300, 250}}, {{340, 280}, {420, 380}, {380, 300}}, {450, 340}},
      {"polygon", 310, {{400, 300}}, {{440, 300}, {460, 350}, {400, 360}}, {470, 330}},
  };
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    Installation straight, wandering;
    RunSteps(straight, FigureSteps(f, false));
    RunSteps(wandering, FigureSteps(f, true));
    const std::string band = Picture(straight, "band");
    ASSERT_FALSE(band.empty());
    EXPECT_TRUE(Picture(wandering, "band") == band) << "bands of earlier mouse places stay on the window";
    const std::string done = Picture(wandering, "done");
    ASSERT_FALSE(done.empty());
    EXPECT_FALSE(done == band);
    EXPECT_TRUE(done == Picture(wandering, "redrawn")) << "point markers or bands stay after the figure";
  }
}

// The undo and redo buttons follow the undo log: nothing to undo or redo at the start,
// undo after a line, redo (and no more undo) once the line is taken back, and back
// again with the redo. A disabled button shows its picture etched in grey.
TEST(DrawingDisplay, UndoAndRedoButtonsFollowTheUndoLog) {
  Installation install;
  const std::string toolbar = "wait idle\nsave png 31489 build/out/";
  RunSteps(install, toolbar + "start.png\n"
                    "command 303\n"
                    "mouse click left 200 200\n"
                    "mouse click left 400 200\n"
                    "key end\n" +
                    toolbar + "drawn.png\n"
                    "command 1005\n" +
                    toolbar + "undone.png\n"
                    "command 1006\n" +
                    toolbar + "redone.png\n"
                    "command 1005\n" +
                    toolbar + "undone_again.png\n"
                    "answer box \"Menti\" no\n");
  const std::string start = Picture(install, "start"), drawn = Picture(install, "drawn"),
                    undone = Picture(install, "undone");
  ASSERT_FALSE(start.empty());
  EXPECT_FALSE(drawn == start);
  EXPECT_FALSE(undone == drawn);
  EXPECT_FALSE(undone == start);
  EXPECT_TRUE(Picture(install, "redone") == drawn);
  EXPECT_TRUE(Picture(install, "undone_again") == undone);
  ExpectGoldenPng(install.work() / "build/out/undone.png", "toolbar_after_undo.png");
}

// Undo and redo, by their keys and by the menu, show the drawing as it now is: each
// leaves the window as a redraw of the window ("Újrarajzolás") then draws it, without the
// circle taken back and with it again after the redo.
TEST(DrawingDisplay, UndoAndRedoShowTheDrawingAsItNowIs) {
  Installation install;
  const std::vector<std::pair<const char*, std::string>> steps = {
      {"undone by Ctrl+Z", "key ctrl down\nkey z\nkey ctrl up\n"},
      {"redone by the menu", "command 1006\n"},
      {"undone by the menu", "command 1005\n"},
      {"redone by Ctrl+Y", "key ctrl down\nkey y\nkey ctrl up\n"},
  };
  std::string script =
      "command 304\n"
      "mouse click left 400 300\n"
      "mouse click left 470 300\n"
      "key escape\n"
      "wait idle\n"
      "save png main build/out/drawn.png\n";
  for (size_t k = 0; k < steps.size(); ++k) {
    const std::string n = std::to_string(k);
    script += steps[k].second + "wait idle\nsave png main build/out/shown" + n + ".png\n" +
              "command 29007\nwait idle\nsave png main build/out/redrawn" + n + ".png\n";
  }
  RunSteps(install, script + "answer box \"Menti\" no\n");
  const std::string drawn = Picture(install, "drawn");
  ASSERT_FALSE(drawn.empty());
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(steps[k].first);
    const std::string shown = Picture(install, "shown" + std::to_string(k));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown == Picture(install, "redrawn" + std::to_string(k))) << "the window is not the drawing";
    EXPECT_EQ(shown == drawn, k % 2 == 1);
  }
}

// Coordinates too long for their status panels are shown shortened, as their own
// values: with the user origin at -1e15 or at -1.000001e15 the panels read "-1e+15" and
// "1e+15" alike, where cutting the long numbers at the panels' edges would show their
// differing first digits as other numbers.
TEST(DrawingDisplay, LongStatusCoordinatesAreShortenedToFitTheirPanels) {
  std::string pictures[2];
  const char* origins[2] = {"-1000000000000000", "-1000001000000000"};
  for (int k = 0; k < 2; ++k) {
    Installation install;
    RunSteps(install, std::string("answer dialog PointInputModBox set 32002 \"") + origins[k] + "\" set 32003 \"" +
                          origins[k] + "\" click 32028 click 1\n"
                          "command 1008\n"
                          "wait idle\n"
                          "mouse move 300 300\n"
                          "wait idle\n"
                          "save png main build/out/status.png\n"
                          "answer box \"Menti\" no\n");
    pictures[k] = Picture(install, "status");
  }
  ASSERT_FALSE(pictures[0].empty());
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

}  // namespace
