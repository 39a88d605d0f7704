// The project clean-up end to end through TarvoWin: the designer opens the sample
// project, starts the documentation module and its clean-up, and either leaves it or
// confirms it. Two foreign files lie in the project folder: a list file, which the
// default settings delete, and a document, which no setting deletes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  return files;
}

struct ClearRun {
  ProgramOutcome run;
  std::set<std::string> before, after;
};

ClearRun RunTheCleanUp(const std::string& answers) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, PROJECT_CLEAR_SCRIPT, answers);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  std::ofstream(project / "Regi.Txt", std::ios::binary) << "régi lista\r\n";
  std::ofstream(project / "Jegyzet.doc", std::ios::binary) << "jegyzet\r\n";
  ClearRun result;
  result.before = FilesBelow(project);
  result.run = install.Run(script);
  result.after = FilesBelow(project);
  return result;
}

std::set<std::string> Without(std::set<std::string> files, const std::string& name) {
  files.erase(name);
  return files;
}

TEST(ProjectClear, LeavingTheDialogOrTheConfirmationRemovesNothing) {
  for (const char* answers : {"answer dialog ProjectClearBox until 1 click 2\n",
                              "answer dialog QuestionForBarBox click 7\n"
                              "answer dialog ProjectClearBox until 1 click 1 click 2\n",
                              "answer dialog QuestionForBarBox click 2\n"
                              "answer dialog ProjectClearBox until 1 click 1 wait\n"}) {
    const ClearRun cleared = RunTheCleanUp(answers);
    ASSERT_EQ(cleared.run.exitCode, 0) << answers << cleared.run.log;
    EXPECT_NE(cleared.run.log.find("ProjectClearBox"), std::string::npos) << cleared.run.log;
    for (const std::string& file : cleared.before) EXPECT_TRUE(cleared.after.count(file)) << answers << file;
  }
}

TEST(ProjectClear, ConfirmedItRemovesTheSelectedListFileAndNothingElse) {
  const ClearRun cleared = RunTheCleanUp(
      "answer dialog QuestionForBarBox click 1\n"
      "answer dialog ProjectClearBox until 1 click 1 until 1653 click 1\n");
  ASSERT_EQ(cleared.run.exitCode, 0) << cleared.run.log;
  EXPECT_NE(cleared.run.log.find("QuestionForBarBox"), std::string::npos) << cleared.run.log;
  ASSERT_TRUE(cleared.before.count("Regi.Txt"));
  EXPECT_FALSE(cleared.after.count("Regi.Txt"));
  for (const std::string& file : Without(cleared.before, "Regi.Txt")) EXPECT_TRUE(cleared.after.count(file)) << file;
}

}  // namespace
