// The drawing file dialogs of the graphic base as a user meets them through TarvoWin's
// scripts: the open dialog's default button says it opens, the save dialog's that it
// saves (the log gives a file dialog's default button in brackets after its title).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "installation.h"

namespace {

// The log line of the first file dialog of the function, or an empty text.
std::string DialogLine(const std::string& log, const std::string& function) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[common dialog] " + function + " ", 0) == 0) return line;
  return "";
}

TEST(FileDialogLabels, OpenAndSaveDialogsOfferOpeningAndSaving) {
  Installation install;
  const auto script = install.work() / "labels.tvs";
  std::ofstream(script) << "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "answer file save \"C:\\TarvoWin32\\Drawings\\Masolat.Raj\"\n"
                           "command 1002\n"
                           "command 1004\n"
                           "wait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(DialogLine(run.log, "GetOpenFileNameA").find(" [Megnyitás]: "), std::string::npos) << run.log;
  EXPECT_NE(DialogLine(run.log, "GetSaveFileNameA").find(" [Mentés]: "), std::string::npos) << run.log;
}

}  // namespace
