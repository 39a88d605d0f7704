// The potential list of a mounting place through TarvoWin on the analysed sample, as a
// designer asks for it: the fitting plan module started from its module button on =J01,
// its generation dialog (13401, "VizazaveGeneralBox") answered with the connection list
// button (1003) and then the dBASE wire list button (1004). X1 of +J01 carries two wires
// between its own terminals (X1:1 to X1:3, X1:2 to X1:4), each seen from both of its
// ends: the list pages and the dBASE wire list hold each of them once; in the plan-nature
// mode the rows of the new wires carry the change mark. The pages are read from the saved
// page files, the wire list with python's dbfread.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "fitting_wire_list.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The texts of a saved page, in the order the page holds them.
std::vector<std::string> PageTexts(const fs::path& page) {
  std::vector<std::string> texts;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() <= sizeof(TextPayloadHead)) continue;
    const std::string text(r.payload.begin() + sizeof(TextPayloadHead), r.payload.end());
    texts.push_back(cp1250::ToUtf8(std::string(text.c_str())));
  }
  return texts;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The fitting plan module on the analysed sample's =J01, its generation dialog answered
// with `buttons` (each starts a generation under the progress dialog).
ProgramOutcome GenerationButtonsRun(Installation& install, const std::string& buttons) {
  const fs::path script = install.work() / "fitting_potential_list.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps()
      << "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox " + buttons + " click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\n";
  return install.Run(script.string());
}

// The page of +J01 that carries the local connections' header.
fs::path LocalListPage(const fs::path& project) {
  for (const auto& entry : fs::directory_iterator(project / "MEZO__1")) {
    if (entry.path().filename().string().rfind("Szerel_", 0) != 0) continue;
    const std::vector<std::string> page = PageTexts(entry.path());
    if (std::find(page.begin(), page.end(), "Bekötések a szerelési helyen belül") != page.end()) return entry.path();
  }
  return {};
}

TEST(FittingPotentialList, TheListPagesAndTheDbaseWireListHoldEachWireOnce) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const ProgramOutcome run = GenerationButtonsRun(install, "click 1003 click 1004");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] Generalas"), 2u) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;

  // The list's first page: the local connections under their header.
  const fs::path page = LocalListPage(project);
  ASSERT_FALSE(page.empty()) << "a page of +J01 carries the local connections' header";
  const std::vector<std::string> texts = PageTexts(page);
  ASSERT_NE(std::find(texts.begin(), texts.end(), "-X1"), texts.end()) << ::testing::PrintToString(texts);
  // A row's texts follow each other: source, its point, target, its point.
  std::map<std::string, int> rows;
  for (size_t i = 0; i + 3 < texts.size(); ++i)
    if (texts[i] == "-X1" && texts[i + 2] == "-X1") ++rows[texts[i + 1] + ">" + texts[i + 2] + texts[i + 3]];
  EXPECT_EQ(rows[":1>-X1:3"] + rows[":3>-X1:1"], 1) << ::testing::PrintToString(texts);
  EXPECT_EQ(rows[":2>-X1:4"] + rows[":4>-X1:2"], 1) << ::testing::PrintToString(texts);

  // The dBASE wire list of +J01 beside the pages: the same wires, once each.
  const fs::path list = project / "MEZO__1" / "=J01+J01.Dbf";
  ASSERT_TRUE(fs::exists(list)) << list;
  const std::string records = WireListRecords(list);
  EXPECT_EQ(Count(records, "-X1:1>-X1:3 ") + Count(records, "-X1:3>-X1:1 "), 1u) << records;
  EXPECT_EQ(Count(records, "-X1:2>-X1:4 ") + Count(records, "-X1:4>-X1:2 "), 1u) << records;
}

// In the plan-nature mode against a reference project that is not there, every wire of
// +J01 counts as new: each row of the list page carries the construction mode's change
// mark (an outline and two fills on layer 3), the log names the missing reference.
TEST(FittingPotentialList, InThePlanNatureModeTheNewWiresRowsAreMarked) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  std::ofstream(project / "UserSettings.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<UserSettings>\r\n"
         "<PlanNature>\r\n<Nature Mode=\"2\"/>\r\n<Method Type=\"Construction\">\r\n"
         "<CompareProject Name=\"Nincsilyen\"/>\r\n<Datas Mode=\"1\" SameDevice=\"1\"/>\r\n"
         "<Brush Color=\"3\" Style=\"2\" Type=\"1\" Pie=\"1\"/>\r\n<Line Color=\"1\" Style=\"0\" Widht=\"3\"/>\r\n"
         "</Method>\r\n</PlanNature>\r\n</UserSettings>\r\n";
  const ProgramOutcome run = GenerationButtonsRun(install, "click 1003");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const fs::path page = LocalListPage(project);
  ASSERT_FALSE(page.empty()) << run.log;
  const std::vector<std::string> texts = PageTexts(page);
  const size_t rows = static_cast<size_t>(std::count(texts.begin(), texts.end(), "-X1"));
  ASSERT_GT(rows, 0u) << ::testing::PrintToString(texts);
  std::map<int32_t, size_t> marks;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.layer == 3 && r.graphicType >= 10111 && r.graphicType <= 10113) ++marks[r.graphicType];
  EXPECT_GT(marks[10113], 0u) << "an outline a row";
  EXPECT_EQ(marks[10113], marks[10111]);
  EXPECT_EQ(marks[10113], marks[10112]);
  // The run's log, wherever the generation settings keep it, names the reference.
  std::string log;
  for (const auto& entry : fs::recursive_directory_iterator(project))
    if (entry.path().extension() == ".txt") log += cp1250::ToUtf8(FileBytes(entry.path()));
  EXPECT_NE(log.find("Nincsilyen"), std::string::npos) << log;
}

}  // namespace
