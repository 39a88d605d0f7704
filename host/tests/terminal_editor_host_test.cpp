// The terminal editor of the fitting plans end to end through TarvoWin on the analysed
// sample: the place's strips drawn from the generation dialog, then on X1's strip page
// the terminal text command (13407) writes a free text into a terminal's column and the
// separator command (13406), switched to the right side in its dialog, puts a separator
// beside the strip's last terminal, each started from the module's command; the page
// saved afterwards holds both. A second separator (on the first terminal's left) finds
// the content list the first one built matching the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

struct Label {
  double x, y;
};

// The terminal labels of a strip page (texts whose graphic type carries bit 24), left to
// right.
std::vector<Label> StripLabels(const fs::path& page) {
  std::vector<Label> labels;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || !(r.graphicType & (1 << 24)) || r.payload.size() < sizeof(TextPayloadHead))
      continue;
    TextPayloadHead head;
    std::memcpy(&head, r.payload.data(), sizeof head);
    labels.push_back({head.x, head.y});
  }
  std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.x < b.x; });
  return labels;
}

std::string Coordinates(const Label& l) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f %.3f", l.x, l.y);
  return text;
}

TEST(FittingTerminalEditorOnAStrip, TheTextAndSeparatorCommandsChangeTheStripPage) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path generation = install.work() / "terminal_editor_strips.script";
  std::ofstream(generation, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps()
      << "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox click 1007 click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\n";
  const ProgramOutcome generated = install.Run(generation.string());
  ASSERT_EQ(generated.exitCode, 0) << generated.log;
  const std::vector<Label> labels = StripLabels(project / "MEZO__1/Szerel_1_2.Grf");
  ASSERT_GE(labels.size(), 3u) << generated.log;
  const Label first = labels.front(), last = labels.back();

  const fs::path editing = install.work() / "terminal_editor_commands.script";
  std::ofstream(editing, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps()
      << "answer box \"Menti\" no\n"
         "answer dialog SetTextStringBox set 305 \"tartalék\" click 1\n"
         "answer dialog SetTextStringBoxTranslate set 305 \"tartalék\" click 1\n"
         "answer dialog SetSorkapocsElvalasztoBox click 1701 click 1\n"
         "command 32109\nwait idle\n"
         "command 13005\nwait idle\n"
         "command 13407\nwait idle\n"
         "mouse click left " + Coordinates(first) + " drawing\nwait idle\n"
         "key escape\nwait idle\n"
         "command 13406\nwait idle\n"
         "mouse click left " + Coordinates(last) + " drawing\nwait idle\n"
         "key escape\nwait idle\n"
         "command 13406\nwait idle\n"
         "mouse click left " + Coordinates(first) + " drawing\nwait idle\n"
         "key escape\nwait idle\n"
         "save file \"C:\\TarvoWin32\\Drawings\\Sorkapocsszoveg.Raj\"\n"
         "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(editing.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SetTextStringBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SetSorkapocsElvalasztoBox"), 2u) << run.log;
  // The sample's stored content list of the strip is older than its terminals and is built
  // anew at the first separator (the question answered Yes); the list built then matches
  // the strip, so the second pick asks nothing.
  const size_t firstSeparator = run.log.find("[dialog] SetSorkapocsElvalasztoBox");
  ASSERT_NE(firstSeparator, std::string::npos);
  EXPECT_EQ(run.log.find("[dialog] VolmarkBox", firstSeparator), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const std::vector<SavedRecord> saved = SavedRecords(install.root() / "TarvoWin32/Drawings/Sorkapocsszoveg.Raj");
  bool text = false, separator = false;
  for (const SavedRecord& r : saved) {
    if (!r.live) continue;
    if (r.type == REC_TEXT && r.graphicType == 0 && r.payload.size() >= sizeof(TextPayloadHead)) {
      TextPayloadHead head;
      std::memcpy(&head, r.payload.data(), sizeof head);
      const std::string written(r.payload.begin() + sizeof head, r.payload.end());
      // Upright in the first terminal's column, 25.5 above its label.
      if (cp1250::ToUtf8(written).find("tartalék") != std::string::npos && std::abs(head.x - first.x) < 1e-6 &&
          std::abs(head.y - (first.y + 25.5)) < 1e-6)
        text = true;
    }
    if (r.graphicType == 82000 && (r.type == REC_POLYLINE || r.type == REC_FILLED_POLYLINE)) {
      const auto points = r.Points();
      // At the right border of the last terminal's column, over the strip's 75 units.
      if (points.size() >= 2 && std::abs(points.front().first - (last.x + 2.5)) < 1e-6 &&
          std::abs(std::abs(points[1].second - points[0].second) - 75) < 1e-6)
        separator = true;
    }
  }
  EXPECT_TRUE(text) << run.log;
  EXPECT_TRUE(separator) << run.log;
}

}  // namespace
