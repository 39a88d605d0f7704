// Opening and closing a copy of the sample project: the current version opens writable
// with its field, an older version read-only without a byte of the project changing,
// a refused version with its message; nothing stays open after the close; records
// read short or damaged are never written back as defaults.
#include "moduleentry/project_open.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../../stores/tests/drawing_host.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "platform_paths.h"
#include "record_buffer_layout.h"
#include "second_process.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

constexpr char kAll[] = "Mintaprojekt.All";

class ProjectOpenTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleInstallRootSet("C:\\");
    FieldUnit() = FieldUnitState{};
    FieldProject() = FieldProjectState{};
    ProjectState() = ProjectStateFlags{};
    ProjectDataTrusted() = ProjectDataTrust{};
    ProjectServicesReset();
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + kAll, Linux(kAll), fs::copy_options::recursive);
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    CurrentFieldSet(1);
  }
  void TearDown() override {
    ProjectClose();
    for (int slot = 0; slot < kSqlSlotCount; ++slot) SqlClose(slot);
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  // The project's own settings file names the field the user stands in.
  void CurrentFieldSet(int field) {
    ProjectSettingsRecord settings;
    ProjectSettingsDefaults(settings);
    settings.currentField = static_cast<uint8_t>(field);
    settings.changed = 1;
    SaveDataState("C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Sta", &settings, sizeof settings);
  }
  void Identify(const char* text) {
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
    ASSERT_EQ(DataBaseNameWrite(0, 0, 1, text), 0);
    DataBaseUnitClose(0);
  }
  void StoreSegment(int element, int segment, const std::vector<uint8_t>& data) {
    ASSERT_EQ(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
    int have = 0;
    int lengths[16];
    DataBaseGetSegmens(0, 1, element, &have, lengths, 16);
    if (have < segment) {
      ASSERT_EQ(DataBaseSetSegmens(0, 1, element, 8), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(0, 1, element, segment, data.data(), static_cast<int>(data.size())), 0);
    DataBaseUnitClose(0);
  }
  std::vector<uint8_t> StoredSegment(int element, int segment) {
    std::vector<uint8_t> data(64000);
    int length = 0;
    EXPECT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 0), 0);
    DataBaseSegmensRead(0, 1, element, segment, data.data(), static_cast<int>(data.size()), &length);
    DataBaseUnitClose(0);
    data.resize(length);
    return data;
  }
  // Every file under a folder of the drive with its bytes.
  std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    if (!fs::exists(drive_.Linux(folder))) return files;
    for (const auto& e : fs::recursive_directory_iterator(drive_.Linux(folder)))
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), drive_.Linux(folder)).string()] = {std::istreambuf_iterator<char>(in),
                                                                       std::istreambuf_iterator<char>()};
      }
    return files;
  }
  static bool UnitOpen(int unit) {
    char name[65] = {};
    DataBaseSetNoError(12);
    return DataBaseNameRead(unit, 0, 1, name, 64) == 0;
  }
  static bool BoxShown(const char* text) { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0; }
};

TEST_F(ProjectOpenTest, CurrentProjectOpensWritableWithItsFieldAndCloseLeavesNothingOpen) {
  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_EQ(FieldProject().versionCode, 39);
  EXPECT_EQ(ProjectState().projectWritable, 1);
  EXPECT_EQ(FieldUnit().fieldWritable, 1);
  EXPECT_EQ(FieldUnit().currentField, 1);
  EXPECT_STREQ(CurrentFieldHeader().designation, "J01");
  EXPECT_STREQ(FieldDesignation(3), "N01");
  EXPECT_STREQ(ProjectHeader().designation, "MP-2024-01");
  EXPECT_EQ(ProjectFieldTitles().flag[1], 2);
  EXPECT_STREQ(FieldProject().dataDirectory, "C:\\Data\\Mintaprojekt.All\\");
  EXPECT_EQ(IsDataBaseWrite(0), 1);
  EXPECT_EQ(IsDataBaseWrite(1), 1);
  ASSERT_NE(SqlSlot(0)->connection, nullptr);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);

  ProjectClose();
  EXPECT_FALSE(UnitOpen(0));
  EXPECT_FALSE(UnitOpen(1));
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
  EXPECT_EQ(ProjectState().projectOpen, 0);
  EXPECT_EQ(FieldUnit().fieldOpen, 0);
  // The units are free for the next project.
  EXPECT_EQ(ProjectOpen(), 0);
}

TEST_F(ProjectOpenTest, OlderProjectOpensReadOnlyAndWritesOnlyUnderTmp) {
  Identify("ProjectData for TarvoCAD VOLMARK V9.0");
  const auto before = Snapshot(std::string("Data/") + kAll);
  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_EQ(FieldProject().versionCode, 29);
  EXPECT_EQ(ProjectState().projectWritable, 0);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
  EXPECT_EQ(IsDataBaseWrite(0), 0);
  EXPECT_EQ(IsDataBaseWrite(1), 0);
  EXPECT_STREQ(CurrentFieldHeader().designation, "J01");

  // Every writer refuses or goes to the temporary folder.
  EXPECT_EQ(FieldNamesWrite(0), 1);
  EXPECT_EQ(ProjectDrawSettingsWrite(0), 1);
  FieldStateWordSet(0, 7);
  CurrentProjectSettings().changed = 1;
  ProjectStateSave(CurrentProjectSettings());
  CurrentFieldState().changed = 1;
  CurrentFieldState().pageNumber = 4;
  FieldUnit().projectChanged = 1;
  ProjectClose();

  EXPECT_EQ(Snapshot(std::string("Data/") + kAll), before);
  const auto tmp = Snapshot("TarvoWin32/Tmp");
  ASSERT_EQ(tmp.size(), 2u);
  EXPECT_EQ(tmp.at("Mintaprojekt.All/Project.Sta").size(), 3u);
  EXPECT_EQ(tmp.at("Mintaprojekt.All/MEZO__1.Sta").size(), sizeof(FieldStateRecord));

  // The next open takes the field state from the copy.
  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 4);
}

TEST_F(ProjectOpenTest, RefusedProjectsGiveTheirMessageAndLeaveNothingOpen) {
  struct Case {
    const char* identification;
    const char* message;
  };
  const Case cases[] = {
      {"ProjectDataBase for TarvoCAD VOLMARK V9.0D", "nem fogad el"},
      {"ProjectData for TarvoCAD VOLMARK V9.1L", "nem fogad el"},
      {"Valami egészen más", "nem fogad el"},
      {"ProjectDataBase for TarvoCAD VOLMARK V?.0", "(V?.0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identification);
    AutomationLogClear();
    Identify(c.identification);
    const auto before = Snapshot(std::string("Data/") + kAll);
    EXPECT_EQ(ProjectOpen(), 1);
    EXPECT_TRUE(BoxShown(c.message));
    EXPECT_TRUE(BoxShown("Mintaprojekt"));
    EXPECT_FALSE(UnitOpen(0));
    EXPECT_EQ(ProjectState().projectOpen, 0);
    ProjectClose();
    EXPECT_EQ(Snapshot(std::string("Data/") + kAll), before);
  }
}

TEST_F(ProjectOpenTest, TheUsersDefaultSettingsAreWrittenOnceAndNeverNameAField) {
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  EXPECT_EQ(ProjectStateLoad(), 0);
  const std::string defaults = drive_.Linux("TarvoWin32/UserSettings/Project.Sta");
  ASSERT_TRUE(fs::exists(defaults));
  EXPECT_EQ(fs::file_size(defaults), sizeof(ProjectSettingsRecord));

  ProjectSettingsRecord stored;
  ProjectSettingsDefaults(stored);
  stored.currentField = 9;
  stored.changed = 1;
  SaveDataState("C:\\TarvoWin32\\UserSettings\\Project.Sta", &stored, sizeof stored);
  EXPECT_EQ(ProjectStateLoad(), 1);
  EXPECT_EQ(CurrentProjectSettings().currentField, 0);
  EXPECT_EQ(CurrentProjectSettings().changed, 255);
}

TEST_F(ProjectOpenTest, TheCommonPartsTitleOfANewHeaderCanComeFromTheStringTable) {
  FieldHeaderRecord header;
  CurrentFieldTextSet(header, 255);
  EXPECT_EQ(std::string(header.title), std::string("Létesítmény közös tervek!...."_cp.c_str()));
  CommonPartTitleSet("");  // a table without the text keeps the default
  CommonPartTitleSet("Common plans of the station....");
  CurrentFieldTextSet(header, 255);
  EXPECT_STREQ(header.title, "Common plans of the station...");  // 30 characters
  CurrentFieldTextSet(header, 4);
  EXPECT_STREQ(header.title, "Nincs elnevezve...");
  CommonPartTitleSet("Létesítmény közös tervek!...."_cp.c_str());
}

TEST_F(ProjectOpenTest, ProjectsBeforeCode25HaveNoSqlDatabase) {
  Identify("ProjectData for TarvoCAD VOLMARK V8.4");
  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_EQ(FieldProject().versionCode, 21);
  EXPECT_EQ(ProjectState().projectWritable, 0);
  EXPECT_EQ(SqlSlot(0)->connection, nullptr);
}

TEST_F(ProjectOpenTest, AFieldDatabaseOfAnUnknownKindIsRefusedWithItsDesignation) {
  ASSERT_EQ(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  ASSERT_EQ(DataBaseNameWrite(1, 0, 1, "FieldData for TarvoCAD VOLMARK V7.7"), 0);
  DataBaseUnitClose(1);
  EXPECT_EQ(ProjectOpen(), 1);
  EXPECT_TRUE(BoxShown("nem fogad el"));
  EXPECT_TRUE(BoxShown("Mintaprojekt - :J01"));
  EXPECT_FALSE(UnitOpen(0));
  EXPECT_FALSE(UnitOpen(1));
}

TEST_F(ProjectOpenTest, NoProjectNoFieldOrAFieldNotInUseIsRefused) {
  struct Case {
    const char* name;
    int field;
    const char* message;
  };
  const Case cases[] = {
      {"", 1, "Nincs kiv"},
      {"................", 1, "Nincs kiv"},
      {"Mintaprojekt", 0, "nincs kiv"},
      {"Mintaprojekt", 5, "nincs haszn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.field));
    AutomationLogClear();
    std::strcpy(FieldProject().projectName, c.name);
    CurrentFieldSet(c.field);
    EXPECT_EQ(ProjectOpen(), 1);
    EXPECT_TRUE(BoxShown(c.message));
    EXPECT_FALSE(UnitOpen(0));
    EXPECT_FALSE(UnitOpen(1));
  }
  // A quiet open refuses the field not in use without a box.
  AutomationLogClear();
  ProjectState().quietOpen = 1;
  EXPECT_EQ(ProjectOpen(), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(ProjectOpenTest, RecordsReadShortAreNeverWrittenBack) {
  std::vector<uint8_t> names(100, 0x41);
  std::memcpy(names.data(), "V10.0", 6);
  StoreSegment(1, 3, names);
  std::vector<uint8_t> words(300, 3);
  StoreSegment(1, 5, words);
  std::vector<uint8_t> draw(200, 9);
  std::memcpy(draw.data(), "V8.40", 6);
  StoreSegment(1, 6, draw);

  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_STREQ(FieldDesignation(1), "ME001");  // defaults in memory
  EXPECT_EQ(ProjectFieldStates().word[0], 1);
  EXPECT_EQ(FieldNamesWrite(0), 1);
  FieldStateWordSet(0, 2);
  EXPECT_EQ(ProjectDrawSettingsWrite(0), 1);
  ProjectClose();
  EXPECT_EQ(StoredSegment(1, 3), names);
  EXPECT_EQ(StoredSegment(1, 5), words);
  EXPECT_EQ(StoredSegment(1, 6), draw);
}

TEST_F(ProjectOpenTest, WritersOfAWritableProjectStoreTheCurrentLayouts) {
  ASSERT_EQ(ProjectOpen(), 0);
  std::strcpy(ProjectFieldNames().designation[0], "=J01X");
  EXPECT_EQ(FieldNamesWrite(0), 0);
  EXPECT_TRUE(ProjectDataTrusted().namesWritten);
  FieldStateWordSet(0, 9);
  ProjectDrawSettingsBlock().switches[1] = 1;
  EXPECT_EQ(ProjectDrawSettingsWrite(0), 0);
  EXPECT_EQ(FieldUnit().projectChanged, 1);
  ProjectClose();

  const auto names = StoredSegment(1, 3);
  ASSERT_EQ(names.size(), sizeof(FieldNameTable));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(names.data() + 6)), "=J01X");
  const auto words = StoredSegment(1, 5);
  ASSERT_EQ(words.size(), 510u);
  EXPECT_EQ(I16(words, 0), 9);
  EXPECT_EQ(I16(words, 2), 1);
  const auto draw = StoredSegment(1, 6);
  ASSERT_EQ(draw.size(), 1098u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(draw.data())), "V8.40");
  EXPECT_EQ(I32(draw, 10), 1);
}

TEST_F(ProjectOpenTest, TheCommonPartOfAnOlderProjectHasItsHeaderUnderElement128) {
  Create(5, "Old.Let", {1, 1, 255, 0, 0});
  FieldHeaderRecord header;
  CurrentFieldTextSet(header, 255);
  std::strcpy(header.designation, "KOZOS");
  header.state = 2;
  ASSERT_EQ(DataBaseSetSegmens(5, 2, 128, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(5, 2, 128, 1, &header, sizeof header), 0);
  FieldUnit().currentField = 255;
  FieldProject().versionCode = 17;
  FieldHeaderRead(5);
  EXPECT_STREQ(CurrentFieldHeader().designation, "KOZOS");
  FieldProject().versionCode = 21;
  FieldHeaderRead(5);
  EXPECT_STREQ(CurrentFieldHeader().designation, "ME000");
  DataBaseUnitClose(5);
}

TEST_F(ProjectOpenTest, FieldChangeOpensTheNewFieldOrGoesBackToTheOld) {
  ASSERT_EQ(ProjectOpen(), 0);
  // The field that is already current: nothing happens, not even a save.
  CurrentFieldState().changed = 1;
  CurrentFieldChange(1, 3);
  EXPECT_FALSE(fs::exists(Linux("Mintaprojekt.All/MEZO__1/Mezo.Sta")));

  CurrentFieldChange(2, 3);
  EXPECT_EQ(FieldUnit().currentField, 2);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_STREQ(CurrentFieldHeader().designation, "T01");
  EXPECT_EQ(+CurrentFieldState().pageNumber, 3);
  EXPECT_EQ(CurrentFieldState().pageKind, 2);
  EXPECT_EQ(CurrentProjectSettings().currentField, 2);
  EXPECT_TRUE(fs::exists(Linux("Mintaprojekt.All/MEZO__1/Mezo.Sta")));

  AutomationLogClear();
  CurrentFieldChange(5, 1);
  EXPECT_TRUE(BoxShown("nincs haszn"));
  EXPECT_EQ(FieldUnit().currentField, 2);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_STREQ(CurrentFieldHeader().designation, "T01");
}

// A page of another field opened from the project tree: the shell made that field current
// in its settings record and holds the field's state with the page; the project's own
// settings file still names the field of the last close. The module opens the page's
// field (the common part, 255), not the file's, and the field's state stays the shell's.
TEST_F(ProjectOpenTest, TheFieldTheShellMadeCurrentForAPageIsOpenedNotTheOneOfTheSettingsFile) {
  auto settings = std::make_unique<ProjectSettingsRecord>();
  ProjectSettingsDefaults(*settings);
  settings->currentField = 255;
  FieldStateRecord page{};
  page.pageKind = 7;
  page.pageNumber = 2;
  Ell shell{};
  shell.PageFlags[1] = 1;
  shell.PageFieldRecord = reinterpret_cast<uint8_t*>(&page);
  ModuleGlobals& globals = ModuleGlobalsRecord();
  const ModuleGlobals kept = globals;
  globals.ell = &shell;
  globals.settings = reinterpret_cast<uint8_t*>(settings.get());
  globals.pageField = shell.PageFieldRecord;
  const int opened = ProjectOpen();
  const int field = FieldUnit().currentField;
  const std::string designation = CurrentFieldHeader().designation;
  const int pageNumber = CurrentFieldState().pageNumber;
  ProjectClose();
  globals = kept;
  ASSERT_EQ(opened, 0);
  EXPECT_EQ(field, 255);
  EXPECT_EQ(designation, "ME000");
  EXPECT_EQ(settings->currentField, 255);
  EXPECT_EQ(pageNumber, 2) << "the shell's record of the page, not the field's state file";
}

// Run by the second-instance test as the first instance: holds the project's data file
// and field 1's open for writing, as a running module does, until the other lets go.
constexpr char kHolderDrive[] = "TARVO_FIRST_INSTANCE_DRIVE";

TEST_F(ProjectOpenTest, FirstInstanceHoldsTheProject) {
  const char* drive = std::getenv(kHolderDrive);
  if (!drive) GTEST_SKIP() << "run by the second instance's test";
  PlatformSetDriveRoot(drive);
  ASSERT_EQ(DataBaseUnitOpen(5, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  ASSERT_EQ(DataBaseUnitOpen(6, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::ofstream(std::string(drive) + "/held") << "1";
  SecondProcessSignalAwait(std::string(drive) + "/release");
  DataBaseUnitClose(6);
  DataBaseUnitClose(5);
  PlatformSetDriveRoot(drive_.folder().c_str());
}

// Two instances on one project and field: the first holds the files open for writing,
// so the second gets them for reading only. It says so at the open, and a store of a
// changed page says it wrote nothing and leaves the drawing marked as changed.
TEST_F(ProjectOpenTest, TheSecondInstanceOnAFieldIsToldItIsReadOnlyAndItsStoreSaysSo) {
  const pid_t child = SecondProcessStart("ProjectOpenTest.FirstInstanceHoldsTheProject", kHolderDrive, drive_.folder());
  ASSERT_NE(child, 0);
  ASSERT_TRUE(SecondProcessSignalAwait(drive_.folder() + "/held"));
  const auto before = Snapshot(std::string("Data/") + kAll);

  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
  EXPECT_EQ(ProjectState().projectWritable, 0);
  EXPECT_TRUE(BoxShown("csak olvasásra nyílik meg"));
  EXPECT_TRUE(BoxShown("Mintaprojekt - :J01"));

  {
    DrawingHost page;
    CurrentFieldState().pageKind = 2;
    page.records.changed = 1;   // a wire drawn on the page
    AutomationLogClear();
    EXPECT_EQ(PageNumberRegister(1), 0);
    EXPECT_TRUE(BoxShown("A lap nem tárolható"));
    EXPECT_TRUE(BoxShown("J01 - 1. lap"));
    EXPECT_EQ(page.records.changed, 1);
    // The stores that follow of the same page (a page change, the module's end) say it
    // no more: once is enough.
    const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A lap nem tárolható", 0);
    EXPECT_EQ(PageNumberRegister(1), 0);
    EXPECT_EQ(PageNumberRegister(1), 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A lap nem tárolható", told + 1), -1);
    EXPECT_EQ(page.records.changed, 1);
    // Nothing unchanged is reported.
    AutomationLogClear();
    page.records.changed = 0;
    EXPECT_EQ(PageNumberRegister(1), 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
    ProjectClose();
  }

  std::ofstream(drive_.folder() + "/release") << "1";
  EXPECT_TRUE(SecondProcessSucceeded(child));
  EXPECT_EQ(Snapshot(std::string("Data/") + kAll), before);
  // Once the first has let go, the project opens writable and says nothing.
  AutomationLogClear();
  ASSERT_EQ(ProjectOpen(), 0);
  EXPECT_EQ(FieldUnit().fieldWritable, 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(ProjectOpenTest, CloseOfAChangedWritableProjectLogsThePlanningTime) {
  ASSERT_EQ(ProjectOpen(), 0);
  ProjectState().openTick = GetTickCount() - 5000;
  FieldUnit().projectChanged = 1;
  ProjectClose();
  ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  std::vector<uint8_t> log(64000);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 10, 1, log.data(), 64000, &length), 0);
  DataBaseUnitClose(1);
  ASSERT_GE(length, 7 + 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(log.data())), "V8.00");
  EXPECT_EQ(log[length - 9], 252);
  EXPECT_GE(I32(log, length - 4), 5);
}

TEST_F(ProjectOpenTest, ProjectDrawingSettingsReplaceTheDrawingSystemsByTheirSwitches) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof *host);
  DrawingSettings drawing{};
  TranslationSettings translation{};
  translation.On = 5;
  host->DrawingSettingsRecord = &drawing;
  host->TranslationSettingsRecord = &translation;
  host->SystemOptionBits = 0x1 | kOptionProjectPens;
  ModuleGlobalsRecord().host = host.get();
  static int fontChecks;
  static int lightSets;
  fontChecks = lightSets = 0;
  ProjectServices().fontsCheck = [](int32_t) { ++fontChecks; };
  ProjectServices().drawLightSet = [] { ++lightSets; };

  ProjectDrawSettingsClear();
  EXPECT_EQ(host->SystemOptionBits, 0x1);
  EXPECT_EQ(translation.On, 0);

  ProjectDrawSettings settings{};
  settings.switches[0] = 1;
  settings.switches[2] = 1;
  std::strcpy(reinterpret_cast<char*>(settings.font[3]), "Arial");
  settings.value[7] = 0.35;
  settings.drawSettings[0] = 1;
  ProjectSettingsApply(settings);
  EXPECT_EQ(host->SystemOptionBits, 0x1 | kOptionProjectFonts | kOptionProjectWidths);
  EXPECT_STREQ(drawing.Fonts[3].Name, "Arial");
  EXPECT_DOUBLE_EQ(drawing.LineWidths[7], 0.35);
  EXPECT_EQ(translation.On, 1);
  EXPECT_EQ(fontChecks, 1);
  EXPECT_EQ(lightSets, 0);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

// A utility project without a centre folder of its own takes its catalogues from the
// central data folder of the system paths record, never from the work folder beside it.
TEST(UtilityDataFolderTest, TheCentreFolderElseTheCentralFolderOnTheInstallationsDrive) {
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  std::vector<uint8_t> paths(881, 0);
  std::strcpy(reinterpret_cast<char*>(paths.data() + 18), "\\TarvoWin32\\Central\\");
  std::strcpy(reinterpret_cast<char*>(paths.data() + 82), "\\TarvoWin32\\Data\\");
  const std::string root = ModuleInstallRoot();
  ModuleInstallRootSet("D:\\");
  ModuleGlobalsRecord().ell = ell.get();
  EXPECT_EQ(UtilityDataFolder("E:\\"), "E:\\") << "no system paths record";
  ell->SystemPaths = paths.data();
  EXPECT_EQ(UtilityDataFolder("E:\\"), "D:\\TarvoWin32\\Central\\");
  std::strcpy(ell->UtilityCentreFolder, "C:\\Kozpont\\");
  EXPECT_EQ(UtilityDataFolder("E:\\"), "C:\\Kozpont\\");
  ModuleGlobalsRecord().ell = nullptr;
  ModuleInstallRootSet(root.c_str());
}
