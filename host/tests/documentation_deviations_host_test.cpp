// The documentation module's deviation register end to end through TarvoWin: with the
// differences shown against a comparison edition, the designer opens the sample project
// in the project manager, starts the documentation module from the electrical menu,
// opens the register from its panel, and writes the deviation list as text, dBASE table
// and HTML page. Each file is read back by a tool of its own: the dBASE table by the
// python dbf package, the HTML page by xmllint.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "external_tools.h"
#include "cp1250.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The list file of that extension wherever the run wrote it under the installation.
fs::path Written(const Installation& install, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(install.root()))
    if (entry.path().filename() == name) return entry.path();
  return {};
}

TEST(DocumentationDeviations, TheRegisterOfTheSampleProjectIsWrittenAsTextDbaseAndHtml) {
  Installation install("VolmarkMain");
  install.MainIniSet("Diffrent", "Yes");
  install.MainIniSet("Path", "C:\\Regi\\");
  const std::string script = SampleProjectScript(install, DOCUMENTATION_DEVIATIONS_SCRIPT);
  // The comparison edition holds the difference drawing of field 1's first circuit page.
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  const fs::path comparison = install.root() / "Regi/Mintaprojekt.All/MEZO__1";
  fs::create_directories(comparison);
  ASSERT_TRUE(fs::exists(project / "Aram_1.Grf"));
  fs::copy_file(project / "Aram_1.Grf", comparison / "E-Aram_1.Grf");

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const fs::path text = Written(install, "Mintaprojekt.Txt");
  ASSERT_FALSE(text.empty()) << run.log;
  // The one deviation page under its field, and the count of them.
  const std::string listed = FileBytes(text.string());
  EXPECT_NE(listed.find("MP-J01-A"), std::string::npos) << listed;
  EXPECT_NE(listed.find(cp1250::FromUtf8("összesen 1. tervlapon van eltérés bejegyzés!!!")), std::string::npos) << listed;
  const fs::path table = Written(install, "Mintaprojekt.Dbf");
  ASSERT_FALSE(table.empty()) << run.log;
  const std::string records = RunCommand("/usr/bin/python3 " READ_DBF " '" + table.string() + "' 2>&1");
  // The field names, then the one deviation page.
  EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 2) << records;
  const fs::path page = Written(install, "Mintaprojekt.Html");
  ASSERT_FALSE(page.empty()) << run.log;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + page.string() + "' 2>&1"), "");
  EXPECT_NE(FileBytes(page.string()).find("charset=windows-1250"), std::string::npos);
}

}  // namespace
