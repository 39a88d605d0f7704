// The project manager's editors end to end through TarvoWin on a fresh installation: a
// field group made in its editor with a field linked to it, and the role names of the
// project's and a field's title blocks, are in the project data file when the manager
// closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "installation.h"
#include "platform_paths.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFieldNameTableSize = 12337;

constexpr char kSampleLet[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let";

// A segment of the sample project's data file after the run, "" when it cannot be read.
std::string Segment(const Installation& install, int level, int element, int segment) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return "";
  std::string bytes(20000, '\0');
  int length = 0;
  bool read = false;
  if (DataBaseUnitOpen(40, kSampleLet, 0) == 0) {
    read = DataBaseSegmensRead(40, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &length) == 0;
    DataBaseUnitClose(40);
  }
  DataBaseStop();
  bytes.resize(read && length > 0 ? static_cast<size_t>(length) : 0);
  return bytes;
}

std::string Text(const std::string& record, size_t at) { return std::string(record.c_str() + at); }

void Copy(const Installation& install) {
  const fs::path system = install.root() / "TarvoWin32";
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
}

int16_t Int16(const std::string& table, size_t at) {
  int16_t v = 0;
  std::memcpy(&v, table.data() + at, 2);
  return v;
}

TEST(ProjectManagerFieldGroups, AGroupMadeInTheEditorWithAFieldIsWrittenWithTheProject) {
  Installation install("VolmarkMain");
  Copy(install);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_GROUPS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const std::string table = Segment(install, 1, 1, 3);
  ASSERT_EQ(table.size(), static_cast<size_t>(kFieldNameTableSize)) << run.log;

  int32_t count = 0;
  std::memcpy(&count, table.data() + 6891, 4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Int16(table, 6895), 1);  // position of slot 1
  EXPECT_EQ(std::string(table.c_str() + 6897), cp1250::FromUtf8("Állomás"));
  EXPECT_EQ(std::string(table.c_str() + 6914), cp1250::FromUtf8("132 kV-os mezők"));
  // Field 1 belongs to slot 1 as its first field; no other field has a group.
  int linked = 0;
  for (int f = 0; f < 255; ++f)
    if (Int16(table, 5871 + f * 4 + 2) != 0) ++linked;
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(Int16(table, 5871 + 2), 1);
  EXPECT_EQ(Int16(table, 5871), 1);
}

TEST(ProjectManagerStampNames, TheProjectsAndAFieldsRoleNamesAreWrittenToTheirHeaders) {
  Installation install("VolmarkMain");
  Copy(install);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_STAMP_NAMES_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const std::string project = Segment(install, 1, 1, 1);
  ASSERT_GE(project.size(), 374u) << run.log;
  EXPECT_EQ(Text(project, 219), cp1250::FromUtf8("Nagy Béla"));   // Boss
  EXPECT_EQ(Text(project, 250), cp1250::FromUtf8("Kiss Anna"));   // Project_5
  const std::string field = Segment(install, 2, 1, 1);
  ASSERT_GE(field.size(), 392u) << run.log;
  EXPECT_EQ(Text(field, 237), cp1250::FromUtf8("Nagy Béla"));
  EXPECT_EQ(Text(field, 268), cp1250::FromUtf8("Kiss Anna"));
  EXPECT_EQ(Text(field, 175), cp1250::FromUtf8("Tóth Ede"));   // FirstDesigner
}

}  // namespace

namespace {

TEST(ProjectManagerDocuments, TheDocumentsButtonOpensTheVersionTreeOfTheSampleProject) {
  Installation install("VolmarkMain");
  Copy(install);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_DOCUMENTS_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("még nem érhető el"), std::string::npos) << run.log;
}

// The sample project given the version level's 999 slots (the file compacted into a
// copy that replaces it) and two versions made by the designer of the script.
bool TwoVersions(const Installation& install) {
  const std::string tmp = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Tmp";
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  std::vector<char> buffer(1 << 20);
  bool made = DataBaseUnitOpen(40, kSampleLet, 1) == 0 && SetDataNewHiearc(40, 3, 999) == 0 &&
              DataBaseCompress(40, 41, tmp.c_str(), buffer.data(), static_cast<int>(buffer.size()), nullptr) == 0;
  const fs::path folder = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  if (made) fs::rename(folder / "Mintaprojekt.Tmp", folder / "Mintaprojekt.Let");
  made = made && DataBaseUnitOpen(40, kSampleLet, 1) == 0;
  for (int n = 1; made && n <= 2; ++n) {
    std::string header(309, '\0');
    header.replace(0, 5, "V8.24");
    header.replace(22, 6, n == 1 ? "Elso" : "Masodik");
    header.replace(94, 10, "2023.05.06");
    const std::string user = cp1250::FromUtf8("Kovács Péter");
    header.replace(114, user.size(), user);
    const std::string list = std::string("V8.41") + std::string(3, '\0');
    const std::string kinds = std::string("V8.24") + std::string(3, '\0');
    made = DataBaseSetSegmens(40, 3, n, 8) == 0 && DataBaseSegmensWrite(40, 3, n, 1, header.data(), 309) == 0 &&
           DataBaseSegmensWrite(40, 3, n, 2, "leiras", 7) == 0 && DataBaseSegmensWrite(40, 3, n, 3, list.data(), 8) == 0 &&
           DataBaseSegmensWrite(40, 3, n, 4, kinds.data(), 8) == 0;
  }
  DataBaseUnitClose(40);
  DataBaseStop();
  return made;
}

TEST(ProjectManagerDocuments, AnOlderVersionsDateAndSortNameAreChangedInItsForm) {
  Installation install("VolmarkMain");
  Copy(install);
  ASSERT_TRUE(TwoVersions(install));
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_DOCUMENT_MODIFY_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string first = Segment(install, 3, 1, 1);
  ASSERT_EQ(first.size(), 309u) << run.log;
  EXPECT_EQ(Text(first, 22), cp1250::FromUtf8("Javított kiadás"));
  EXPECT_EQ(Text(first, 94), "2024.01.02");
  EXPECT_EQ(Segment(install, 3, 1, 2), std::string("leiras", 7));
  EXPECT_EQ(Text(Segment(install, 3, 2, 1), 22), "Masodik");
}

}  // namespace

namespace {

// The stamp source of a field (1-255) in the field name table of the sample's data file.
int16_t StampSourceOf(const Installation& install, int field) {
  const std::string table = Segment(install, 1, 1, 3);
  return table.size() == static_cast<size_t>(kFieldNameTableSize) ? Int16(table, 5361 + 2 * (field - 1)) : -1;
}

TEST(ProjectManagerStampNames, AFieldGetsOwnTitleBlocksAndAnotherFieldTakesThem) {
  Installation install("VolmarkMain");
  Copy(install);
  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  ASSERT_FALSE(fs::exists(field / "AramElso_1.Emb"));
  ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_STAMPS_OWN_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(fs::exists(field / "AramElso_1.Emb")) << run.log;
  EXPECT_TRUE(fs::exists(field / "Lista_2.Emb"));
  EXPECT_EQ(StampSourceOf(install, 1), 1);

  run = install.Run(PROJECT_MANAGER_FIELD_STAMPS_LINK_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(StampSourceOf(install, 2), 1) << run.log;
  EXPECT_EQ(StampSourceOf(install, 1), 1);
}

}  // namespace

namespace {

TEST(ProjectManagerStationPages, AChosenPageEndsTheManagerWithThePageStoredForItsModule) {
  Installation install("VolmarkMain");
  Copy(install);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_STATION_PAGES_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The first page of the first field is its circuit diagrams' cover page: the field's
  // state keeps page 1 of that kind for the circuit diagram module that was started.
  std::ifstream in(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Mezo.Sta", std::ios::binary);
  const std::string state{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(state.size(), 55u) << run.log;
  EXPECT_EQ(Int16(state, 13), 1);
}

// The project manager's button 32102 opens the project field lists; their text file
// names the project and each of its fields.
TEST(ProjectManagerFieldList, TheButtonOpensTheFieldListsWhoseTextFileNamesTheSampleFields) {
  Installation install("VolmarkMain");
  Copy(install);
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_FIELD_LIST_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::ifstream in(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/FieldList.Txt", std::ios::binary);
  const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(list.empty()) << run.log;
  EXPECT_NE(list.find(cp1250::FromUtf8("Létesítmény:......")), std::string::npos) << list;
  for (const char* field : {"=J01", "=T01", "=N01"}) EXPECT_NE(list.find(field), std::string::npos) << field << "\n" << list;
  EXPECT_EQ(run.log.find(cp1250::FromUtf8("nem érhető el")), std::string::npos) << run.log;
}

}  // namespace

namespace {

// The main ini of the installation with the differences shown against C:\Regi\ (the
// comparison folder is the only "Path" of the file).
void DifferencesShown(const Installation& install) {
  install.MainIniSet("Diffrent", "Yes");
  install.MainIniSet("Path", "C:\\Regi\\");
  ASSERT_EQ(install.MainIniValue("Path"), "C:\\Regi\\");
}

TEST(ProjectManagerStationPages, TheDeviationListNamesTheStationsPagesWithDeviationEntries) {
  Installation install("VolmarkMain");
  Copy(install);
  DifferencesShown(install);
  // The comparison edition holds the difference drawing of the first field's second
  // circuit page.
  const fs::path comparison = install.root() / "Regi/Mintaprojekt.All/MEZO__1";
  fs::create_directories(comparison);
  std::ofstream(comparison / "E-Aram_2.Grf") << "x";
  const ProgramOutcome run = install.Run(PROJECT_MANAGER_DEVIATION_LIST_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::ifstream in(install.root() / "Regi/Mintaprojekt.All/Mintaprojekt.Txt", std::ios::binary);
  const std::string list{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(list.empty()) << run.log;
  EXPECT_NE(list.find(cp1250::FromUtf8("Tervlap eltérések jegyzéke")), std::string::npos);
  EXPECT_NE(list.find(cp1250::FromUtf8("Mező neve       :   ")), std::string::npos);
  EXPECT_NE(list.find("2./2."), std::string::npos) << list;
  EXPECT_NE(list.find(cp1250::FromUtf8("összesen 1. tervlapon van eltérés bejegyzés!!!")), std::string::npos) << list;
  // The run's log lies beside the list, and the form chosen in the dialog is kept in the
  // project manager's section of the user's settings.
  EXPECT_TRUE(fs::exists(install.root() / "Regi/Mintaprojekt.All/EltérésHibaNapló.txt")) << run.log;
  std::ifstream settings(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::binary);
  const std::string ini{std::istreambuf_iterator<char>(settings), std::istreambuf_iterator<char>()};
  const size_t section = ini.find("[LetModDiffrentLists]");
  ASSERT_NE(section, std::string::npos) << ini;
  EXPECT_NE(ini.find("TypeSet=0", section), std::string::npos) << ini;
}

}  // namespace
