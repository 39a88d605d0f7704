// The system installed as a desktop program: `cmake --install` lays out the launcher,
// the desktop entry, the icon and the installation under a prefix; the launcher says
// what it takes, refuses in words when there is no display, and on a private X server
// starts the system on a drive of the user's own, made under the XDG data folder from
// the installation with the sample project in place.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "new_project.h"  // kDesignerSignInSteps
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

// Installing again over an older installation: the manifest lists what this one
// installs, and of the rest only the files the older manifest listed are removed.
TEST_F(DesktopInstall, InstallingAgainRemovesOnlyWhatTheOlderInstallationListedAndThisOneNoLongerInstalls) {
  const fs::path lib = prefix() / "lib/tarvocad-volmark";
  const std::string installed = Bytes(lib / "manifest.sha256");
  std::string older = installed;
  for (const char* file : {"TarvoWin32/Régi.ini", "TarvoWin32/Régi mappa/Elhagyott lista.txt"}) {
    fs::create_directories((lib / "root" / file).parent_path());
    std::ofstream(lib / "root" / file) << file;
    older += ManifestLine(lib / "root", file) + "\n";
  }
  // A line that names a file outside the installation's drive is never followed.
  std::ofstream(lib / "outside.txt") << "a prefix's own";
  older += std::string(64, '0') + "  ../outside.txt\n";
  std::ofstream(lib / "manifest.sha256", std::ios::binary) << older;
  // Neither is a file that no installation listed.
  std::ofstream(lib / "root/TarvoWin32/Saját.txt") << "a user's own";

  const ProgramOutcome again =
      RunProgram({"/bin/sh", "-c", "exec \"$0\" --install \"$1\" --prefix \"$2\" >&2", TARVO_CMAKE, TARVO_BUILD_DIR,
                  prefix().string()},
                 log("again"));
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_FALSE(fs::exists(lib / "root/TarvoWin32/Régi.ini"));
  EXPECT_FALSE(fs::exists(lib / "root/TarvoWin32/Régi mappa/Elhagyott lista.txt"));
  EXPECT_EQ(Bytes(lib / "outside.txt"), "a prefix's own");
  EXPECT_EQ(Bytes(lib / "root/TarvoWin32/Saját.txt"), "a user's own");
  EXPECT_EQ(Bytes(lib / "manifest.sha256"), installed);
}

// The installation in the prefix brings a new version of `file`, changed by `change`,
// and its manifest says so.
void NewVersion(const fs::path& lib, const std::string& file, const std::function<void(std::string&)>& change) {
  const fs::path root = lib / "root";
  const std::string before = ManifestLine(root, file);
  std::string bytes = Bytes(root / file);
  change(bytes);
  std::ofstream(root / file, std::ios::binary | std::ios::trunc) << bytes;
  std::string manifest = Bytes(lib / "manifest.sha256");
  const size_t at = manifest.find(before);
  ASSERT_NE(at, std::string::npos) << before;
  manifest.replace(at, before.size(), ManifestLine(root, file));
  std::ofstream(lib / "manifest.sha256", std::ios::binary | std::ios::trunc) << manifest;
}

// The installation in the prefix brings `file`, which the older one did not have.
void NewFile(const fs::path& lib, const std::string& file, const std::string& bytes) {
  std::ofstream(lib / "root" / file, std::ios::binary) << bytes;
  std::ofstream(lib / "manifest.sha256", std::ios::binary | std::ios::app) << ManifestLine(lib / "root", file) << "\n";
}

std::function<void(std::string&)> Appending(const std::string& text) {
  return [text](std::string& bytes) { bytes += text; };
}

std::function<void(std::string&)> Replacing(const std::string& what, const std::string& with) {
  return [what, with](std::string& bytes) {
    const size_t at = bytes.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    bytes.replace(at, what.size(), with);
  };
}

// A drive used once: the system wrote its settings into its ini file and its state file,
// the designer changed a packer script. The new installation reaches every one of them
// without taking what either wrote: a default the drive never changed takes the new
// value, one the system changed keeps the system's.
TEST_F(DesktopInstall, ANewInstallationReachesAUsedDrivesFilesAndKeepsWhatTheSystemAndTheDesignerWrote) {
  ASSERT_EQ(setenv("XDG_DATA_HOME", data().c_str(), 1), 0);
  // A display that cannot be opened: the launcher lays out the drive, the system's
  // start then ends.
  ASSERT_EQ(setenv("DISPLAY", ":4711", 1), 0);
  const fs::path lib = prefix() / "lib/tarvocad-volmark";
  const fs::path root = lib / "root";
  const fs::path drive = data() / "tarvocad-volmark/root";
  EXPECT_EQ(RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("first")).exitCode, 2);
  ASSERT_EQ(Bytes(drive / "TarvoWin32/ToolTip.Ini"), Bytes(root / "TarvoWin32/ToolTip.Ini"));
  const fs::path settings = drive / "TarvoWin32/Q_win.ini";
  std::string written = Bytes(settings);
  Replacing("PasteMem=1000000\r\n", "PasteMem=2000000\r\n")(written);
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << written << "[Iroda]\r\nPapir=A3\r\n";
  const fs::path state = drive / "TarvoWin32/TarvoWin32.Ini";
  std::string saved = Bytes(state);
  saved[40] ^= 1;
  std::ofstream(state, std::ios::binary | std::ios::trunc) << saved;
  std::ofstream(drive / "TarvoWin32/Packers/zip_packer.sh", std::ios::app) << "# a tervező sora\n";
  const std::string script = Bytes(drive / "TarvoWin32/Packers/zip_packer.sh");

  NewVersion(lib, "TarvoWin32/ToolTip.Ini", Appending("; új telepítés\r\n"));
  NewVersion(lib, "TarvoWin32/Q_win.ini", Replacing("RajzMem=4000000\r\nPasteMem=1000000\r\n",
                                                    "RajzMem=8000000\r\nPasteMem=1500000\r\nUjMem=5\r\n"));
  NewVersion(lib, "TarvoWin32/Q_win.ini", Appending("[Uj]\r\nKulcs=1\r\n"));
  NewVersion(lib, "TarvoWin32/Packers/zip_packer.sh", Appending("# új telepítés\n"));
  NewVersion(lib, "TarvoWin32/TarvoWin32.Ini", [](std::string& bytes) { bytes[41] ^= 1; });
  NewFile(lib, "TarvoWin32/UserSettings/Uj.ini", "[Uj]\r\nKulcs=2\r\n");

  const ProgramOutcome second = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("second"));
  EXPECT_EQ(second.exitCode, 2) << second.log;
  EXPECT_EQ(Bytes(drive / "TarvoWin32/ToolTip.Ini"), Bytes(root / "TarvoWin32/ToolTip.Ini"));
  const std::string merged = Bytes(settings);
  EXPECT_NE(merged.find("RecBuffMem=200000\r\nRajzMem=8000000\r\nPasteMem=2000000\r\nUjMem=5\r\n"), std::string::npos)
      << merged;
  EXPECT_EQ(merged.find("PasteMem=1500000"), std::string::npos) << merged;
  EXPECT_NE(merged.find("\r\n[Iroda]\r\nPapir=A3\r\n"), std::string::npos) << merged;
  EXPECT_TRUE(merged.ends_with("\r\n[Uj]\r\nKulcs=1\r\n")) << merged;
  EXPECT_EQ(Bytes(state), saved);
  EXPECT_EQ(Bytes(drive / "TarvoWin32/Packers/zip_packer.sh"), script);
  EXPECT_EQ(Bytes(drive / "TarvoWin32/Packers/zip_packer.sh.uj"), Bytes(root / "TarvoWin32/Packers/zip_packer.sh"));
  EXPECT_EQ(Bytes(drive / "TarvoWin32/UserSettings/Uj.ini"), "[Uj]\r\nKulcs=2\r\n");
  const std::string place = " (" + drive.string() + "):\n";
  EXPECT_NE(second.log.find("copied onto it" + place + "  TarvoWin32/UserSettings/Uj.ini\n"), std::string::npos)
      << second.log;
  EXPECT_NE(second.log.find("up to date with the installation" + place + "  TarvoWin32/ToolTip.Ini\n"),
            std::string::npos) << second.log;
  EXPECT_NE(second.log.find("the values changed on the drive stay" + place + "  TarvoWin32/Q_win.ini\n"),
            std::string::npos) << second.log;
  for (const char* key : {"[mem] RajzMem=8000000", "[mem] UjMem=5", "[Uj] Kulcs=1"})
    EXPECT_NE(second.log.find("\n  TarvoWin32/Q_win.ini: " + std::string(key) + "\n"), std::string::npos) << key;
  EXPECT_EQ(second.log.find("PasteMem"), std::string::npos) << second.log;
  EXPECT_NE(second.log.find("beside its file" + place +
                            "  TarvoWin32/Packers/zip_packer.sh (new version: zip_packer.sh.uj)\n"),
            std::string::npos) << second.log;
  EXPECT_EQ(second.log.find("TarvoWin32.Ini"), std::string::npos) << second.log;
  // Named once: the next start of the same installation says nothing more of them.
  const ProgramOutcome third = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("third"));
  EXPECT_EQ(third.log.find(place), std::string::npos) << third.log;
  EXPECT_EQ(Bytes(settings), merged);
  EXPECT_EQ(Bytes(drive / "TarvoWin32/Packers/zip_packer.sh"), script);
  unsetenv("DISPLAY");
}

// Started from the desktop's menu the launcher has no terminal: what it says of the
// drive's files reaches the designer in a box of the system, which it is handed to.
// The installation here is a small one whose program writes down what it was given; the
// installed program answers whether a system runs on the drive.
class LauncherNotice : public DesktopInstall {
 protected:
  void SetUp() override {
    DesktopInstall::SetUp();
    fs::create_directories(installation() / "TarvoWin32");
    const fs::path program = installation() / "TarvoWin32/TarvoWin";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do [ \"$a\" != --in-use ] || exec '"
                           << (prefix() / "lib/tarvocad-volmark/root/TarvoWin32/TarvoWin").string()
                           << "' \"$@\"; done\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                           << given().string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    ASSERT_EQ(setenv("DISPLAY", ":4711", 1), 0);
    // The drive in the designer's home folder: the box names it as the other boxes do.
    if (const char* home = std::getenv("HOME")) home_ = home;
    ASSERT_EQ(setenv("HOME", data().c_str(), 1), 0);
  }
  void TearDown() override {
    unsetenv("DISPLAY");
    if (home_.empty()) unsetenv("HOME");
    else setenv("HOME", home_.c_str(), 1);
  }
  fs::path installation() const { return data() / "installation"; }
  fs::path drive() const { return data() / "drive"; }
  fs::path given() const { return data() / "given.txt"; }
  void Ship(const std::string& file, const std::string& bytes) const {
    fs::create_directories((installation() / file).parent_path());
    std::ofstream(installation() / file, std::ios::binary | std::ios::trunc) << bytes;
  }
  void Change(const std::string& file, const std::string& added) const {
    std::ofstream(drive() / file, std::ios::binary | std::ios::app) << added;
  }
  // The text of the box the system was handed at the start, "" for none.
  std::string Start(const std::string& name) const { return Start(name, drive().string()); }
  std::string Start(const std::string& name, const std::string& drive) const {
    const ProgramOutcome run =
        RunProgram({launcher().string(), "--drive", drive, "--installation", installation().string()}, log(name));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const std::string args = Bytes(given());
    const std::string option("--notice\0", 9);
    const size_t notice = args.find(option);
    if (notice == std::string::npos) return "";
    const size_t text = notice + option.size();
    return args.substr(text, args.find('\0', text) - text);
  }

 private:
  std::string home_;
};

TEST_F(LauncherNotice, TheDesignerIsToldWhichFilesAnUpdateRefreshedCompletedOrKept) {
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=1\r\n");
  Ship("TarvoWin32/Packers/zip_packer.sh", "zip\n");
  // More files than a box can name.
  for (int i = 1; i <= 21; ++i) Ship("TarvoWin32/Data/" + std::to_string(100 + i) + ".txt", "régi");
  EXPECT_EQ(Start("first"), "");
  Change("TarvoWin32/Q_win.ini", "[Window]\r\nX=5\r\n");
  Change("TarvoWin32/Packers/zip_packer.sh", "# saját\n");
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=1\r\nPasteMem=3\r\n");
  Ship("TarvoWin32/Packers/zip_packer.sh", "zip # új\n");
  for (int i = 1; i <= 21; ++i) Ship("TarvoWin32/Data/" + std::to_string(100 + i) + ".txt", "új");

  const std::string text = Start("second");
  EXPECT_NE(text.find("frissítette (~/drive):\n  TarvoWin32/Data/101.txt\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  TarvoWin32/Data/120.txt\n  … és további 1 fájl\n\n"), std::string::npos) << text;
  EXPECT_NE(text.find("a meghajtón módosított értékeik megmaradtak (~/drive):\n  TarvoWin32/Q_win.ini\n\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("ezeket a meghajtón módosították, ezért változatlanul maradtak; az új változat mellettük van "
                      "(~/drive):\n  TarvoWin32/Packers/zip_packer.sh (az új változat: zip_packer.sh.uj)"),
            std::string::npos) << text;
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Q_win.ini"), "[mem]\r\nRajzMem=1\r\nPasteMem=3\r\n[Window]\r\nX=5\r\n");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Packers/zip_packer.sh"), "zip\n# saját\n");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Packers/zip_packer.sh.uj"), "zip # új\n");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Data/121.txt"), "új");
}

// An ini file changed on the drive is merged key by key with the version it was given:
// what the drive never changed follows the new version, what it changed stays. Each case
// is a file of its own in one installation; the drive's bytes are written after the
// first start, the new version is brought for the second.
TEST_F(LauncherNotice, AnIniFileChangedOnTheDriveFollowsTheNewVersionWhereTheDriveNeverChangedIt) {
  struct Case {
    const char* file;
    std::string given, drive, next, merged;
    std::vector<std::string> named;  // the keys the notice names, UTF-8 as it shows them
  };
  const std::vector<Case> cases = {
      {"Alap.ini",  // a default changed, the system's own value
       "[mem]\r\nRajzMem=4000000\r\nPasteMem=1000000\r\n", "[mem]\r\nRajzMem=4000000\r\nPasteMem=2000000\r\n",
       "[mem]\r\nRajzMem=8000000\r\nPasteMem=1500000\r\n", "[mem]\r\nRajzMem=8000000\r\nPasteMem=2000000\r\n",
       {"+ Alap.ini: [mem] RajzMem=8000000"}},
      {"Elhagyott.ini",  // keys and a section the new version dropped; what the drive changed stays
       "[mem]\r\nRegi=1\r\nMarad=1\r\nValtozott=1\r\n[Regi]\r\nA=1\r\n\r\n[Sajat]\r\nB=1\r\n[Ablak]\r\nX=0\r\n",
       "[mem]\r\nregi = 1 \r\nMarad=1\r\nValtozott=2\r\n[REGI]\r\nA=1\r\n\r\n[Sajat]\r\nB=2\r\n[Ablak]\r\nX=5\r\n",
       "[mem]\r\nMarad=1\r\n[Ablak]\r\nX=0\r\n", "[mem]\r\nMarad=1\r\nValtozott=2\r\n[Sajat]\r\nB=2\r\n[Ablak]\r\nX=5\r\n",
       {"- Elhagyott.ini: [mem] regi", "- Elhagyott.ini: [REGI] A"}},
      {"Bovul.ini",  // a new key and a new section, with their comments; line ends as the drive has them
       "[mem]\n; m\xe9ret\nA=1\n", "[mem]\n; m\xe9ret\nA=2\n",
       "[mem]\n; m\xe9ret\nA=1\n; \xfaj kulcs\nB=1\n[\xdaj]\nC=1\n",
       "[mem]\n; m\xe9ret\nA=2\n; \xfaj kulcs\nB=1\n\n[\xdaj]\nC=1\n", {"+ Bovul.ini: [mem] B=1", "+ Bovul.ini: [Új] C=1"}},
      {"Magyar.ini",  // CP1250 text kept byte for byte where untouched, a key of accented name taken
       "; T\xe1rvo be\xe1ll\xedt\xe1sai\r\n[Be\xe1ll\xedt\xe1s]\r\nF\xe1jl=r\xe9gi\r\nN\xe9v=Gy\xf5r\r\n",
       "; T\xe1rvo be\xe1ll\xedt\xe1sai\r\n[Be\xe1ll\xedt\xe1s]\r\nF\xe1jl=r\xe9gi\r\nN\xe9v=Gy\xf5r\r\nAblak=3",
       "; T\xe1rvo be\xe1ll\xedt\xe1sai\r\n[Be\xe1ll\xedt\xe1s]\r\nF\xe1jl=\xfaj\r\nN\xe9v=Gy\xf5r\r\n",
       "; T\xe1rvo be\xe1ll\xedt\xe1sai\r\n[Be\xe1ll\xedt\xe1s]\r\nF\xe1jl=\xfaj\r\nN\xe9v=Gy\xf5r\r\nAblak=3\r\n",
       {"+ Magyar.ini: [Beállítás] Fájl=új"}},
      {"Egyezik.ini",  // the drive changed the very key the new version changes alike: nothing to do
       "[mem]\r\nA=1\r\n", "[mem]\r\nA=2\r\n", "[mem]\r\nA=2\r\n", "[mem]\r\nA=2\r\n", {}},
  };
  for (const Case& c : cases) Ship(std::string("TarvoWin32/") + c.file, c.given);
  std::string many;
  for (int i = 1; i <= 21; ++i) many += "K" + std::to_string(100 + i) + "=1\r\n";
  Ship("TarvoWin32/Sok.ini", "[Sok]\r\nA=1\r\n");
  EXPECT_EQ(Start("first"), "");
  for (const Case& c : cases)
    std::ofstream(drive() / "TarvoWin32" / c.file, std::ios::binary | std::ios::trunc) << c.drive;
  Change("TarvoWin32/Sok.ini", "B=1\r\n");
  for (const Case& c : cases) Ship(std::string("TarvoWin32/") + c.file, c.next);
  Ship("TarvoWin32/Sok.ini", "[Sok]\r\nA=1\r\n" + many);

  const std::string text = Start("second");
  const std::string told = Bytes(log("second"));
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(drive() / "TarvoWin32" / c.file), c.merged) << c.file;
    for (const std::string& key : c.named) {
      // Standard error names each key; the box names the first twenty of all.
      const bool taken = key[0] == '+';
      const std::string line = "\n  TarvoWin32/" + key.substr(2) + "\n";
      const size_t sentence = told.find(taken ? "as the drive lacked them or had them as it was given them ("
                                              : "none of them was changed on the drive: they were removed (");
      EXPECT_NE(sentence, std::string::npos) << told;
      const size_t at = told.find(line, sentence);
      EXPECT_NE(at, std::string::npos) << key << "\n" << told;
      EXPECT_EQ(told.find("\ntarvocad-volmark:", sentence), told.find("\ntarvocad-volmark:", at)) << key;
    }
  }
  for (const char* not_named : {"PasteMem", "Valtozott", "Sajat", "Ablak", "Egyezik.ini", "Sok.ini: [Sok] B"})
    EXPECT_EQ(told.find(not_named), std::string::npos) << not_named << "\n" << told;
  EXPECT_NE(text.find("mert a meghajtón nem voltak meg, vagy úgy álltak, ahogy a telepítés adta őket (~/drive):\n  "),
            std::string::npos) << text;
  EXPECT_NE(text.find("ezért törlődtek (~/drive):\n  TarvoWin32/Elhagyott.ini: "), std::string::npos) << text;
  // 25 keys taken: the box names twenty.
  EXPECT_NE(text.find("\n  … és további 5 kulcs\n\n"), std::string::npos) << text;

  // The merged files are given as they are now: the next start names nothing.
  EXPECT_EQ(Start("third"), "");
}

// A drive whose ini files have no given version beside its record (one from before the
// record kept them, or where they could not be written) merges as without a base: it
// takes only what it lacks. The version given is kept then, and the next update merges
// key by key.
TEST_F(LauncherNotice, AnIniFileWithoutItsGivenVersionTakesWhatItLacksAndMergesKeyByKeyAtTheNextUpdate) {
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=4000000\r\nPasteMem=1\r\n");
  EXPECT_EQ(Start("first"), "");
  const fs::path bases = data() / "drive.given";
  ASSERT_TRUE(fs::is_regular_file(bases / "TarvoWin32/Q_win.ini"));
  fs::remove_all(bases);
  std::ofstream(bases) << "not a folder";
  Change("TarvoWin32/Q_win.ini", "[Ablak]\r\nX=5\r\n");
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=8000000\r\nPasteMem=1\r\nUj=1\r\n");

  const std::string text = Start("second");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Q_win.ini"), "[mem]\r\nRajzMem=4000000\r\nPasteMem=1\r\nUj=1\r\n[Ablak]\r\nX=5\r\n");
  EXPECT_NE(text.find("adta őket (~/drive):\n  TarvoWin32/Q_win.ini: [mem] Uj=1\n\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Nem sikerült írni ezeknek az ini fájloknak a másolatát, ahogy a meghajtó megkapta őket; a "
                      "következő frissítés minden meglévő értéküket megtartja (~/drive.given):\n  TarvoWin32/Q_win.ini"),
            std::string::npos) << text;

  fs::remove(bases);
  EXPECT_EQ(Start("third"), "");
  EXPECT_EQ(Bytes(bases / "TarvoWin32/Q_win.ini"), "[mem]\r\nRajzMem=8000000\r\nPasteMem=1\r\nUj=1\r\n");
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=9000000\r\nPasteMem=2\r\nUj=1\r\n");
  const std::string next = Start("fourth");
  // The drive's RajzMem is not the version given any more: it stays.
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Q_win.ini"), "[mem]\r\nRajzMem=4000000\r\nPasteMem=2\r\nUj=1\r\n[Ablak]\r\nX=5\r\n");
  EXPECT_NE(next.find("adta őket (~/drive):\n  TarvoWin32/Q_win.ini: [mem] PasteMem=2"), std::string::npos) << next;
  EXPECT_EQ(next.find("másolatát"), std::string::npos) << next;
}

// A drive made before the drive kept a record of what it was given: none of its files
// can be told unchanged, so none is replaced; an ini file takes the new keys, any other
// file gets the new version beside it.
TEST_F(LauncherNotice, ADriveWithNoRecordKeepsItsFilesAndGetsTheNewVersionsBeside) {
  Ship("TarvoWin32/UserSettings/User.ini", "[ToolTip]\r\nOnOff=1\r\n");
  Ship("TarvoWin32/Template/Minta.txt", "régi");
  EXPECT_EQ(Start("first"), "");
  fs::remove(data() / "drive.given.sha256");
  Ship("TarvoWin32/UserSettings/User.ini", "[ToolTip]\r\nOnOff=0\r\nTime=750\r\n");
  Ship("TarvoWin32/Template/Minta.txt", "új");

  const std::string text = Start("second");
  EXPECT_NE(text.find("a meghajtón módosított értékeik megmaradtak (~/drive):\n  TarvoWin32/UserSettings/User.ini"),
            std::string::npos) << text;
  EXPECT_NE(text.find("de a meghajtó nem tartja nyilván, melyik változatukat kapta, ezért változatlanul maradtak; az "
                      "új változat mellettük van (~/drive):\n  TarvoWin32/Template/Minta.txt (az új változat: Minta.txt.uj)"),
            std::string::npos) << text;
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/UserSettings/User.ini"), "[ToolTip]\r\nOnOff=1\r\nTime=750\r\n");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Template/Minta.txt"), "régi");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Template/Minta.txt.uj"), "új");

  // The record is kept again: a file that could not be written is named, and tried again
  // at the next start.
  fs::remove(drive() / "TarvoWin32/Template/Minta.txt.uj");
  fs::create_directory(drive() / "TarvoWin32/Template/Minta.txt.uj");
  Ship("TarvoWin32/Template/Minta.txt", "újabb");
  const std::string failed = Start("third");
  EXPECT_NE(failed.find("nem sikerült a meghajtóra írni (~/drive):\n  TarvoWin32/Template/Minta.txt.uj"),
            std::string::npos) << failed;
  EXPECT_EQ(failed.find("nem tartja nyilván"), std::string::npos) << failed;
  fs::remove(drive() / "TarvoWin32/Template/Minta.txt.uj");
  EXPECT_NE(Start("fourth").find("Minta.txt (az új változat: Minta.txt.uj)"), std::string::npos);
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Template/Minta.txt.uj"), "újabb");
}

// The given versions serve the merges of the files the installation ships: the one of a
// file it ships no more goes, with its emptied folder, while the drive's file stays.
TEST_F(LauncherNotice, TheGivenVersionOfAFileTheInstallationNoLongerShipsGoesAndTheDrivesFileStays) {
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=1\r\n");
  Ship("TarvoWin32/Regi/Elhagyott.ini", "[Regi]\r\nA=1\r\n");
  EXPECT_EQ(Start("first"), "");
  const fs::path bases = data() / "drive.given";
  ASSERT_TRUE(fs::is_regular_file(bases / "TarvoWin32/Regi/Elhagyott.ini"));
  Change("TarvoWin32/Regi/Elhagyott.ini", "B=2\r\n");
  fs::remove_all(installation() / "TarvoWin32/Regi");

  EXPECT_EQ(Start("second"), "");
  EXPECT_FALSE(fs::exists(bases / "TarvoWin32/Regi"));
  EXPECT_EQ(Bytes(bases / "TarvoWin32/Q_win.ini"), "[mem]\r\nRajzMem=1\r\n");
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Regi/Elhagyott.ini"), "[Regi]\r\nA=1\r\nB=2\r\n");
}

// However the drive is spelled, its record and given versions lie beside it, never inside.
TEST_F(LauncherNotice, ADriveNamedWithATrailingSlashKeepsItsRecordBesideIt) {
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=1\r\nPasteMem=1\r\n");
  EXPECT_EQ(Start("first", drive().string() + "/"), "");
  for (const char* inside : {".given.sha256", ".given"}) EXPECT_FALSE(fs::exists(drive() / inside)) << inside;
  EXPECT_TRUE(fs::is_regular_file(data() / "drive.given.sha256"));
  EXPECT_TRUE(fs::is_regular_file(data() / "drive.given/TarvoWin32/Q_win.ini"));
  Change("TarvoWin32/Q_win.ini", "[Ablak]\r\nX=5\r\n");
  Ship("TarvoWin32/Q_win.ini", "[mem]\r\nRajzMem=2\r\nPasteMem=1\r\n");

  // Another spelling of the same drive merges against what the first one recorded.
  const std::string text = Start("second", drive().string() + "//./");
  EXPECT_NE(text.find("adta őket (~/drive):\n  TarvoWin32/Q_win.ini: [mem] RajzMem=2"), std::string::npos) << text;
  EXPECT_EQ(Bytes(drive() / "TarvoWin32/Q_win.ini"), "[mem]\r\nRajzMem=2\r\nPasteMem=1\r\n[Ablak]\r\nX=5\r\n");
  EXPECT_EQ(Start("third"), "");
  for (const char* inside : {".given.sha256", ".given"}) EXPECT_FALSE(fs::exists(drive() / inside)) << inside;
}

// A system already running on the drive writes the settings it holds back at its exit:
// an update made under it would be undone, and its given versions would take the old
// values for the designer's own. So the launcher leaves the data files while one runs,
// says so, and updates them at the next start with none running. A system killed without
// taking its windows away does not count as running.
TEST_F(DesktopInstall, AnUpdateWaitsWhileTheSystemRunsOnTheDriveAndIsMadeAtTheNextStartWithNone) {
  ASSERT_EQ(setenv("XDG_DATA_HOME", data().c_str(), 1), 0);
  ASSERT_EQ(setenv("DISPLAY", ":4711", 1), 0);
  const fs::path lib = prefix() / "lib/tarvocad-volmark";
  const fs::path drive = data() / "tarvocad-volmark/root";
  EXPECT_EQ(RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("first")).exitCode, 2);
  // No run of the updater the system starts reaches for the update server.
  std::ofstream(drive / "TarvoWin32/UserSettings/Refresh.ini", std::ios::binary) << "[Refresh]\r\nType=1\r\n";
  const fs::path script = data() / "session.tvs";
  const fs::path settings = drive / "TarvoWin32/UserSettings/User.ini";
  const fs::path record = data() / "tarvocad-volmark/given.sha256";
  // The system on the drive, headless, until `sleep` ms after its start.
  const auto system = [&](const std::string& name, int sleep) {
    std::ofstream(script, std::ios::trunc) << kDesignerSignInSteps << "wait idle\nsleep " << sleep << "\n";
    const std::string notes = log(name + "-notes");
    const pid_t pid = StartProgram({(lib / "root/TarvoWin32/TarvoWin").string(), "--root", drive.string(), "--width",
                                    "1024", "--height", "768", "--script", script.string(), "--log", notes},
                                   log(name));
    EXPECT_TRUE(Waited([&] { return Bytes(notes).find("main window ready") != std::string::npos; }, 120))
        << Bytes(log(name));
    return pid;
  };

  {
    const ProgramReaper running{system("running", 20000)};
    ASSERT_GT(running.pid, 0);
    NewVersion(lib, "TarvoWin32/UserSettings/User.ini", Replacing("OnOff=1\r\n", "OnOff=0\r\n"));
    const std::string before = Bytes(settings), recorded = Bytes(record);
    const ProgramOutcome under = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("under"));
    EXPECT_EQ(under.exitCode, 2) << under.log;
    EXPECT_NE(under.log.find("with no system running on it (" + drive.string() +
                             "):\n  TarvoWin32/UserSettings/User.ini\n"),
              std::string::npos) << under.log;
    EXPECT_EQ(under.log.find("up to date with the installation"), std::string::npos) << under.log;
    EXPECT_EQ(Bytes(settings), before);
    EXPECT_EQ(Bytes(record), recorded);
    EXPECT_EQ(WaitFor(running.pid, 120000), 0) << Bytes(log("running"));
  }
  const ProgramOutcome after = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("after"));
  EXPECT_NE(after.log.find("  TarvoWin32/UserSettings/User.ini\n"), std::string::npos) << after.log;
  EXPECT_EQ(after.log.find("no system running"), std::string::npos) << after.log;
  EXPECT_NE(Bytes(settings).find("[ToolTip]\r\nOnOff=0\r\n"), std::string::npos) << Bytes(settings);

  // Killed, the system leaves its entry behind; its process is gone, so the update is made.
  {
    const ProgramReaper killed{system("killed", 60000)};
    ASSERT_GT(killed.pid, 0);
    ASSERT_EQ(kill(killed.pid, SIGKILL), 0);
    ASSERT_EQ(waitpid(killed.pid, nullptr, 0), killed.pid);
  }
  NewVersion(lib, "TarvoWin32/UserSettings/User.ini", Replacing("Time=750\r\n", "Time=500\r\n"));
  const ProgramOutcome dead = RunProgram({"/usr/bin/timeout", "120", launcher().string()}, log("dead"));
  EXPECT_EQ(dead.log.find("no system running"), std::string::npos) << dead.log;
  const std::string taken = Bytes(settings);
  EXPECT_NE(taken.find("[ToolTip]\r\nOnOff=0\r\nTime=500\r\n"), std::string::npos) << taken;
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
