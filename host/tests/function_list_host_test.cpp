// The function list end to end through TarvoWin: the designer opens the sample project,
// starts the documentation module and writes the function list of all fields as an HTML
// page, which xmllint reads without an error, and as a CSV file with the delimiter the
// dialog set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../modules/Zozazevaro/tests/external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(FunctionList, TheSampleProjectsListIsWrittenAsAnHtmlPageAndAsCsv) {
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
}

}  // namespace
