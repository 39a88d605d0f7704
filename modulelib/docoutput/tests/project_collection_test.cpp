// The rules that name a project's own files in the clean-up's inventory: project data,
// catalogues, title blocks and the list files that the list state files name, with the
// headers of every materials list version; a name that points outside marks nothing.
#include "../model/project_collection.h"
#include "docfiles/plan_file_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "clean_up_fixture.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class ProjectCollectionTest : public CleanUpTest {
 protected:
  void File(const std::string& name, const std::string& bytes = "x") {
    std::ofstream(drive_.Linux("Projects/Minta.All/" + name), std::ios::binary) << bytes;
  }
  static void State(const char* file, const char* listName) {
    uint8_t record[59] = {};
    std::strcpy(reinterpret_cast<char*>(record + 1), listName);
    SaveDataState((std::string("C:\\Projects\\Minta.All\\") + file).c_str(), record, sizeof record);
  }
  // A materials list header of a version, its three names at `at`.
  static std::string Header(const char* identification, size_t length, size_t at, const char* cables,
                            const char* devices, const char* others) {
    std::string header(length, '\0');
    std::memcpy(header.data(), identification, std::strlen(identification) + 1);
    std::memcpy(header.data() + at, cables, std::strlen(cables));
    std::memcpy(header.data() + at + 22, devices, std::strlen(devices));
    std::memcpy(header.data() + at + 44, others, std::strlen(others));
    return header;
  }
  static std::map<std::string, int> Flags() {
    std::map<std::string, int> flags;
    docoutput::ProjectFileEntry entry{};
    for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) flags[entry.name] = static_cast<uint16_t>(entry.flags);
    return flags;
  }
};

TEST_F(ProjectCollectionTest, TheProjectsOwnFilesAreMarkedAndForeignOnesKeepTheirPlainFlags) {
  for (const char* name : {"Minta.Let", "minta.SQLITE", "Minta.Sta", "Keszulek.Msf", "Anyagok.Sta", "Segbase.Ini",
                           "AramElso_1.Emb", "Lista_2.Emb", "WAGO-Terminal.Term", "idegen.txt", "Aram_3.Emb"})
    File(name);
  docoutput::InventoryWalkFolder("C:\\Projects\\Minta.All\\", "", 0);
  docoutput::CollectProjectFileStatistics();
  const std::map<std::string, int> expected = {
      {"Minta.Let", 33},     {"minta.SQLITE", 97}, {"Minta.Sta", 1},          {"Keszulek.Msf", 33},
      {"Anyagok.Sta", 1},    {"Segbase.Ini", 1},   {"AramElso_1.Emb", 1},     {"Lista_2.Emb", 1},
      {"WAGO-Terminal.Term", 33}, {"idegen.txt", docoutput::PfListTxt}, {"Aram_3.Emb", 0}};
  EXPECT_EQ(Flags(), expected);
  docoutput::ProjectFileEntry entry{};
  docoutput::InventoryRewind();
  while (docoutput::InventoryNext(&entry) && std::strcmp(entry.name, "Minta.Let") != 0) {
  }
  EXPECT_STREQ(entry.description, "Projekt adatb\xE1zis");
}

TEST_F(ProjectCollectionTest, ListStateFilesNameTheirListsInEveryHeaderVersion) {
  const struct {
    const char* identification;
    size_t length, at;
    bool known;
  } versions[] = {
      {"TarvoCAD VOLMARK V9.10 Anyaglista file!", 2302, 1574, true},
      {"TarvoCAD VOLMARK V6.00 Anyaglista file!", 858, 638, true},
      {"TarvoCAD VOLMARK V7.00 Anyaglista file!", 1048, 812, true},
      {"TarvoCAD VOLMARK V8.00 Anyaglista file!", 2302, 1574, false},
  };
  for (const auto& v : versions) {
    File("Anyag1.Lis", Header(v.identification, v.length, v.at, "Kab1", "Kes1", "Mis1"));
    docoutput::MaterialListNames names;
    EXPECT_EQ(docoutput::MaterialListHeaderRead("C:\\Projects\\Minta.All\\Anyag1.Lis", &names), v.known ? 1 : 0);
    EXPECT_STREQ(names.cables, v.known ? "Kab1" : "Kabelok") << v.identification;
    EXPECT_STREQ(names.devices, v.known ? "Kes1" : "Keszulekek") << v.identification;
    EXPECT_STREQ(names.others, v.known ? "Mis1" : "EgyebAnyagok") << v.identification;
  }
  docoutput::MaterialListNames names;
  EXPECT_EQ(docoutput::MaterialListHeaderRead("C:\\Projects\\Minta.All\\nincs.Lis", &names), 0);
  EXPECT_STREQ(names.cables, "Kabelok");

  File("Anyag1.Lis", Header(versions[2].identification, 1048, 812, "Kab1", "Kes1", "Mis1"));
  State("AnyagLista.Sta", "Anyag1");
  // A cable list state that names a file outside the project marks nothing there.
  State("Cableroll.Sta", "..\\..\\TarvoWin32\\Q_win");
  std::ofstream(drive_.Linux("TarvoWin32/Q_win.Kab")) << "x";
  for (const char* name : {"Kab1.Kab", "Kes1.Kes", "Mis1.Mis", "Kabelok.Kab", "ChanelGrafik.Sta"}) File(name);
  docoutput::InventoryWalkFolder("C:\\Projects\\Minta.All\\", "", 0);
  docoutput::CollectListStateFiles();
  const std::map<std::string, int> expected = {
      {"AnyagLista.Sta", 1},           {"Cableroll.Sta", 1},          {"Anyag1.Lis", 1 | docoutput::PfListLis},
      {"Kab1.Kab", 1 | docoutput::PfListKab},      {"Kes1.Kes", 1 | docoutput::PfListKes},   {"Mis1.Mis", 1 | docoutput::PfListMis},
      {"Kabelok.Kab", docoutput::PfListKab},       {"ChanelGrafik.Sta", 1}};
  EXPECT_EQ(Flags(), expected);
}

TEST_F(ProjectCollectionTest, APlanFileIsNamedInTheFieldFolderWithThePlanNumber) {
  FieldUnit().currentField = 3;
  CurrentFieldState().subNumber = 2;
  char folder[kFieldPathSize], name[kFieldPathSize];
  FieldDirectoryGet(folder);
  BuildPlanFileName("KabelList", "Kab", name);
  EXPECT_EQ(std::string(name), std::string(folder) + "\\KabelList-2.Kab");
  FieldUnit().currentField = 0;
  CurrentFieldState().subNumber = 0;
}

// The data-list folder is the one the data lists use: with a central data-list folder
// its files are the data lists' ("List\\", field -1), and a "List" folder left in the
// project is walked as any other folder of it. Letter case does not hide it.
TEST_F(ProjectCollectionTest, TheDataListWalkListsTheFolderTheDataListsUse) {
  const auto walk = [](const char* dataDirectory) {
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", dataDirectory);
    docoutput::ProjectInventoryCollect();
    std::map<std::string, int> fields;
    docoutput::ProjectFileEntry entry{};
    for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) fields[std::string(entry.folder) + entry.name] = entry.field;
    return fields;
  };
  fs::create_directories(drive_.Linux("Projects/Minta.All/list"));
  File("list/Helyi.Txt");
  File("Minta.Let");
  const std::map<std::string, int> own = {{"Minta.Let", 0}, {"List\\Helyi.Txt", -1}};
  EXPECT_EQ(walk("C:\\Projects\\Minta.All\\"), own);

  fs::create_directories(drive_.Linux("Kozponti/List"));
  std::ofstream(drive_.Linux("Kozponti/List/Kozos.Txt"), std::ios::binary) << "x";
  const std::map<std::string, int> central = {{"Minta.Let", 0}, {"list\\Helyi.Txt", 0}, {"List\\Kozos.Txt", -1}};
  EXPECT_EQ(walk("C:\\Kozponti\\"), central);
}

}  // namespace
