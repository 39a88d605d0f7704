// The documentation module's files end to end through TarvoWin on the sample project:
// the plan register in its three forms checked against the reviewed golden files (the
// day of the run masked), and the clean-up's delete view, which shows what the run will
// delete, with names a hostile hand put into the project folder that point outside it.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cp1250.h"
#include "external_tools.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

// The day of the run in a register: the made date of the text pages and of the HTML
// footer, and the list time of the HTML head. The plans' own dates stay.
std::string DatesMasked(const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[32];
  std::snprintf(today, sizeof today, R"(%04d\.%02d\.%02d\.)", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const std::regex day(std::string(today) + R"(( \d{2}:\d{2}:\d{2}(&#39;:\d+&#39;&#39;)?)?)");
  return std::regex_replace(text, day, "<today>");
}

std::string DbaseDateMasked(std::string table) {
  if (table.size() > 4) table[1] = table[2] = table[3] = 0;
  return table;
}

TEST(DocumentationOutputs, TheSampleProjectsRegisterMatchesItsGoldenTextTableAndPage) {
  Installation install("VolmarkMain");
  install.RealClockKept();  // the register's dates are those of the day the test runs
  const ProgramOutcome run = install.Run(SampleProjectScript(install, PLAN_REGISTER_SCRIPT, ""));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string text = FileBytes((project / "Rajzjegyzek.Txt").string());
  const std::string table = FileBytes((project / "Rajzjegyzek.Dbf").string());
  const std::string page = FileBytes((project / "Rajzjegyzek.Html").string());
  ASSERT_FALSE(text.empty() || table.empty() || page.empty()) << run.log;
  ExpectGoldenBytes(DatesMasked(text), "plan_register_golden.txt");
  ExpectGoldenBytes(DbaseDateMasked(table), "plan_register_golden.dbf");
  ExpectGoldenBytes(DatesMasked(page), "plan_register_golden.html");
  // Other programs read them as they are: the dbf package the table, xmllint the page.
  EXPECT_EQ(ReadDbf((project / "Rajzjegyzek.Dbf").string()).rfind("rizezer1:37 ", 0), 0u);
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + (project / "Rajzjegyzek.Html").string() + "' 2>&1"), "");
}

// A project made in the project manager, whose first field has its circuit page drawn
// and its plan not numbered yet: the register lists that circuit plan, and none for the
// second field, whose first circuit page was never drawn.
TEST(DocumentationOutputs, ANewProjectsDrawnCircuitPageIsListedBeforeItsPlanIsNumbered) {
  Installation install("VolmarkMain");
  const ProgramOutcome made = install.Run(PROJECT_MANAGER_NEW_SCRIPT);
  ASSERT_EQ(made.exitCode, 0) << made.log;
  const fs::path project = install.root() / "TarvoWin32/Projects" / "Újpest-2.All";
  ASSERT_TRUE(fs::is_directory(project / "MEZO__1")) << made.log;
  // The first field's circuit page drawn and saved, as the circuit module saves it: its
  // page file, and the field's count of circuit pages (the second count of the field's
  // page counts, segment (0,5,2)) grown to it.
  fs::copy_file(install.root() / "TarvoWin32/Data/Mintaprojekt.All/MEZO__1/Aram_1.Grf", project / "MEZO__1/Aram_1.Grf");
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string field = "C:\\TarvoWin32\\Projects\\" + cp1250::FromUtf8("Újpest-2") + ".All\\MEZO__1\\Mezo.Dat";
  ASSERT_GE(DataBaseUnitOpen(40, field.c_str(), 1), 0);
  int segments = 0, lengths[32];
  DataBaseGetSegmens(40, 0, 5, &segments, lengths, 32);
  if (segments < 2) {
    ASSERT_EQ(DataBaseSetSegmens(40, 0, 5, 2), 0);
  }
  std::vector<char> counts = SegmentBytes(40, 0, 5, 2);
  counts.resize(std::max<size_t>(counts.size(), 10), 0);
  const int16_t drawn = 1;
  std::memcpy(counts.data() + 2, &drawn, sizeof drawn);
  EXPECT_EQ(DataBaseSegmensWrite(40, 0, 5, 2, counts.data(), static_cast<int>(counts.size())), 0);
  DataBaseUnitClose(40);
  ASSERT_EQ(DataBaseStop(), 0);
  // The next run starts on the new project, which the shell kept; the designer is chosen
  // at its start.
  const fs::path script = install.work() / "register_new_project.script";
  std::ofstream(script, std::ios::binary) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                                          << "answer dialog VolmarkBox click 1\n"
                                          << FileBytes(fs::path(PLAN_REGISTER_SCRIPT));
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string text = cp1250::ToUtf8(FileBytes(project / "Rajzjegyzek.Txt"));
  ASSERT_NE(text.find("Bevezető mező"), std::string::npos) << "both fields are listed\n" << text;
  size_t kinds = 0;
  for (size_t at = text.find("Áramutas rajz:"); at != std::string::npos; at = text.find("Áramutas rajz:", at + 1)) ++kinds;
  EXPECT_EQ(kinds, 1u) << text;
  EXPECT_LT(text.find("Áramutas rajz:"), text.find("Bevezető mező")) << "the first field's\n" << text;
  EXPECT_NE(cp1250::ToUtf8(FileBytes(project / "Rajzjegyzek.Html")).find("Áramutas"), std::string::npos);
}

std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  return files;
}

// The delete view lists the list file the default settings delete and the two files
// whose names lead out of the project; OK deletes the list file only, and refuses the
// two, so that the files their names point at stay where they are.
TEST(DocumentationOutputs, TheCleanUpListsWhatGoesAndNoNameInTheProjectReachesOutsideIt) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(
      install, PROJECT_CLEAR_SCRIPT,
      "answer dialog QuestionForBarBox click 1\n"
      "answer dialog ProjectClearBox until 1 click 32105 save 1651 \"build/out/clear_delete_view.png\""
      " click 1 until 1653 click 1\n");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  // Names that a Linux folder can hold and that read as a way out on the system's side.
  // A fixed last write time, 2024-03-15 10:00 UTC, so that the rows' date column holds still.
  const struct utimbuf stamp{1710496800, 1710496800};
  for (const char* name : {"Regi.Txt", "..\\Kint.Txt", "C:\\TarvoWin32\\Kint.Txt"}) {
    std::ofstream(project / name, std::ios::binary) << "lista\r\n";
    utime((project / name).c_str(), &stamp);
  }
  std::ofstream(system / "Projects/Kint.Txt", std::ios::binary) << "marad\r\n";
  std::ofstream(system / "Kint.Txt", std::ios::binary) << "marad\r\n";
  const std::set<std::string> before = FilesBelow(project);

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::set<std::string> after = FilesBelow(project);
  EXPECT_FALSE(after.count("Regi.Txt"));
  EXPECT_TRUE(fs::exists(system / "Projects/Kint.Txt"));
  EXPECT_TRUE(fs::exists(system / "Kint.Txt"));
  for (const std::string& file : before) {
    if (file == "Regi.Txt") continue;
    EXPECT_TRUE(after.count(file)) << file;
  }
  ExpectGoldenPng(install.work() / "build/out/clear_delete_view.png", "clear_delete_view.png");
}

}  // namespace
