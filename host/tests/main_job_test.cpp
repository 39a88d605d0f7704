// The system end to end through TarvoWin, each run on its own copy of the built
// installation: the README's main job (open the sample drawing, show everything drawn,
// picture of the window, save under a new name), and a command that takes its points
// from the mouse with a rubber band. Pictures are compared with reviewed golden images
// under fixtures/; a missing or changed one leaves the candidate in /tmp for review.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, MainJobOpensTheSampleShowsItAndSavesItUnderANewName) {
  Installation install;
  const ProgramOutcome run = install.Run(TARVO_TEST_FIXTURES "/generic_main_job.script");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  // The saved drawing holds the sample's records, byte for byte.
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  const std::string sample = FileBytes(drawings / "Minta.Raj");
  ASSERT_GT(sample.size(), 1000u);
  EXPECT_TRUE(FileBytes(drawings / "Minta_mentett.Raj") == sample);
  ExpectGoldenPng(install.work() / "build/out/main_window.png", "main_job_window.png");
  // A clean close leaves no temporary folder behind.
  EXPECT_TRUE(fs::is_empty(install.root() / "TarvoWin32/Tmp") ||
              (std::distance(fs::directory_iterator(install.root() / "TarvoWin32/Tmp"),
                             fs::directory_iterator()) == 1 &&
               fs::exists(install.root() / "TarvoWin32/Tmp/.keep")));
}

TEST(EndToEnd, ZoomRectangleTakesTwoPointsFromTheMouseWithARubberBand) {
  Installation install;
  const fs::path out = install.work() / "build/out";
  const fs::path script = install.work() / "zoom.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n"
                           "command 29023\n"
                           "wait idle\n"
                           "save png main build/out/before.png\n"
                           "# Zoom to a rectangle: first corner, then the rubber band to the second.\n"
                           "command 29001\n"
                           "mouse click left 60 180 drawing\n"
                           "mouse move 200 260 drawing\n"
                           "save png main build/out/rubber_band.png\n"
                           "mouse click left 200 260 drawing\n"
                           "wait idle\n"
                           "save png main build/out/zoomed.png\n"
                           "key escape\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string before = FileBytes(out / "before.png");
  const std::string band = FileBytes(out / "rubber_band.png");
  const std::string zoomed = FileBytes(out / "zoomed.png");
  ASSERT_FALSE(before.empty());
  EXPECT_NE(band, before);
  EXPECT_NE(zoomed, before);
  ExpectGoldenPng(out / "rubber_band.png", "zoom_rubber_band.png");
  ExpectGoldenPng(out / "zoomed.png", "zoom_done.png");
}

TEST(EndToEnd, PolylineCommandTakesItsPointsFromTheMouseAndWritesThePolyline) {
  Installation install;
  const fs::path out = install.work() / "build/out";
  const fs::path script = install.work() / "polyline.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n"
                           "command 29023\n"
                           "command 303\n"
                           "mouse click left 50 50 drawing\n"
                           "mouse click left 150 50 drawing\n"
                           "mouse move 150 120 drawing\n"
                           "save png main build/out/polyline_band.png\n"
                           "mouse click left 150 120 drawing\n"
                           "key end\n"
                           "wait idle\n"
                           "save png main build/out/polyline_done.png\n"
                           "save file \"C:\\TarvoWin32\\Drawings\\Vonal.Raj\"\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The drawing grew by the one polyline record of three points.
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  EXPECT_GT(fs::file_size(drawings / "Vonal.Raj"), fs::file_size(drawings / "Minta.Raj"));
  ExpectGoldenPng(out / "polyline_band.png", "polyline_rubber_band.png");
  ExpectGoldenPng(out / "polyline_done.png", "polyline_done.png");
}

TEST(EndToEnd, ScriptsAnswerAndExpectTheBasesOwnBoxesAndSaveUnderANameWithoutEnding) {
  Installation install;
  const fs::path script = install.work() / "boxes.tvs";
  const std::string line = "command 303\n"
                           "mouse click left 50 50 drawing\n"
                           "mouse click left 150 50 drawing\n"
                           "key end\n"
                           "wait idle\n";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n" + line +
                           "# Opening a drawing asks about the changed one: Cancel keeps it.\n"
                           "answer box \"Menti\" cancel\n"
                           "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n"
                           "expect box \"rajz megváltozott. Menti a változásokat?\"\n"
                           "save file \"C:\\TarvoWin32\\Drawings\\Vonal\"\n" + line +
                           "# The close asks again: the README's answer leaves the change unsaved.\n"
                           "answer box \"Menti\" no\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Menti a változásokat? -> 2"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Menti a változásokat? -> 7"), std::string::npos) << run.log;
  // The name without an ending was written with the base's own ending; the sample
  // itself was never saved over.
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  ASSERT_TRUE(fs::exists(drawings / "Vonal.RAJ"));
  EXPECT_GT(fs::file_size(drawings / "Vonal.RAJ"), fs::file_size(drawings / "Minta.Raj"));
  EXPECT_TRUE(FileBytes(drawings / "Minta.Raj") ==
              FileBytes(fs::path(TARVO_SOURCE_ROOT) / "TarvoWin32/Drawings/Minta.Raj"));
}

TEST(EndToEnd, DamagedOrMissingStartFilesGiveMessagesNotACrash) {
  const std::string garbage(777, '\xA5');
  struct Case {
    const char* file;  // under TarvoWin32
    const char* content;  // nullptr: the file is removed
  } cases[] = {
      {"Q_win.ini", nullptr},
      {"Q_win.ini", "[mem]\r\nRecBuffMem=-1\r\nRajzMem=zzz\r\n[subsystem]\r\nDefModul=..\\..\\x\r\n"},
      {"TarvoWin32.Ini", "[Grafika]\r\nWindowZoom=99999\r\nCursor-Size=-5\r\n\x01\x02"},
      {"QvSymbl.dat", nullptr},
      {"QvSymbl.dat", garbage.c_str()},
      {"Vminta.bin", nullptr},
      {"Vminta.bin", garbage.c_str()},
  };
  for (const Case& c : cases) {
    Installation install;
    const fs::path file = install.root() / "TarvoWin32" / c.file;
    if (c.content)
      std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    else
      fs::remove(file);
    const fs::path script = install.work() / "start.tvs";
    std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                             "command 1002\n"
                             "command 29023\n"
                             "save png main build/out/window.png\n";
    const ProgramOutcome run = install.Run(script.string());
    const std::string label = std::string(c.file) + (c.content ? " damaged" : " missing");
    // Either the system starts with its defaults and runs the script, or it refuses
    // to start; it never dies.
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 2) << label << "\n" << run.log;
    if (run.exitCode == 0) {
      EXPECT_TRUE(fs::exists(install.work() / "build/out/window.png")) << label;
    }
  }
}

}  // namespace
