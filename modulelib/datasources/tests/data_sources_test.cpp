// The data sources: the "DataHandle" settings as the main ini gives them, the edit flag
// and the write words of each source, the data folders, the file copy, the symbol table
// file made from the installation's, and the qualified folder's first files.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "frame/ell.h"
#include "qualified_db.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "system_paths_fixture.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

class DataSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::strcpy(host_->MainIniPath, "C:\\Q_win.ini");
    ModuleGlobalsRecord().host = host_.get();
    ModuleInstallRootSet("C:\\");
    Path(82, "C:\\Munka\\");
    Path(18, "C:\\Kozponti\\");
    Path(146, "C:\\Projektek\\");
    Path(210, "C:\\Minositett\\");
    Path(848, "Minta");
    ModuleEll()->ProjectDataVersion = 39;
    datasources::DataSources() = datasources::DataSourceGlobals{};
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    ModuleEll()->ProjectDataVersion = 0;
  }
  void Path(size_t at, const char* text) {
    std::strcpy(reinterpret_cast<char*>(const_cast<uint8_t*>(paths_.Record()) + at), text);
  }
  void Ini(const std::string& text) { std::ofstream(drive_.Linux("Q_win.ini"), std::ios::binary) << text; }
  std::string Read(const std::string& relative) const {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(drive_.Linux(relative)).parent_path());
    std::ofstream(drive_.Linux(relative), std::ios::binary) << bytes;
  }
  TempDrive drive_;
  SystemPathsFixture paths_;
  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
};

// Each source's edit flag is its key; "IsWork" 0 offers the central source whatever
// "IsCenter" says; "Project" counts only for a project of the current version.
TEST_F(DataSourcesTest, TheMainIniSaysWhichSourceIsOfferedAndWhichMayBeChanged) {
  const struct {
    const char* ini;
    int32_t version;
    int32_t work, center, project, isWork, isCenter;
  } cases[] = {
      {"", 39, 1, 1, 1, 1, 1},
      {"[DataHandle]\r\nWork=0\r\nCenter=0\r\nIsCenter=0\r\n", 39, 0, 0, 1, 1, 0},
      {"[DataHandle]\r\nIsWork=0\r\nIsCenter=0\r\n", 39, 1, 1, 1, 0, 1},
      {"[DataHandle]\r\nProject=1\r\n", 38, 1, 1, 0, 1, 1},
      {"[DataHandle]\r\nIsCenter=257\r\n", 39, 1, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    Ini(c.ini);
    ModuleEll()->ProjectDataVersion = c.version;
    datasources::DataHandleSettingsRead();
    const datasources::DataHandleSettings& s = datasources::DataSources().settings;
    EXPECT_EQ(s.work, c.work) << c.ini;
    EXPECT_EQ(s.center, c.center) << c.ini;
    EXPECT_EQ(s.project, c.project) << c.ini << c.version;
    EXPECT_EQ(s.isWork, c.isWork) << c.ini;
    EXPECT_EQ(s.isCenter, c.isCenter) << c.ini;
    EXPECT_EQ(datasources::DataSourceEditFlagSet(datasources::kDataSourceWorkplace, nullptr), c.work);
    EXPECT_EQ(datasources::DataSourceEditFlagSet(datasources::kDataSourceCentral, nullptr), c.center);
    EXPECT_EQ(datasources::DataSourceEditFlagSet(datasources::kDataSourceProject, nullptr), c.project);
    EXPECT_EQ(datasources::DataSourceEditFlagSet(datasources::kDataSourceQualified, nullptr), 1);
    EXPECT_EQ(datasources::DataSourceEditFlagSet(7, nullptr), 0);
  }
}

// Forced, the words take the flag; unforced, only a flag of 0 reaches them.
TEST_F(DataSourcesTest, TheWriteWordsFollowTheEditFlag) {
  Ini("[DataHandle]\r\nWork=0\r\n");
  datasources::DataHandleSettingsRead();
  datasources::DataSourceEditFlagSet(datasources::kDataSourceCentral, nullptr);
  datasources::DataSourceWriteWordsSet(1);
  EXPECT_EQ(host_->EditAllowed, 1);
  EXPECT_EQ(ModuleEll()->ProjectWritable, 1);
  EXPECT_EQ(ModuleEll()->FieldDataWritable, 1);
  EXPECT_EQ(ModuleEll()->ReservedWord, 1);
  datasources::DataSourceEditFlagSet(datasources::kDataSourceWorkplace, nullptr);
  datasources::DataSourceWriteWordsSet(0);
  EXPECT_EQ(host_->EditAllowed, 0);
  EXPECT_EQ(ModuleEll()->FieldDataWritable, 0);
  host_->EditAllowed = 1;
  datasources::DataSourceEditFlagSet(datasources::kDataSourceQualified, nullptr);
  datasources::DataSourceWriteWordsSet(0);
  EXPECT_EQ(host_->EditAllowed, 1) << "an unforced flag of 1 changes nothing";
}

TEST_F(DataSourcesTest, EachSourceHasItsFolder) {
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceWorkplace, nullptr), "C:\\Munka\\");
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceCentral, nullptr), "C:\\Kozponti\\");
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceProject, nullptr), "C:\\Projektek\\Minta.All\\");
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceQualified, nullptr), "C:\\Minositett\\Symbols\\");
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceQualified, "Teronis"), "C:\\Minositett\\Teronis\\");
  Path(848, ".");
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceProject, nullptr), "") << "no project is open";
  EXPECT_FALSE(datasources::DataSourceProjectOpen());
  EXPECT_EQ(datasources::DataSourceFolder(9, nullptr), "");
  ModuleEll()->SingleLineProjectKind = 1;
  std::strcpy(ModuleEll()->UtilityCentreFolder, "C:\\Duno");
  EXPECT_EQ(datasources::DataSourceFolder(datasources::kDataSourceCentral, nullptr), "C:\\Duno\\");
  ModuleEll()->SingleLineProjectKind = 0;
  ModuleEll()->UtilityCentreFolder[0] = 0;
}

// Whole blocks, a last short one and an empty file are copied byte for byte; a copy
// whose source is missing leaves the old file and says nothing unless asked.
TEST_F(DataSourcesTest, AFileIsCopiedWholeOrNotAtAll) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{31999}, size_t{32000}, size_t{64000}, size_t{70001}}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    Write("Forras/a.bin", bytes);
    Write("Cel/a.bin", "old");
    EXPECT_EQ(datasources::DataFileCopy(nullptr, "C:\\Forras\\a.bin", "C:\\Cel\\a.bin", 1), 0) << size;
    EXPECT_EQ(Read("Cel/a.bin"), bytes) << size;
  }
  Write("Cel/b.bin", "old");
  EXPECT_EQ(datasources::DataFileCopy(nullptr, "C:\\Forras\\nincs.bin", "C:\\Cel\\b.bin", 1), 0);
  EXPECT_EQ(Read("Cel/b.bin"), "old");
  EXPECT_EQ(datasources::DataFileCopy(nullptr, "C:\\Forras\\a.bin", "C:\\Nincs\\b.bin", 1), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Nincs/b.bin")));
  for (const auto& entry : std::filesystem::directory_iterator(drive_.Linux("Cel")))
    EXPECT_EQ(entry.path().extension(), ".bin") << "no temporary is left: " << entry.path();
}

// A source's missing symbol table is the installation's; one that is there stays.
TEST_F(DataSourcesTest, AMissingSymbolTableIsMadeFromTheInstallations) {
  Write("TarvoWin32/QvSymbl.dat", "alap");
  Write("Munka/keep.txt", "");
  datasources::SymbolFileEnsure("C:\\Munka\\GrfSymbol.Dat");
  EXPECT_EQ(Read("Munka/GrfSymbol.Dat"), "alap");
  Write("Munka/GrfSymbol.Dat", "sajat");
  datasources::SymbolFileEnsure("C:\\Munka\\GrfSymbol.Dat");
  EXPECT_EQ(Read("Munka/GrfSymbol.Dat"), "sajat");
}

// A new qualified folder gets the central folder's list title blocks, its company sign
// and a "List" folder; a prepared one is left as it is.
TEST_F(DataSourcesTest, AQualifiedFolderGetsTheCentralTitleBlocksOnce) {
  for (const char* name : {"AdatLista_1.Emb", "AdatLista_2.Emb", "Cegjel.Dat"}) Write(std::string("Kozponti/") + name, name);
  std::filesystem::create_directories(drive_.Linux("Minositett"));
  datasources::QualifiedFolderPrepare("C:\\Minositett\\Teronis\\");
  for (const char* name : {"AdatLista_1.Emb", "AdatLista_2.Emb", "Cegjel.Dat"})
    EXPECT_EQ(Read(std::string("Minositett/Teronis/") + name), name);
  EXPECT_TRUE(std::filesystem::is_directory(drive_.Linux("Minositett/Teronis/List")));
  Write("Minositett/Teronis/AdatLista_2.Emb", "sajat");
  datasources::QualifiedFolderPrepare("C:\\Minositett\\Teronis\\");
  EXPECT_EQ(Read("Minositett/Teronis/AdatLista_2.Emb"), "sajat");
}

// Manufacturers in slots 0, 2 and 5 of a kind are all listed, sorted by their names; an
// unused slot and another kind's manufacturer are not.
TEST_F(DataSourcesTest, TheManufacturersOfAKindAreListedByName) {
  auto table = std::make_unique<QualifiedDatabaseTable>();
  std::memset(table.get(), 0, sizeof *table);
  auto name = [&](int kind, int slot, const char* text, int32_t inUse) {
    QualifiedDatabaseEntry& e = table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][slot];
    std::strncpy(e.Name, text, sizeof e.Name);
    e.InUse = inUse;
  };
  name(5, 0, "Teronis", 1);
  name(5, 2, "Abrax", 1);
  name(5, 5, "Mevix", 1);
  name(5, 7, "Unused", 0);
  name(6, 1, "Kabelor", 1);
  uint8_t* kept = ModuleEll()->QualifiedTable;
  ModuleEll()->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
  int32_t slots[QUALIFIED_SLOTS] = {};
  ASSERT_EQ(datasources::ManufacturerSlotsCollect(5, slots), 3);
  EXPECT_EQ(slots[0], 2);
  EXPECT_EQ(slots[1], 5);
  EXPECT_EQ(slots[2], 0);
  EXPECT_EQ(datasources::ManufacturerSlotsCollect(2, slots), 0) << "a symbol kind has no manufacturers";
  EXPECT_EQ(datasources::ManufacturerKindOfRow(1), 3);
  EXPECT_EQ(datasources::ManufacturerKindOfRow(6), 8);
  ModuleEll()->QualifiedTable = kept;
}

}  // namespace
