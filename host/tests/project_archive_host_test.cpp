// The project manager's archive and restore end to end with the installation's own
// packer settings and ZIP packers: a project archived into a folder whose name a shell
// would misread, deleted and restored gives back every file; a field likewise; a
// hostile archive is refused whole before anything is unpacked; and an installation
// without packer settings says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "installation.h"

namespace {

namespace fs = std::filesystem;

// The archive folder: a blank, a Hungarian letter and what a shell would run.
constexpr const char* kArchiveFolder = "Archív mentés; $(touch betört) `touch betört`";

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file below a folder by its path below it, with its bytes; folders as "/".
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    files[name] = entry.is_directory() ? std::string("/") : Bytes(entry.path());
  }
  return files;
}

// The project manager opened from the electrical menu with the main dialog answered:
// the sample chosen (when `select`) and the buttons clicked; OK closes it.
std::string ManagerScript(const std::string& fileAnswer, const std::string& clicks, bool select = true,
                          const std::string& more = "") {
  const std::string pick = select ? " select 2006 0" : "";
  return "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
         "answer dialog VolmarkBox click 1\n" + more + fileAnswer + "\n"
         "answer dialog ApplDialogBox768" + pick + " " + clicks + " click 1\n"
         "answer dialog ApplDialogBox1024" + pick + " " + clicks + " click 1\n"
         "command 32100\n"
         "wait idle\n";
}

ProgramOutcome RunScript(const Installation& install, const std::string& name, const std::string& steps) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << steps;
  return install.Run(script.string());
}

std::string ArchivePath(const std::string& file) { return std::string("C:\\") + kArchiveFolder + "\\" + file; }

// What an archive holds, unpacked by Python's zip module into a folder of its own: the
// files as they were when the archive was made (the project manager writes its open
// project's headers once more when it closes).
std::map<std::string, std::string> Archived(const fs::path& archive, const std::string& top) {
  const fs::path folder = archive.string() + ".unpacked";
  const ProgramOutcome run =
      RunProgram({"/usr/bin/python3", "-c", "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])",
                  archive.string(), folder.string()},
                 archive.string() + ".log");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  std::map<std::string, std::string> files = Tree(folder / top);
  fs::remove_all(folder);
  return files;
}

// Every file and folder of `expected` stands in `actual` with the same bytes, and
// nothing else.
void ExpectSameTree(const std::map<std::string, std::string>& actual,
                    const std::map<std::string, std::string>& expected, const std::string& log) {
  EXPECT_EQ(actual.size(), expected.size()) << log;
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      ADD_FAILURE() << name << " is missing\n" << log;
      continue;
    }
    EXPECT_TRUE(found->second == bytes) << name << " differs";
  }
}

// Nothing a shell reading the folder's name would have made.
void ExpectNoShellRan(const Installation& install) {
  for (const fs::path& where : {install.work(), install.root(), install.root() / "TarvoWin32",
                                install.root() / "TarvoWin32/Projects", install.root() / "TarvoWin32/Packers"})
    EXPECT_FALSE(fs::exists(where / "betört")) << where;
}

TEST(ProjectArchive, AnArchivedProjectDeletedAndRestoredComesBackFileForFile) {
  Installation install("VolmarkMain");
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  fs::copy(install.root() / "TarvoWin32/Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  fs::create_directories(install.root() / kArchiveFolder);

  const ProgramOutcome archived = RunScript(
      install, "archive.script",
      ManagerScript("answer file save \"" + ArchivePath("Mintaprojekt.zip") + "\" click 12003", "click 2016") +
          "expect log \"A projekt archiválása\"\n");
  ASSERT_EQ(archived.exitCode, 0) << archived.log;
  const fs::path archive = install.root() / kArchiveFolder / "Mintaprojekt.zip";
  ASSERT_TRUE(fs::is_regular_file(archive)) << archived.log;
  EXPECT_EQ(archived.log.find("[dialog] VolmarkBox", archived.log.find("GetSaveFileNameA")), std::string::npos)
      << archived.log;
  // The whole project went in: every file and folder it has.
  const std::map<std::string, std::string> before = Archived(archive, "Mintaprojekt.All");
  ASSERT_GT(before.size(), 20u);
  std::map<std::string, std::string> names = Tree(project);
  for (auto& [name, bytes] : names) bytes.clear();
  std::map<std::string, std::string> archivedNames = before;
  for (auto& [name, bytes] : archivedNames) bytes.clear();
  EXPECT_TRUE(archivedNames == names);

  fs::remove_all(project);
  const ProgramOutcome restored = RunScript(
      install, "restore.script",
      ManagerScript("answer file open \"" + ArchivePath("Mintaprojekt.zip") + "\" click 12003", "click 2017", false) +
          "expect log \"A projekt visszaállítása\"\n");
  ASSERT_EQ(restored.exitCode, 0) << restored.log;
  EXPECT_EQ(restored.log.find("[dialog] VolmarkBox", restored.log.find("GetOpenFileNameA")), std::string::npos)
      << restored.log;
  ExpectSameTree(Tree(project), before, restored.log);
  // The packer worked beside the projects and left nothing there.
  for (const auto& entry : fs::directory_iterator(projects))
    EXPECT_TRUE(ShippedInProjectsFolder(entry.path()) || entry.path() == project) << entry.path();
  ExpectNoShellRan(install);
}

TEST(ProjectArchive, AFieldArchivedAndRestoredReplacesWhatTheFieldHeldSince) {
  Installation install("VolmarkMain");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  fs::copy(install.root() / "TarvoWin32/Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  fs::create_directories(install.root() / kArchiveFolder);
  const std::string archive = "Mintaprojekt#MEZO__1.zip";

  const ProgramOutcome archived = RunScript(
      install, "archive.script",
      ManagerScript("answer file save \"" + ArchivePath(archive) + "\"", "select 2025 1 click 2028"));
  ASSERT_EQ(archived.exitCode, 0) << archived.log;
  ASSERT_TRUE(fs::is_regular_file(install.root() / kArchiveFolder / archive)) << archived.log;
  const std::map<std::string, std::string> field = Archived(install.root() / kArchiveFolder / archive, "MEZO__1");
  ASSERT_FALSE(field.empty());
  const std::map<std::string, std::string> others = Tree(project / "MEZO__2");

  // The field changes after its archive: a page is gone, another one is new.
  fs::remove(project / "MEZO__1/Aram_2.Grf");
  std::ofstream(project / "MEZO__1/Uj_lap.Grf") << "később";
  const ProgramOutcome restored = RunScript(
      install, "restore.script",
      ManagerScript("answer file open \"" + ArchivePath(archive) + "\"", "select 2025 1 click 2029"));
  ASSERT_EQ(restored.exitCode, 0) << restored.log;
  EXPECT_EQ(restored.log.find("[dialog] VolmarkBox", restored.log.find("GetOpenFileNameA")), std::string::npos)
      << restored.log;
  ExpectSameTree(Tree(project / "MEZO__1"), field, restored.log);
  // Another field's pages stay as they were (its data file the manager rewrites as it
  // opens the project).
  for (const auto& [name, bytes] : Tree(project / "MEZO__2"))
    if (fs::path(name).extension() == ".Grf") {
      EXPECT_TRUE(others.at(name) == bytes) << name;
    }
  ExpectNoShellRan(install);
}

// An archive written by someone else: Python's zip module writes the entries as given.
void HostileArchive(const fs::path& archive, const std::string& entries) {
  const std::string program =
      "import sys, stat, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
      "z.writestr('Mintaprojekt.All/Mintaprojekt.Let', 'ProjectData')\n"
      "def link(name, target):\n"
      "    info = zipfile.ZipInfo(name)\n"
      "    info.create_system = 3\n"
      "    info.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
      "    z.writestr(info, target)\n" +
      entries + "z.close()\n";
  ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", program, archive.string()}, archive.string() + ".log").exitCode, 0)
      << Bytes(archive.string() + ".log");
}

// Each archive below has one entry that would write outside the project it restores:
// the packer refuses it before unpacking anything (its exit code 5).
TEST(ProjectArchive, TheRestorePackerRefusesEveryEntryThatWouldLandOutsideTheProject) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path folder = install.root() / "Archiv";
  fs::create_directories(folder);
  const struct {
    const char* what;
    std::string entries;
  } cases[] = {
      {"a step up", "z.writestr('../kint', 'x')\n"},
      {"a step up inside", "z.writestr('Mintaprojekt.All/MEZO__1/../../kint', 'x')\n"},
      {"an absolute path", "z.writestr('" + (system / "kint").string() + "', 'x')\n"},
      {"backslashes", "z.writestr('Mintaprojekt.All\\\\..\\\\..\\\\kint', 'x')\n"},
      {"a link and a file through it", "link('Mintaprojekt.All/ki', '" + system.string() +
                                           "')\nz.writestr('Mintaprojekt.All/ki/kint', 'x')\n"},
      {"another project's folder", "z.writestr('Masik.All/kint', 'x')\n"},
  };
  for (const auto& c : cases) {
    fs::remove(folder / "Mintaprojekt.zip");
    HostileArchive(folder / "Mintaprojekt.zip", c.entries);
    const ProgramOutcome run =
        RunProgram({(system / "Packers/ProjectLoad.sh").string(), "YES", "Mintaprojekt", "PROJECT", "Mintaprojekt",
                    "C:\\Archiv", "\\TarvoWin32\\Projects", "C:", "C:\\"},
                   (install.work() / "packer.log").string());
    EXPECT_EQ(run.exitCode, 5) << c.what << ": " << run.log;
    for (const auto& entry : fs::directory_iterator(system / "Projects"))
      EXPECT_TRUE(ShippedInProjectsFolder(entry.path())) << c.what << ": " << entry.path();
    for (const fs::path& where : {install.root(), system, system / "Projects", folder})
      EXPECT_FALSE(fs::exists(where / "kint")) << c.what << ": " << where;
    EXPECT_FALSE(fs::exists(system / "Masik.All")) << c.what;
  }
}

// Through the project manager the refusal is told in words, and the project list stays
// as it was.
TEST(ProjectArchive, AHostileArchiveIsRefusedInWordsAndRestoresNothing) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::create_directories(install.root() / kArchiveFolder);
  HostileArchive(install.root() / kArchiveFolder / "Mintaprojekt.zip", "z.writestr('../kint', 'x')\n");
  const ProgramOutcome run = RunScript(
      install, "restore.script",
      ManagerScript("answer file open \"" + ArchivePath("Mintaprojekt.zip") + "\"", "click 2017", false));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The packer says why, and the designer is told in a box.
  const size_t chosen = run.log.find("GetOpenFileNameA");
  ASSERT_NE(chosen, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("would land outside", chosen), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] VolmarkBox", chosen), std::string::npos) << run.log;
  for (const auto& entry : fs::directory_iterator(system / "Projects"))
    EXPECT_TRUE(ShippedInProjectsFolder(entry.path())) << entry.path();
  EXPECT_FALSE(fs::exists(system / "kint"));
  ExpectNoShellRan(install);
}

// An installation whose packer settings are gone says so when the archive is asked
// for, instead of doing nothing.
TEST(ProjectArchive, WithoutPackerSettingsTheArchiveSaysThereIsNoPacker) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(system / "UserSettings/SaveMod.Ini"));
  const ProgramOutcome run = RunScript(install, "archive.script", ManagerScript("", "click 2016"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("GetSaveFileNameA"), std::string::npos) << run.log;
  const size_t ready = run.log.find("main window ready");
  ASSERT_NE(ready, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] VolmarkBox", ready), std::string::npos) << run.log;
}

}  // namespace
