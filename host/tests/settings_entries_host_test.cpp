// The graphic base's settings commands on a fresh installation: each loads Qv_Settings
// by path and reaches its entry, which takes the base's host record; the boxes this
// build lacks say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsEntriesHostTest, TheBaseCommandsReachTheEntriesAndTheirMissingBoxes) {
  struct Case {
    int command;
    const char* box;
  };
  const Case cases[] = {
      {11001, "A rajz színeinek és vonalvastagságainak beállítása ebben a változatban még nem érhető el."},
      {11002, "A régi TarvoCAD rajzok (*.PLO) átalakítása ebben a változatban még nem érhető el."},
      {11003, "A rajz betűtípusainak beállítása ebben a változatban még nem érhető el."},
      {399, "A felhasználói profil beállítása ebben a változatban még nem érhető el."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Installation install;
    const fs::path script = install.work() / "settings.tvs";
    std::ofstream(script) << "answer box \"ebben a változatban\" ok\n"
                             "wait idle\n"
                             "command "
                          << c.command
                          << "\n"
                             "wait idle\n"
                             "expect box \""
                          << c.box << "\"\n";
    const ProgramOutcome run = install.Run(script.string());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The library loaded and took the record: neither the base's load failure nor a
    // refusal of the record.
    EXPECT_EQ(run.log.find("Qv_Settings.dll"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("System Data"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  }
}

}  // namespace
