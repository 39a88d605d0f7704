// The fitting plan module's own menu end to end through TarvoWin on the sample project,
// started from the module menu on field 1's fitting pages: the wire stamp table (10554)
// with its place switch refused before the place was generated, a fixed name column set
// in its dialog and the table placed with one click on the page (the drawing saved
// afterwards holds the table's header and frame); and the terminal editor's commands
// (13406-13414), each of which tells the designer that the page shows no terminal strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

constexpr char kSteps[] =
    "answer box \"Menti\" no\n"
    "answer dialog VezetekBelyegBox click 1617 click 12015 set 12041 \"40\" click 1\n"
    "command 32109\n"
    "wait idle\n"
    "answer dialog VolmarkBox shows 1656 \"A szerelési helyen használt huzaltípusok még nem ismertek: előbb generálja a hely szerelési rajzát, és csak utána kérje a hely huzaltípusait.\" click 1\n"
    "command 10554\n"
    "wait idle\n"
    "mouse click left 200 150 drawing\n"
    "wait idle\n"
    "save file \"C:\\TarvoWin32\\Drawings\\Huzalbelyeg.Raj\"\n"
    "command 101\n"
    "wait idle\n";

bool Holds(const std::vector<uint8_t>& payload, const std::string& bytes) {
  const std::vector<uint8_t> wanted(bytes.begin(), bytes.end());
  return std::search(payload.begin(), payload.end(), wanted.begin(), wanted.end()) != payload.end();
}

TEST(FittingWireStamp, TheWireStampTableIsPlacedFromTheModulesMenu) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "fitting_wire_stamp.script", kSteps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // The place switch before a generation: the box that tells why it stays off was
  // answered once it showed its text (the run fails on a box that does not).
  const size_t table = run.log.find("[dialog] VezetekBelyegBox");
  ASSERT_NE(table, std::string::npos) << run.log;
  const size_t box = run.log.rfind("[dialog] ", table - 1);
  ASSERT_NE(box, std::string::npos) << run.log;
  EXPECT_EQ(run.log.compare(box, 19, "[dialog] VolmarkBox"), 0) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;

  const std::vector<SavedRecord> saved =
      SavedRecords(install.root() / "TarvoWin32/Drawings/Huzalbelyeg.Raj");
  bool header = false, frame = false;
  for (const SavedRecord& r : saved) {
    if (!r.live) continue;
    if (r.type == 5 && Holds(r.payload, "Vezet\xE9kek:")) header = true;
    if (r.type == 2 && r.Points().size() == 5) {
      const auto points = r.Points();
      // The outline hangs from the click: 40 for the names and 30 for the marks.
      if (std::abs(points[1].first - points[0].first - 70.0) < 1e-6 && points[0].second > points[2].second)
        frame = true;
    }
  }
  EXPECT_TRUE(header) << run.log;
  EXPECT_TRUE(frame) << run.log;
}

// On a fitting page without a terminal strip every command of the terminal editor says
// so (message 401, answered only once it shows its text) and installs no step: the next
// command runs.
TEST(FittingTerminalEditor, EachCommandTellsThatThePageHasNoStrip) {
  std::string steps =
      "answer box \"Menti\" no\n"
      "command 32109\n"
      "wait idle\n"
      "answer dialog VolmarkBox shows 1656 \"A lapon nincs sorkapocs felirat a sorkapcsok sorában: a sorkapocsléc szerkesztője csak sorkapocsléc-lapon indítható.\" click 1\n";
  for (int id = 13406; id <= 13414; ++id) steps += "command " + std::to_string(id) + "\nwait idle\n";
  steps += "command 101\nwait idle\n";
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "fitting_terminal_editor.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  size_t boxes = 0;
  for (size_t at = run.log.find("[dialog] VolmarkBox"); at != std::string::npos;
       at = run.log.find("[dialog] VolmarkBox", at + 1))
    ++boxes;
  EXPECT_GE(boxes, 9u) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
}

}  // namespace
