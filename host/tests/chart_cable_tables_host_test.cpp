// The chart module's cable tables on the sample project, as a designer makes them: the
// module started on field 1 (=J01) from its menu command, the cable tables generated
// from its settings dialog's button, the cable-table page printed (Lap nyomtatása) to the
// PDF printer and read back with pdftotext: a row per cable of the field with its number,
// name, ends, type and label texts. The same rows come from the plan analysis' total
// generation once the cable tables are switched on in the chart module's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSteps[] =
    "answer box \"Menti\" no\n"
    "answer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
    "answer dialog WirochartBox click 1001 click 1\n"
    "command 32107\n"
    "wait idle\n"
    "command 13501\n"
    "wait idle\n"
    "command 1010\n"
    "wait idle\n"
    "expect log \"AbortDlg\"\n"
    "command 101\n"
    "wait idle\n";

// The line of `text` that holds `what`, from its start to its end; empty when none.
std::string LineWith(const std::string& text, const std::string& what, size_t from = 0) {
  const size_t at = text.find(what, from);
  if (at == std::string::npos) return "";
  const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// =J01's two cables by their catalogue labels in the printed cable table `text`: the
// four-core NYY-J before the seven-core JB-YY. Each row's lower line starts with the end
// it goes to and holds a column number under each connected core before the labels; its
// middle line above, the number and the name.
void CableTableRowsCheck(const std::string& text) {
  const size_t first = text.find("NYY-J"), second = text.find("JB-YY");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  for (const auto& [label, cores] : {std::pair{"NYY-J", 4}, {"JB-YY", 7}}) {
    const std::vector<std::string> lower = Words(LineWith(text, label));
    ASSERT_FALSE(lower.empty()) << label;
    EXPECT_EQ(lower.front().rfind("+J01/", 0), 0u) << label << "\n" << text;
    EXPECT_EQ(std::count(lower.begin(), lower.end(), "1"), cores) << label << "\n" << text;
    const size_t at = text.find(label);
    const size_t lineStart = text.rfind('\n', at);
    const size_t middleStart = text.rfind('\n', lineStart - 1);
    const std::vector<std::string> middle = Words(text.substr(middleStart + 1, lineStart - middleStart - 1));
    ASSERT_EQ(middle.size(), 2u) << label << "\n" << text;
    EXPECT_GT(std::stoi(middle[0]), 0) << label;
    EXPECT_EQ(middle[1], label == std::string("NYY-J") ? "-W1" : "-W2") << label;
  }
  EXPECT_NE(text.find("+J01/Sorkapocs"), std::string::npos) << text;
}

TEST(ChartCableTables, TheFieldsCablesArePrintedAsRowsOfTheCableTable) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "chart_cable_tables.script", kSteps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] TervGeneralas"), 1u) << run.log;

  // The run's page file of the cable tables, and the log without a missing part.
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_TRUE(fs::exists(field / "AramKabel_1.Grf")) << run.log;
  for (const auto& entry : fs::directory_iterator(field.parent_path())) {
    if (entry.path().extension() != ".txt") continue;
    EXPECT_EQ(cp1250::ToUtf8(FileBytes(entry.path())).find("még nem készült el"), std::string::npos)
        << entry.path();
  }

  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string text = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 '" + pdfs[0].string() + "' - 2>&1");
  CableTableRowsCheck(text);
}

// The plan analysis' total generation with the chart module's cable tables switched on in
// its settings dialog (1101): the worker calls the chart module's cable tables for every
// field, and the documentation module's print at the script's end, one job of every page,
// carries =J01's cable table page with its rows.
TEST(ChartCableTables, ThePlanAnalysisTotalGenerationDrawsTheCableTables) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_TRUE(fs::exists(field / "AramKabel_1.Grf")) << run.log;

  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  // The job's pages one by one; =J01's cable table is the page titled as the cables'
  // circuit plan with the field's drawing number.
  const std::string text = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 '" + pdfs[0].string() + "' - 2>&1");
  std::vector<std::string> tables;
  std::istringstream pages(text);
  for (std::string page; std::getline(pages, page, '\f');)
    if (page.find("Kábelek áramutas terve") != std::string::npos && page.find("MP-J01-A") != std::string::npos)
      tables.push_back(page);
  ASSERT_EQ(tables.size(), 1u) << text;
  CableTableRowsCheck(tables[0]);
}

}  // namespace

