// The documentation module's lists end to end through TarvoWin, each output read back by
// a tool of its own and compared with the golden files that
// fixtures/make_documentation_lists_golden.py writes: the deviation list as a text (the
// date of its footers masked), as a dBASE table read by the python dbf package and as an
// HTML page that xmllint reads without an error, its rows compared cell by cell; the
// function list as a CSV file with the delimiter its dialog set, as a workbook that
// LibreOffice turns into the same cells, and as an HTML page; the plan register of
// every field cut into volumes by the breaks of the project's own settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "../../modules/Zozazevaro/tests/external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string Golden(const std::string& name) { return FileBytes(std::string(TARVO_TEST_FIXTURES) + "/" + name); }

// The cells of an HTML page's table rows, one row a line, read by python's own parser.
std::string HtmlRows(const fs::path& page) {
  return RunCommand("/usr/bin/python3 " READ_HTML_ROWS " '" + page.string() + "' 2>&1");
}

// A workbook's first sheet as LibreOffice writes it as CSV (UTF-8, the given delimiter).
std::string WorkbookCells(const Installation& install, const fs::path& book, char delimiter) {
  const fs::path out = install.work() / "calc";
  fs::create_directories(out);
  const std::string profile = "file://" + (install.work() / "calc-profile").string();
  RunCommand("cd '" + out.string() + "' && HOME='" + out.string() + "' soffice -env:UserInstallation=" + profile +
             " --headless --convert-to 'csv:Text - txt - csv (StarCalc):" + std::to_string(int(delimiter)) +
             ",34,76' --outdir '" + out.string() + "' '" + book.string() + "' >/dev/null 2>&1");
  return FileBytes((out / (book.stem().string() + ".csv")).string());
}

fs::path ProjectFolder(const Installation& install) { return install.root() / "TarvoWin32/Projects/Mintaprojekt.All"; }

// The times of a run stand in the outputs as the generator's marks.
std::string Masked(std::string text) {
  static const std::regex kFooterDate("Készült: \\d{4}\\. \\S+ \\d+\\.");
  static const std::regex kListTime("\\d{4}\\.\\d{2}\\.\\d{2}\\.? \\d{2}:\\d{2}:\\d{2}('?:\\d+'')?");
  static const std::regex kMadeDate("\\d{4}\\.\\d{2}\\.\\d{2}\\. /");
  text = std::regex_replace(text, kFooterDate, "Készült: <dátum>");
  text = std::regex_replace(text, kMadeDate, "<dátum> /");
  return std::regex_replace(text, kListTime, "<időpont>");
}

// What the run wrote beside its golden file, for a look when they differ.
void ExpectGolden(const std::string& actual, const std::string& golden) {
  EXPECT_EQ(actual, Golden(golden)) << golden;
  if (actual != Golden(golden)) std::ofstream(fs::temp_directory_path() / ("written_" + golden), std::ios::binary) << actual;
}

TEST(DocumentationLists, TheDeviationListIsWrittenAsTextDbaseAndHtmlAsTheGoldenFilesSay) {
  Installation install("VolmarkMain");
  install.MainIniSet("Diffrent", "Yes");
  install.MainIniSet("Path", "C:\\Regi\\");
  const std::string script = SampleProjectScript(install, DOCUMENTATION_LISTS_DEVIATIONS_SCRIPT);
  // The comparison edition holds difference drawings of both circuit pages and of the
  // layout drawing of field 1, and of the circuit page of field 2.
  const fs::path project = ProjectFolder(install);
  const fs::path comparison = install.root() / "Regi/Mintaprojekt.All";
  for (const char* page : {"MEZO__1/Aram_1.Grf", "MEZO__1/Aram_2.Grf", "MEZO__1/Duvezido_1_1.Grf", "MEZO__2/Aram_1.Grf"}) {
    const fs::path from = project / page;
    ASSERT_TRUE(fs::exists(from)) << page;
    const fs::path to = comparison / fs::path(page).parent_path() / ("E-" + from.filename().string());
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to);
  }
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  // The paged text: one full row per plan, a page-only row for the plan's next page.
  const std::string text = FileBytes((project / "Mintaprojekt.Txt").string());
  ASSERT_FALSE(text.empty()) << run.log;
  ExpectGolden(Masked(cp1250::ToUtf8(text)), "documentation_lists_deviations.txt");
  // The dBASE table as the python dbf package reads it: one record per deviation page.
  ExpectGolden(ReadDbf((project / "Mintaprojekt.Dbf").string()), "documentation_lists_deviations_dbf.txt");
  // The HTML page: xmllint finds no error, and its rows hold the golden cells.
  const fs::path page = project / "Mintaprojekt.Html";
  ASSERT_TRUE(fs::exists(page)) << run.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  ExpectGolden(Masked(HtmlRows(page)), "documentation_lists_deviations_html.txt");
}

TEST(DocumentationLists, TheFunctionListIsWrittenAsCsvWithTheDialogsDelimiterAsAWorkbookAndAsHtml) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, DOCUMENTATION_LISTS_FUNCTIONS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path project = ProjectFolder(install);
  // The CSV file with the comma that the delimiter dialog chose, and the workbook, which
  // LibreOffice turns into the same cells.
  const std::string csv = FileBytes((project / "Mintaprojekt.Csv").string());
  ASSERT_FALSE(csv.empty()) << run.log;
  ExpectGolden(cp1250::ToUtf8(csv), "documentation_lists_functions.csv");
  const fs::path book = project / "Mintaprojekt.Xls";
  ASSERT_TRUE(fs::exists(book)) << run.log;
  std::string cells = WorkbookCells(install, book, ',');
  std::string lines;
  for (char c : cells)
    if (c != '\r') lines += c;
  std::string csvLines;
  for (char c : cp1250::ToUtf8(csv))
    if (c != '\r') csvLines += c;
  EXPECT_EQ(lines, csvLines);
  const fs::path page = project / "Mintaprojekt.Html";
  ASSERT_TRUE(fs::exists(page)) << run.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  ExpectGolden(Masked(HtmlRows(page)), "documentation_lists_functions_html.txt");
}

// Breaks before field 1's single-line drawings and before field 3 (a group of a field
// outside the project's numbers between them is dropped), in the project's own settings
// file: the register of every field gets three volumes, the first before everything.
TEST(DocumentationLists, ThePlanRegisterIsCutIntoTheVolumesOfTheProjectsBreaks) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, DOCUMENTATION_LISTS_VOLUMES_SCRIPT);
  const fs::path project = ProjectFolder(install);
  std::ofstream(project / "UserSettings.ini", std::ios::binary)
      << "[RegistryVolume]\r\nField0=1\r\nPlanType0=4\r\nField1=300\r\nField2=3\r\n";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path page = project / "Rajzjegyzek.Html";
  ASSERT_TRUE(fs::exists(page)) << run.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  ExpectGolden(Masked(HtmlRows(page)), "documentation_lists_volumes_html.txt");
}

}  // namespace
