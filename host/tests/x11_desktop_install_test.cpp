// The system installed as a desktop program: `cmake --install` lays out the launcher,
// the desktop entry, the icon and the installation under a prefix; the launcher says
// what it takes, refuses in words when there is no display, and on a private X server
// starts the system on a drive of the user's own, made under the XDG data folder from
// the installation with the sample project in place.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_size.h"
#include "run_program.h"
#include "temp_drive.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The value of a key of the desktop entry's main group, or "".
std::string EntryValue(const std::string& entry, const std::string& key) {
  const size_t at = entry.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  const size_t value = at + key.size() + 2;
  return entry.substr(value, entry.find('\n', value) - value);
}

class DesktopInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // What it installs is listed on its standard output, which the log takes too.
    const ProgramOutcome install =
        RunProgram({"/bin/sh", "-c", "exec \"$0\" --install \"$1\" --prefix \"$2\" >&2", TARVO_CMAKE, TARVO_BUILD_DIR,
                    prefix().string()},
                   log("install"));
    ASSERT_EQ(install.exitCode, 0) << install.log;
  }
  fs::path prefix() const { return fs::path(scratch_.folder()) / "prefix"; }
  fs::path launcher() const { return prefix() / "bin/tarvocad-volmark"; }
  fs::path data() const { return fs::path(scratch_.folder()) / "data"; }
  std::string log(const std::string& name) const { return scratch_.folder() + "/" + name + ".log"; }

 private:
  TempDrive scratch_;
};

TEST_F(DesktopInstall, LaysOutTheLauncherItsEntryIconAndInstallationAndTheLauncherNeedsADisplay) {
  EXPECT_EQ(fs::status(launcher()).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  const std::string entry = Bytes(prefix() / "share/applications/tarvocad-volmark.desktop");
  ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  EXPECT_EQ(EntryValue(entry, "Type"), "Application");
  EXPECT_EQ(EntryValue(entry, "Exec"), launcher().filename().string());
  EXPECT_EQ(EntryValue(entry, "Terminal"), "false");
  EXPECT_EQ(EntryValue(entry, "StartupWMClass"), "TarvoWin");
  EXPECT_FALSE(EntryValue(entry, "Name").empty());
  for (int size : {48, 256}) {
    const fs::path icon = prefix() / ("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                      "/apps/" + EntryValue(entry, "Icon") + ".png");
    EXPECT_EQ(PngSize(icon.string()), std::make_pair(size, size)) << icon;
  }
  const fs::path system = prefix() / "lib/tarvocad-volmark/root/TarvoWin32";
  for (const char* file : {"TarvoWin", "Drawcore32.dll", "VolmarkMain.dll", "Volmark/Wirograph.Dll",
                           "Q_win.ini", "UserSettings/SaveMod.Ini", "Packers/ProjectLoad.sh",
                           "Data/Mintaprojekt.All/Mintaprojekt.Let"})
    EXPECT_TRUE(fs::is_regular_file(system / file)) << file;
  EXPECT_EQ(fs::status(system / "Packers/zip_packer.sh").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  // Only what a fresh installation has: no log or state file of an earlier run.
  for (const char* left : {"TarvoWin.log", "Volmark/System.Sta", "UserSettings/Users.ini"})
    EXPECT_FALSE(fs::exists(system / left)) << left;

  // The launcher tells what it takes, and without a display it says so and ends.
  ASSERT_EQ(setenv("XDG_DATA_HOME", data().c_str(), 1), 0);
  ASSERT_EQ(unsetenv("DISPLAY"), 0);
  const ProgramOutcome help = RunProgram({launcher().string(), "--help"}, log("help"));
  EXPECT_EQ(help.exitCode, 0) << help.log;
  const ProgramOutcome none = RunProgram({launcher().string()}, log("none"));
  EXPECT_EQ(none.exitCode, 2) << none.log;
  EXPECT_NE(none.log.find("no X display"), std::string::npos) << none.log;
  // A display that is named but cannot be opened ends the start as well, with its name.
  ASSERT_EQ(setenv("DISPLAY", ":4711", 1), 0);
  const ProgramOutcome closed = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("closed"));
  EXPECT_EQ(closed.exitCode, 2) << closed.log;
  EXPECT_NE(closed.log.find("':4711' cannot be opened"), std::string::npos) << closed.log;
  unsetenv("DISPLAY");
}

TEST_F(DesktopInstall, TheLauncherStartsTheSystemOnTheDisplayOnADriveOfTheUsersOwn) {
  if (!ToolInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is needed (scripts/packages.txt)";
  XvfbSession x(1280, 1024);
  ASSERT_TRUE(x.ok()) << "the virtual X server did not start";
  ASSERT_EQ(setenv("XDG_DATA_HOME", data().c_str(), 1), 0);
  ASSERT_EQ(setenv("DISPLAY", x.display().c_str(), 1), 0);
  const ProgramReaper reaper{StartProgram({launcher().string()}, log("session"))};
  unsetenv("DISPLAY");
  // The electrical shell's start asks for the designer: the system runs on the display.
  EXPECT_NE(x.WaitForWindow("Felhasználó és tervezők", 60000, true), 0u) << Bytes(log("session"));

  const fs::path drive = data() / "tarvocad-volmark/root/TarvoWin32";
  EXPECT_TRUE(fs::is_regular_file(drive / "Projects/Mintaprojekt.All/Mintaprojekt.Let"));
  EXPECT_TRUE(fs::is_regular_file(drive / "Q_win.ini"));
  EXPECT_FALSE(fs::is_symlink(drive / "Q_win.ini"));
  // The programs are the installation's own, so that an update reaches every drive.
  ASSERT_TRUE(fs::is_symlink(drive / "Volmark/Wirograph.Dll"));
  EXPECT_TRUE(fs::equivalent(drive / "Volmark/Wirograph.Dll",
                             prefix() / "lib/tarvocad-volmark/root/TarvoWin32/Volmark/Wirograph.Dll"));
}

}  // namespace
