// Qualified databases from a fixture installation: detected in the data folder,
// identified, registered, selected by Qualified.Ini, closed and reopened; refused and
// closed again when they fail their identification; the kind settings read and
// written back.
#include <gtest/gtest.h>

#include "cp1250.h"
#include "qualified_fixture.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

class QualifiedTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  }
  void TearDown() override {
    DataBaseStop();
    VolmarkTest::TearDown();
  }
  // The databases made before the shell starts; Segbase is then started as a module does.
  void Make(const std::vector<std::pair<std::string, QualifiedFixture>>& files) {
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
    for (const auto& [file, fixture] : files)
      ASSERT_EQ(QualifiedFixtureWrite(("C:\\TarvoWin32\\Data\\" + file).c_str(), fixture), 0) << file;
    DataBaseStop();
  }
  QualifiedDatabaseTable& table() { return *reinterpret_cast<QualifiedDatabaseTable*>(ell()->QualifiedTable); }
  std::string Log() { return ReadFile("TarvoWin32/Volmark/Config/System.Map"); }
};

QualifiedFixture Maker(const char* name, int32_t version) {
  QualifiedFixture f;
  f.name = name;
  f.versionNumber = version;
  return f;
}

TEST_F(QualifiedTest, ManufacturerDatabasesAreDetectedIdentifiedAndTheIniSelectionIsOpened) {
  QualifiedFixture uncertified = Maker("Rossz", 1);
  uncertified.certified = false;
  Make({{"Villanyker-Keszulek.Msf", Maker("Villanyker", 7)},
        {"Kapcsolo-Keszulek.Msf", Maker("Kapcsolo", 4)},
        {"Rossz-Keszulek.Msf", uncertified},
        {"Kabelgyar-Kabelek.Msf", Maker("Kabelgyar", 2)}});
  WriteFile("TarvoWin32/Data/Qualified.Ini", "[Device]\r\nName=Kapcsolo\r\nLiftData=60\r\nLiftType=9\r\n");
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  int32_t number = 0, write = 0;
  char name[QUALIFIED_NAME_SIZE] = {};
  EXPECT_EQ(VM(SetQualifiedDataBaseType_Manufacturer)(window_, 5, &number, name, sizeof name, &write), 2);
  EXPECT_STREQ(name, "Kapcsolo");
  EXPECT_EQ(number, 4);
  const QualifiedKindState& state = table().Kind[5];
  EXPECT_EQ(+state.Qualified, 1);
  EXPECT_EQ(+state.LiftData, 47);
  EXPECT_EQ(+state.LiftType, 4);
  const QualifiedDatabaseEntry& selected = table().Manufacturer[2][state.SelectedSlot];
  EXPECT_STREQ(selected.FirstText, "Kisfeszültségű készülékek"_cp.c_str());
  EXPECT_EQ(std::string(selected.Mark), "TVM-01");
  ManufacturerReference reference{};
  const int32_t unit = VM(GetSelectedQualifiedDataBase_ManufacturerUnit)(window_, 5, &reference);
  EXPECT_GE(unit, 17);
  EXPECT_LE(unit, 127);
  EXPECT_STREQ(reference.Name, "Kapcsolo");
  EXPECT_EQ(reference.VersionNumber, 4);
  // Only the two good device databases are registered; the uncertified one was closed again.
  EXPECT_GE(VM(GetQualifiedDataBase_Manufacturer_ListaNumber)(window_, 5, "Villanyker"), 0);
  EXPECT_EQ(VM(GetQualifiedDataBase_Manufacturer_ListaNumber)(window_, 5, "Rossz"), -1);
  EXPECT_EQ(VM(GetQualifiedDataBase_Manufacturer_ListaNumber)(window_, 6, "Kabelgyar"), -1);
  EXPECT_NE(Log().find("[S0030]"), std::string::npos) << Log();
  EXPECT_EQ(GetFirstFreeUnit(), 19) << "the refused database's unit is closed";
  // Closing keeps the data; a reopen gives it a unit again.
  const int32_t slot = state.SelectedSlot;
  VM(CloseAllQualifiedDataBase)(window_);
  EXPECT_EQ(+table().Manufacturer[2][slot].Unit, 0);
  EXPECT_EQ(+table().Manufacturer[2][slot].VersionNumber, 4);
  write = 0;
  EXPECT_GE(VM(ReOpenQualifiedDataBase_Manufacturer)(window_, 5, slot, &write), 17);
  DataBaseStop();
  Stop();
  char written[32] = {};
  GetPrivateProfileStringA("Device", "Name", "", written, sizeof written, "C:\\TarvoWin32\\Data\\Qualified.Ini");
  EXPECT_STREQ(written, "Kapcsolo");
}

TEST_F(QualifiedTest, FailedIdentificationsAreRefusedClosedAndLogged) {
  struct Case {
    const char* file;
    QualifiedFixture fixture;
    const char* tag;
  };
  QualifiedFixture few = Maker("Keves", 1);
  few.segments = 9;
  QualifiedFixture sheet = Maker("Regi", 1);
  sheet.sheetVersion = "V9.00";
  QualifiedFixture other = Maker("Masik", 1);
  other.identification = "Valaki";
  QualifiedFixture kind = Maker("Fajta", 1);
  kind.kind = 6;  // a cable database under a device name
  const Case cases[] = {{"Keves-Keszulek.Msf", few, "[S0028]"},
                        {"Regi-Keszulek.Msf", sheet, "[S0031]"},
                        {"Masik-Keszulek.Msf", other, "[S0032]"},
                        {"Fajta-Keszulek.Msf", kind, "[S0027]"}};
  std::vector<std::pair<std::string, QualifiedFixture>> files;
  for (const Case& c : cases) files.push_back({c.file, c.fixture});
  Make(files);
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  for (const Case& c : cases) {
    const std::string name = std::string(c.file).substr(0, std::string(c.file).find('-'));
    EXPECT_EQ(VM(OpenQualifiedDataBase_Manufacturer)(nullptr, 5, name.c_str(), 1), -1) << c.file;
    EXPECT_NE(Log().find(c.tag), std::string::npos) << c.file;
    EXPECT_EQ(VM(GetQualifiedDataBase_Manufacturer_ListaNumber)(nullptr, 5, name.c_str()), -1);
  }
  EXPECT_EQ(GetFirstFreeUnit(), 17) << "every refused database's unit is closed";
  // A file that is no unit file at all: the open is refused and logged with its path.
  WriteFile("TarvoWin32/Data/Csonka-Keszulek.Msf", std::string(100, '\x5A'));
  EXPECT_EQ(VM(OpenQualifiedDataBase_Manufacturer)(nullptr, 5, "Csonka", 1), -1);
  EXPECT_NE(Log().find("[S0026]"), std::string::npos);
  EXPECT_EQ(GetFirstFreeUnit(), 17);
  // A name with no file and no report: nothing shown, nothing logged.
  const std::string before = Log();
  AutomationLogClear();
  EXPECT_EQ(VM(OpenQualifiedDataBase_Manufacturer)(window_, 5, "Nincs", 0), -1);
  EXPECT_EQ(Log(), before);
  EXPECT_EQ(ShownCount(), 0);
}

TEST_F(QualifiedTest, TheSymbolDatabaseAndTheLookupsOfTheModules) {
  QualifiedFixture symbols;
  symbols.kind = 1;
  Make({{"Tarvo-Standard-Monoline.Msf", symbols}});
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int32_t unit = VM(OpenQualifiedDataBase_Symbol)(window_, 1);
  EXPECT_GE(unit, 17);
  EXPECT_EQ(VM(OpenQualifiedDataBase_Symbol)(window_, 1), unit);
  EXPECT_EQ(VM(UnitNumber_From_SymbolNumber)(15, 2049, 1), unit);
  EXPECT_EQ(VM(UnitNumber_From_SymbolNumber)(15, 2048, 1), 15);
  EXPECT_EQ(VM(SymbolNumber_From_SymbolNumber)(2049), 1);
  AnswerBox(IDOK);
  EXPECT_EQ(VM(OpenQualifiedDataBase_Symbol)(window_, 0), -1);  // none installed: a box says where
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VolmarkBox", 0), 0);
  for (auto [code, kind] : std::vector<std::pair<int, int>>{{3, 1}, {4, 3}, {9, 8}, {12, 2}, {1, 0}})
    EXPECT_EQ(VM(GetFromModul_Manufacturer)(code), kind);
  // A kind that is not qualified reads the system's own catalogue on unit 12.
  WriteFile("TarvoWin32/Data/Qualified.Ini", "[Cable]\r\nQualified=-\r\n");
  VM(GetQualifiedDataBaseStateType_Manufacturer)(window_, 6);
  ManufacturerReference reference{};
  std::strcpy(reference.Name, "x");
  EXPECT_EQ(VM(GetSelectedQualifiedDataBase_ManufacturerUnit)(window_, 6, &reference), 12);
  EXPECT_EQ(reference.Name[0], 0);
  char text[32];
  VM(GetManufacturerNameText)(reference, 1, text, sizeof text);
  EXPECT_STREQ(text, "<Létesítmény>"_cp.c_str());
  VM(GetManufacturerNameText)(reference, 0, text, sizeof text);
  EXPECT_STREQ(text, " ---");
}

TEST_F(QualifiedTest, TheGenericKeysAreReadClampedAndWrittenOnlyWhenTheCallersCopyChanges) {
  WriteFile("TarvoWin32/Data/Qualified.Ini", "[Device]\r\nSzam=250\r\nJel=+\r\n");
  Start();
  int32_t out = 0, current = 7;
  VM(LoadQualifiedDataBaseState_Property_Int)(nullptr, 5, "Szam", &out, &current, 0, 100);
  EXPECT_EQ(out, 100);
  EXPECT_EQ(current, 100);
  VM(LoadQualifiedDataBaseState_Property_Int)(nullptr, 5, "Nincs", &out, &current, 0, 100);
  EXPECT_EQ(out, 100);
  EXPECT_EQ(VM(LoadQualifiedDataBaseState_Property_State)(nullptr, 5, "Jel"), 1);
  current = 5;
  VM(SaveQualifiedDataBaseState_Property_Int)(nullptr, 5, "Szam", &current, 5);  // unchanged: not written
  EXPECT_NE(ReadFile("TarvoWin32/Data/Qualified.Ini").find("Szam=250"), std::string::npos);
  VM(SaveQualifiedDataBaseState_Property_Int)(nullptr, 5, "Szam", &current, 6);
  EXPECT_NE(ReadFile("TarvoWin32/Data/Qualified.Ini").find("Szam=6"), std::string::npos);
  // A read kind whose selected slot has no database turns to "not qualified" at the close.
  VM(GetQualifiedDataBaseStateType_Manufacturer)(nullptr, 7);
  Stop();
  EXPECT_NE(ReadFile("TarvoWin32/Data/Qualified.Ini").find("[Terminal]\r\nQualified=-"), std::string::npos)
      << ReadFile("TarvoWin32/Data/Qualified.Ini");
}

}  // namespace

namespace {

TEST_F(QualifiedTest, VersionRecordsAreRaisedToTheInstalledSymbolsAndWarnWhenNewer) {
  QualifiedFixture symbols;
  symbols.kind = 1;
  symbols.versionNumber = 3;
  Make({{"Tarvo-Standard-Monoline.Msf", symbols}});
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {16, 4, 4, 4, 4};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Data\\Mezo.Msf", levels), 0);
  QualifiedVersionsRecord record{};
  EXPECT_NE(VM(LoadPlanQualifiedVersions)(20, &record), 0);  // none yet: cleared
  ASSERT_GE(VM(OpenQualifiedDataBase_Symbol)(nullptr, 1), 17);
  VM(SavePlanQualifiedVersions)(-1, 1, -1, 20, record);
  ASSERT_EQ(VM(LoadPlanQualifiedVersions)(20, &record), 0);
  EXPECT_EQ(+record.Versions[1], 3);
  EXPECT_EQ(+record.Versions[0], 0);
  // A plan made with version 5 warns under the installed 3, naming both.
  record.Versions[1] = 5;
  ASSERT_EQ(VM(WritePlanQualifiedVersions)(20, record), 0);
  std::string text;
  AutomationAnswerDialog("VolmarkBox", [](HWND dialog, const char*, void* out) {
    char buffer[1024] = {};
    AutomationGetText(dialog, 1656, buffer, sizeof buffer);
    *static_cast<std::string*>(out) = buffer;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &text);
  EXPECT_EQ(VM(CheckPlanQualifiedVersions)(window_, -1, 1, -1, 20, &record), IDOK);
  EXPECT_NE(text.find("egyvonalas"), std::string::npos) << text;
  EXPECT_NE(text.find("3 <--> a mező tervezésben a verzió: 5"), std::string::npos) << text;
  // Not selected: no warning.
  text.clear();
  EXPECT_EQ(VM(CheckPlanQualifiedVersions)(window_, -1, -1, -1, 20, &record), 0);
  EXPECT_TRUE(text.empty());
  DataBaseUnitClose(20);
  // Answered with Cancel the question comes again; with OK never again in this run.
  AnswerBox(IDCANCEL);
  EXPECT_EQ(VM(NewVersionDetectedError)(nullptr), IDCANCEL);
  AnswerBox(IDOK);
  EXPECT_EQ(VM(NewVersionDetectedError)(nullptr), IDOK);
  AutomationLogClear();
  EXPECT_EQ(VM(NewVersionDetectedError)(nullptr), 1);
  EXPECT_EQ(ShownCount(), 0);
}

}  // namespace
