// The project manager end to end through TarvoWin on a fresh installation: started from
// the electrical menu it makes a project with two fields, and it opens the sample
// project and changes to another field, which the shell keeps for the next run and the
// documentation module opens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "cp1250.h"
#include "installation.h"
#include "platform_paths.h"
#include "png_pixels.h"
#include "sample_project.h"
#include "segbase.h"
#include "sqlite3.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The project name of the system paths record the shell saved at its close.
std::string SavedProjectName(const fs::path& system) {
  const std::string paths = Bytes(system / "Volmark/System.Sta");
  if (paths.size() < 18) return "";
  return std::string(paths.c_str() + 1, strnlen(paths.c_str() + 1, 16));
}

struct FieldTitles {
  std::string version;
  uint8_t state[255] = {};
  std::string title(int field) const { return titles.substr(static_cast<size_t>(field - 1) * 37, 36).c_str(); }
  std::string titles;
};

// The field title table (segment (1,1,4)) and the identification of a project data file.
bool ReadProject(const char* letPath, std::string& identification, FieldTitles& titles) {
  if (DataBaseUnitOpen(40, letPath, 0) != 0) return false;
  char name[65] = {};
  DataBaseNameRead(40, 0, 1, name, 64);
  identification = name;
  std::string table(27036 + 16, '\0');
  int length = 0;
  const bool read = DataBaseSegmensRead(40, 1, 1, 4, table.data(), static_cast<int>(table.size()), &length) == 0;
  DataBaseUnitClose(40);
  if (!read || length != 27036) return false;
  titles.version = table.substr(0, 5);
  std::memcpy(titles.state, table.data() + 6, 255);
  titles.titles = table.substr(261, 255 * 37);
  return true;
}

// The field titles of the sample project in the installation's project folder.
bool ReadSampleTitles(const fs::path& root, FieldTitles& titles) {
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  std::string identification;
  const bool read = ReadProject("C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let", identification, titles);
  return DataBaseStop() == 0 && read;
}

TEST(ProjectManager, MakesAProjectWithAHungarianNameAndTwoFieldsWithTheirDataFiles) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_NEW_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const fs::path project = system / "Projects" / "Újpest-2.All";
  ASSERT_TRUE(fs::is_directory(project)) << run.log;
  EXPECT_TRUE(fs::exists(project / "Újpest-2.Let"));
  EXPECT_TRUE(fs::exists(project / "MEZO__1/Mezo.Dat"));
  EXPECT_TRUE(fs::exists(project / "MEZO__2/Mezo.Dat"));
  // The templates the installation has were copied; nothing was left under the working
  // name.
  EXPECT_TRUE(fs::exists(project / "AramElso_1.Emb"));
  EXPECT_TRUE(fs::exists(project / "Rezevovo.Msf"));
  EXPECT_TRUE(fs::exists(project / "GrfSymbol.Dat"));
  // Every template a new project needs ships: making the project asked about none.
  for (size_t at = run.log.find("[message box]"); at != std::string::npos; at = run.log.find("[message box]", at + 1)) {
    const std::string line = run.log.substr(at, run.log.find('\n', at) - at);
    EXPECT_EQ(line.find(".Msf"), std::string::npos) << line;
    EXPECT_EQ(line.find("Cegjel"), std::string::npos) << line;
  }
  for (const auto& entry : fs::directory_iterator(system / "Projects"))
    EXPECT_NE(entry.path().extension(), ".Keszul") << entry.path();
  EXPECT_EQ(SavedProjectName(system), cp1250::FromUtf8("Újpest-2"));

  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  std::string identification;
  FieldTitles titles;
  const std::string let = "C:\\TarvoWin32\\Projects\\" + cp1250::FromUtf8("Újpest-2") + ".All\\" +
                          cp1250::FromUtf8("Újpest-2") + ".Let";
  const bool read = ReadProject(let.c_str(), identification, titles);
  // The project's own catalogues are the installation's, each under its identification.
  const std::string all = "C:\\TarvoWin32\\Projects\\" + cp1250::FromUtf8("Újpest-2") + ".All\\";
  const std::map<std::string, std::string> kCatalogues = {
      {"Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3"}, {"Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3"},
      {"Sorkapoc", "SwichPointDataBase for TarvoCAD VOLMARK V9.1"}, {"Anyagok", "MaterialDataBase for TarvoCAD VOLMARK V9.3"},
      {"Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4"}, {"Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3"},
      {"Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4"}, {"Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4"}};
  for (const auto& [base, expected] : kCatalogues) {
    char name[65] = {};
    const bool opened = DataBaseUnitOpen(41, (all + base + ".Msf").c_str(), 0) == 0;
    if (opened) DataBaseNameRead(41, 0, 1, name, 64);
    DataBaseUnitClose(41);
    EXPECT_TRUE(opened) << base;
    EXPECT_STREQ(name, expected.c_str()) << base;
  }
  ASSERT_EQ(DataBaseStop(), 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(identification, "ProjectData for TarvoCAD VOLMARK V100");
  EXPECT_EQ(titles.version, "V8.40");
  EXPECT_EQ(titles.state[0], 2);
  EXPECT_EQ(titles.state[1], 2);
  EXPECT_EQ(titles.state[2], 0);
  EXPECT_EQ(titles.state[254], 0);
  EXPECT_EQ(titles.title(2), cp1250::FromUtf8("Bevezető mező"));
}

TEST(ProjectManager, AProjectWhoseMakingIsStoppedLeavesNothingBehind) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  // A template the installation lacks: its question is where the designer stops.
  ASSERT_TRUE(fs::remove(system / "Data" / "Duvezido.Msf"));
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_NEW_CANCELLED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const auto& entry : fs::directory_iterator(system / "Projects"))
    EXPECT_TRUE(ShippedInProjectsFolder(entry.path())) << entry.path();
}

TEST(ProjectManager, OpensTheSampleProjectAndChangesToItsThirdField) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  // The sample project in the designer's project folder; no project chosen yet.
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  ASSERT_FALSE(fs::exists(system / "Volmark/System.Sta"));

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_OPEN_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(SavedProjectName(system), "Mintaprojekt");
  // The project's state keeps the field the designer changed to.
  const std::string settings = Bytes(system / "Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_GT(settings.size(), 14u);
  EXPECT_EQ(static_cast<uint8_t>(settings[13]), 3);
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
}

// The identification and the field titles of a project data file, the manager started
// for the read.
bool ProjectRead(const char* let, std::string& identification, FieldTitles& titles) {
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  const bool read = ReadProject(let, identification, titles);
  return DataBaseStop() == 0 && read;
}

// The identification of a project data file, as an older version wrote it.
bool ProjectIdentificationSet(const fs::path& root, const char* let, const char* identification) {
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  const bool written = DataBaseUnitOpen(40, let, 1) == 0 && DataBaseNameWrite(40, 0, 1, identification) == 0;
  return DataBaseUnitClose(40) == 0 && DataBaseStop() == 0 && written;
}

TEST(ProjectManager, ConvertsAV910ProjectToTheCurrentVersion) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  const char* let = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let";
  ASSERT_TRUE(ProjectIdentificationSet(install.root(), let, "ProjectData for TarvoCAD VOLMARK V9.1"));

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_CONVERT_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  std::string identification;
  FieldTitles titles;
  ASSERT_TRUE(ProjectRead(let, identification, titles));
  EXPECT_EQ(identification, "ProjectData for TarvoCAD VOLMARK V100");
  EXPECT_EQ(titles.state[0], 2);
}

TEST(ProjectManager, ConvertsAV85ProjectWithItsDeviceDataMovedToTheV900Layout) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  const char* let = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let";
  const char* field = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat";
  // A V8.5 project whose first device of field 3 keeps its extra record in segment 100.
  ASSERT_TRUE(ProjectIdentificationSet(install.root(), let, "ProjectData for TarvoCAD VOLMARK V8.5"));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(40, field, 1), 0);
  ASSERT_EQ(DataBaseSetSegmens(40, 3, 1, 100), 0);
  ASSERT_EQ(DataBaseSegmensWrite(40, 3, 1, 100, "extra", 5), 0);
  ASSERT_EQ(DataBaseUnitClose(40), 0);
  ASSERT_EQ(DataBaseStop(), 0);

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_CONVERT_V900_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  std::string identification;
  FieldTitles titles;
  const bool read = ReadProject(let, identification, titles);
  ASSERT_EQ(DataBaseUnitOpen(40, field, 0), 0);
  int segments = 0;
  std::vector<int> lengths(512);
  EXPECT_EQ(DataBaseGetSegmens(40, 3, 1, &segments, lengths.data(), 512), 0);
  char extra[16] = {};
  int length = 0;
  EXPECT_EQ(DataBaseSegmensRead(40, 3, 1, 500, extra, sizeof extra, &length), 0);
  DataBaseUnitClose(40);
  ASSERT_EQ(DataBaseStop(), 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(identification, "ProjectData for TarvoCAD VOLMARK V100") << run.log;
  EXPECT_EQ(segments, 500);
  EXPECT_EQ(std::string(extra, static_cast<size_t>(length)), "extra");
  EXPECT_EQ(lengths[99], 0);
}

// The sample as a V6.4 project: the folders of fields 1-3 had two places for the number.
fs::path V64SampleProject(const Installation& install, const char* let) {
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  fs::copy(install.root() / "TarvoWin32/Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  for (const char* field : {"1", "2", "3"})
    fs::rename(project / (std::string("MEZO__") + field), project / (std::string("MEZO_") + field));
  EXPECT_TRUE(ProjectIdentificationSet(install.root(), let, "ProjectDataBase for TarvoCAD VOLMARK V6.4"));
  return project;
}

TEST(ProjectManager, ConvertsAV64ProjectWithItsFieldFoldersRenamedAndItsDataConverted) {
  Installation install("VolmarkMain");
  const char* let = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let";
  const fs::path project = V64SampleProject(install, let);

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_CONVERT_V900_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  std::string identification;
  FieldTitles titles;
  ASSERT_TRUE(ProjectRead(let, identification, titles));
  EXPECT_EQ(identification, "ProjectData for TarvoCAD VOLMARK V100") << run.log;
  for (const char* field : {"1", "2", "3"}) {
    EXPECT_TRUE(fs::exists(project / (std::string("MEZO__") + field) / "Mezo.Dat")) << field;
    EXPECT_FALSE(fs::exists(project / (std::string("MEZO_") + field))) << field;
  }
  EXPECT_EQ(titles.state[2], 2);
}

TEST(ProjectManager, AV64ConversionCancelledAfterARenameMarksTheProjectForALaterOne) {
  Installation install("VolmarkMain");
  const char* let = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let";
  const fs::path project = V64SampleProject(install, let);
  // A file holds the second field's new name, so its folder cannot be renamed.
  std::ofstream(project / "MEZO__2") << "foglalt";

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_CONVERT_CANCELLED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  std::string identification;
  FieldTitles titles;
  ASSERT_TRUE(ProjectRead(let, identification, titles));
  EXPECT_EQ(identification, "ProjectDataBase for TarvoCAD VOLMARK V?.0") << run.log;
  EXPECT_TRUE(fs::exists(project / "MEZO__1/Mezo.Dat"));
  EXPECT_TRUE(fs::exists(project / "MEZO_2/Mezo.Dat"));
  EXPECT_TRUE(fs::exists(project / "MEZO_3/Mezo.Dat"));
}

// Rows of a table of the project database: all, or those whose column holds the value.
int Rows(const fs::path& database, const std::string& sql) {
  sqlite3* connection = nullptr;
  if (sqlite3_open(database.c_str(), &connection) != SQLITE_OK) return -1;
  sqlite3_stmt* statement = nullptr;
  int count = -1;
  if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    count = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(connection);
  return count;
}

void Execute(const fs::path& database, const char* sql) {
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &connection), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(connection);
}

// How often the log names the dialog as ended.
int DialogsEnded(const std::string& log, const std::string& name) {
  int count = 0;
  const std::string entry = "[dialog] " + name + " ";
  for (size_t at = log.find(entry); at != std::string::npos; at = log.find(entry, at + 1)) ++count;
  return count;
}

TEST(ProjectManager, AConversionAKillStoppedWhileRenamingFoldersIsPutBackAtTheNextOpenWithAMessage) {
  Installation install("VolmarkMain");
  const char* let = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let";
  const fs::path project = V64SampleProject(install, let);
  // As the conversion leaves it after its first rename.
  fs::rename(project / "MEZO_1", project / "MEZO__1");
  std::ofstream(project / "Konvertalas.Jrn", std::ios::binary)
      << "[Konvertalas]\r\nLepes=1\r\nMappak=2\r\nHonnan1=MEZO_1\r\nHova1=MEZO__1\r\n"
         "Honnan2=MEZO_2\r\nHova2=MEZO__2\r\n";

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_INTERRUPTED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // One box more than the same open of the project with nothing left behind shows.
  Installation plain("VolmarkMain");
  V64SampleProject(plain, let);
  const ProgramOutcome plainRun = plain.Run(PROJECT_MANAGER_INTERRUPTED_SCRIPT);
  EXPECT_EQ(DialogsEnded(run.log, "VolmarkBox"), DialogsEnded(plainRun.log, "VolmarkBox") + 1) << run.log;
  EXPECT_FALSE(fs::exists(project / "Konvertalas.Jrn"));
  for (const char* field : {"1", "2", "3"}) {
    EXPECT_TRUE(fs::exists(project / (std::string("MEZO_") + field) / "Mezo.Dat")) << field;
    EXPECT_FALSE(fs::exists(project / (std::string("MEZO__") + field))) << field;
  }
  std::string identification;
  FieldTitles titles;
  ASSERT_TRUE(ProjectRead(let, identification, titles));
  EXPECT_EQ(identification, "ProjectDataBase for TarvoCAD VOLMARK V6.4");
}

TEST(ProjectManager, WhatAFieldCopyStoppedByAKillLeftIsClearedAtTheNextOpenWithAMessage) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  fs::copy(system / "Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  // As a copy into field 9 leaves it while its files are copied.
  fs::create_directories(project / "MEZO__9");
  fs::copy_file(project / "MEZO__3/Mezo.Dat", project / "MEZO__9/Mezo.Dat");
  fs::copy_file(project / "MEZO__3/Mezo.Dat", project / "MEZO__9/Kabelok.3.new");
  std::ofstream(project / "MezoMasolas.Jrn", std::ios::binary) << "[MezoMasolas]\r\nMezo=9\r\nMappa=MEZO__9\r\n";

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_INTERRUPTED_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  Installation plain("VolmarkMain");
  fs::copy(plain.root() / "TarvoWin32/Data/Mintaprojekt.All", plain.root() / "TarvoWin32/Projects/Mintaprojekt.All",
           fs::copy_options::recursive);
  const ProgramOutcome plainRun = plain.Run(PROJECT_MANAGER_INTERRUPTED_SCRIPT);
  EXPECT_EQ(DialogsEnded(run.log, "VolmarkBox"), DialogsEnded(plainRun.log, "VolmarkBox") + 1) << run.log;
  EXPECT_FALSE(fs::exists(project / "MEZO__9"));
  EXPECT_FALSE(fs::exists(project / "MezoMasolas.Jrn"));
  FieldTitles titles;
  ASSERT_TRUE(ReadSampleTitles(install.root(), titles));
  EXPECT_NE(titles.state[8], 2);
  EXPECT_EQ(titles.state[2], 2);
}

TEST(ProjectManager, DeletesTheDataOfAFieldWithItsPotentialsAndLinksAndKeepsTheOtherFields) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  fs::copy(system / "Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  const fs::path database = project / "Mintaprojekt.sqlite";
  Execute(database,
          "INSERT INTO POT_POTENTIAL(NAME,POS_FIELD) VALUES('X1',3),('X2',3),('Y1',2);"
          "INSERT INTO LINK(NAME,LINK_FIELD) VALUES('L3',3),('L2',2);");

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_DELETE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_FALSE(fs::exists(project / "MEZO__3")) << run.log;
  EXPECT_TRUE(fs::exists(project / "MEZO__2/Mezo.Dat"));
  EXPECT_EQ(Rows(database, "SELECT COUNT(*) FROM POT_POTENTIAL WHERE POS_FIELD=3"), 0);
  // The transformer field keeps the sample's own sign and the one put there.
  EXPECT_EQ(Rows(database, "SELECT COUNT(*) FROM POT_POTENTIAL WHERE POS_FIELD=2"), 2);
  EXPECT_EQ(Rows(database, "SELECT COUNT(*) FROM POT_POTENTIAL WHERE POS_FIELD=2 AND NAME='Y1'"), 1);
  EXPECT_EQ(Rows(database, "SELECT COUNT(*) FROM LINK WHERE LINK_FIELD=3"), 0);
  EXPECT_EQ(Rows(database, "SELECT COUNT(*) FROM LINK WHERE LINK_FIELD=2"), 1);

  FieldTitles titles;
  ASSERT_TRUE(ReadSampleTitles(install.root(), titles));
  EXPECT_EQ(titles.state[2], 1);
  EXPECT_EQ(titles.state[1], 2);
}

TEST(ProjectManager, DeletesAProjectAndLeavesNoProjectChosen) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_PROJECT_DELETE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_FALSE(fs::exists(system / "Projects/Mintaprojekt.All")) << run.log;
  EXPECT_TRUE(fs::exists(system / "Data/Mintaprojekt.All/Mintaprojekt.Let"));
  EXPECT_EQ(SavedProjectName(system), "................");
}

// The user's packer for the packer settings' section: a program that writes the
// arguments it was given, one a line, into Tools/args.txt.
void PackerInstall(const fs::path& system, const std::string& section) {
  fs::create_directories(system / "Tools");
  const fs::path packer = system / "Tools/pack.sh";
  std::ofstream(packer) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n";
  fs::permissions(packer, fs::perms::owner_all);
  std::ofstream(system / "UserSettings/SaveMod.Ini", std::ios::binary)
      << cp1250::FromUtf8("[Filter]\r\nModul0=ZIP archívum (*.zip)@*.zip@\r\n[" + section +
                          "]\r\nModul0=Teszt tömörítő>TarvoWin32\\Tools\\pack.sh\r\n");
}

TEST(ProjectManager, ArchivesAProjectWithThePackerGivenEachPathAsOneArgument) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  fs::create_directories(install.root() / "Archív mentés");
  // The user's packer: a program that writes the arguments it was given, one a line.
  PackerInstall(system, "ProjectSaveMod");

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_ARCHIVE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::ifstream args(system / "Tools/args.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(args, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 8u) << run.log;
  EXPECT_EQ(lines[0], "YES");
  EXPECT_EQ(lines[1], "Mintaprojekt");
  EXPECT_EQ(lines[3], "Mintaprojekt");
  // The folder with its blank is one argument.
  EXPECT_NE(lines[4].find("ment"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[4].rfind("C:\\Arch", 0), 0u) << lines[4];
  EXPECT_EQ(lines[6], "C:");
}

TEST(ProjectManager, AnArchiveWhoseNameIsNoFolderOfTheProjectsIsNotRestored) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::create_directories(install.root() / "Archív mentés");
  std::ofstream(install.root() / "Archív mentés" / "CON.zip") << "PK";
  PackerInstall(system, "ProjectLoadMod");

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_RESTORE_DEVICE_NAME_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // Told in the system's box after the file was chosen, and the packer not started.
  EXPECT_NE(run.log.find("[dialog] VolmarkBox", run.log.find("GetOpenFileNameA")), std::string::npos) << run.log;
  EXPECT_FALSE(fs::exists(system / "Tools/args.txt"));
  EXPECT_FALSE(fs::exists(system / "Projects/CON.All"));
}

TEST(ProjectManager, ANewProjectFolderClosesTheOpenProjectAndIsKeptInTheMainIniFile) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  fs::create_directories(system / "Projektek");
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_PATHS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(SavedProjectName(system), "................");
  const std::string ini = Bytes(system / "Q_win.ini");
  EXPECT_NE(ini.find("Project=C:\\TarvoWin32\\Projektek\\"), std::string::npos);
  const std::string paths = Bytes(system / "Volmark/System.Sta");
  ASSERT_GT(paths.size(), 210u);
  EXPECT_EQ(std::string(paths.c_str() + 146), "C:\\TarvoWin32\\Projektek\\");
}

}  // namespace

namespace {

// The copied field's number in the sample project: the one new field with data.
int CopiedField(const FieldTitles& titles) {
  int copied = 0;
  for (int field = 4; field <= 254; ++field)
    if (titles.state[field - 1] == 2) copied = field;
  return copied;
}

// The folder of a field: "MEZO" and its number in three places, blanks as '_'.
fs::path FieldFolder(const fs::path& project, int field) {
  char folder[16];
  std::snprintf(folder, sizeof folder, "MEZO%3d", field);
  for (char* c = folder; *c; ++c)
    if (*c == ' ') *c = '_';
  return project / folder;
}

// The sample project and "Masik", a copy of it, in the installation's project folder.
void TwoSampleProjects(const fs::path& system) {
  const fs::path other = system / "Projects/Masik.All";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  fs::copy(system / "Data/Mintaprojekt.All", other, fs::copy_options::recursive);
  for (const std::string ending : {".Let", ".sqlite"})
    fs::rename(other / ("Mintaprojekt" + ending), other / ("Masik" + ending));
}

TEST(ProjectManager, CopiesAFieldIntoANewFieldOfTheSameProjectWithItsCableFileRenumbered) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  fs::copy(system / "Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_COPY_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  FieldTitles titles;
  ASSERT_TRUE(ReadSampleTitles(install.root(), titles)) << run.log;

  // The copy is the only new field with data; it carries the source's titles marked as a copy.
  const int copied = CopiedField(titles);
  ASSERT_GE(copied, 4) << run.log;
  EXPECT_EQ(titles.title(copied), titles.title(3).substr(0, 35) + "*");
  const fs::path target = FieldFolder(project, copied);
  EXPECT_EQ(Bytes(target / "Mezo.Dat").size(), Bytes(project / "MEZO__3/Mezo.Dat").size());
  EXPECT_EQ(Bytes(target / ("Kabelok." + std::to_string(copied))), Bytes(project / "MEZO__3/Kabelok.3"));
  EXPECT_FALSE(fs::exists(target / "Kabelok.3"));
  // The source field keeps its data (its data file is opened, as any chosen field's is).
  EXPECT_EQ(titles.state[2], 2);
  EXPECT_EQ(Bytes(project / "MEZO__3/Kabelok.3"), Bytes(system / "Data/Mintaprojekt.All/MEZO__3/Kabelok.3"));
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
}

TEST(ProjectManager, CopiesAFieldOfAnotherProjectIntoItsOwnFolderWithItsCableFileRenumbered) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  const fs::path other = system / "Projects/Masik.All";
  TwoSampleProjects(system);
  // Without cable catalogues in the projects the cables keep their catalogue numbers, so
  // the cable file comes over as it is (the merge into a catalogue has its own test).
  for (const fs::path& folder : {project, other}) fs::remove(folder / "Kabelek.Msf");
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_COPY_OTHER_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  FieldTitles titles;
  ASSERT_TRUE(ReadSampleTitles(install.root(), titles)) << run.log;
  const int copied = CopiedField(titles);
  ASSERT_GE(copied, 4) << run.log;
  // Between projects the copy keeps the source's titles unmarked.
  EXPECT_EQ(titles.title(copied), titles.title(3));
  EXPECT_EQ(Bytes(FieldFolder(project, copied) / ("Kabelok." + std::to_string(copied))),
            Bytes(other / "MEZO__3/Kabelok.3"));
  EXPECT_FALSE(fs::exists(FieldFolder(project, copied) / "Kabelok.3"));
  EXPECT_FALSE(fs::exists(FieldFolder(other, copied)));
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
}

// A cable catalogue ("Kabelek.Msf") of one type with its constructions, as the project
// manager's merge reads it: the type list in element (0,1), each type's constructions in
// its own element, each construction's parent type in its segment 2.
// The element names of a catalogue level that are in use, by element number.
std::map<int, std::string> LevelNames(const fs::path& root, const char* path, int level) {
  std::map<int, std::string> names;
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return names;
  if (DataBaseUnitOpen(40, path, 0) == 0) {
    int size = 0;
    GetHiearcElems(40, level, &size);
    for (int element = 1; element <= size && element <= 64; ++element) {
      int segments = 0;
      int lengths[8] = {};
      char name[40] = {};
      if (DataBaseGetSegmens(40, level, element, &segments, lengths, 8) == 0 && segments > 0 &&
          DataBaseNameRead(40, level, element, name, 36) == 0)
        names[element] = name;
    }
    DataBaseUnitClose(40);
  }
  DataBaseStop();
  return names;
}

// The type and construction numbers of the cables of a cable file, in index order.
std::vector<std::pair<int, int>> CableNumbers(const fs::path& file) {
  const std::string bytes = Bytes(file);
  std::vector<std::pair<int, int>> numbers;
  for (int entry = 0; entry < 1023 && 41 + 25 * (entry + 1) <= static_cast<int>(bytes.size()); ++entry) {
    int32_t offset = 0;
    std::memcpy(&offset, bytes.data() + 41 + 25 * entry, 4);
    if (offset <= 0 || static_cast<size_t>(offset) + 42 > bytes.size()) continue;
    int16_t type = 0, construction = 0;
    std::memcpy(&type, bytes.data() + offset + 38, 2);
    std::memcpy(&construction, bytes.data() + offset + 40, 2);
    numbers.emplace_back(type, construction);
  }
  return numbers;
}

TEST(ProjectManager, CopiesAFieldOfAnotherProjectAndMergesItsCablesIntoTheProjectCatalogueWithTheLog) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  TwoSampleProjects(system);
  // The source's cables name the types of its catalogue (NYY-J 4x2,5 and JB-YY 7x1,5,
  // numbered as the sample's catalogue numbers them); the target's catalogue holds another
  // type at the first number.
  ASSERT_TRUE(CableCatalogueWrite(install.root(), "C:\\TarvoWin32\\Projects\\Masik.All\\Kabelek.Msf",
                                  {{1, "NYY-J", {{2, "4x2,5"}}}, {2, "JB-YY", {{7, "7x1,5"}}}}));
  ASSERT_TRUE(CableCatalogueWrite(install.root(), "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf",
                                  {{1, "Vezérlés"_cp.c_str(), {{1, "JB-YY 7x1,5"}}}}));
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_COPY_OTHER_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  FieldTitles titles;
  ASSERT_TRUE(ReadSampleTitles(install.root(), titles)) << run.log;
  const int copied = CopiedField(titles);
  ASSERT_GE(copied, 4) << run.log;
  const char* catalogue = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  const std::map<int, std::string> types = LevelNames(install.root(), catalogue, 1);
  const std::map<int, std::string> constructions = LevelNames(install.root(), catalogue, 2);
  ASSERT_EQ(types.size(), 3u) << run.log;
  EXPECT_EQ(types.at(1), "Vezérlés"_cp.c_str());
  EXPECT_EQ(types.at(2), "NYY-J");
  EXPECT_EQ(types.at(3), "JB-YY");
  EXPECT_EQ(constructions.size(), 3u);
  // The copied cables name the target's new types and constructions.
  const std::vector<std::pair<int, int>> cables =
      CableNumbers(FieldFolder(project, copied) / ("Kabelok." + std::to_string(copied)));
  ASSERT_EQ(cables.size(), 2u);
  EXPECT_EQ(cables[0].first, 2);
  EXPECT_EQ(cables[1].first, 3);
  for (const auto& cable : cables) EXPECT_GE(cable.second, 2);
  EXPECT_EQ(constructions.at(cables[0].second), "4x2,5");
  EXPECT_EQ(constructions.at(cables[1].second), "7x1,5");
  // The merge log of the copied field lists what was merged.
  const std::string log = Bytes(FieldFolder(project, copied) / "FieldCopy.txt");
  EXPECT_NE(log.find("Mező másolás adatbázis egyesítési napló."_cp.c_str()), std::string::npos);
  EXPECT_NE(log.find("Új kábeltípus! 'NYY-J' [2]"_cp.c_str()), std::string::npos) << log;
  EXPECT_NE(log.find("Új kábeltípus! 'JB-YY' [3]"_cp.c_str()), std::string::npos) << log;
  EXPECT_NE(log.find("Új kábel szerkezet!: '4x2,5'"_cp.c_str()), std::string::npos) << log;
  EXPECT_NE(log.find("Sorkapocs adatbázis egyesítése:"_cp.c_str()), std::string::npos) << log;
  EXPECT_EQ(log.find("félbeszakítva"_cp.c_str()), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(project / "Kabelek.Msf.Mrg"));
}

TEST(ProjectManager, ACopyWhoseMergeFailsLeavesTheTargetProjectAsItWasAndTheSourceIntact) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  const fs::path other = system / "Projects/Masik.All";
  TwoSampleProjects(system);
  // A target without its place symbol catalogue, so that the merge has one more to make.
  fs::remove(project / "Duvezido.Msf");
  // The last step of the merge, the cables, meets a damaged source catalogue: the device
  // and symbol steps before it have already rebuilt and written the target's catalogues.
  std::ofstream(other / "Kabelek.Msf", std::ios::binary) << std::string(4096, 'Z');
  const std::string devices = Bytes(project / "Keszulek.Msf");
  const std::string symbols = Bytes(project / "Rezevovo.Msf");
  const std::string cables = Bytes(project / "Kabelek.Msf");
  const std::string terminals = Bytes(project / "Sorkapoc.Msf");
  const std::string sourceDevices = Bytes(other / "Keszulek.Msf");
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_COPY_UNDONE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  // The system's box tells the designer, after the merge was asked for.
  const size_t asked = run.log.find("[dialog] FieldCopyDataBox");
  ASSERT_NE(asked, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] VolmarkBox", asked), std::string::npos) << run.log;
  FieldTitles titles;
  ASSERT_TRUE(ReadSampleTitles(install.root(), titles)) << run.log;
  EXPECT_EQ(CopiedField(titles), 0) << run.log;
  for (int field = 4; field <= 254; ++field) EXPECT_FALSE(fs::exists(FieldFolder(project, field))) << field;
  EXPECT_TRUE(Bytes(project / "Keszulek.Msf") == devices);
  EXPECT_TRUE(Bytes(project / "Rezevovo.Msf") == symbols);
  EXPECT_TRUE(Bytes(project / "Kabelek.Msf") == cables);
  EXPECT_TRUE(Bytes(project / "Sorkapoc.Msf") == terminals);
  for (const char* made : {"Monoline.Msf", "Duvezido.Msf", "Keszulek.Msf.Mrg"})
    EXPECT_FALSE(fs::exists(project / made)) << made;
  // The source's catalogues are read, never written.
  EXPECT_TRUE(Bytes(other / "Keszulek.Msf") == sourceDevices);
  EXPECT_EQ(Bytes(other / "Kabelek.Msf"), std::string(4096, 'Z'));
  // The log says why, beside the project's data.
  const std::string log = Bytes(project / "FieldCopy.txt");
  EXPECT_NE(log.find("A forrás adatbázis sérült"_cp.c_str()), std::string::npos) << log;
}

// Every element of a catalogue level in use, by number: its name, then its segments.
std::map<int, std::vector<std::string>> LevelSegments(const fs::path& root, const char* path, int level) {
  std::map<int, std::vector<std::string>> contents;
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return contents;
  if (DataBaseUnitOpen(40, path, 0) == 0) {
    int size = 0;
    GetHiearcElems(40, level, &size);
    for (int element = 1; element <= size; ++element) {
      int segments = 0;
      int lengths[64] = {};
      if (DataBaseGetSegmens(40, level, element, &segments, lengths, 64) != 0 || segments < 1) continue;
      char name[65] = {};
      DataBaseNameRead(40, level, element, name, 64);
      std::vector<std::string>& content = contents[element];
      content.push_back(name);
      for (int s = 1; s <= segments && s <= 64; ++s) {
        std::string bytes(static_cast<size_t>(lengths[s - 1]) + 1, '\0');
        int length = 0;
        if (DataBaseSegmensRead(40, level, element, s, bytes.data(), static_cast<int>(bytes.size()), &length) == 0)
          content.push_back(bytes.substr(0, static_cast<size_t>(length)));
      }
    }
    DataBaseUnitClose(40);
  }
  DataBaseStop();
  return contents;
}

// The same with the name and the segments of each element joined by "|".
std::map<int, std::string> LevelContents(const fs::path& root, const char* path, int level) {
  std::map<int, std::string> contents;
  for (const auto& [element, parts] : LevelSegments(root, path, level)) {
    std::string& content = contents[element];
    for (size_t i = 0; i < parts.size(); ++i) content += (i ? "|" : "") + parts[i];
  }
  return contents;
}

// Each element left is one that was there, with the same name and segments.
void ExpectKeptAsTheyWere(const std::map<int, std::string>& before, const std::map<int, std::string>& after,
                          const char* what) {
  for (const auto& [element, content] : after) {
    ASSERT_EQ(before.count(element), 1u) << what << " " << element;
    EXPECT_TRUE(before.at(element) == content) << what << " " << element;
  }
}

// Each device type left is one that was there with the same name and segments, but for
// its nominal list (segment 1: the tag, then 69-byte entries numbered by their first
// int16), which keeps, in their order, the entries of the nominals left.
void ExpectTypesKept(const std::map<int, std::vector<std::string>>& before,
                     const std::map<int, std::vector<std::string>>& after, const std::set<int>& nominalsLeft) {
  constexpr size_t kTag = 18, kEntry = 69;
  for (const auto& [type, segments] : after) {
    ASSERT_EQ(before.count(type), 1u) << "type " << type;
    const std::vector<std::string>& was = before.at(type);
    ASSERT_EQ(segments.size(), was.size()) << "type " << type;
    std::string list = was[1].substr(0, kTag);
    for (size_t at = kTag; at + kEntry <= was[1].size(); at += kEntry) {
      int16_t nominal = 0;
      std::memcpy(&nominal, was[1].data() + at, 2);
      if (nominalsLeft.count(nominal)) list += was[1].substr(at, kEntry);
    }
    EXPECT_TRUE(segments[1] == list) << "type " << type;
    EXPECT_EQ(segments[0], was[0]) << "type " << type;
    for (size_t i = 2; i < segments.size(); ++i) EXPECT_TRUE(segments[i] == was[i]) << "type " << type << " part " << i;
  }
}

// The catalogue types and nominals that the device records of the sample's fields name:
// the int16 type number (offset 41) and nominal number (offset 43) of each record.
void NamedByTheDevices(const fs::path& root, const fs::path& project, std::set<int>& types,
                       std::set<int>& nominals) {
  if (!PlatformSetDriveRoot(root.c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return;
  for (int field = 1; field <= 3; ++field) {
    const std::string path = "C:\\TarvoWin32\\Projects\\" + project.filename().string() + "\\" +
                             FieldFolder("", field).string() + "\\Mezo.Dat";
    if (DataBaseUnitOpen(40, path.c_str(), 0) != 0) continue;
    int size = 0;
    GetHiearcElems(40, 3, &size);
    for (int device = 1; device <= size; ++device) {
      std::string record(14609, '\0');
      int length = 0;
      if (DataBaseSegmensRead(40, 3, device, 1, record.data(), static_cast<int>(record.size()), &length) != 0 ||
          length < 45)
        continue;
      int16_t type = 0, nominal = 0;
      std::memcpy(&type, record.data() + 41, 2);
      std::memcpy(&nominal, record.data() + 43, 2);
      if (type > 0) types.insert(type);
      if (nominal > 0) nominals.insert(nominal);
    }
    DataBaseUnitClose(40);
  }
  DataBaseStop();
}

TEST(ProjectManager, DeletesFromTheCatalogueCopiesWhatTheProjectDoesNotUseAndKeepsTheRestAsItWas) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  fs::copy(system / "Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  // The cable catalogue holds the constructions the sample's cables name, one more of
  // the same type and a type nothing uses.
  std::set<int> used;
  for (int field = 1; field <= 3; ++field)
    for (const auto& cable : CableNumbers(FieldFolder(project, field) / ("Kabelok." + std::to_string(field))))
      if (cable.second > 0) used.insert(cable.second);
  ASSERT_FALSE(used.empty());
  std::vector<std::pair<int16_t, std::string>> constructions;
  for (int number : used) constructions.emplace_back(static_cast<int16_t>(number), "K" + std::to_string(number));
  constructions.emplace_back(static_cast<int16_t>(*used.rbegin() + 1), "Tartalék"_cp.c_str());
  const char* cables = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  ASSERT_TRUE(CableCatalogueWrite(install.root(), cables,
                                  {{1, "0,4 kV", constructions},
                                   {2, "Jelző"_cp.c_str(), {{static_cast<int16_t>(*used.rbegin() + 2), "LiYCY"}}}}));
  const char* devices = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Keszulek.Msf";
  const std::map<int, std::vector<std::string>> typesBefore = LevelSegments(install.root(), devices, 3);
  const std::map<int, std::string> nominalsBefore = LevelContents(install.root(), devices, 4);
  ASSERT_GE(nominalsBefore.size(), 2u);
  // The designer's device list of the project names one nominal of the catalogue: the last
  // one of a type that no device of the sample names.
  std::set<int> typesNamedBefore, nominalsNamedBefore;
  NamedByTheDevices(install.root(), project, typesNamedBefore, nominalsNamedBefore);
  int16_t listed = 0;
  for (const auto& [type, segments] : typesBefore) {
    if (typesNamedBefore.count(type) != 0 || segments.size() < 2) continue;
    constexpr size_t kTag = 18, kEntry = 69;
    for (size_t at = kTag; at + kEntry <= segments[1].size(); at += kEntry) {
      int16_t nominal = 0;
      std::memcpy(&nominal, segments[1].data() + at, 2);
      if (nominalsBefore.count(nominal) != 0) listed = nominal;
    }
  }
  ASSERT_GT(listed, 0);
  std::string list(175 + 176, '\0');
  std::memcpy(list.data(), "TarvoCAD VOLMARK V10.0 Devices Lists file!", 43);
  const int32_t count = 1;
  std::memcpy(list.data() + 43, &count, 4);
  std::memcpy(list.data() + 175 + 2, "-Q1", 3);
  std::memcpy(list.data() + 175 + 174, &listed, 2);
  std::ofstream(project / "Tervezett.Kes", std::ios::binary) << list;

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_AMPUTATION_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::map<int, std::string> constructsAfter = LevelNames(install.root(), cables, 2);
  std::set<int> kept;
  for (const auto& entry : constructsAfter) kept.insert(entry.first);
  EXPECT_EQ(kept, used) << run.log;
  const std::map<int, std::string> cableTypes = LevelNames(install.root(), cables, 1);
  ASSERT_EQ(cableTypes.size(), 1u) << run.log;
  EXPECT_EQ(cableTypes.at(1), "0,4 kV");
  // The listed nominal stays with its type as they were, beside what the sample's
  // devices name; the others go.
  std::set<int> namedTypes, namedNominals;
  NamedByTheDevices(install.root(), project, namedTypes, namedNominals);
  namedNominals.insert(listed);
  const std::map<int, std::string> nominalsAfter = LevelContents(install.root(), devices, 4);
  std::set<int> nominalsKept;
  for (const auto& entry : nominalsAfter) nominalsKept.insert(entry.first);
  EXPECT_EQ(nominalsKept, namedNominals) << run.log;
  ExpectKeptAsTheyWere(nominalsBefore, nominalsAfter, "nominal");
  const std::map<int, std::vector<std::string>> typesAfter = LevelSegments(install.root(), devices, 3);
  std::set<int> typesKept;
  for (const auto& entry : typesAfter)
    if (namedTypes.count(entry.first) == 0) typesKept.insert(entry.first);
  EXPECT_EQ(typesKept.size(), 1u) << run.log;
  EXPECT_EQ(typesAfter.size(), namedTypes.size() + typesKept.size()) << run.log;
  ExpectTypesKept(typesBefore, typesAfter, nominalsKept);
  for (const auto& entry : fs::directory_iterator(project)) EXPECT_NE(entry.path().extension(), ".Amp");
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
}

TEST(ProjectManager, TheDataAmputationOfTheUnchangedSampleKeepsWhatItsDevicesName) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  fs::copy(system / "Data/Mintaprojekt.All", project, fs::copy_options::recursive);
  std::set<int> types, nominals;
  NamedByTheDevices(install.root(), project, types, nominals);
  ASSERT_FALSE(types.empty());
  ASSERT_FALSE(nominals.empty());
  const char* devices = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Keszulek.Msf";
  const std::map<int, std::vector<std::string>> typesBefore = LevelSegments(install.root(), devices, 3);
  const std::map<int, std::string> nominalsBefore = LevelContents(install.root(), devices, 4);

  const ProgramOutcome run = install.Run(PROJECT_MANAGER_AMPUTATION_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::map<int, std::vector<std::string>> typesAfter = LevelSegments(install.root(), devices, 3);
  const std::map<int, std::string> nominalsAfter = LevelContents(install.root(), devices, 4);
  for (int type : types) {
    ASSERT_EQ(typesBefore.count(type), 1u) << type;
    EXPECT_EQ(typesAfter.count(type), 1u) << "type " << type << "\n" << run.log;
  }
  for (int nominal : nominals) {
    ASSERT_EQ(nominalsBefore.count(nominal), 1u) << nominal;
    ASSERT_EQ(nominalsAfter.count(nominal), 1u) << "nominal " << nominal << "\n" << run.log;
    EXPECT_TRUE(nominalsAfter.at(nominal) == nominalsBefore.at(nominal)) << nominal;
  }
  // What nothing names goes; what stays is as it was, the types' lists holding the
  // nominals left.
  EXPECT_EQ(typesAfter.size(), types.size()) << run.log;
  EXPECT_EQ(nominalsAfter.size(), nominals.size()) << run.log;
  std::set<int> nominalsLeft;
  for (const auto& entry : nominalsAfter) nominalsLeft.insert(entry.first);
  ExpectTypesKept(typesBefore, typesAfter, nominalsLeft);
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
}

// The Súgó button of the project manager's main dialog, and of the dBASE lists' that
// share its frame, opens the module's own book of the installed help, on the sample
// project opened by the manager.
TEST(ProjectManager, ItsHelpButtonAndTheDbaseListsOneOpenTheirInstalledBooks) {
  // The manager's button pressed while it opens the sample, the dBASE lists' after it.
  const std::string help = " click 21005";
  const std::string pick = " select 2006 0 select 2025 1" + help + " click 1\n";
  const std::string opening =
      "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
      "answer dialog VolmarkBox click 1\n"
      "answer dialog ApplDialogBox768" + pick + "answer dialog ApplDialogBox1024" + pick +
      "command 32100\nwait idle\n";
  const struct {
    const char* module;
    std::string steps;
    const char* book;
    size_t mainDialogs;
  } cases[] = {
      {"project manager", opening, "Project", 1},
      {"dBASE lists", SampleProjectOpenSteps() + "answer dialog ApplDialogBox" + help + " click 1\ncommand 32114\nwait idle\n",
       "dBase", 2},
  };
  for (const auto& c : cases) {
    Installation install("VolmarkMain");
    SampleProjectCopied(install);
    const fs::path script = install.work() / "help.script";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << c.steps;
    const ProgramOutcome run = install.Run(script.string());
    ASSERT_EQ(run.exitCode, 0) << c.module << "\n" << run.log;
    EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/Help" / c.book / "index.html")) << c.book;
    EXPECT_EQ(LogCount(run.log, "[dialog] ApplDialogBox"), c.mainDialogs) << c.module << "\n" << run.log;
    EXPECT_EQ(LogCount(run.log, "A súgó nem jeleníthető meg"), 0u) << c.module << "\n" << run.log;
  }
}

// The project tree's pages asked for by the page strip's button (at the strip's left end,
// on the 1024 x 768 screen of the runs) after a module has ended in the session: the
// project manager that opened the sample from the menu once the designer had closed the
// tree of the start, and the circuit module that opened one of its pages and was left.
// The library of an ended module stays loaded, but the databases are no longer open:
// the tree reads the project itself, lists its pages and opens the one chosen.
TEST(ProjectManager, AfterAModuleEndedTheStripsButtonListsTheProjectsPagesAndOneOpens) {
  const std::string tree = "window \"A létesítmény valamennyi tervlapja\"";
  const std::string pagesButton = "mouse click left 8 616 child\nwait idle\n";
  const std::string pick = " select 2006 0 select 2025 1 click 1\n";
  const std::string pageOpened = tree + " select 8001 2 select 1651 1 click 7\nwait idle\n";
  const std::string managerLeft = std::string(kDesignerSignInSteps) + "answer dialog ApplDialogBox768" + pick +
                                  "answer dialog ApplDialogBox1024" + pick + tree +
                                  " click 1\nwait idle\ncommand 32100\nwait idle\n";
  const struct {
    const char* ended;
    std::string steps;
  } cases[] = {
      {"the project manager", managerLeft},
      {"the circuit module", SampleProjectOpenSteps() + "command 8802\nwait idle\n" + pageOpened + "command 21004\nwait idle\n"},
  };
  for (const auto& c : cases) {
    Installation install("VolmarkMain");
    SampleProjectCopied(install);
    const fs::path script = install.work() / "pages_after_module.script";
    std::ofstream(script, std::ios::binary | std::ios::trunc)
        << c.steps << pagesButton << pageOpened << "save png main build/out/opened.png\ncommand 21004\nwait idle\n";
    const ProgramOutcome run = install.Run(script.string());
    EXPECT_EQ(run.exitCode, 0) << c.ended << "\n" << run.log;
    EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << c.ended << "\n" << run.log;
    EXPECT_EQ(run.log.find("[message box]"), std::string::npos) << c.ended << "\n" << run.log;
    // The page stands in the drawing area: its lines on the black of an empty one.
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!ReadPng((install.work() / "build/out/opened.png").string(), &pixels, &width, &height)) {
      ADD_FAILURE() << c.ended << ": no page was opened";
      continue;
    }
    size_t drawn = 0;
    for (int y = 40; y < 600 && y < height; ++y)
      for (int x = 10; x < 1000 && x < width; ++x) drawn += pixels[size_t(y) * size_t(width) + size_t(x)] != 0;
    EXPECT_GT(drawn, 20000u) << c.ended;
  }
}

// The Projekt menu as the designer finds it once the project manager, chosen from that
// menu after the tree of the start was closed, has closed on a field: the sample's =J01,
// and a project made in it with a new field. Every page module's entry is enabled, and
// the circuit module starts from its entry: the entry is checked and the module's own
// menu stands in the bar.
TEST(ProjectManager, OnceItClosesOnAFieldThePageModulesStartFromTheProjektMenu) {
  const char* const kPageModules[] = {
      "Fedlap és IEC 61850 készülékek", "Áramutas tervek", "Áramutas diagramok", "Egyvonalas tervek",
      "Szerelési tervek", "Szekrényelrendezés", "Kábelfektetés", "Általános műszaki modul",
      "Dokumentálás és nyomtatás", "Tervellenőrzés", "Tervjegyzék", "Kábellisták", "Anyag- és költséglisták",
      "dBASE-listák"};
  std::string menu = "window \"A létesítmény valamennyi tervlapja\" click 1\nwait idle\n"
                     "menu Projekt Projektkezelő...\nwait idle\n";
  for (const char* entry : kPageModules) menu += "expect menu Projekt \"" + std::string(entry) + "\" enabled\n";
  menu += "menu Projekt \"Áramutas tervek\"\nwait idle\n"
          "expect menu Projekt \"Áramutas tervek\" checked\n"
          "expect menu Áramút Lapok enabled\n"
          "command 21004\nwait idle\n";
  const struct {
    const char* project;
    std::string answers;
    bool sample;
  } cases[] = {
      {"the sample", SampleProjectPickAnswers(), true},
      {"a new project", kNewProjectAnswers, false},
  };
  for (const auto& c : cases) {
    Installation install("VolmarkMain");
    if (c.sample) SampleProjectCopied(install);
    const fs::path script = install.work() / "projekt_menu.script";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << kDesignerSignInSteps << c.answers << menu;
    const ProgramOutcome run = install.Run(script.string());
    EXPECT_EQ(run.exitCode, 0) << c.project << "\n" << run.log;
    EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << c.project << "\n" << run.log;
  }
}

}  // namespace
