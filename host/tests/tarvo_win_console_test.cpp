// What TarvoWin shows on the console it was started from: the log lines of what the
// system showed go into the log file (the drive's TarvoWin32/TarvoWin.log, or the one
// --log names), not to the console; --help tells the options; and a start without a
// script and without a display to open ends at once with the reason.
#include <gtest/gtest.h>

#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installation.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// TarvoWin on the installation with the environment changed by `env`'s arguments
// (never longer than two minutes: a start that waits for no one is a failure here).
ProgramOutcome RunWith(const Installation& install, std::vector<std::string> env, std::vector<std::string> args) {
  std::vector<std::string> all = {"/usr/bin/timeout", "120", "/usr/bin/env"};
  all.insert(all.end(), env.begin(), env.end());
  all.insert(all.end(), {TARVO_WIN_PROGRAM, "--root", install.root().string(), "--width", "1024", "--height", "768"});
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(all, (install.work() / "stderr.txt").string(), install.work().string());
}

// The electrical shell's start with the designer chosen: boxes, dialogs and the
// start's animation are logged.
std::string StartScript(const Installation& install) {
  const fs::path script = install.work() / "start.tvs";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "wait idle\n";
  return script.string();
}


TEST(TarvoWinConsole, TheLogLinesGoToTheLogFileAndTheConsoleStaysQuiet) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWith(install, {"-u", "TARVO_AUTOMATION_LOG"}, {"--script", StartScript(install)});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(ConsoleWithoutSanitizerNote(run.log), "");
  const std::string log = Bytes(install.root() / "TarvoWin32/TarvoWin.log");
  EXPECT_NE(log.find("[dialog] UserProtect"), std::string::npos) << log;
  EXPECT_NE(log.find("[animation] #1001: play"), std::string::npos) << log;
  EXPECT_NE(log.find("TarvoWin: main window ready"), std::string::npos) << log;

  // --log names another file; the drive's is then left alone.
  fs::remove(install.root() / "TarvoWin32/TarvoWin.log");
  const fs::path named = install.work() / "naplo.log";
  const ProgramOutcome logged =
      RunWith(install, {"-u", "TARVO_AUTOMATION_LOG"}, {"--log", named.string(), "--script", StartScript(install)});
  ASSERT_EQ(logged.exitCode, 0) << logged.log;
  EXPECT_EQ(ConsoleWithoutSanitizerNote(logged.log), "");
  EXPECT_NE(Bytes(named).find("[dialog] UserProtect"), std::string::npos);
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/TarvoWin.log"));
  // A log file that cannot be written is a start failure, told on the console.
  const ProgramOutcome unwritable =
      RunWith(install, {}, {"--log", "/nincs/ilyen/naplo.log", "--script", StartScript(install)});
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_NE(unwritable.log.find("the log file '/nincs/ilyen/naplo.log' cannot be written"), std::string::npos)
      << unwritable.log;
}

TEST(TarvoWinConsole, WithoutAScriptTheSystemNeedsADisplayAndSaysWhyItEnds) {
  Installation install("VolmarkMain");
  const struct {
    std::vector<std::string> env;
    const char* told;
  } cases[] = {
      {{"-u", "DISPLAY"}, "there is no X display to show the system on"},
      {{"DISPLAY="}, "there is no X display to show the system on"},
      {{"DISPLAY=:4711"}, "the X display ':4711' cannot be opened"},
  };
  for (const auto& c : cases) {
    const ProgramOutcome run = RunWith(install, c.env, {});
    EXPECT_EQ(run.exitCode, 2) << c.told << "\n" << run.log;
    EXPECT_NE(run.log.find(c.told), std::string::npos) << run.log;
  }
}

TEST(TarvoWinConsole, HelpTellsTheOptionsAndTheExitCodes) {
  std::string text;
  if (FILE* out = popen((std::string("'") + TARVO_WIN_PROGRAM + "' --help").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) text += buffer;
    EXPECT_EQ(pclose(out), 0);
  }
  for (const char* option : {"usage: TarvoWin", "--root", "--script", "--display", "--width", "--log", "Exit codes"})
    EXPECT_NE(text.find(option), std::string::npos) << option << "\n" << text;
}

}  // namespace
