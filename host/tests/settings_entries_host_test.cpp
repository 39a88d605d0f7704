// The graphic base's settings commands on a fresh installation: each loads Qv_Settings
// by path and reaches its entry, which takes the base's host record and opens its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsEntriesHostTest, TheBaseCommandsReachTheEntriesAndTheirBoxes) {
  struct Case {
    int command;
    const char* box;
  };
  const Case cases[] = {
      {11001, "SetLineAttribBox"}, {11002, "GetOpenFileNameA"}, {11003, "SetFontTypeDlgBox"}, {399, "UserProfileBox"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Installation install;
    const fs::path script = install.work() / "settings.tvs";
    std::ofstream(script) << "wait idle\n"
                             "command "
                          << c.command
                          << "\n"
                             "wait idle\n"
                             "expect log \""
                          << c.box << "\"\n";
    const ProgramOutcome run = install.Run(script.string());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The library loaded and took the record: neither the base's load failure nor a
    // refusal of the record.
    EXPECT_EQ(run.log.find("Qv_Settings.dll"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("System Data"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("ebben a változatban"), std::string::npos) << run.log;
  }
}

}  // namespace
