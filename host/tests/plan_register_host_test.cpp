// The plan register end to end through TarvoWin: the designer opens the sample project,
// starts the documentation module, and writes under the project's register name the
// register of all fields as a text, as a dBASE table, which the python dbf package reads
// back, and as an HTML page that xmllint reads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(PlanRegister, TheSampleProjectsRegisterIsWrittenAsTextAsADbaseTableAndAsAnHtmlPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, PLAN_REGISTER_SCRIPT, "");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string text = cp1250::ToUtf8(FileBytes((project / "Rajzjegyzek.Txt").string()));
  ASSERT_FALSE(text.empty()) << run.log;
  EXPECT_NE(text.find("Tervjegyzék"), std::string::npos);
  EXPECT_NE(text.find("Mező neve       :=H01  ("), std::string::npos) << text;
  EXPECT_NE(text.find("Áramutas rajz:"), std::string::npos) << text;
  EXPECT_NE(text.find("TarvoCAD VOLMARK V10.1"), std::string::npos);
  const std::string table = RunCommand("/usr/bin/python3 " READ_DBF " '" + (project / "Rajzjegyzek.Dbf").string() + "' 2>&1");
  ASSERT_EQ(table.rfind("rizezer1:37 rizezer2:37 mezo:17 ", 0), 0u) << table;
  // One record per plan row of the text, each with its kind; the texts went through the
  // installation's default conversion to code page 852, the numbers as they stand.
  EXPECT_NE(table.find("|H01|"), std::string::npos) << table;
  EXPECT_NE(table.find("|MP-H01-A/A|"), std::string::npos) << table;
  EXPECT_NE(table.find("ramutas rajz|"), std::string::npos) << table;
  EXPECT_EQ(table.find("Áramutas rajz"), std::string::npos) << table;
  size_t rows = 0;
  for (size_t at = table.find('\n'); at != std::string::npos && at + 1 < table.size(); at = table.find('\n', at + 1)) ++rows;
  size_t planRows = 0;
  for (size_t at = text.find(" lap"); at != std::string::npos; at = text.find(" lap", at + 1))
    if (text.compare(at - 1, 1, " ") != 0) ++planRows;
  EXPECT_GT(rows, 0u);
  EXPECT_EQ(rows, planRows) << table << text;
  // The HTML form lists the same plans from the collection registry, under the field's
  // heading and the plan type headings, with the project's data labelled.
  const std::string html = (project / "Rajzjegyzek.Html").string();
  EXPECT_EQ(RunCommand("xmllint --html --noout --encode utf-8 '" + html + "' 2>&1"), "");
  const std::string page = cp1250::ToUtf8(FileBytes(html));
  EXPECT_NE(page.find("Dokumentáció jegyzék"), std::string::npos) << page;
  EXPECT_NE(page.find("Áramutas tervek"), std::string::npos) << page;
  EXPECT_NE(page.find("=H01, "), std::string::npos) << page;
  EXPECT_NE(page.find("MP-H01-A"), std::string::npos) << page;
  EXPECT_NE(page.find("Megnevezés:"), std::string::npos) << page;
  EXPECT_NE(page.find("Készült:"), std::string::npos) << page;
  EXPECT_NE(page.find("</html>"), std::string::npos) << page;
}

// The register's own field selection decides which fields the selected-fields scope
// lists; with none marked the register says so and writes nothing.
TEST(PlanRegister, TheSelectedFieldsScopeListsOnlyTheFieldsMarkedInItsSelection) {
  struct Case {
    const char* answer;
    const char* field;  // every record's field, or null: no table at all
  } cases[] = {{"answer dialog SelectedField click 2065 click 1\n", nullptr},
               {"answer dialog SelectedField click 2065 select 1651 1 click 1\n", "T01"}};
  for (const Case& c : cases) {
    Installation install("VolmarkMain");
    const fs::path table = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Rajzjegyzek.Dbf";
    fs::remove(table);
    const ProgramOutcome run = install.Run(SampleProjectScript(install, PLAN_REGISTER_FIELDS_SCRIPT, c.answer));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    if (!c.field) {
      EXPECT_FALSE(fs::exists(table)) << c.answer;
      // The message box of the empty selection came between the two dialogs.
      const size_t selection = run.log.find("[dialog] SelectedField");
      ASSERT_NE(selection, std::string::npos) << run.log;
      EXPECT_NE(run.log.find("[dialog] VolmarkBox", selection), std::string::npos) << run.log;
      continue;
    }
    const std::string records = RunCommand("/usr/bin/python3 " READ_DBF " '" + table.string() + "' 2>&1");
    size_t rows = 0;
    for (size_t at = records.find('\n'); at != std::string::npos && at + 1 < records.size(); at = records.find('\n', at + 1)) {
      ++rows;
      const size_t mezo = records.find('|', records.find('|', at) + 1) + 1;
      EXPECT_EQ(records.compare(mezo, std::strlen(c.field) + 1, std::string(c.field) + "|"), 0) << records;
    }
    EXPECT_GT(rows, 0u) << records;
  }
}

}  // namespace
