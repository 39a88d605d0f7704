// The documentation module's lists end to end through TarvoWin, each output read back by
// a tool of its own and compared with the golden files that
// fixtures/make_documentation_lists_golden.py writes: the deviation list as a text (the
// date of its footers masked), as a dBASE table read by the python dbf package and as an
// HTML page that xmllint reads without an error, its rows compared cell by cell; the
// function list as a CSV file with the delimiter its dialog set, as a workbook that
// LibreOffice turns into the same cells, and as an HTML page; the plan register of
// every field cut into volumes by the breaks of the project's own settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "png_pixels.h"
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

// The differences shown against the comparison edition "C:\\Regi\\", which holds difference
// drawings of both circuit pages and of the layout drawing of field 1, and of the
// circuit page of field 2 (the sample, copied into the project folder, gives them).
void DifferencesShown(const Installation& install) {
  install.MainIniSet("Diffrent", "Yes");
  install.MainIniSet("Path", "C:\\Regi\\");
  const fs::path project = ProjectFolder(install);
  const fs::path comparison = install.root() / "Regi/Mintaprojekt.All";
  for (const char* page : {"MEZO__1/Aram_1.Grf", "MEZO__1/Aram_2.Grf", "MEZO__1/Duvezido_1_1.Grf", "MEZO__2/Aram_1.Grf"}) {
    const fs::path to = comparison / fs::path(page).parent_path() / ("E-" + fs::path(page).filename().string());
    fs::create_directories(to.parent_path());
    fs::copy_file(project / page, to);
  }
}

// The fixture's steps on the sample with the differences shown.
ProgramOutcome RunWithDifferences(const Installation& install, const char* fixture) {
  const std::string script = SampleProjectScript(install, fixture);
  DifferencesShown(install);
  return install.Run(script);
}

TEST(DocumentationLists, TheDeviationListIsWrittenAsTextDbaseAndHtmlAsTheGoldenFilesSay) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWithDifferences(install, DOCUMENTATION_LISTS_DEVIATIONS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path project = ProjectFolder(install);

  // The paged text: one full row per plan, a page-only row for the plan's next page.
  const std::string text = FileBytes((project / "Mintaprojekt.Txt").string());
  ASSERT_FALSE(text.empty()) << run.log;
  ExpectGolden(Masked(cp1250::ToUtf8(text)), "documentation_lists_deviations.txt");
  // The dBASE table as the python dbf package reads it: one record per deviation page,
  // its texts in code page 852 by the installation's default conversion.
  ExpectGolden(ReadDbf((project / "Mintaprojekt.Dbf").string(), "cp852"), "documentation_lists_deviations_dbf.txt");
  // The HTML page: xmllint finds no error, and its rows hold the golden cells.
  const fs::path page = project / "Mintaprojekt.Html";
  ASSERT_TRUE(fs::exists(page)) << run.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  ExpectGolden(Masked(HtmlRows(page)), "documentation_lists_deviations_html.txt");
  // The head names the designer at work, the one the start of the shell asked for.
  EXPECT_NE(cp1250::ToUtf8(FileBytes(page.string())).find("Tervező: Kovács Péter -->"), std::string::npos);
}

// With the code page conversion switched off from the list dialog, the same records
// stand in the table in code page 1250.
TEST(DocumentationLists, TheDeviationTableKeepsCodePage1250WhenTheDialogSwitchesItsConversionOff) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWithDifferences(install, DOCUMENTATION_LISTS_UNCONVERTED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path project = ProjectFolder(install);
  ExpectGolden(ReadDbf((project / "Mintaprojekt.Dbf").string()), "documentation_lists_deviations_dbf.txt");
  // The switch is kept for the next run.
  EXPECT_NE(FileBytes((install.root() / "TarvoWin32/UserSettings/User.ini").string()).find("KonvertIs=0"),
            std::string::npos);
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
  EXPECT_NE(cp1250::ToUtf8(FileBytes(page.string())).find("Designer: Kovács Péter -->"), std::string::npos);
}

// The project manager's texts with markup characters: the facility name and field 1's
// title. Every HTML page (the deviation list, the function list, the plan register)
// writes them escaped, so that xmllint reads each page without an
// error and a reader sees them as typed; the text and the dBASE forms keep them as typed.
TEST(DocumentationLists, TheListsWriteMarkupCharactersOfTheProjectsTextsEscapedIntoTheirHtmlPages) {
  const std::string facility = "Minta <1> & \"A\" állomás", title = "Betáp 'K' <20 kV>";
  const std::string facilityEscaped = "Minta &lt;1&gt; &amp; &quot;A&quot; állomás",
                    titleEscaped = "Betáp &#39;K&#39; &lt;20 kV&gt;";
  // The designer types both into the project manager before its OK.
  auto quoted = [](const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  const std::string pick = " select 2006 0 select 2025 1 set 2004 " + quoted(facility) + " set 2022 " + quoted(title) +
                           " click 1\n";
  const std::string head = "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "answer dialog ApplDialogBox768" + pick + "answer dialog ApplDialogBox1024" + pick +
                           "command 32100\nwait idle\n";
  struct Case {
    const char* fixture;
    const char* page;
    bool differences;
    std::vector<std::string> escaped;
  } cases[] = {{DOCUMENTATION_LISTS_DEVIATIONS_SCRIPT, "Mintaprojekt.Html", true, {facilityEscaped, titleEscaped}},
               {DOCUMENTATION_LISTS_FUNCTIONS_SCRIPT, "Mintaprojekt.Html", false, {"MP-2024-01, " + facilityEscaped}},
               {DOCUMENTATION_LISTS_VOLUMES_SCRIPT, "Rajzjegyzek.Html", false, {facilityEscaped, titleEscaped}}};
  for (const Case& c : cases) {
    Installation install("VolmarkMain");
    SampleProjectCopied(install);
    const fs::path project = ProjectFolder(install);
    if (c.differences) DifferencesShown(install);
    const fs::path script = install.work() / "escaped.script";
    std::ofstream(script, std::ios::binary) << head << FileBytes(c.fixture);
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const fs::path page = project / c.page;
    ASSERT_TRUE(fs::exists(page)) << c.fixture << run.log;
    EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "") << c.fixture;
    const std::string html = cp1250::ToUtf8(FileBytes(page.string()));
    for (const std::string& text : c.escaped) EXPECT_NE(html.find(text), std::string::npos) << c.fixture << "\n" << html;
    // Outside comments no markup character of a text is left as it stands.
    std::string outside = std::regex_replace(html, std::regex("<!--[^]*?-->"), "");
    EXPECT_EQ(outside.find("<1>"), std::string::npos) << c.fixture;
    EXPECT_EQ(outside.find("<20 kV>"), std::string::npos) << c.fixture;
    EXPECT_EQ(outside.find("\"A\""), std::string::npos) << c.fixture;
    EXPECT_NE(HtmlRows(page).find(facility), std::string::npos) << c.fixture;
    if (!c.differences) continue;
    EXPECT_NE(cp1250::ToUtf8(FileBytes((project / "Mintaprojekt.Txt").string())).find(facility), std::string::npos);
    const std::string table = ReadDbf((project / "Mintaprojekt.Dbf").string(), "cp852");
    EXPECT_NE(table.find(facility + "|"), std::string::npos) << table;
    EXPECT_NE(table.find("|" + title + "|"), std::string::npos) << table;
  }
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

// The main window after the sample opened with `field` current in the project manager
// and the fixture's steps, as the fixture pictures it, toolbars included: a module that
// has ended leaves its button up; `png` gets the picture. The register window's picture,
// when the answers saved one, is checked against `registerGolden`.
std::vector<uint32_t> PageShown(const char* fixture, const std::string& answers, int field, std::string* png,
                                const char* registerGolden = nullptr, bool differences = true) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, fixture, answers, field);
  if (differences) DifferencesShown(install);
  const ProgramOutcome run = install.Run(script);
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  // Closed, the shell keeps the page's field as the current one.
  const std::string state = FileBytes((ProjectFolder(install) / "Mintaprojekt.Sta").string());
  EXPECT_GT(state.size(), 13u);
  if (state.size() > 13) {
    EXPECT_EQ(state[13], 3) << fixture << run.log;
  }
  if (registerGolden) {
    const std::string shown = FileBytes((install.work() / "build/out/register.png").string());
    EXPECT_FALSE(shown.empty()) << run.log;
    if (!shown.empty() && shown != Golden(registerGolden)) {
      std::ofstream(fs::temp_directory_path() / ("written_" + std::string(registerGolden)), std::ios::binary) << shown;
      ADD_FAILURE() << "the register's picture differs from " << registerGolden << "; the new one is written_"
                    << registerGolden << " in " << fs::temp_directory_path();
    }
  }
  const fs::path picture = install.work() / "build/out/register_page.png";
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height)) return {};
  *png = FileBytes(picture.string());
  return pixels;
}

// A page taken in the deviation register is opened by its own module in the page's
// field, not in the field the documentation module started in: here the circuit page of
// field 3 (row 14 of the register, after the common part's three single-line pages and
// the pages of fields 1 and 2) while field 1 is current. The circuit module shows it
// as it does when the designer opens it with field 3 current, and the documentation
// module, ended, leaves its toolbar button up.
TEST(DocumentationLists, APageTakenInTheDeviationRegisterOpensInItsModuleInTheFieldOfThePage) {
  std::string takenPng, directPng;
  // The register's tree shows the project, its fields and their plan kinds with the
  // module's tree pictures.
  const std::vector<uint32_t> taken = PageShown(DOCUMENTATION_LISTS_TAKE_SCRIPT,
                                                "answer dialog ExternalListingBox until 1681 save 0 \"build/out/register.png\""
                                                " select 1651 14 click 7\n",
                                                1, &takenPng, "documentation_lists_register.png");
  const std::vector<uint32_t> direct = PageShown(DOCUMENTATION_LISTS_CIRCUIT_SCRIPT, "", 3, &directPng);
  ASSERT_FALSE(direct.empty());
  // A page is drawn there, not an empty window: the page itself, with its texts and
  // symbols, as without the differences (field 3 has no comparison drawing).
  EXPECT_NE(std::count(direct.begin(), direct.end(), direct.front()), static_cast<std::ptrdiff_t>(direct.size()));
  std::string plainPng;
  EXPECT_TRUE(PageShown(DOCUMENTATION_LISTS_CIRCUIT_SCRIPT, "", 3, &plainPng, nullptr, false) == direct)
      << "field 3's circuit page shown with the differences is not the page";
  EXPECT_TRUE(taken == direct) << "the taken page differs from field 3's circuit page: both are in "
                               << fs::temp_directory_path();
  if (taken == direct) return;
  std::ofstream(fs::temp_directory_path() / "written_register_page_taken.png", std::ios::binary) << takenPng;
  std::ofstream(fs::temp_directory_path() / "written_register_page_direct.png", std::ios::binary) << directPng;
}

}  // namespace
