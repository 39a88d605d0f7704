// The drawing editor as a user meets it through TarvoWin's scripts: saves that fail or
// are refused never lose the drawing nor give it a name it is not stored under, and an
// untitled drawing is never written over another file without the question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Opens the drawing of the Windows path and draws one line into it.
std::string OpenAndDraw(const std::string& path) {
  return "answer file open \"" + path + "\"\n"
         "command 1002\n"
         "command 303\n"
         "mouse click left 50 50 drawing\n"
         "mouse click left 150 50 drawing\n"
         "key end\n"
         "wait idle\n";
}

const std::string kDrawLine = "command 303\n"
                              "mouse click left 40 40 drawing\n"
                              "mouse click left 140 90 drawing\n"
                              "key end\n"
                              "wait idle\n";

struct Outcome {
  ProgramOutcome outcome;
  std::string ini;  // the main ini file after the run (the recent drawings)
};

class SavesTest : public ::testing::Test {
 protected:
  // A read-only copy of the sample beside it.
  void SetUp() override {
    fs::copy_file(Drawings() / "Minta.Raj", Drawings() / "Vedett.Raj");
    chmod((Drawings() / "Vedett.Raj").c_str(), 0444);
    sample_ = FileBytes(Drawings() / "Minta.Raj");
  }
  fs::path Drawings() const { return install_.root() / "TarvoWin32/Drawings"; }
  Outcome RunScript(const std::string& text) {
    const fs::path script = install_.work() / "saves.tvs";
    std::ofstream(script, std::ios::trunc) << text;
    Outcome run;
    run.outcome = install_.Run(script.string());
    run.ini = FileBytes(install_.root() / "TarvoWin32/Q_win.ini");
    return run;
  }

  Installation install_;
  std::string sample_;
};

TEST_F(SavesTest, AFailedSaveAsKeepsTheOldNameAndTheRecentList) {
  // Onto a read-only file, and into a folder that takes no files.
  for (const char* target : {"C:\\TarvoWin32\\Drawings\\Vedett.Raj", "Z:\\proc\\Uj.Raj"}) {
    SCOPED_TRACE(target);
    const Outcome run = RunScript(OpenAndDraw("C:\\TarvoWin32\\Drawings\\Minta.Raj") +
                              "answer box \"Felülírja\" yes\n"
                              "answer file save \"" + std::string(target) + "\"\n"
                              "command 1004\n"
                              "expect box \"nem nyitható meg\"\n"
                              "answer box \"Menti\" no\n");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.log;
    // The close asks about the drawing under its own name.
    EXPECT_NE(run.outcome.log.find("\"Minta.Raj\" rajz megváltozott"), std::string::npos)
        << run.outcome.log;
    EXPECT_EQ(run.ini.find("Vedett"), std::string::npos) << run.ini;
    EXPECT_EQ(run.ini.find("Uj.Raj"), std::string::npos) << run.ini;
    EXPECT_TRUE(FileBytes(Drawings() / "Vedett.Raj") == sample_);
  }
}

TEST_F(SavesTest, CloseNewDrawingAndOpenStopWhenTheSaveFails) {
  const std::string open = OpenAndDraw("C:\\TarvoWin32\\Drawings\\Vedett.Raj");
  // What the drawing holds when the last step of each script keeps it.
  const std::string keep = "answer box \"Menti\" no\nsave file \"C:\\TarvoWin32\\Drawings\\Kept.Raj\"\n";
  struct Case {
    const char* name;
    std::string script;
    bool refusesClose;
  };
  const Case cases[] = {
      {"close", open + "answer box \"Menti\" yes\n", true},
      {"new drawing", open + "answer box \"Menti\" yes\ncommand 1001\nexpect box \"nem nyitható meg\"\n" + keep, false},
      {"open", open + "answer box \"Menti\" yes\n"
                      "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\ncommand 1002\n"
                      "expect box \"nem nyitható meg\"\n" + keep, false},
      // A new drawing whose name is chosen at the close, in a folder that takes no files.
      {"close, folder", "command 1001\n" + kDrawLine +
                        "answer box \"Menti\" yes\nanswer file save \"Z:\\proc\\Uj.Raj\"\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Drawings() / "Kept.Raj");
    const Outcome run = RunScript(c.script);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.log;
    EXPECT_TRUE(FileBytes(Drawings() / "Vedett.Raj") == sample_);
    if (c.refusesClose) {
      EXPECT_NE(run.outcome.log.find("nem nyitható meg"), std::string::npos) << run.outcome.log;
      EXPECT_NE(run.outcome.log.find("refused to close"), std::string::npos) << run.outcome.log;
    } else {
      // The drawing with its new line stayed in memory.
      ASSERT_TRUE(fs::exists(Drawings() / "Kept.Raj")) << run.outcome.log;
      EXPECT_GT(fs::file_size(Drawings() / "Kept.Raj"), sample_.size());
    }
  }
}

TEST_F(SavesTest, AnUntitledDrawingIsSavedThroughTheDialogAndReplacesNothingUnasked) {
  // The untitled drawing of an earlier day.
  fs::copy_file(Drawings() / "Minta.Raj", Drawings() / "TarvoWin.Raj");
  const Outcome run = RunScript("command 1001\n" + kDrawLine +
                            // A new drawing: "Yes" asks for a name.
                            "answer box \"Menti\" yes\n"
                            "answer file save \"C:\\TarvoWin32\\Drawings\\Masik.Raj\"\n"
                            "command 1001\n" + kDrawLine +
                            // The close: the name chosen is that of the earlier drawing,
                            // and the user keeps it.
                            "answer file save \"C:\\TarvoWin32\\Drawings\\TarvoWin.Raj\"\n"
                            "answer box \"Felülírja\" no\n");
  ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.log;
  EXPECT_TRUE(fs::exists(Drawings() / "Masik.Raj")) << run.outcome.log;
  EXPECT_NE(run.outcome.log.find("már létezik. Felülírja? -> 7"), std::string::npos) << run.outcome.log;
  EXPECT_TRUE(FileBytes(Drawings() / "TarvoWin.Raj") == sample_);
  // Not saved: the program stays with the drawing.
  EXPECT_NE(run.outcome.log.find("refused to close"), std::string::npos) << run.outcome.log;
}

}  // namespace

namespace {

// A block move or copy waiting for its target point when the drawing is replaced or
// cleared: the next click must not write the old elements into the other drawing.
TEST(CommandsInProgress, EndWhenTheDrawingIsReplacedOrCleared) {
  Installation install;
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  const fs::path script = install.work() / "commands.tvs";
  struct Case {
    const char* name;
    const char* command;  // the block command
    const char* replace;  // what replaces or clears the drawing
  };
  const Case cases[] = {
      {"move, new drawing", "325", "command 1001\n"},
      {"copy, new drawing", "324", "command 1001\n"},
      {"move, open", "325",
       "answer file open \"C:\\TarvoWin32\\Drawings\\Ures.Raj\"\ncommand 1002\n"},
      {"copy, clear", "324", "answer box \"rajzot\" yes\ncommand 340\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(drawings / "Before.Raj");
    fs::remove(drawings / "After.Raj");
    std::ofstream(script, std::ios::trunc)
        // An empty drawing to open.
        << "command 1001\n"
           "save file \"C:\\TarvoWin32\\Drawings\\Ures.Raj\"\n"
           "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
           "command 1002\n"
           "command 29023\n"
           "wait idle\n"
           "answer box \"Menti\" no\n"
           "command " << c.command << "\n"
           "mouse click left 60 40\n"
           "mouse click left 935 530\n"
           "wait idle\n"
        << c.replace
        << "wait idle\n"
           "save file \"C:\\TarvoWin32\\Drawings\\Before.Raj\"\n"
           "mouse click left 300 300\n"
           "mouse click left 400 350\n"
           "key escape\n"
           "wait idle\n"
           "save file \"C:\\TarvoWin32\\Drawings\\After.Raj\"\n";
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(fs::exists(drawings / "After.Raj")) << run.log;
    EXPECT_TRUE(FileBytes(drawings / "After.Raj") == FileBytes(drawings / "Before.Raj")) << run.log;
  }
}

}  // namespace

namespace {

// The first start of a fresh installation takes the shipped state: no message about a
// missing state file, the whole sheet in view and a grid to snap to.
TEST(FreshInstallation, ShipsItsStateFileAndShowsTheWholeSheetWithAGrid) {
  const fs::path shipped = fs::path(TARVO_SOURCE_ROOT) / "TarvoWin32/TarvoWin32.Ini";
  ASSERT_TRUE(fs::exists(shipped));
  EXPECT_TRUE(FileBytes(shipped) == FileBytes(STATE_FILE_BUILT))
      << "root/TarvoWin32/TarvoWin32.Ini differs from what state_file_gen writes";

  Installation install;
  const fs::path script = install.work() / "first.tvs";
  std::ofstream(script) << "wait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("TarvoWin32.Ini\" fájl nem nyitható meg"), std::string::npos) << run.log;
  // The state the first session ends with: its view and grid, in the state image after
  // the 18-byte header.
  const std::string state = FileBytes(install.root() / "TarvoWin32/TarvoWin32.Ini");
  ASSERT_EQ(state.size(), 18u + 12256u);
  auto real = [&](size_t offset) {
    double value = 0;
    std::memcpy(&value, state.data() + 18 + offset, sizeof value);
    return value;
  };
  const double gridX = real(130), gridY = real(138);
  const double view[4] = {real(250), real(258), real(266), real(274)};
  EXPECT_GT(gridX, 0.0);
  EXPECT_GT(gridY, 0.0);
  // The view spans the A3 sheet (420 x 297 mm), not a millimetre of it.
  EXPECT_LE(view[0], 0.0);
  EXPECT_LE(view[1], 0.0);
  EXPECT_GE(view[2], 420.0);
  EXPECT_GE(view[3], 297.0);
  EXPECT_LT(view[2] - view[0], 1000.0);
  // What the window shows at its scales, its height too, holds the whole sheet.
  auto whole = [&](size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, state.data() + 18 + offset, sizeof value);
    return value;
  };
  const int32_t window[4] = {whole(170), whole(174), whole(178), whole(182)};
  const double xScale = real(234), yScale = real(242);
  ASSERT_GT(xScale, 0.0);
  ASSERT_GT(yScale, 0.0);
  EXPECT_GE(view[0] + xScale * (window[2] - window[0]), 420.0);
  EXPECT_GE(view[1] + yScale * (window[3] - window[1]), 297.0);
}

}  // namespace

namespace {

// The electrical shell's exit asks about a changed drawing as the generic sub-system's
// does: "Yes" whose save fails keeps the program and the drawing; "No" lets it go.
TEST(ElectricalShellExit, AFailedSaveKeepsTheProgramAndTheDrawing) {
  for (const char* answer : {"yes", "no"}) {
    SCOPED_TRACE(answer);
    Installation install("VolmarkMain");
    const fs::path drawings = install.root() / "TarvoWin32/Drawings";
    fs::copy_file(drawings / "Minta.Raj", drawings / "Vedett.Raj");
    chmod((drawings / "Vedett.Raj").c_str(), 0444);
    const std::string sample = FileBytes(drawings / "Minta.Raj");
    const fs::path script = install.work() / "exit.tvs";
    std::ofstream(script) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                             "answer dialog VolmarkBox click 1\n"
                             "open file \"C:\\TarvoWin32\\Drawings\\Vedett.Raj\"\n"
                             // The shell lets the coordinate system through: a new origin
                             // changes the drawing's settings.
                             "answer dialog PointInputModBox set 32002 \"10\" set 32003 \"20\" click 1\n"
                             "command 1008\n"
                             "wait idle\n"
                             "answer box \"Menti\" "
                          << answer << "\n";
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("\"Vedett.Raj\" rajz megváltozott"), std::string::npos) << run.log;
    EXPECT_TRUE(FileBytes(drawings / "Vedett.Raj") == sample);
    const bool refused = run.log.find("refused to close") != std::string::npos;
    EXPECT_EQ(refused, std::string(answer) == "yes") << run.log;
    if (refused) {
      EXPECT_NE(run.log.find("nem nyitható meg"), std::string::npos) << run.log;
    }
  }
}

}  // namespace

namespace {

// A damaged copy of the sample opened through the open command: the damage question,
// the sample stays open under its own name, and the save that follows writes the
// sample again, never the damage.
TEST(DamagedDrawings, AreRefusedWholeAndNeverSavedBack) {
  Installation install;
  const fs::path drawings = install.root() / "TarvoWin32/Drawings";
  const std::string sample = FileBytes(drawings / "Minta.Raj");
  const size_t lengthWord = sample.find(std::string("<Grafik_Data>\0", 14)) + 14;
  ASSERT_NE(lengthWord, std::string::npos + 14);
  // The file offset of the first live record of a type.
  auto first = [&](uint8_t type) {
    for (size_t at = lengthWord + 10; at + 11 < sample.size();) {
      int16_t length = 0;
      std::memcpy(&length, sample.data() + at, 2);
      if (length < 13) break;
      if (static_cast<uint8_t>(sample[at + 3]) == type && sample[at + 8] == 1) return at;
      at += static_cast<size_t>(length);
    }
    ADD_FAILURE() << "no record of type " << int(type);
    return size_t{0};
  };
  const size_t polyline = first(2), groupStart = first(248);
  const size_t picture = sample.find(std::string("BITMAP_FILEV\0", 13));
  ASSERT_NE(picture, std::string::npos);
  struct Case {
    const char* name;
    size_t at;
    std::string bytes;
  };
  const Case cases[] = {
      {"a record of type 77", polyline + 3, "\x4D"},
      {"a group length of 0x7FFFFFFF", groupStart + 11 + 90, std::string("\xFF\xFF\xFF\x7F", 4)},
      {"picture data that is not a QvHuf file", picture + 43, "QvXuf"},
  };
  const fs::path script = install.work() / "damaged.tvs";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = sample;
    damaged.replace(c.at, c.bytes.size(), c.bytes);
    std::ofstream(drawings / "Serult.Raj", std::ios::binary | std::ios::trunc) << damaged;
    std::ofstream(script, std::ios::trunc)
        << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
           "command 1002\n"
           "wait idle\n"
           "answer file open \"C:\\TarvoWin32\\Drawings\\Serult.Raj\"\n"
           "command 1002\n"
           "wait idle\n"
           "expect box \"Serult.Raj\"\" fájl nem TarvoCAD rajz\"\n"
           "command 1003\n"
           "wait idle\n";
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(FileBytes(drawings / "Serult.Raj") == damaged) << run.log;
    EXPECT_TRUE(FileBytes(drawings / "Minta.Raj") == sample) << run.log;
  }
}

}  // namespace
