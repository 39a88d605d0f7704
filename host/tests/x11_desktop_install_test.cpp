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
  // A file manager opens the system's drawings with it.
  EXPECT_EQ(EntryValue(entry, "Exec"), launcher().filename().string() + " %F");
  EXPECT_EQ(EntryValue(entry, "MimeType"), "application/x-tarvocad-drawing;");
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

  // The entry is one that Debian's validator takes, the drawings' kind of file is known
  // to the shared MIME database by its ending, and there is a manual page.
  {
    const ProgramOutcome valid = RunProgram(
        {"/usr/bin/desktop-file-validate", (prefix() / "share/applications/tarvocad-volmark.desktop").string()}, log("validate"));
    EXPECT_EQ(valid.exitCode, 0) << valid.log;
    EXPECT_EQ(valid.log, "") << "warnings or hints";
  }
  {
    const fs::path mime = prefix() / "share/mime";
    const ProgramOutcome database = RunProgram({"/usr/bin/update-mime-database", mime.string()}, log("mime"));
    ASSERT_EQ(database.exitCode, 0) << database.log;
    const std::string globs = Bytes(mime / "globs2");
    EXPECT_NE(globs.find("application/x-tarvocad-drawing:*.raj"), std::string::npos) << globs;
  }
  const ProgramOutcome manual = RunProgram(
      {"/bin/sh", "-c", "man --warnings -E UTF-8 -l \"$0\" 2>&1 >/dev/null", (prefix() / "share/man/man1/tarvocad-volmark.1").string()},
      log("man"));
  EXPECT_EQ(manual.exitCode, 0) << manual.log;
  EXPECT_EQ(manual.log, "") << "the manual page has faults";
  const ProgramOutcome version =
      RunProgram({"/bin/sh", "-c", "\"$0\" --version >&2", launcher().string()}, log("version"));
  EXPECT_EQ(version.exitCode, 0) << version.log;
  EXPECT_EQ(ConsoleWithoutSanitizerNote(version.log), "tarvocad-volmark (TarvoCAD VOLMARK) 10.1\n");
  EXPECT_FALSE(Bytes(prefix() / "lib/tarvocad-volmark/manifest.sha256").empty());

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

// A sha256sum line of a file: its checksum and its path below the installation.
std::string ManifestLine(const fs::path& root, const std::string& file) {
  const ProgramOutcome sum = RunProgram(
      {"/bin/sh", "-c", "cd \"$0\" && sha256sum -- \"$1\" >&2", root.string(), file}, (root / "../sum.log").string());
  return sum.log.substr(0, 64) + "  " + file;
}

// A package build installs under DESTDIR: the manifest is made from the files staged
// there, is written there, and names them by their paths in the installation.
TEST_F(DesktopInstall, UnderDestdirTheManifestIsStagedWithTheFilesAndListsThem) {
  const fs::path stage = fs::path(log("stage")).replace_extension();
  const fs::path target = fs::path(log("target")).replace_extension();
  const ProgramOutcome install =
      RunProgram({"/bin/sh", "-c", "DESTDIR=\"$3\" exec \"$0\" --install \"$1\" --prefix \"$2\" >&2", TARVO_CMAKE,
                  TARVO_BUILD_DIR, target.string(), stage.string()},
                 log("install-destdir"));
  ASSERT_EQ(install.exitCode, 0) << install.log;
  EXPECT_FALSE(fs::exists(target)) << "written outside DESTDIR";
  const fs::path staged = stage / target.relative_path() / "lib/tarvocad-volmark";
  const std::string manifest = Bytes(staged / "manifest.sha256");
  EXPECT_NE(manifest.find(ManifestLine(staged / "root", "TarvoWin32/Q_win.ini") + "\n"), std::string::npos) << manifest;
  EXPECT_EQ(manifest, Bytes(prefix() / "lib/tarvocad-volmark/manifest.sha256"));
}

TEST_F(DesktopInstall, ANewInstallationRefreshesTheFilesTheUserNeverChangedAndNamesTheOnesKept) {
  ASSERT_EQ(setenv("XDG_DATA_HOME", data().c_str(), 1), 0);
  // A display that cannot be opened: the launcher lays out the drive, the system's
  // start then ends.
  ASSERT_EQ(setenv("DISPLAY", ":4711", 1), 0);
  const fs::path root = prefix() / "lib/tarvocad-volmark/root";
  const fs::path drive = data() / "tarvocad-volmark/root";
  EXPECT_EQ(RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("first")).exitCode, 2);
  ASSERT_EQ(Bytes(drive / "TarvoWin32/ToolTip.Ini"), Bytes(root / "TarvoWin32/ToolTip.Ini"));
  // The user changes one file; the next installation brings new versions of it and of
  // one the user left alone.
  std::ofstream(drive / "TarvoWin32/DxfChr.Ini", std::ios::app) << "; a tervező saját beállítása\r\n";
  const std::string mine = Bytes(drive / "TarvoWin32/DxfChr.Ini");
  std::string manifest = Bytes(prefix() / "lib/tarvocad-volmark/manifest.sha256");
  for (const char* file : {"TarvoWin32/ToolTip.Ini", "TarvoWin32/DxfChr.Ini"}) {
    const std::string before = ManifestLine(root, file);
    std::ofstream(root / file, std::ios::app) << "; új telepítés\r\n";
    const size_t at = manifest.find(before);
    ASSERT_NE(at, std::string::npos) << before;
    manifest.replace(at, before.size(), ManifestLine(root, file));
  }
  std::ofstream(prefix() / "lib/tarvocad-volmark/manifest.sha256", std::ios::binary) << manifest;

  const ProgramOutcome second = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("second"));
  EXPECT_EQ(second.exitCode, 2) << second.log;
  EXPECT_EQ(Bytes(drive / "TarvoWin32/ToolTip.Ini"), Bytes(root / "TarvoWin32/ToolTip.Ini"));
  EXPECT_EQ(Bytes(drive / "TarvoWin32/DxfChr.Ini"), mine);
  EXPECT_NE(second.log.find("1 file(s) of the drive came up to date"), std::string::npos) << second.log;
  EXPECT_NE(second.log.find("\n  TarvoWin32/DxfChr.Ini\n"), std::string::npos) << second.log;
  EXPECT_EQ(second.log.find("ToolTip.Ini"), std::string::npos) << second.log;
  // Named once: the next start of the same installation says nothing more of it.
  const ProgramOutcome third = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("third"));
  EXPECT_EQ(third.log.find("DxfChr.Ini"), std::string::npos) << third.log;
  EXPECT_EQ(Bytes(drive / "TarvoWin32/DxfChr.Ini"), mine);
  unsetenv("DISPLAY");
}

// Started from the desktop's menu the launcher has no terminal: what it says of the
// drive's files reaches the designer in a box of the system, which it is handed to.
// The installation here is a small one whose program writes down what it was given.
TEST_F(DesktopInstall, TheDesignerIsToldInTheSystemWhichFilesAnUpdateRefreshedOrKept) {
  const fs::path installation = data() / "installation";
  const fs::path drive = data() / "drive";
  const fs::path given = data() / "given.txt";
  fs::create_directories(installation / "TarvoWin32");
  const fs::path program = installation / "TarvoWin32/TarvoWin";
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << given.string()
                         << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  for (const char* file : {"Q_win.ini", "DxfChr.Ini"}) std::ofstream(installation / "TarvoWin32" / file) << file;
  ASSERT_EQ(setenv("DISPLAY", ":4711", 1), 0);
  // The drive in the designer's home folder: the box names it as the other boxes do.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ASSERT_EQ(setenv("HOME", data().c_str(), 1), 0);
  const std::vector<std::string> start = {launcher().string(), "--drive", drive.string(), "--installation",
                                          installation.string()};
  ASSERT_EQ(RunProgram(start, log("first")).exitCode, 0);
  EXPECT_EQ(Bytes(given).find("--notice"), std::string::npos) << Bytes(given);
  // The designer changed one file; the new installation brings both anew.
  std::ofstream(drive / "TarvoWin32/DxfChr.Ini", std::ios::app) << "; saját";
  for (const char* file : {"Q_win.ini", "DxfChr.Ini"})
    std::ofstream(installation / "TarvoWin32" / file, std::ios::app) << "; új";
  const ProgramOutcome second = RunProgram(start, log("second"));
  unsetenv("DISPLAY");
  if (home.empty()) unsetenv("HOME");
  else setenv("HOME", home.c_str(), 1);
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const std::string args = Bytes(given);
  const size_t notice = args.find("[--notice]\n[");
  ASSERT_NE(notice, std::string::npos) << args;
  const std::string text = args.substr(notice + 11, args.find(']', notice + 11) - notice - 11);
  EXPECT_NE(text.find("a meghajtó 1 adatfájlját is frissítette"), std::string::npos) << text;
  EXPECT_NE(text.find("változatlanul maradtak (~/drive):\n  TarvoWin32/DxfChr.Ini"), std::string::npos) << text;
  EXPECT_EQ(text.find("Q_win.ini"), std::string::npos) << text;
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
