// The TarvoWin program end to end: started on the build's installation root with a
// script that sends a command, answers a message box and saves the main window's
// image; and the exit codes of failing scripts and command lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installation.h"
#include "png_size.h"
#include "run_program.h"
#include "temp_drive.h"

namespace {

using Outcome = ProgramOutcome;

std::string WriteScript(const std::string& folder, const std::string& text) {
  const std::string path = folder + "/run.tvs";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

class TarvoWin : public ::testing::Test {
 protected:
  // A scratch folder for scripts and outputs; the program runs on a fresh copy of the
  // installation.
  std::string folder() const { return scratch_.folder(); }
  Outcome RunTarvoWin(const std::vector<std::string>& args) const { return install_.RunArgs(args); }

 private:
  TempDrive scratch_;
  Installation install_;
};

TEST_F(TarvoWin, RunsAScriptOnTheInstallationAndSavesTheMainWindow) {
  const std::string png = folder() + "/main.png";
  const std::string script = WriteScript(folder(),
                                         "# closing asks whether to save: no\n"
                                         "answer box * no\n"
                                         "command 1015\n"
                                         "wait idle\n"
                                         "save png main \"" + png + "\"\n"
                                         "command 101\n");
  const Outcome run = RunTarvoWin({"--script", script, "--width", "1024", "--height", "768"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  int width = 0, height = 0;
  const size_t at = run.log.find("main window ready, client ");
  ASSERT_NE(at, std::string::npos) << run.log;
  ASSERT_EQ(std::sscanf(run.log.c_str() + at, "main window ready, client %d x %d", &width, &height),
            2);
  EXPECT_GT(width, 0);
  EXPECT_LE(width, 1024);
  EXPECT_LE(height, 768);
  EXPECT_EQ(PngSize(png), std::make_pair(width, height));
}

// The launcher's word on the drive's files is shown in a box once the system has
// started, on the main window, in the system's own code page.
TEST_F(TarvoWin, ANoticeGivenAtTheStartIsShownInABox) {
  const std::string script = WriteScript(folder(),
                                         "answer box \"változatlanul\" ok\n"
                                         "answer box * no\n"
                                         "wait idle\n"
                                         "expect log \"TarvoWin32/DxfChr.Ini\"\n"
                                         "command 101\n");
  const Outcome run = RunTarvoWin({"--script", script, "--notice",
                                   "A fájlok változatlanul maradtak (~/drive):\n  TarvoWin32/DxfChr.Ini"});
  EXPECT_EQ(run.exitCode, 0) << run.log;
}

// The main window fits the screen it opens on, whatever the user state kept from a
// larger screen says.
TEST_F(TarvoWin, TheMainWindowFitsASmallerScreenThanTheDriveWasLastUsedOn) {
  const std::string script = WriteScript(folder(), "answer box * no\nwait idle\ncommand 101\n");
  struct Screen {
    const char* width;
    const char* height;
  } screens[] = {{"1920", "1200"}, {"1280", "1024"}, {"1024", "768"}};
  for (const Screen& screen : screens) {
    const Outcome run = RunTarvoWin({"--script", script, "--width", screen.width, "--height", screen.height});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const size_t at = run.log.find("main window ready, client ");
    ASSERT_NE(at, std::string::npos) << run.log;
    int cw = 0, ch = 0, w = 0, h = 0, x = -1, y = -1;
    ASSERT_EQ(std::sscanf(run.log.c_str() + at, "main window ready, client %d x %d, window %d x %d at (%d,%d)", &cw,
                          &ch, &w, &h, &x, &y),
              6)
        << run.log;
    // The client area is on the screen; only the frame's border may lie outside it.
    const int border = (w - cw) / 2;
    EXPECT_GE(x + border, 0) << run.log;
    EXPECT_GE(y + border, 0) << run.log;
    EXPECT_LE(x + border + cw, std::atoi(screen.width)) << run.log;
    EXPECT_LE(y + h - border, std::atoi(screen.height)) << run.log;
  }
}

TEST(Installation, IsTheCheckedInTreeWithTheBuildsProductsAndNothingRunsLeft) {
  namespace fs = std::filesystem;
  auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  // The main job of an earlier run adds its drawings to the build's own Q_win.ini.
  EXPECT_TRUE(bytes(system / "Q_win.ini") ==
              bytes(fs::path(TARVO_SOURCE_ROOT) / "TarvoWin32/Q_win.ini"));
  // The system state file is shipped; runs write theirs over the build's copy only.
  EXPECT_TRUE(bytes(system / "TarvoWin32.Ini") ==
              bytes(fs::path(TARVO_SOURCE_ROOT) / "TarvoWin32/TarvoWin32.Ini"));
  for (const char* left : {"TarvoSub.ini", "Drawings/Minta_mentett.Raj",
                           "Volmark/TarvoVolmark.ini", "Volmark/System.Sta",
                           "Volmark/config/System.Map", "UserSettings/Users.ini"})
    EXPECT_FALSE(fs::exists(system / left)) << left;
  for (const char* built : {"TarvoWin", "Drawcore32.dll", "Drawcore32Rc.dll", "libtarvoplatform.so",
                            "QvSymbl.dat", "SubSystem.dll"})
    EXPECT_TRUE(fs::is_regular_file(system / built)) << built;
}

TEST_F(TarvoWin, ExitCodesOfFailingScriptsAndCommandLines) {
  const std::string bad = WriteScript(folder(), "command 1015\nfly away\n");
  const std::string missing = folder() + "/absent.tvs";
  std::string expectFailing = folder() + "/expect.tvs";
  std::ofstream(expectFailing) << "\nexpect box \"Nincs ilyen\"\n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string log;
  } cases[] = {
      {{"--script", bad}, 1, bad + ":2: unknown command 'fly'"},
      {{"--script", missing}, 1, missing + ": the script cannot be read"},
      {{"--script", expectFailing}, 1, expectFailing + ":2: no message box contains 'Nincs ilyen'"},
      {{"--root", folder() + "/none", "--script", bad}, 2, "the drive root"},
      {{"--width", "800", "--script", bad}, 2, "--width and --height go together"},
      {{"--width", "100", "--height", "100"}, 2, "640 x 480"},
      {{"--script"}, 2, "--script needs a value"},
      {{"--fast", "1"}, 2, "unknown option '--fast'"},
      {{"--script", bad, "Minta.Raj"}, 2, "a drawing to open is not taken with --script"},
      {{"--width", "wide", "--height", "600"}, 2, "--width takes a number of pixels, not 'wide'"},
  };
  // The version goes to standard output, as --help does.
  std::string version(64, '\0');
  FILE* out = popen(TARVO_WIN_PROGRAM " --version", "r");
  ASSERT_NE(out, nullptr);
  version.resize(std::fread(version.data(), 1, version.size(), out));
  EXPECT_EQ(pclose(out), 0);
  EXPECT_EQ(version, "TarvoWin (TarvoCAD VOLMARK) 10.1\n");
  for (const Case& c : cases) {
    const Outcome run = RunTarvoWin(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.log << "\n" << run.log;
    EXPECT_NE(run.log.find(c.log), std::string::npos) << c.log << "\n" << run.log;
  }
}

}  // namespace
