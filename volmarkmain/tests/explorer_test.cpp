// The station explorer: its settings file and group files read and written, the
// station list's moves, a station's frame on the map and the field areas; the shell
// reading the settings at its start and writing them at its close, and none of it in an
// installation with a language.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "cp1250.h"
#include "explorer/explorer.h"
#include "explorer/explorer_files.h"
#include "plan_nature.h"
#include "segbase.h"
#include "temp_drive.h"
#include "volmark_fixture.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;
using namespace volmark;

class ExplorerFiles : public ::testing::Test {
 protected:
  // The files are named as the system names them, on a drive of the test's own: a bare
  // Linux path would lie on whatever drive the current folder is on.
  void SetUp() override { list_ = std::make_unique<ExplorerStationList>(); }
  void Write(const std::string& text) { std::ofstream(drive_.Linux("Csoport.Ini"), std::ios::binary) << text; }
  std::string Read() {
    std::ifstream in(drive_.Linux("Csoport.Ini"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Station(int i, const char* name, const char* project, const char* path, const char* x,
                             const char* y) {
    std::string s = "[Stations" + std::to_string(i) + "]\r\n";
    if (name) s += std::string("Name=") + name + "\r\n";
    if (project) s += std::string("Project=") + project + "\r\n";
    if (path) s += std::string("Path=") + path + "\r\n";
    if (x) s += std::string("X-Pozition=") + x + "\r\n";
    if (y) s += std::string("Y-Pozition=") + y + "\r\n";
    return s;
  }

  TempDrive drive_;
  const std::string path_ = "C:\\Csoport.Ini";
  ExplorerSettings settings_;
  std::unique_ptr<ExplorerStationList> list_;
};

TEST_F(ExplorerFiles, TheStationsEndAtTheFirstSectionWithoutNameProjectOrPath) {
  Write("[Explorer]\r\nMapFile=C:\\Terkep\\Orszag.Raj\r\nMapTorsion=3\r\n" +
        Station(0, "Dunamenti", "Dunamenti", "C:\\Projektek\\", "120,5", "80.25") +
        Station(1, "Pécs"_cp, "Pecs", "C:\\Projektek\\", nullptr, "10") +
        Station(2, "Szeged", "Szeged", nullptr, "1", "1") + Station(3, "Győr"_cp, "Gyor", "C:\\P\\", "1", "1"));
  ExplorerGroupFileRead(path_.c_str(), "C:\\Alap.Raj", settings_, *list_);
  ASSERT_EQ(list_->count, 2);
  EXPECT_STREQ(settings_.mapFile, "C:\\Terkep\\Orszag.Raj");
  EXPECT_DOUBLE_EQ(settings_.mapScale, 1.0) << "held within 0.01..1";
  EXPECT_DOUBLE_EQ(list_->stations[0].x, 120.5) << "a decimal comma is read";
  EXPECT_DOUBLE_EQ(list_->stations[0].y, 80.25);
  EXPECT_STREQ(list_->stations[1].name, "Pécs"_cp);
  EXPECT_DOUBLE_EQ(list_->stations[1].x, 0.0);
  EXPECT_EQ(list_->stations[2].name[0], 0);

  Write("[Explorer]\r\nMapTorsion=0.001\r\n");
  ExplorerGroupFileRead(path_.c_str(), "C:\\Alap.Raj", settings_, *list_);
  EXPECT_EQ(list_->count, 0);
  EXPECT_STREQ(settings_.mapFile, "C:\\Alap.Raj");
  EXPECT_DOUBLE_EQ(settings_.mapScale, 0.01);
}

TEST_F(ExplorerFiles, WritingAfterADeletionRenumbersTheSectionsAndLeavesNewStationsOut) {
  Write("[Explorer]\r\nMapTorsion=0.02\r\n" + Station(0, "A", "PA", "C:\\P\\", "1", "2") +
        Station(1, "B", "PB", "C:\\P\\", "3", "4") + Station(2, "C", "PC", "C:\\P\\", "5", "6"));
  ExplorerGroupFileRead(path_.c_str(), "", settings_, *list_);
  ASSERT_EQ(list_->count, 3);
  ExplorerStationRemove(*list_, 1);
  ASSERT_EQ(list_->count, 2);
  EXPECT_STREQ(list_->stations[1].name, "C");
  // A station offered from the current project that the user never confirmed.
  ExplorerStation& offered = list_->stations[2];
  std::snprintf(offered.name, sizeof offered.name, "Uj");
  list_->states[2].state = kStationNew;
  list_->count = 3;
  ExplorerGroupFileWrite(path_.c_str(), settings_, *list_);
  const std::string text = Read();
  EXPECT_NE(text.find("[Stations0]\r\nName=A\r\nProject=PA\r\nPath=C:\\P\\\r\nX-Pozition=1.00\r\nY-Pozition=2.00\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[Stations1]\r\nName=C\r\nProject=PC\r\nPath=C:\\P\\\r\nX-Pozition=5.00\r\nY-Pozition=6.00\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Name=Uj"), std::string::npos) << text;
  EXPECT_EQ(text.find("Name=B"), std::string::npos) << text;
  EXPECT_NE(text.find("MapTorsion=0.020"), std::string::npos) << text;
  ExplorerGroupFileRead(path_.c_str(), "", settings_, *list_);
  EXPECT_EQ(list_->count, 2);
}

TEST_F(ExplorerFiles, SettingsReadLimitColoursAndWriteOnlyWhatChanged) {
  Write("[Explorer]\r\nWorking=+\r\nZiradad=-\r\nAktiv-Brush-R-Value=300\r\nField-Brush-B-Value=-3\r\n"
        "ExplorerGroup=Dunántúl\r\n"_cp.c_str());
  ExplorerSettings live;
  ExplorerSettingsDefault(live, "C:\\");
  EXPECT_STREQ(live.group, "Magyarország"_cp);
  EXPECT_STREQ(live.mapFile, "C:\\TarvoWin32\\Explorer\\HungaryMap.Raj");
  ExplorerSettingsRead(path_.c_str(), live);
  EXPECT_EQ(live.mode, kExplorerOn);
  EXPECT_EQ(live.draw, kExplorerFillOthers | kExplorerFillField) << "Ziradad off, the rest as built in";
  EXPECT_EQ(live.activeBrush, RGB(255, 186, 168)) << "a red of 300 reads as 255";
  EXPECT_EQ(live.fieldBrush, RGB(254, 230, 0));
  EXPECT_STREQ(live.group, "Dunántúl"_cp);

  const std::string before = Read();
  ExplorerSettings saved = live;
  ExplorerSettingsWrite(path_.c_str(), live, saved);
  EXPECT_EQ(Read(), before) << "nothing changed, nothing written";

  live.mode = 0;
  live.draw |= kExplorerFillCurrent;
  live.inactiveBrush = RGB(1, 255, 186);
  std::snprintf(live.group, sizeof live.group, "Alföld");
  ExplorerSettingsWrite(path_.c_str(), live, saved);
  const std::string after = Read();
  for (const char* line : {"Working=-", "AktivDraw=+", "InAktiv-Brush-R-Value=1", "ExplorerGroup=Alföld"})
    EXPECT_NE(after.find(line), std::string::npos) << line << "\n" << after;
  EXPECT_EQ(after.find("InAktiv-Brush-G-Value"), std::string::npos) << after;
  EXPECT_EQ(after.find("FieldDraw"), std::string::npos) << "a flag as built in is not written\n" << after;
}

TEST(ExplorerStations, StateTextsAreTestedInTheirOrder) {
  EXPECT_STREQ(ExplorerStateText(kStationLoaded, false), "");
  EXPECT_STREQ(ExplorerStateText(kStationLoaded | kStationNoCommonField, false),
               "Az állomás közös mező nem tevezett!"_cp);
  EXPECT_STREQ(ExplorerStateText(kStationLoaded | kStationNoSingleLinePage, false),
               "Az állomás közös mezőben az egyvonalas tervlap nem elérhető!"_cp);
  EXPECT_STREQ(ExplorerStateText(kStationNew, false), "Az állomás még nincs felvéve a listára"_cp);
  EXPECT_STREQ(ExplorerStateText(kStationMissing, false), "Az állomás nem található a megadott helyen!"_cp);
  EXPECT_STREQ(ExplorerStateText(kStationMissing, true), "Az állomás nem található a megadott\r\nhelyen!"_cp);
}

TEST(ExplorerStations, FramesAtMapScaleAndTheFirstStationHit) {
  auto list = std::make_unique<ExplorerStationList>();
  for (int i = 0; i < 3; ++i) {
    list->stations[i].x = 100;
    list->stations[i].y = 50;
    list->states[i].state = i == 0 ? kStationMissing : kStationLoaded;
    list->states[i].extent[2] = 420;
    list->states[i].extent[3] = 297;
  }
  list->count = 3;
  double f[4];
  ExplorerStationFrame(list->stations[1], list->states[1], 0.02, f);
  EXPECT_NEAR(f[2] - f[0], 8.4, 1e-9);
  EXPECT_NEAR(f[3] - f[1], 5.94, 1e-9);
  EXPECT_DOUBLE_EQ(f[3], 50.0);
  EXPECT_EQ(ExplorerStationAt(*list, 0.02, 108.4, 44.06), 1) << "the border counts; a missing station does not";
  EXPECT_EQ(ExplorerStationAt(*list, 0.02, 108.41, 45), -1);
  double px = 0, py = 0;
  ExplorerMapToPage(list->stations[1], list->states[1], 0.02, 100.0, 50.0, &px, &py);
  EXPECT_NEAR(px, 0.0, 1e-9);
  EXPECT_NEAR(py, 297.0, 1e-9) << "the station position is the page's upper left corner";

  list->stations[1].name[0] = 'B';
  list->stations[2].name[0] = 'C';
  ExplorerStationMove(*list, 2, 0);
  EXPECT_EQ(list->stations[0].name[0], 'C');
  EXPECT_EQ(+list->states[0].state, kStationLoaded);
  EXPECT_EQ(+list->states[1].state, kStationMissing);
  EXPECT_EQ(list->stations[2].name[0], 'B');
}

TEST(ExplorerStations, AFieldAreaHoldsItsOutlineAndItsInside) {
  const double square[10] = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
  EXPECT_TRUE(ExplorerPointInArea(square, 5, 5, 5));
  EXPECT_TRUE(ExplorerPointInArea(square, 5, 10, 4)) << "on the outline";
  EXPECT_FALSE(ExplorerPointInArea(square, 5, 10.001, 4));
  EXPECT_FALSE(ExplorerPointInArea(square, 1, 0, 0));
}

class ExplorerShell : public VolmarkTest {
 protected:
  // The start thread reads the settings and asks the window thread, with the command the
  // base hands to the shell, to open the map; this window is no base window, so the
  // command is given here. True once the explorer's hook is the host's.
  // The map is open and the shell's start (and any load it asked for) has ended, so
  // that nothing the start still writes comes after a pick.
  bool MapOpened() {
    const auto busy = Export<int32_t (*)()>("SubSystemBackgroundWork");
    for (int i = 0; i < 1000 && (host_->ApplicationHook == nullptr || busy()); ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      if (host_->ApplicationHook == nullptr) Ok(kExplorerOpenCommand);
      Sleep(10);
    }
    return host_->ApplicationHook != nullptr && !busy();
  }
};

TEST_F(ExplorerShell, SettingsAreReadAtTheStartAndWrittenBackAtTheCloseOnlyWhereChanged) {
  const std::string settings = "[Explorer]\r\nZiradad=-\r\nAktiv-Brush-G-Value=300\r\n";
  WriteFile("TarvoWin32/UserSettings/Explorer.ini", settings);
  Start();
  Stop();
  EXPECT_EQ(ReadFile("TarvoWin32/UserSettings/Explorer.ini"), settings) << "read, not changed, not written";
}

TEST_F(ExplorerShell, AnInstallationWithALanguageHasNoExplorer) {
  WriteFile("TarvoWin32/UserSettings/Explorer.ini", "[Explorer]\r\nWorking=+\r\n");
  LanguageLibraries("Eng");
  std::snprintf(host_->RcLanguageSuffix, sizeof host_->RcLanguageSuffix, "Eng");
  Start();
  EXPECT_EQ(Ok(15001), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "Explorer_Setup_Box", 0), -1);
  Stop();
}

TEST_F(ExplorerShell, TheSetupDialogOpensWithTheStationsOfTheGroup) {
  fs::create_directories(drive_.Linux("TarvoWin32/Explorer"));
  WriteFile("TarvoWin32/Explorer/Magyarország.Ini",
            "[Stations0]\r\nName=Dunamenti\r\nProject=Nincs\r\nPath=C:\\Sehol\\\r\nX-Pozition=10\r\nY-Pozition=20\r\n");
  struct Seen {
    int rows = -1;
    std::string state;
  } seen;
  AutomationAnswerDialog("Explorer_Setup_Box", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->rows = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0));
    AutomationClick(dialog, 32101);   // switched on: the group's stations are listed
    s->rows = static_cast<int>(SendDlgItemMessageA(dialog, 1651, LVM_GETITEMCOUNT, 0, 0)) * 10 + s->rows;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  Start();
  EXPECT_EQ(Ok(15001), 1);
  EXPECT_EQ(seen.rows, 10) << "none while off, one station once on";
  Stop();
  EXPECT_NE(ReadFile("TarvoWin32/UserSettings/Explorer.ini").find("Working=+"), std::string::npos);
}

// A project data file with its header and an empty field title table.
void ProjectFileMake(const std::string& linuxAll, const std::string& windowsAll, const char* name,
                     const char* identification = "ProjectData for TarvoCAD VOLMARK V100") {
  fs::create_directories(linuxAll);
  const int16_t levels[5] = {1, 1, 255, 0, 0};
  const std::string path = windowsAll + name + ".Let";
  ASSERT_EQ(DataBaseUnitNewOpen(0, path.c_str(), levels), 0);
  ASSERT_EQ(DataBaseNameWrite(0, 0, 1, identification), 0);
  ASSERT_EQ(DataBaseSetSegmens(0, 1, 1, 8), 0);
  ProjectHeaderRecord header{};
  std::snprintf(header.designation, sizeof header.designation, "%s", name);
  ASSERT_EQ(DataBaseSegmensWrite(0, 1, 1, 1, &header, sizeof header), 0);
  ASSERT_EQ(DataBaseUnitClose(0), 0);
}

// Two stations on the map, "Elso" at (100, 100) and "Masik" at (200, 100), each with a
// project of its name; the shell started with the map open.
class ExplorerTwoStations : public ExplorerShell {
 protected:
  // The first station's project of the current version, or of the older one given.
  void StartWithTwoStations(const char* firstIdentification = "ProjectData for TarvoCAD VOLMARK V100") {
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ProjectFileMake(drive_.Linux("P/Elso.All"), "C:\\P\\Elso.All\\", "Elso", firstIdentification);
    ProjectFileMake(drive_.Linux("P/Masik.All"), "C:\\P\\Masik.All\\", "Masik");
    DataBaseStop();
    fs::create_directories(drive_.Linux("TarvoWin32/Explorer"));
    WriteFile("TarvoWin32/Explorer/Magyarország.Ini",
              "[Stations0]\r\nName=Elso\r\nProject=Elso\r\nPath=C:\\P\\\r\nX-Pozition=100\r\nY-Pozition=100\r\n"
              "[Stations1]\r\nName=Masik\r\nProject=Masik\r\nPath=C:\\P\\\r\nX-Pozition=200\r\nY-Pozition=100\r\n");
    WriteFile("TarvoWin32/UserSettings/Explorer.ini", "[Explorer]\r\nWorking=+\r\n");
    Start();
    ASSERT_TRUE(MapOpened());
  }
  void Pick(double x, double y) {
    state().PointHistory[0] = x;
    state().PointHistory[1] = y;
    uint8_t kind = 9;
    int32_t address = 9;
    EXPECT_EQ(host_->ApplicationHook(1, reinterpret_cast<intptr_t>(&kind), reinterpret_cast<intptr_t>(&address), 0), 1);
    EXPECT_EQ(kind, 0);
  }
};

TEST_F(ExplorerTwoStations, PickingAStationMakesItsProjectCurrentAndAFailedSwitchIsRolledBack) {
  StartWithTwoStations();
  auto pick = [&](double x, double y) { Pick(x, y); };
  auto lastProject = [&] { return std::string(reinterpret_cast<const char*>(ell()->SystemPaths + 848)); };
  // Neither common part is designed: both stations are loaded with that defect, on an A3 frame.
  pick(104, 97);
  EXPECT_EQ(lastProject(), "Elso");
  fs::remove(drive_.Linux("P/Masik.All/Masik.Let"));
  AutomationLogClear();
  pick(208.4, 94.06);
  EXPECT_EQ(lastProject(), "Elso") << "a project that is gone leaves the current one";
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  pick(150, 97);
  EXPECT_EQ(lastProject(), "Elso") << "a click beside every station changes nothing";
  Stop();
}

// The settings of the project left are saved as that project's before the station's
// project is loaded: the field the user made current in it is not carried into the
// other project, whose own settings name its field, and it is current again when the
// user comes back. A project that is not written keeps it in its temporary copy, and a
// switch takes whether it is written from the station's project's version.
TEST_F(ExplorerTwoStations, ASwitchSavesTheSettingsOfTheProjectLeftAsItsOwn) {
  for (const int32_t writable : {1, 0}) {
    SCOPED_TRACE(writable ? "a written project" : "a project of an older version, not written");
    StartWithTwoStations(writable ? "ProjectData for TarvoCAD VOLMARK V100" : "ProjectData for TarvoCAD VOLMARK V9.1");
    Pick(104, 97);
    EXPECT_EQ(+ell()->ProjectWritable, writable) << "only a project of this version is written";
    ell()->MainSettings[0] = 1;   // changed
    ell()->MainSettings[13] = 7;  // the current field
    Pick(208.4, 94.06);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ell()->SystemPaths + 848)), "Masik");
    EXPECT_NE(ell()->MainSettings[13], 7);
    const std::string own = ReadFile(writable ? "P/Elso.All/Elso.Sta" : "TarvoWin32/Tmp/Elso.All/Project.Sta");
    ASSERT_EQ(own.size(), writable ? 15423u : 3u);
    EXPECT_EQ(static_cast<uint8_t>(own[writable ? 13 : 1]), 7);
    const std::string user = ReadFile("TarvoWin32/UserSettings/Project.Sta");
    EXPECT_TRUE(user.size() <= 13 || static_cast<uint8_t>(user[13]) != 7) << "the user's defaults hold no project's field";
    Pick(104, 97);
    EXPECT_EQ(ell()->MainSettings[13], 7);
    Stop();
    fs::remove_all(drive_.Linux("P"));
    fs::remove_all(drive_.Linux("TarvoWin32/Tmp/Elso.All"));
  }
}

// Every module's start clears `Ell`'s project-writable word, which its own open then
// sets for its run: after a module ran, the switch still saves a written project's
// settings into its own file, not into a temporary copy that its next load ignores.
TEST_F(ExplorerTwoStations, AfterAModuleRanASwitchSavesAWrittenProjectIntoItsOwnFile) {
  fs::copy_file(TEST_MODULE_PATH, drive_.Linux("TarvoWin32/Volmark/Rowlister.Dll"),
                fs::copy_options::overwrite_existing);
  StartWithTwoStations();
  Pick(104, 97);
  SubSystemFukctionCall(32115);
  SubSystemFukctionCall(31999);
  ASSERT_EQ(ReadFile("TarvoWin32/Volmark/TestModule.log"), "start 15\nunload\n");
  ASSERT_EQ(+ell()->ProjectWritable, 0);
  ell()->MainSettings[0] = 1;   // changed
  ell()->MainSettings[13] = 7;  // the field chosen
  Pick(208.4, 94.06);
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(ell()->SystemPaths + 848)), "Masik");
  const std::string own = ReadFile("P/Elso.All/Elso.Sta");
  ASSERT_EQ(own.size(), 15423u);
  EXPECT_EQ(static_cast<uint8_t>(own[13]), 7);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Tmp/Elso.All/Project.Sta")));
  Pick(104, 97);
  EXPECT_EQ(ell()->MainSettings[13], 7) << "the first project opens again on the field chosen";
  Stop();
}

// The project manager converts the open project in place and says so in `Ell` alone: the
// switch saves its settings into its own file, not into the copy of a project not written.
TEST_F(ExplorerTwoStations, AProjectConvertedInPlaceSavesItsSettingsIntoItsOwnFile) {
  StartWithTwoStations("ProjectData for TarvoCAD VOLMARK V9.1");
  Pick(104, 97);
  ASSERT_NE(ell()->ProjectDataVersion, 39);
  ell()->ProjectDataVersion = 39;  // converted
  ell()->MainSettings[0] = 1;      // changed
  ell()->MainSettings[13] = 7;     // the field chosen
  Pick(208.4, 94.06);
  const std::string own = ReadFile("P/Elso.All/Elso.Sta");
  ASSERT_EQ(own.size(), 15423u);
  EXPECT_EQ(static_cast<uint8_t>(own[13]), 7);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Tmp/Elso.All/Project.Sta")));
  Stop();
}

// The settings of the project left cannot be written: the designer hears which file.
TEST_F(ExplorerTwoStations, ASettingsFileThatCannotBeWrittenIsNamedToTheDesigner) {
  StartWithTwoStations();
  Pick(104, 97);
  fs::create_directories(drive_.Linux("P/Elso.All/Elso.Sta"));  // a folder in the file's place
  std::string told;
  AnswerBoxKeepingText(&told);
  ell()->MainSettings[0] = 1;  // changed
  Pick(208.4, 94.06);
  EXPECT_NE(told.find("Elso.Sta"), std::string::npos) << told;
  Stop();
}

// A project that is not written and has no temporary copy yet opens with the copy's
// defaults over its own settings: the field its own file names, and the electrical plans.
TEST_F(ExplorerTwoStations, AProjectNotWrittenWithoutItsCopyOpensOnTheElectricalPlans) {
  std::ifstream sample(fs::path(TARVO_SOURCE_ROOT) / "TarvoWin32/Data/Mintaprojekt.All/Mintaprojekt.Sta",
                       std::ios::binary);
  std::string own((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  ASSERT_EQ(own.size(), 15423u);
  own[13] = 5;
  own[4528] = 6;
  StartWithTwoStations("ProjectData for TarvoCAD VOLMARK V9.1");
  WriteFile("P/Elso.All/Elso.Sta", own);
  Pick(104, 97);
  ASSERT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Tmp/Elso.All/Project.Sta")));
  EXPECT_EQ(ell()->MainSettings[13], 5);
  EXPECT_EQ(ell()->MainSettings[4528], 2);
  Stop();
}

// The plan natures are the project's too: the station's project brings its own.
TEST_F(ExplorerTwoStations, ASwitchLoadsThePlanNaturesOfTheStationsProject) {
  StartWithTwoStations();
  Pick(104, 97);
  PlanNatureRecord nature{};
  nature.Mode = 2;
  Export<decltype(&SavePlanNatureState)>("SavePlanNatureState")(1, &nature);
  fs::rename(drive_.Linux("P/Elso.All/UserSettings.xml"), drive_.Linux("P/Masik.All/UserSettings.xml"));
  ASSERT_EQ(ell()->PlanNature[0], 0);
  Pick(208.4, 94.06);
  EXPECT_EQ(ell()->PlanNature[0], 2);
  Stop();
}

// The shipped sample: the map, the group file and the sample project with its
// single-line page, as the installation has them.
TEST_F(ExplorerShell, OnTheSampleAStationAFieldAndADeviceArePicked) {
  const fs::path shipped = TARVO_SOURCE_ROOT;
  fs::copy(shipped / "TarvoWin32/Explorer", drive_.Linux("TarvoWin32/Explorer"), fs::copy_options::recursive);
  fs::copy(shipped / "TarvoWin32/Data", drive_.Linux("TarvoWin32/Data"), fs::copy_options::recursive);
  WriteFile("TarvoWin32/UserSettings/Explorer.ini", "[Explorer]\r\nWorking=+\r\n");
  Start();
  ASSERT_TRUE(MapOpened());
  auto pick = [&](double x, double y, uint8_t* kind, int32_t* address) {
    state().PointHistory[0] = x;
    state().PointHistory[1] = y;
    return host_->ApplicationHook(1, reinterpret_cast<intptr_t>(kind), reinterpret_cast<intptr_t>(address), 0);
  };
  // The capture distance as a window 1000 pixels wide gives it over the A3 map.
  state().XScale = state().YScale = 0.42;
  uint8_t kind = 0;
  int32_t address = 0;
  // The sample station's page (A3 at 0.1) has its upper left corner at (186, 178).
  ASSERT_EQ(pick(190, 175, &kind, &address), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->SystemPaths + 848), "Mintaprojekt");
  // The transformer field's copy area.
  ASSERT_EQ(pick(208, 170, &kind, &address), 1);
  EXPECT_EQ(ell()->MainSettings[13], 2);
  EXPECT_EQ(kind, 0);
  // The transformer itself: an explorer element.
  ASSERT_EQ(pick(208, 164.8, &kind, &address), 1);
  EXPECT_EQ(kind, 101);
  EXPECT_GT(address, 0);
  // Its properties open the device box, and the base hears that they were handled.
  EXPECT_EQ(host_->ApplicationHook(6, reinterpret_cast<intptr_t>(&kind), reinterpret_cast<intptr_t>(&address), 0), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "Explorer_Aparat_Atribute_Box", 0), 0);
  Stop();
}

TEST_F(ExplorerShell, DamagedMapAndPageFilesGiveTheirMessageAndLeaveTheStationPickable) {
  const fs::path shipped = TARVO_SOURCE_ROOT;
  fs::copy(shipped / "TarvoWin32/Explorer", drive_.Linux("TarvoWin32/Explorer"), fs::copy_options::recursive);
  fs::copy(shipped / "TarvoWin32/Data", drive_.Linux("TarvoWin32/Data"), fs::copy_options::recursive);
  std::string junk(3000, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919u) >> 3);
  WriteFile("TarvoWin32/Explorer/HungaryMap.Raj", junk);
  WriteFile("TarvoWin32/Data/Mintaprojekt.All/Monoline_1.Grf", junk.substr(0, 100));
  WriteFile("TarvoWin32/UserSettings/Explorer.ini", "[Explorer]\r\nWorking=+\r\n");
  Start();
  AutomationLogClear();
  ASSERT_TRUE(MapOpened());
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0) << "the base refuses the map";
  // The station without its page stands on the map as an A3 frame.
  state().PointHistory[0] = 190;
  state().PointHistory[1] = 175;
  uint8_t kind = 0;
  int32_t address = 0;
  EXPECT_EQ(host_->ApplicationHook(1, reinterpret_cast<intptr_t>(&kind), reinterpret_cast<intptr_t>(&address), 0), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(ell()->SystemPaths + 848), "Mintaprojekt");
  Stop();
}

}  // namespace
