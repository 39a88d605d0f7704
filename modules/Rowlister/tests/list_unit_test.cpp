// The list unit of a data source: the data folders by source kind, the settings record
// "DataList.Sta" byte for byte, the unit created, recognised and refused, and the list
// title.
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "base/list_settings.h"
#include "datasources/manufacturer_choice.h"
#include "pages/list_unit.h"
#include "platform_paths.h"
#include "frame/rowlister_frame.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "system_paths_fixture.h"
#include "temp_drive.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <class T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

void PathSet(const SystemPathsFixture& paths, size_t at, const char* text) {
  std::strcpy(reinterpret_cast<char*>(const_cast<uint8_t*>(paths.Record()) + at), text);
}

class ListUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    PathSet(paths_, 82, "C:\\Munka\\");
    PathSet(paths_, 18, "C:\\Kozponti\\");
    PathSet(paths_, 146, "C:\\Projektek\\");
    PathSet(paths_, 848, "Mintaprojekt");
    PathSet(paths_, 210, "C:\\Minositett\\");
    ListSettings() = ListSettingsDefaults();
    RowlisterModule().source = ModuleSourceStateDefaults();
  }
  void TearDown() override {
    DataBaseUnitClose(kListUnit);
    DataBaseStop();
    ModuleEll()->SingleLineProjectKind = 0;
    AutomationReset();
  }
  std::vector<uint8_t> File(const char* relative) const { return FileBytes(drive_.Linux(relative)); }
  TempDrive drive_;
  SystemPathsFixture paths_;
};

TEST_F(ListUnitTest, EachSourceKindHasItsDataFolder) {
  EXPECT_EQ(ListDataFolder(kSourceWorkplace, nullptr), "C:\\Munka\\");
  EXPECT_EQ(ListDataFolder(kSourceCentral, nullptr), "C:\\Kozponti\\");
  EXPECT_EQ(ListDataFolder(kSourceProject, nullptr), "C:\\Projektek\\Mintaprojekt.All\\");
  EXPECT_EQ(ListDataFolder(kSourceQualified, nullptr), "C:\\Minositett\\Symbols\\");
  EXPECT_EQ(ListDataFolder(kSourceQualified, "Teronis"), "C:\\Minositett\\Teronis\\");
  EXPECT_EQ(ListFolder(ListDataFolder(kSourceQualified, "Teronis")), "C:\\Minositett\\Teronis\\List");
  // A utility's project lists the utility's central database.
  ModuleEll()->SingleLineProjectKind = 1;
  std::strcpy(ModuleEll()->UtilityCentreFolder, "C:\\Duno\\");
  EXPECT_EQ(ListDataFolder(kSourceCentral, nullptr), "C:\\Duno\\");
  ModuleEll()->UtilityCentreFolder[0] = 0;
  EXPECT_EQ(ListDataFolder(kSourceCentral, nullptr), "C:\\Kozponti\\");
}

// The file is the record's 695-byte image: the values without a file stand at their
// offsets, and a record read back is the one written, byte for byte (the reserved byte
// included).
TEST_F(ListUnitTest, TheSettingsFileIsTheRecordsImage) {
  ListUnit().dataFolder = "C:\\Munka\\";
  CreateDirectoryA("C:\\Munka", nullptr);
  CreateDirectoryA("C:\\Munka\\List", nullptr);
  CurrentFieldState().pageNumber = 1;
  ListSettings().changed = kListSettingsChanged;
  ListStateSave();
  const std::vector<uint8_t> file = File("Munka/List/DataList.Sta");
  ASSERT_EQ(file.size(), 695u);
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 5), "DataListError");
  for (size_t at : {26, 46, 78, 115, 135, 141, 170, 176, 182, 210, 304, 320, 413, 443, 448, 461, 590, 594, 607, 627,
                    655, 663, 679, 687, 691})
    EXPECT_EQ(At<int32_t>(file, at), 1) << at;
  for (size_t at : {82, 110, 683}) EXPECT_EQ(At<int32_t>(file, at), 80) << at;
  for (size_t at : {599, 603, 659}) EXPECT_EQ(At<int32_t>(file, at), 0) << at;
  for (size_t at : {611, 615, 619, 623}) EXPECT_EQ(At<int32_t>(file, at), 50) << at;
  const struct {
    size_t at;
    uint8_t value;
  } bytes[] = {{1, 1}, {2, 1}, {114, 5}, {139, 1}, {153, 5}, {174, 1}, {180, 4}, {302, 2},
               {412, 1}, {429, 5}, {447, 20}, {456, 5}, {469, 5}, {598, 0}};
  for (const auto& b : bytes) EXPECT_EQ(file[b.at], b.value) << b.at;
  const struct {
    size_t at;
    double value;
  } reals[] = {{214, 0.2}, {222, 600}, {246, 100}, {254, 40}, {294, 5}, {324, 0.1}, {340, 2400},
               {348, 300}, {356, 0},   {364, 80},  {502, 0.2}, {582, 5}};
  for (const auto& r : reals) EXPECT_EQ(At<double>(file, r.at), r.value) << r.at;

  // Every byte of a record comes back as it was written.
  ListSettingsRecord& record = ListSettings();
  uint8_t* raw = reinterpret_cast<uint8_t*>(&record);
  for (size_t i = 0; i < sizeof record; ++i) raw[i] = static_cast<uint8_t>(i * 7 + 3);
  record.changed = kListSettingsChanged;
  record.shownPage = 1;
  ListStateSave();
  std::vector<uint8_t> written(raw, raw + sizeof record);
  record = ListSettingsDefaults();
  ListStateLoad();
  written[0] = kListSettingsUnchanged;  // the record read is marked unchanged
  EXPECT_EQ(std::memcmp(&record, written.data(), sizeof record), 0);
  EXPECT_EQ(record.reserved447, static_cast<uint8_t>(447 * 7 + 3));
}

// Without the file the record keeps what it holds; the page-state record takes the
// record's list group and page on the list page kind; a changed page is written back.
TEST_F(ListUnitTest, AMissingSettingsFileKeepsTheRecordAndThePageIsKept) {
  ListUnit().dataFolder = "C:\\Ures\\";
  ListSettings().shownDrawnList = 4;
  ListSettings().shownPage = 7;
  ListSettings().linesPerPage[2] = 33;
  ListStateLoad();
  EXPECT_EQ(ListSettings().linesPerPage[2], 33);
  EXPECT_EQ(ListSettings().changed, kListSettingsUnchanged);
  EXPECT_EQ(CurrentFieldState().subNumber, 4);
  EXPECT_EQ(CurrentFieldState().pageNumber, 7);
  EXPECT_EQ(CurrentFieldState().pageKind, kListPageKind);
  CreateDirectoryA("C:\\Ures", nullptr);
  CreateDirectoryA("C:\\Ures\\List", nullptr);
  CurrentFieldState().pageNumber = 9;
  ListStateSave();
  const std::vector<uint8_t> file = File("Ures/List/DataList.Sta");
  ASSERT_EQ(file.size(), 695u);
  EXPECT_EQ(At<int16_t>(file, 3), 9);
  EXPECT_EQ(At<int32_t>(file, 90), 33);
}

// A settings file from elsewhere, with a shown list and a page no list has: the page
// record gets a list group and a page that exist; the record keeps the file's image.
TEST_F(ListUnitTest, ASettingsFileOutOfRangeGivesTheListsValuesTheyCanUse) {
  CreateDirectoryA("C:\\Fremd", nullptr);
  CreateDirectoryA("C:\\Fremd\\List", nullptr);
  ListSettingsRecord stored = ListSettingsDefaults();
  stored.shownDrawnList = 200;
  stored.shownTextList = 0;
  stored.shownPage = -5;
  stored.linesPerPage[3] = 0;
  stored.cabinetCostLines = 100000;
  {
    std::ofstream out(drive_.Linux("Fremd/List/DataList.Sta"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&stored), sizeof stored);
  }
  ListUnit().dataFolder = "C:\\Fremd\\";
  ListStateLoad();
  EXPECT_EQ(CurrentFieldState().subNumber, 1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(ListSettings().shownDrawnList, 200);
}

// The workplace's unit is created with its identification on the first opening and
// recognised on the next; a unit of another kind is refused with message 93.
TEST_F(ListUnitTest, TheListUnitIsCreatedRecognisedOrRefused) {
  RowlisterModule().source.sourceKind = kSourceWorkplace;
  ASSERT_EQ(ListUnitOpen(), 0);
  EXPECT_EQ(ListUnit().pageDataUnit, kListUnit);
  EXPECT_EQ(ListUnit().writable, 1);
  char name[64] = "";
  ASSERT_GE(DataBaseNameRead(kListUnit, 0, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, kListUnitIdentification);
  ListUnitClose();
  EXPECT_FALSE(File("Munka/List/DataList.Dat").empty());
  ASSERT_EQ(ListUnitOpen(), 0);
  EXPECT_EQ(ListUnit().pageDataUnit, kListUnit);
  ASSERT_GE(DataBaseNameWrite(kListUnit, 0, 1, "Other list file"), 0);
  ListUnitClose();

  AutomationLogClear();
  EXPECT_EQ(ListUnitOpen(), 1);
  EXPECT_EQ(ListUnit().pageDataUnit, -1);
  EXPECT_TRUE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0) >= 0 ||
              AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) >= 0);
  ListUnitClose();
}

// The write switch of each source is the main ini's "DataHandle" key: a source whose key
// is 0 is listed without a unit, the others get theirs; the qualified source is always
// writable, and its manufacturer's folder first gets the central folder's title blocks of
// the lists and its company sign.
TEST_F(ListUnitTest, TheMainIniDecidesWhichSourceIsWritten) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::strcpy(host->InstallationRoot, "C:\\");
  std::strcpy(host->MainIniPath, "C:\\Q_win.ini");
  ModuleGlobalsRecord().host = host.get();
  std::filesystem::create_directories(drive_.Linux("Kozponti"));
  std::filesystem::create_directories(drive_.Linux("Minositett"));
  for (const char* name : {"AdatLista_1.Emb", "AdatLista_2.Emb", "Cegjel.Dat"})
    std::ofstream(drive_.Linux(std::string("Kozponti/") + name), std::ios::binary) << name;
  const struct {
    const char* ini;
    uint8_t kind;
    const char* unit;
    int32_t writable;
  } cases[] = {
      {"[DataHandle]\r\nWork=0\r\n", kSourceWorkplace, "Munka/List/DataList.Dat", 0},
      {"[DataHandle]\r\nCenter=0\r\n", kSourceCentral, "Kozponti/List/DataList.Dat", 0},
      {"[DataHandle]\r\nWork=0\r\n", kSourceCentral, "Kozponti/List/DataList.Dat", 1},
      {"[DataHandle]\r\nWork=0\r\nCenter=0\r\nProject=0\r\n", kSourceQualified,
       "Minositett/Symbols/List/DataList.Dat", 1},
  };
  for (const auto& c : cases) {
    std::ofstream(drive_.Linux("Q_win.ini"), std::ios::binary | std::ios::trunc) << c.ini;
    RowlisterModule().source.sourceKind = c.kind;
    SourceKindDecide(RowlisterModule());
    ASSERT_EQ(RowlisterModule().source.sourceKind, c.kind) << c.ini;
    EXPECT_EQ(ListUnitOpen(), 0) << c.ini;
    EXPECT_EQ(ListUnit().writable, c.writable) << c.ini;
    EXPECT_EQ(ListUnit().pageDataUnit, c.writable ? kListUnit : -1) << c.ini;
    EXPECT_EQ(host->EditAllowed, c.writable) << c.ini;
    ListUnitClose();
    EXPECT_EQ(!File(c.unit).empty(), c.writable != 0) << c.ini;
  }
  for (const char* name : {"AdatLista_1.Emb", "AdatLista_2.Emb", "Cegjel.Dat"}) {
    const std::vector<uint8_t> copy = File((std::string("Minositett/Symbols/") + name).c_str());
    EXPECT_EQ(std::string(copy.begin(), copy.end()), name);
  }
  ModuleGlobalsRecord().host = nullptr;
}

TEST_F(ListUnitTest, TheListTitleNamesTheSourceAndTheGroup) {
  RowlisterModuleState& m = RowlisterModule();
  std::strcpy(m.sourceNames[0], "Munkahelyi");
  std::strcpy(m.groupNames[1], "Szimbolumok");
  CurrentFieldState().subNumber = 2;
  m.source.sourceKind = kSourceWorkplace;
  ListTitleText();
  EXPECT_STREQ(ListUnit().title, "Munkahelyi: Szimbolumok");
  m.source.sourceKind = kSourceQualified;
  ListTitleText();
  EXPECT_EQ(std::string(ListUnit().title), cp1250::FromUtf8("Minősített Szimbólumok: Szimbolumok"));
  std::strcpy(datasources::Manufacturer().name, "Teronis");
  ListTitleText();
  EXPECT_EQ(std::string(ListUnit().title), cp1250::FromUtf8("Minősített 'Gyártó':Teronis: Szimbolumok"));
  datasources::Manufacturer() = datasources::ManufacturerChoice{};
}

}  // namespace
