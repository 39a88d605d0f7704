// The terminal catalogue check on a generated project catalogue: a type whose element
// and sub-element agree gives nothing; a renamed element, a missing one and a renamed
// sub-element each one finding with its detail; a type without catalogue element is not
// looked at; with the catalogue missing the check ends at once. The cable catalogue
// check refreshes a differing core name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "../../tests/analysis_page_fixture.h"
#include "checks/database_checks.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"

namespace {

constexpr const char kTerminalIdentification[] = "SwichPointDataBase for TarvoCAD VOLMARK V9.1";
constexpr const char kCableIdentification[] = "KabelDataBase for TarvoCAD VOLMARK V9.3";

class DatabaseChecksTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    std::snprintf(FieldProject().projectFolder, sizeof FieldProject().projectFolder, "C:\\Data\\");
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "Teszt");
    std::filesystem::create_directories(Linux("Teszt.All"));
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    std::memcpy(FieldRecords().terminalTypes.version, "V10.0", 6);
  }
  static void Element(int level, int element, const char* name) {
    ASSERT_EQ(DataBaseSetSegmens(9, level, element, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(9, level, element, name), 0);
  }
  static void Type(int i, const char* name, const char* sub, int element, int subElement) {
    TerminalTypesRecord& t = FieldRecords().terminalTypes;
    t.typeNumber[i] = static_cast<uint8_t>(i + 1);
    t.secondNumber[i] = 2;
    std::snprintf(t.name[i], sizeof t.name[i], "%s", name);
    std::snprintf(t.article[i], sizeof t.article[i], "%s", sub);
    t.catalogueId1[i] = element;
    t.catalogueId2[i] = subElement;
  }
  static int Count(const std::string& text, const char* word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
};

TEST_F(DatabaseChecksTest, TerminalTypesAgainstTheirCatalogue) {
  const int16_t levels[5] = {2, 0, 20, 20, 0};
  Catalogues().requestKind = kCatalogueSwitchingPoints;
  ASSERT_EQ(MsfDataBaseCreate(9, "C:\\Data\\Teszt.All\\", "Sorkapoc", levels, kTerminalIdentification), 0);
  Element(2, 3, "WDU 2.5");
  Element(3, 4, "szurke");
  Element(2, 5, "WDU 4");
  DataBaseUnitClose(9);
  ASSERT_GE(MsfDataBaseOpen(9, CheckCatalogueFolder().c_str(), kCatalogueSwitchingPoints, "Sorkapoc",
                            kTerminalIdentification, 0), 0) << CheckCatalogueFolder();
  DataBaseUnitClose(9);
  ErrorLogCapture log(drive_);
  Type(0, "WDU 2.5", "szurke", 3, 4);  // agrees
  Type(1, "WDU 6", "", 5, 0);           // renamed in the catalogue
  Type(2, "WDU 10", "", 7, 0);          // no such element
  Type(3, "WDU 2.5", "kek", 3, 4);      // sub-element renamed
  Type(4, "Saját", "", 0, 0);           // no catalogue element: not looked at
  ASSERT_EQ(TerminalTypesWrite(), 0) << "the check reads the field's types";
  CheckTerminalDatabase();
  const std::string text = log.Text();
  EXPECT_EQ(Count(text, "[690]"), 3) << text;
  // The renamed element and sub-element name the catalogue's texts; the missing one none.
  EXPECT_NE(text.find(" -> A katalógusban a típus neve: WDU 4\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" -> A katalógusban a típus neve: WDU 2.5 / szurke"), std::string::npos) << text;
  EXPECT_EQ(Count(text, " -> "), 2) << text;
  EXPECT_NE(text.find("Típus......:WDU 10 / "), std::string::npos) << text;
  EXPECT_EQ(text.find("Saját"), std::string::npos) << text;
}

TEST_F(DatabaseChecksTest, WithoutItsCatalogueTheTerminalCheckEndsAtOnce) {
  ErrorLogCapture log(drive_);
  Type(0, "WDU 2.5", "", 3, 0);
  CheckTerminalDatabase();
  EXPECT_EQ(Count(log.Text(), "[690]"), 0) << log.Text();
}

// The cable catalogue check on a generated catalogue and cable file of the field with
// places: a cable whose second core is named otherwise than in the catalogue gets one
// finding, one core line, and is written back with the catalogue's name; the next check
// finds nothing.
TEST_F(DatabaseChecksTest, CableCoreNamesAreTakenFromTheCatalogue) {
  const int16_t levels[5] = {2, 20, 20, 0, 0};
  Catalogues().requestKind = kCatalogueCables;
  ASSERT_EQ(MsfDataBaseCreate(8, "C:\\Data\\Teszt.All\\", "Kabelek", levels, kCableIdentification), 0);
  ASSERT_EQ(DataBaseSetSegmens(8, 1, 3, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(8, 1, 3, "NYY"), 0);
  ASSERT_EQ(DataBaseSetSegmens(8, 2, 17, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(8, 2, 17, "NYY-J 3x2,5"), 0);
  CableTypeRecord type{};
  CableTypeRecordDefaults(type);
  std::memcpy(type.version, "V10.0", 6);
  type.coreCount = 3;
  const char* const cores[3] = {"fekete", "kék", "zöld-sárga"};
  for (int k = 0; k < 3; ++k) std::snprintf(type.core[k][0], 16, "%s", cp1250::FromUtf8(cores[k]).c_str());
  ASSERT_GE(DataBaseSegmensWrite(8, 2, 17, 1, &type, sizeof type), 0);
  DataBaseUnitClose(8);

  std::filesystem::create_directories(Linux("MEZO__1"));
  Cables().folder = "C:\\Data\\MEZO__1";
  ASSERT_EQ(CableFileRead(1), -1);
  Cables().index[4] = CableIndexEntry{0, 1, 0, 1, 0, {}};
  CableRecordDefaults();
  CableRecord& r = Cables().record;
  r.typeLevel1 = 3;
  r.typeLevel2 = 17;
  std::snprintf(r.groupName, sizeof r.groupName, "NYY");
  std::snprintf(r.typeName, sizeof r.typeName, "NYY-J 3x2,5");
  std::memset(r.catalogueManufacturer, 0, sizeof r.catalogueManufacturer);
  r.coreCount = 3;
  for (int k = 0; k < 3; ++k) std::snprintf(r.core[k].designation, 16, "%s", cp1250::FromUtf8(cores[k]).c_str());
  std::snprintf(r.core[1].designation, 16, "kek");
  ASSERT_EQ(CableRecordWrite(4, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);

  {
    ErrorLogCapture log(drive_);
    CheckCableDatabase();
    const std::string text = log.Text();
    EXPECT_EQ(Count(text, "[683]"), 1) << text;
    EXPECT_NE(text.find(" ->   2.ér.......: 'kek' -> 'kék'"), std::string::npos) << text;
    EXPECT_EQ(Count(text, ".ér.......:"), 1) << "one core line: " << text;
  }
  ASSERT_EQ(CableFileRead(1), 2);
  ASSERT_EQ(CableRecordRead(4, 2), 2);
  EXPECT_EQ(cp1250::ToUtf8(Cables().record.core[1].designation), "kék") << "written back";
  ErrorLogCapture again(drive_);
  CheckCableDatabase();
  EXPECT_EQ(Count(again.Text(), "[683]"), 0) << again.Text();
}

}  // namespace
