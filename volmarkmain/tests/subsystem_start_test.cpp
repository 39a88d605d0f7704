// The electrical shell's life as the graphic base drives it: the electrical record,
// the option bits, the menus and toolbars of the build, the refusal of a wrong host
// record, the orderly save and close with its state files, and the system log.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "floating_menus.h"
#include "platform_paths.h"
#include "segbase.h"
#include "selection_lists.h"
#include "stores/project_settings.h"
#include "volmark_fixture.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

TEST_F(VolmarkTest, TheBuildCreatesTheElectricalRecordWithItsBlocksAndTheUser) {
  Start();
  Ell* e = ell();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->VersionText, "V10.0");
  int32_t length = 0;
  std::memcpy(&length, reinterpret_cast<const uint8_t*>(e) + 6, 4);
  EXPECT_EQ(length, 287375);
  EXPECT_EQ(e->ModuleNumber, ELL_MODULE_NONE);
  for (const void* block : {static_cast<const void*>(e->SystemPaths), static_cast<const void*>(e->MainSettings),
                            static_cast<const void*>(e->SpareBlock), static_cast<const void*>(e->TextBlock),
                            static_cast<const void*>(e->OpticalTables), static_cast<const void*>(e->PlanNature),
                            static_cast<const void*>(e->MarkerState), static_cast<const void*>(e->QualifiedTable),
                            static_cast<const void*>(e->DifferenceBlock), static_cast<const void*>(e->FieldGroupWindowMode)})
    EXPECT_NE(block, nullptr);
  EXPECT_NE(+e->ResourceInstance, nullptr);
  EXPECT_NE(+e->PageChangedBitmap, nullptr);
  EXPECT_EQ(+e->PageChangedDesc.bmWidth, 10);
  EXPECT_NE(+e->CursorDel, nullptr);
  EXPECT_STREQ(e->Identification.UserName, "Kovács Péter"_cp.c_str());
  EXPECT_EQ(e->Identification.RightsLevel, 3);  // "T": the second level letter
  EXPECT_EQ(e->Identification.UserCode[0], 0);  // never kept in the clear
  // No project: the system paths record says so, and no project is writable.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e->SystemPaths) + 848), "................");
  EXPECT_EQ(+e->ProjectWritable, 0);
  EXPECT_EQ(host_->ApplFunctionId, -1);
}

TEST_F(VolmarkTest, OptionBitsFollowTheStandardTheLanguagesAndTheSpecialSystem) {
  struct Case {
    const char* ini;
    const char* first;
    const char* second;
    int32_t expected;
  } cases[] = {
      {"", "", "", 0x1 | 0x2 | 0x8 | 0x4},
      {"[system]\r\nStandard=GOST\r\n", "", "", 0x1 | 0x2 | 0x8 | 0x4 | 0x10000 | 0x80000 | 0x100000},
      {"", "Eng", "", 0x1 | 0x2 | 0x8 | 0x4 | 0x80000},
      {"", "", "Rus", 0x1 | 0x2 | 0x8 | 0x4 | 0x100000},
      {"", "eng", "", 0x1 | 0x2 | 0x8 | 0x4},  // compared exactly
      {"[system]\r\nSpecSystem=PLANWISE\r\n", "", "", 0x1 | 0x2 | 0x8 | 0x4 | 0x400 | 0x800 | 0x1000},
  };
  LanguageLibraries("Eng");
  LanguageLibraries("eng");
  for (const Case& c : cases) {
    std::strcpy(host_->RcLanguageSuffix, c.first);
    std::strcpy(host_->SecondLanguageCode, c.second);
    Start(c.ini);
    EXPECT_EQ(host_->SystemOptionBits, c.expected) << c.ini << c.first << c.second;
    EXPECT_NE(host_->MouseModeBits & 0x2, 0);
    EXPECT_EQ(host_->LayerDeletionSwitch, 1);
    Stop();
  }
  host_->RcLanguageSuffix[0] = host_->SecondLanguageCode[0] = 0;
}

TEST_F(VolmarkTest, ARefusedHostRecordIsAnsweredWithBox142AndTheExitCommand) {
  ExpectHostRecordRefused("C:\\TarvoWin32\\VolmarkMain.dll", "V9.10");
}

TEST_F(VolmarkTest, WithoutAFieldTheShortRootMenuAndTheToolbarsAreUpAndGoAtClose) {
  Start();
  HMENU menu = GetMenu(window_);
  ASSERT_NE(menu, original_);
  char title[64] = {};
  GetWindowTextA(window_, title, sizeof title);
  EXPECT_STREQ(title, "TarvoCAD VOLMARK V10.1");
  // The short root menu: the modules that need no field, and the sub-system list in popup 2.
  HMENU modules = GetSubMenu(menu, 0);
  EXPECT_NE(GetMenuState(modules, 32117, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuState(modules, 32106, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_NE(GetMenuState(GetSubMenu(menu, 2), 32000, MF_BYCOMMAND) & MF_CHECKED, 0u);
  auto toolbars = [&] {
    int count = 0;
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[64] = {};
      GetClassNameA(child, name, sizeof name);
      count += std::string(name) == "ToolbarWindow32";
    }
    return count;
  };
  EXPECT_EQ(toolbars(), 2);  // the root toolbar and the electrical main toolbar
  EXPECT_EQ(host_->ToolbarCallbacksOn, 1);
  SubSystemCloseCall();
  EXPECT_EQ(GetMenu(window_), original_);
  EXPECT_EQ(toolbars(), 0);
  EXPECT_EQ(host_->PressedToolbarProc, nullptr);
}

// With the IEC 61850 system the station bus module stands before the general technical
// module, each behind one separator: never two lines with an empty row between them.
TEST_F(VolmarkTest, TheStationBusEntryStandsBehindOneSeparatorBeforeTheGeneralModule) {
  Start("[system]\r\nSpecSystem=PLANWISE\r\n");
  ASSERT_NE(host_->SystemOptionBits & 0x400, 0);
  HMENU modules = GetSubMenu(GetMenu(window_), 0);
  ASSERT_NE(modules, nullptr);
  std::vector<UINT> items;
  for (int i = 0; i < GetMenuItemCount(modules); ++i)
    items.push_back(GetMenuState(modules, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR ? 0u
                                                                                              : GetMenuItemID(modules, i));
  const std::vector<UINT> head{32100, 32101, 0, 32120, 0, 32111, 0};
  ASSERT_GE(items.size(), head.size());
  EXPECT_EQ(std::vector<UINT>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i - 1] == 0 && items[i] == 0) << i;
}

// The base's selection menu entries are made by the build, so the shell's floating
// menus find them, and go with the save.
TEST_F(VolmarkTest, TheBuildMakesTheBasesSelectionMenuEntriesAndTheSaveEmptiesThem) {
  DeleteFloatingMenuBmp();  // empty, as at the program's start
  HMENU popup = CreatePopupMenu();
  EXPECT_FALSE(AddFloatingMenu(popup, 8217, 1));
  Start();
  host_->MouseModeBits &= ~0x4;
  for (int32_t id : {8009, 8217, 8218}) EXPECT_TRUE(AddFloatingMenu(popup, id, 0)) << id;
  EXPECT_EQ(GetMenuItemCount(popup), 3);
  EXPECT_NE(GetMenuState(popup, 8217, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(SubSystemSaveCall(1), 0);
  EXPECT_FALSE(AddFloatingMenu(popup, 8217, 1));
  DestroyMenu(popup);
}

TEST_F(VolmarkTest, SaveWithoutAProjectStillTakesBackEveryHookBeforeTheLibraryGoes) {
  Start();
  host_->FloatingMenuHook = [](HMENU) { return 0; };
  host_->PointInputMenuHook = [](HMENU) { return 0; };
  ASSERT_NE(host_->PageToolHook, nullptr);
  EXPECT_EQ(SubSystemSaveCall(1), 0);
  EXPECT_EQ(host_->FloatingMenuHook, nullptr);
  EXPECT_EQ(host_->PointInputMenuHook, nullptr);
  EXPECT_EQ(host_->PageToolHook, nullptr);
}

TEST_F(VolmarkTest, SaveWithAProjectAsksAndTheAnswerNoKeepsTheProgramOpen) {
  // A project named in the system paths record of the last run.
  std::string paths(ELL_SYSTEM_PATHS_SIZE, '\0');
  paths[0] = char(255);
  std::memcpy(&paths[1], "Alallomas", 9);
  WriteFile("TarvoWin32/Volmark/System.Sta", paths);
  Start();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ell()->SystemPaths) + 848), "................")
      << "a project whose database is missing is not kept";
  // With a project that exists the question comes.
  std::memcpy(ell()->SystemPaths + 848, "Alallomas", 10);
  AnswerBox(7);
  EXPECT_EQ(SubSystemSaveCall(1), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0);
  // A question, with the question's icon and its Yes and No (the box left to its default
  // answer is logged with them).
  AutomationAnswerDialog("VolmarkBox", nullptr, nullptr);
  SubSystemSaveCall(1);
  AutomationEvent question{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Kilép a programból?", 0), &question));
  EXPECT_EQ(question.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION)) << question.text;
  EXPECT_EQ(question.flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO)) << question.text;
  AnswerBox(IDOK);  // Yes
  EXPECT_EQ(SubSystemSaveCall(1), 0);
}

TEST_F(VolmarkTest, StateFilesAreWrittenAtCloseOnlyWhenTheirRecordChanged) {
  Start();
  Stop();
  const std::string paths = ReadFile("TarvoWin32/Volmark/System.Sta");
  ASSERT_EQ(paths.size(), size_t{ELL_SYSTEM_PATHS_SIZE});
  EXPECT_EQ(uint8_t(paths[0]), 255);
  const std::string state = ReadFile("TarvoWin32/Volmark/TarvoVolmark.ini");
  ASSERT_EQ(state.size(), 18u + 12256u);
  EXPECT_EQ(state.substr(0, 18), std::string("SystemState=V8.40", 18));
  // An unchanged record is not written again: a mark put into the file stays.
  std::string marked = paths;
  marked[300] = 'M';
  WriteFile("TarvoWin32/Volmark/System.Sta", marked);
  Start();
  Stop();
  EXPECT_EQ(ReadFile("TarvoWin32/Volmark/System.Sta"), marked);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Volmark/System.Sta.new")));
}

TEST_F(VolmarkTest, ADamagedApplicationStateIsKeptAtLoadAndReplacedWholeAtClose) {
  const std::string damaged = std::string("SystemState=V8.40", 18) + std::string(12255, '\x01');
  WriteFile("TarvoWin32/Volmark/TarvoVolmark.ini", damaged);
  Start();
  EXPECT_EQ(ReadFile("TarvoWin32/Volmark/TarvoVolmark.ini"), damaged);
  Stop();
  EXPECT_EQ(ReadFile("TarvoWin32/Volmark/TarvoVolmark.ini").size(), 18u + 12256u);
}

TEST_F(VolmarkTest, DataStateFilesKeepTheChangedFlagRule) {
  Start();
  auto load = Export<int32_t (*)(const char*, void*, int32_t)>("LoadDataState");
  auto save = Export<decltype(&SaveDataState)>("SaveDataState");
  uint8_t record[16];
  std::memset(record, 7, sizeof record);
  EXPECT_EQ(load("C:\\TarvoWin32\\Nincs.Sta", record, sizeof record), 0);
  EXPECT_EQ(record[0], 7);
  save("C:\\TarvoWin32\\Minta.Sta", record, sizeof record);
  EXPECT_EQ(record[0], 255);
  EXPECT_EQ(ReadFile("TarvoWin32/Minta.Sta"), std::string(1, char(255)) + std::string(15, '\x07'));
  record[5] = 9;  // changed, but the flag not set: not written
  save("C:\\TarvoWin32\\Minta.Sta", record, sizeof record);
  EXPECT_EQ(ReadFile("TarvoWin32/Minta.Sta")[5], 7);
  // A file shorter than the record fills only its own length.
  WriteFile("TarvoWin32/Rovid.Sta", std::string("\x01\x02\x03", 3));
  std::memset(record, 0, sizeof record);
  EXPECT_EQ(load("C:\\TarvoWin32\\Rovid.Sta", record, sizeof record), 1);
  EXPECT_EQ(record[0], 255);
  EXPECT_EQ(record[2], 3);
  EXPECT_EQ(record[3], 0);
}

// A state file that cannot be written (its name taken by a folder) is told once with
// its name; the record stays marked changed, and the save after the cause is gone
// writes it.
TEST_F(VolmarkTest, AStateFileThatCannotBeWrittenIsToldOnceAndWrittenLater) {
  Start();
  auto save = Export<decltype(&SaveDataState)>("SaveDataState");
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings/Foglalt.Sta"));
  const char* path = "C:\\TarvoWin32\\UserSettings\\Foglalt.Sta";
  uint8_t record[16];
  std::memset(record, 7, sizeof record);
  AutomationLogClear();
  EXPECT_EQ(save(path, record, sizeof record), 1);
  EXPECT_EQ(record[0], 7);
  const int told = AutomationLogFind(
      0, ("A beállításfájl nem írható: „" + PlatformShownPath(drive_.Linux("TarvoWin32/UserSettings/Foglalt.Sta")) + "”").c_str(),
      0);
  ASSERT_GE(told, 0);
  EXPECT_EQ(save(path, record, sizeof record), 1);
  EXPECT_EQ(AutomationLogFind(0, "A beállításfájl nem írható", told + 1), -1);
  fs::remove(drive_.Linux("TarvoWin32/UserSettings/Foglalt.Sta"));
  EXPECT_EQ(save(path, record, sizeof record), 0);
  EXPECT_EQ(record[0], 255);
  EXPECT_EQ(ReadFile("TarvoWin32/UserSettings/Foglalt.Sta"), std::string(1, char(255)) + std::string(15, '\x07'));
}

TEST_F(VolmarkTest, TheSystemLogRecordsStartAndStopInItsLineFormat) {
  Start();
  Stop();
  const std::string log = ReadFile("TarvoWin32/Volmark/Config/System.Map");
  const std::regex line(R"(V10\.1\.: \d{4}\.\d\d\.\d\d\. \d\d:\d\d:\d\d':\d{3}'' \[0\]: System start\r\n)"
                        R"(V10\.1\.: \d{4}\.\d\d\.\d\d\. \d\d:\d\d:\d\d':\d{3}'' \[0\]: System stop)");
  EXPECT_TRUE(std::regex_match(log, line)) << log;
}

// The session ends (the desktop's SIGTERM) while the designer selection is still open:
// the system's forced end saves without a designer, and the log closes the start.
TEST_F(VolmarkTest, AnEndBeforeTheDesignerIsChosenStillLogsTheStop) {
  StartThread();
  ASSERT_EQ(GetSystemData(), 0);
  // Before the build: the designer selection has not been answered yet.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "UserProtect", 0), -1);
  EXPECT_EQ(SubSystemSaveCall(0), 0);
  const std::string log = ReadFile("TarvoWin32/Volmark/Config/System.Map");
  const std::regex line(R"(V10\.1\.: [^\r\n]* \[0\]: System start\r\n)"
                        R"(V10\.1\.: [^\r\n]* \[0\]: System stop)");
  EXPECT_TRUE(std::regex_match(log, line)) << log;
}

TEST_F(VolmarkTest, ACurrentProjectDatabaseMakesTheProjectWritable) {
  struct Case {
    const char* text;
    int32_t version;
    int32_t writable;
  } cases[] = {
      {"ProjectData for TarvoCAD VOLMARK V100", 39, 1},
      {"ProjectData for TarvoCAD VOLMARK V9.1", 33, 0},
      {"Valami más", 0, 0},
  };
  for (const Case& c : cases) {
    fs::create_directories(drive_.Linux("TarvoWin32/Projects/Alallomas.All"));
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
    const int16_t levels[5] = {4, 4, 4, 4, 4};
    ASSERT_EQ(DataBaseUnitNewOpen(12, "C:\\TarvoWin32\\Projects\\Alallomas.All\\Alallomas.Let", levels), 0);
    ASSERT_EQ(DataBaseNameWrite(12, 0, 1, c.text), 0);
    ASSERT_EQ(DataBaseUnitClose(12), 0);
    DataBaseStop();
    std::string paths(ELL_SYSTEM_PATHS_SIZE, '\0');
    paths[0] = char(255);
    std::memcpy(&paths[1], "Alallomas", 9);
    WriteFile("TarvoWin32/Volmark/System.Sta", paths);
    Start();
    EXPECT_EQ(+ell()->ProjectDataVersion, c.version) << c.text;
    EXPECT_EQ(+ell()->ProjectWritable, c.writable) << c.text;
    Stop();
    fs::remove_all(drive_.Linux("TarvoWin32/Projects"));
  }
}

}  // namespace

namespace {

// The user's settings of an older version are brought up to this one as the modules
// bring them: the shell reads the record with the same layout as every module after it.
TEST_F(VolmarkTest, TheUsersSettingsOfAnOlderVersionAreUpgradedAtTheLoad) {
  ProjectSettingsRecord old{};
  old.changed = 255;
  std::memcpy(old.version, "V9.10", 6);
  std::memcpy(old.oldCableGroup, "KG-1", 5);
  WriteFile("TarvoWin32/UserSettings/Project.Sta", std::string(reinterpret_cast<const char*>(&old), sizeof old));
  Start();
  const auto& loaded = *reinterpret_cast<const ProjectSettingsRecord*>(ell()->MainSettings);
  EXPECT_STREQ(loaded.version, "V10.0");
  EXPECT_STREQ(loaded.cableGroup, "KG-1");
  EXPECT_EQ(loaded.oldCableGroup[0], 0);
}

// The user's settings are every project's defaults: a field or a cable check kept in
// them is no project's, and a user without the file has it written with the defaults.
TEST_F(VolmarkTest, TheUsersSettingsBringNoFieldAndAreWrittenWhenMissing) {
  Start();
  std::string user = ReadFile("TarvoWin32/UserSettings/Project.Sta");
  ASSERT_EQ(user.size(), sizeof(ProjectSettingsRecord));
  EXPECT_STREQ(reinterpret_cast<const ProjectSettingsRecord*>(user.data())->version, "V10.0");
  Stop();
  user[13] = 7;
  user[6903] = 3;
  WriteFile("TarvoWin32/UserSettings/Project.Sta", user);
  Start();
  EXPECT_EQ(ell()->MainSettings[13], 0);
  EXPECT_EQ(ell()->MainSettings[6903], 0);
  EXPECT_EQ(GetMenuState(GetSubMenu(GetMenu(window_), 0), 32106, MF_BYCOMMAND), 0xFFFFFFFFu)
      << "the short root menu: no field is open";
}

// A last project whose database does not open stays named, but is not open: its own
// settings bring no field, and the menu is the one without a field.
TEST_F(VolmarkTest, ALastProjectWhoseDatabaseDoesNotOpenBringsNoFieldOfItsOwn) {
  Start();
  std::string own = ReadFile("TarvoWin32/UserSettings/Project.Sta");
  ASSERT_EQ(own.size(), sizeof(ProjectSettingsRecord));
  Stop();
  own[13] = 7;
  fs::create_directories(drive_.Linux("TarvoWin32/Projects/Broken.All"));
  WriteFile("TarvoWin32/Projects/Broken.All/Broken.Let", std::string(4000, '\x5a'));
  WriteFile("TarvoWin32/Projects/Broken.All/Broken.Sta", own);
  std::string paths = ReadFile("TarvoWin32/Volmark/System.Sta");
  ASSERT_EQ(paths.size(), size_t{ELL_SYSTEM_PATHS_SIZE});
  std::memset(&paths[848], 0, 16);
  std::memcpy(&paths[848], "Broken", 6);
  WriteFile("TarvoWin32/Volmark/System.Sta", paths);
  Start();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ell()->SystemPaths) + 848), "Broken");
  EXPECT_EQ(ell()->MainSettings[13], 0);
  EXPECT_EQ(GetMenuState(GetSubMenu(GetMenu(window_), 0), 32106, MF_BYCOMMAND), 0xFFFFFFFFu)
      << "the short root menu: no field is open";
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Tmp/Broken.All/Project.Sta")));
}

TEST_F(VolmarkTest, TheDatabaseStateRecordGetsItsDefaultsAndIsUpgraded) {
  Start();
  auto load = Export<decltype(&LoadDataBaseState)>("LoadDataBaseState");
  uint8_t r[955];
  std::memset(r, 0xEE, sizeof r);
  load("C:\\TarvoWin32\\Nincs-", r);  // no file: the defaults, changed, with zeros at 404
  EXPECT_EQ(r[0], 0);
  int32_t second = 0;
  std::memcpy(&second, r + 5, 4);
  EXPECT_EQ(second, 7);
  double d = 0;
  std::memcpy(&d, r + 441, 8);
  EXPECT_EQ(d, static_cast<double>(1.3f));
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 398), "V8.00");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 404), 5), std::string(5, '\0'));
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 497), "V10.0");
  std::memcpy(&second, r + 819, 4);
  EXPECT_EQ(second, 2646);
  // An older layout: its bytes at 93 move to 404, "LLLL" brackets are mended and marked changed.
  std::string file(955, '\0');
  file[0] = char(255);
  std::memcpy(&file[93], "ABCDE", 5);
  std::memcpy(&file[364], "LLLL", 4);
  WriteFile("TarvoWin32/Regi-Segbase.Ini", file);
  load("C:\\TarvoWin32\\Regi-", r);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 404), 5), "ABCDE");
  EXPECT_EQ(r[93], 0);
  EXPECT_EQ(r[364], '[');
  EXPECT_EQ(r[0], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 497), "V10.0") << "an empty second block gets the defaults";
}

}  // namespace

namespace {

TEST_F(VolmarkTest, AUtilitySingleLineProjectIsRecognisedWithItsCentreFolder) {
  fs::create_directories(drive_.Linux("TarvoWin32/Projects/Halozat.All"));
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {4, 4, 4, 4, 4};
  ASSERT_EQ(DataBaseUnitNewOpen(12, "C:\\TarvoWin32\\Projects\\Halozat.All\\Halozat.Let", levels), 0);
  ASSERT_EQ(DataBaseNameWrite(12, 0, 1, "ProjectData for TarvoCAD VOLMARK V100"), 0);
  int16_t mark[12] = {};
  std::memcpy(mark, "<DUNO SingleLine:V2.00>", 23);
  ASSERT_EQ(DataBaseJellemzoWrite(12, 0, 1, mark, 12), 0);
  ASSERT_EQ(DataBaseUnitClose(12), 0);
  DataBaseStop();
  std::string paths(ELL_SYSTEM_PATHS_SIZE, '\0');
  paths[0] = char(255);
  std::memcpy(&paths[1], "Halozat", 7);
  WriteFile("TarvoWin32/Volmark/System.Sta", paths);
  Start("[system]\r\nDUNO-Center=C:\\Kozpont\\\r\n");
  EXPECT_EQ(+ell()->SingleLineProjectKind, 1);
  EXPECT_STREQ(ell()->UtilityCentreFolder, "C:\\Kozpont\\");
}

}  // namespace

namespace {

TEST_F(VolmarkTest, TheStartThreadRunsTheSplashThenTheUpdaterByItsInstallationPath) {
  const std::string updater = drive_.Linux("TarvoWin32/Netrefresh.exe");
  std::ofstream(updater) << "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/updater.log\"\n";
  fs::permissions(updater, fs::perms::owner_all);
  Start();
  Stop();  // waits for the start thread
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SubSystemDialogBox", 0), 0);
  EXPECT_EQ(host_->BusyCount, 0);
  std::string log;
  for (int i = 0; i < 300 && log.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    log = ReadFile("TarvoWin32/updater.log");
  }
  EXPECT_EQ(log, "StartDowload\n");
}

}  // namespace

namespace {

// A start window closed before the shell is built stays until the build is done: the
// start thread's work after it (the project tree, the explorer) needs the built shell.
TEST_F(VolmarkTest, AStartWindowClosedEarlyStaysUntilTheShellIsBuilt) {
  static std::atomic<bool> closed;
  closed = false;
  AutomationAnswerDialog("SubSystemDialogBox", [](HWND dialog, const char*, void*) {
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);   // Escape, or the headless Cancel
    closed = true;
    return AUTOMATION_DIALOG_WAIT;
  }, nullptr);
  StartThread();
  // The window thread answers what the start thread sends it meanwhile, as the base's does.
  auto pump = [](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      if (closed && rounds > 10) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  pump(500);
  ASSERT_TRUE(closed);
  pump(10);   // time enough for a window that ends at once to end
  Build();
  Stop();
  AutomationAnswerDialog("SubSystemDialogBox", nullptr, nullptr);
  const int selection = AutomationLogFind(AUTOMATION_DIALOG, "UserProtect", 0);
  const int start = AutomationLogFind(AUTOMATION_DIALOG, "SubSystemDialogBox", 0);
  ASSERT_GE(selection, 0);
  EXPECT_GT(start, selection) << "the start window ended before the designer was selected";
}

}  // namespace
