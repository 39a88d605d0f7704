// The function list end to end through TarvoWin: the designer opens the sample project,
// starts the documentation module and writes the function list of all fields as an HTML
// page, which xmllint reads without an error, as a CSV file with the delimiter the
// dialog set, and as a workbook, which xlrd reads with the header colour chosen in the
// palette chooser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(FunctionList, TheSampleProjectsListIsWrittenAsAnHtmlPageAsCsvAndAsAWorkbook) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, FUNCTION_LIST_SCRIPT, ""));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path page = project / "Mintaprojekt.Html";
  ASSERT_TRUE(fs::exists(page)) << run.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  const std::string html = FileBytes(page.string());
  EXPECT_NE(html.find("charset=windows-1250"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_NE(cp1250::ToUtf8(html).find("Készülékek és sorkapcsok funkcióleírás listája"), std::string::npos);
  const std::string csv = cp1250::ToUtf8(FileBytes((project / "Mintaprojekt.Csv").string()));
  EXPECT_EQ(csv.rfind("Szereléshely;Helyelnevezés;Tervjel;Kártya;Kapocspont;Funkcióleírás", 0), 0u) << csv;

  // The workbook: the header in the chosen palette colour (cell 1013: position 12, Excel
  // colour 20), the widths of the settings, as many rows as the CSV file.
  const fs::path book = project / "Mintaprojekt.Xls";
  ASSERT_TRUE(fs::exists(book)) << run.log;
  const std::string dump = RunCommand(
      "/usr/bin/python3 -c \"import sys, xlrd\n"
      "b = xlrd.open_workbook(sys.argv[1], formatting_info=True); s = b.sheet_by_index(0)\n"
      "print(s.name, s.nrows, [s.colinfo_map[c].width for c in range(s.ncols)])\n"
      "for r in range(s.nrows):\n"
      "  xf = b.xf_list[s.cell(r, 0).xf_index]\n"
      "  print(';'.join(s.row_values(r)), xf.background.pattern_colour_index, b.font_list[xf.font_index].weight)\n"
      "\" '" + book.string() + "' 2>&1");
  size_t lines = 0;
  for (char c : csv) lines += c == '\n';
  EXPECT_EQ(dump.rfind("Funkciólista " + std::to_string(lines) + " [4969, 8369, 3138, 2092, 3661, 18309]\n", 0), 0u)
      << dump;
  EXPECT_NE(dump.find("\nSzereléshely;Helyelnevezés;Tervjel;Kártya;Kapocspont;Funkcióleírás 20 700\n"), std::string::npos)
      << dump;
}

}  // namespace
