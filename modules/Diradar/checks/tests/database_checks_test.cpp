// The terminal catalogue check on a generated project catalogue: a type whose element
// and sub-element agree gives nothing; a renamed element, a missing one and a renamed
// sub-element each one finding with its detail; a type without catalogue element is not
// looked at; with the catalogue missing the check ends at once. The cable catalogue
// check refreshes a differing core name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/analysis_page_fixture.h"
#include "tests/module_resources.h"
#include "checks/database_checks.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "platform_file_faults.h"
#include "symbol_database_fixture.h"
#include "platform_paths.h"
#include "win32_base.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char kTerminalIdentification[] = "SwichPointDataBase for TarvoCAD VOLMARK V9.1";
constexpr const char kFieldDatabase[] = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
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

// A generated cable catalogue with type "NYY-J 3x2,5" (three cores) and the cable file of
// field 1 in the current field's folder with cable 5 of that type, whose second core is
// named "kek" instead of "kék".
void CableWithMisnamedCore() {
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

  CableFieldFolderSet(FieldUnit().currentField);
  std::filesystem::create_directories(PlatformMapPathStr(Cables().folder.c_str()));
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
}

// The cable catalogue check refreshes a differing core name: one finding, one core line,
// the record written back with the catalogue's name and said fixed; the next check finds
// nothing.
TEST_F(DatabaseChecksTest, CableCoreNamesAreTakenFromTheCatalogue) {
  CableWithMisnamedCore();
  // The check finds the field's cable files by itself, as after the module's start.
  Cables().folder.clear();
  // The field numbers its cables from 101: cable index 4 is its cable 105.
  const int32_t keptBase = ProjectFieldNames().indent[0];
  ProjectFieldNames().indent[0] = 101;
  {
    ErrorLogCapture log(drive_);
    CheckCableDatabase();
    const std::string text = log.Text();
    EXPECT_EQ(Count(text, "[683]"), 1) << text;
    EXPECT_NE(text.find("] 105. - ="), std::string::npos) << "the cable's number and first end: " << text;
    EXPECT_NE(text.find(" -> ="), std::string::npos) << "its second end: " << text;
    EXPECT_NE(text.find(" ->   2.ér.......: 'kek' -> 'kék'"), std::string::npos) << text;
    EXPECT_EQ(Count(text, ".ér.......:"), 1) << "one core line: " << text;
    EXPECT_NE(text.find("Javítva."), std::string::npos) << text;
  }
  ASSERT_EQ(CableFileRead(1), 2);
  ASSERT_EQ(CableRecordRead(4, 2), 2);
  EXPECT_EQ(cp1250::ToUtf8(Cables().record.core[1].designation), "kék") << "written back";
  ErrorLogCapture again(drive_);
  CheckCableDatabase();
  EXPECT_EQ(Count(again.Text(), "[683]"), 0) << again.Text();
  ProjectFieldNames().indent[0] = keptBase;
}

// The cable file taken away while the check runs (a share that went away: the first
// finding's message text puts a folder in its place): the corrected record cannot be
// written, so the log says it stayed as it was, never that it was fixed.
std::string g_cableFileToTake;
void TakeCableFileAway(HINSTANCE, int32_t id, char* buffer, int32_t size) {
  std::snprintf(buffer, static_cast<size_t>(size), "message %i", id);
  if (g_cableFileToTake.empty()) return;
  std::filesystem::remove(g_cableFileToTake);
  std::filesystem::create_directory(g_cableFileToTake);
  g_cableFileToTake.clear();
}

TEST_F(DatabaseChecksTest, ACableRecordThatCannotBeWrittenIsNotReportedFixed) {
  CableWithMisnamedCore();
  ErrorLogCapture log(drive_);
  g_cableFileToTake = PlatformMapPathStr(CableFileNameMake(1).c_str());
  ASSERT_TRUE(std::filesystem::is_regular_file(g_cableFileToTake)) << g_cableFileToTake;
  ErrorLogContextGet().moduleString = TakeCableFileAway;
  CheckCableDatabase();
  const std::string text = log.Text();
  EXPECT_TRUE(g_cableFileToTake.empty()) << "the file was taken away during the check";
  EXPECT_EQ(Count(text, "[683]"), 1) << text;
  EXPECT_EQ(text.find("Javítva."), std::string::npos) << text;
  EXPECT_NE(text.find("A javítás nem került be a kábelfájlba"), std::string::npos) << text;
}

// A device of the field whose three attribute texts differ from its catalogue type's: the
// check takes the catalogue's and writes the device back; with the field database full
// the log says the device kept its old texts.
class DeviceAttributeCheckTest : public DatabaseChecksTest {
 protected:
  static constexpr int32_t kApparatus = 12;
  void SetUp() override {
    DatabaseChecksTest::SetUp();
    const int16_t levels[5] = {2, 20, 20, 20, 20};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(2, "C:\\Data\\Teszt.All\\", "Keszulek", levels,
                                "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
    ASSERT_EQ(DataBaseSetSegmens(2, 3, 5, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(2, 3, 5, "MK3 relé"), 0);
    const int16_t attributes = 7;
    ASSERT_GE(DataBaseSegmensWrite(2, 3, 5, 2, &attributes, sizeof attributes), 0);
    uint8_t record[79] = {};
    std::memcpy(record, "Attribute_V10.0", 16);
    const char* const texts[3] = {"24 V DC", "4 váltó", "IP40"};
    for (int n = 0; n < 3; ++n) std::memcpy(record + 16 + 21 * n, texts[n], std::strlen(texts[n]));
    ASSERT_EQ(DataBaseSetSegmens(2, 2, 7, 3), 0);
    ASSERT_GE(DataBaseSegmensWrite(2, 2, 7, 3, record, sizeof record), 0);
    DataBaseUnitClose(2);

    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    ApparatusRecordDefaults(1, 1, 1);
    std::snprintf(s.record.designation, sizeof s.record.designation, "-K3");
    s.record.typeNumber = 5;
    std::snprintf(s.record.typeText, sizeof s.record.typeText, "MK3 relé");
    std::memset(s.record.manufacturer, 0, sizeof s.record.manufacturer);
    std::snprintf(s.record.nominalFieldName[0], 21, "230 V AC");
    ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 1, 1), 0);
    analysis_page::FieldDeviceListed(kApparatus, "K", "-K3");
  }
  // The whole log as UTF-8: the attribute lines carry no message of their own, so they
  // may stand before the first one.
  std::string LogFile() const {
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return cp1250::ToUtf8(bytes);
  }
  static std::string StoredFirstAttribute() {
    if (ApparatusRecordRead(1, kApparatus, 0, 0) < 0) return "(unread)";
    return Apparatus().record.nominalFieldName[0];
  }
};

TEST_F(DeviceAttributeCheckTest, TheCataloguesAttributesAreWrittenBack) {
  ErrorLogCapture log(drive_);
  CheckDeviceDatabase();
  const std::string text = LogFile();
  EXPECT_NE(text.find("Jellemző 1: 230 V AC  <-> 24 V DC:"), std::string::npos) << text;
  EXPECT_EQ(text.find("nem kerültek be"), std::string::npos) << text;
  EXPECT_EQ(StoredFirstAttribute(), "24 V DC");
}

TEST_F(DeviceAttributeCheckTest, ADeviceThatCannotBeWrittenBackIsSaidToKeepItsTexts) {
  ErrorLogCapture log(drive_);
  // The fault reaches the handles opened after it: the field database is opened anew.
  DataBaseUnitClose(1);
  // The device record (14 KB) is the first thing written after the unit opened.
  PlatformFileFaultSet("MEZO__1/Mezo.Dat", ERROR_DISK_FULL, 4096);
  ASSERT_GE(DataBaseUnitOpen(1, kFieldDatabase, 1), 0);
  CheckDeviceDatabase();
  PlatformFileFaultSet(nullptr, 0, 0);
  const std::string text = LogFile();
  EXPECT_NE(text.find("Jellemző 1: 230 V AC  <-> 24 V DC:"), std::string::npos) << text;
  EXPECT_NE(text.find("A katalógus jellemzői nem kerültek be a mező adatbázisába"), std::string::npos) << text;
  DataBaseUnitClose(1);
  ASSERT_GE(DataBaseUnitOpen(1, kFieldDatabase, 1), 0);
  EXPECT_EQ(StoredFirstAttribute(), "230 V AC");
}

// A device of type 5 whose symbol list holds one part of the frame symbol with the points
// "1" and "2", and whose designation list holds A1 "Be" and A2 "Ki"; the device's own
// records agree with both unless a test changes them.
class DeviceSymbolCatalogueTest : public DeviceAttributeCheckTest {
 protected:
  void SetUp() override {
    DeviceAttributeCheckTest::SetUp();
    ASSERT_GE(MsfDataBaseOpen(2, "C:\\Data\\Teszt.All\\", 6, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 1), 0);
    ASSERT_EQ(DataBaseSetSegmens(2, 3, 5, 4), 0);
    const int16_t attributes = 7;
    ASSERT_GE(DataBaseSegmensWrite(2, 3, 5, 2, &attributes, sizeof attributes), 0);
    std::vector<uint8_t> terminals(8 + 2 * 123);
    terminals[0] = 2;
    std::memcpy(&terminals[2], "V10.0", 6);
    const char* const marks[2][2] = {{"A1", "Be"}, {"A2", "Ki"}};
    for (int i = 0; i < 2; ++i) {
      std::memcpy(&terminals[8 + 123 * i], marks[i][0], std::strlen(marks[i][0]));
      std::memcpy(&terminals[8 + 123 * i + 9], marks[i][1], std::strlen(marks[i][1]));
    }
    ASSERT_GE(DataBaseSegmensWrite(2, 3, 5, 3, terminals.data(), static_cast<int>(terminals.size())), 0);
    auto symbols = std::make_unique<DeviceTypeSymbolList>();
    std::memset(symbols.get(), 0, sizeof *symbols);
    symbols->count = 1;
    std::memcpy(symbols->version, "V9.00", 6);
    symbols->entry[0].value = device_checks::kFrameSymbol;
    symbols->entry[0].terminalCount = 2;
    std::memcpy(symbols->entry[0].terminal[0], "1", 2);
    std::memcpy(symbols->entry[0].terminal[1], "2", 2);
    ASSERT_GE(DataBaseSegmensWrite(2, 3, 5, 4, symbols.get(), sizeof *symbols), 0);
    DataBaseUnitClose(2);
    device_checks::FrameSymbolDatabaseWrite();

    ASSERT_GE(ApparatusRecordRead(1, kApparatus, 1, 1), 0);
    ApparatusStore& s = Apparatus();
    const char* const texts[3] = {"24 V DC", "4 váltó", "IP40"};
    for (int n = 0; n < 3; ++n) std::snprintf(s.record.nominalFieldName[n], 21, "%s", texts[n]);
    s.record.symbolCount = 1;
    s.record.terminalCount = 2;
    ApparatusSymbolRecord& part = s.symbols.symbol[0];
    part.symbolNumber = device_checks::kFrameSymbol;
    part.placed = 1;
    part.page = 1;
    part.column = 10;
    part.row = 10;
    part.terminalTextCount = 2;
    const float frame[4] = {-5, -5, 5, 5};
    std::memcpy(part.frame, frame, sizeof frame);
    part.terminalText[0].pointX = 0, part.terminalText[0].pointY = 5;
    part.terminalText[1].pointX = 0, part.terminalText[1].pointY = -5;
    std::memcpy(part.terminalText[0].text, "1", 2);
    std::memcpy(part.terminalText[1].text, "2", 2);
    for (int i = 0; i < 2; ++i) {
      std::snprintf(s.terminals.point[i].number, 9, "%s", marks[i][0]);
      std::snprintf(s.terminals.point[i].label, 76, "%s", marks[i][1]);
    }
    ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 1, 1), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(4);
    DeviceAttributeCheckTest::TearDown();
  }
};

TEST_F(DeviceSymbolCatalogueTest, ADeviceThatAgreesWithItsCatalogueAndSymbolsGivesNothing) {
  ErrorLogCapture log(drive_);
  CheckDeviceDatabase();
  EXPECT_EQ(Count(log.Text(), "[654]"), 0) << LogFile();
  EXPECT_EQ(Count(log.Text(), "["), 0) << LogFile();
}

TEST_F(DeviceSymbolCatalogueTest, FramePointsAndDesignationsAreComparedExactly) {
  ASSERT_GE(ApparatusRecordRead(1, kApparatus, 1, 1), 0);
  ApparatusStore& s = Apparatus();
  s.symbols.symbol[0].frame[2] = 5.001f;
  s.symbols.symbol[0].terminalText[1].pointY = -4.999f;
  std::memcpy(s.symbols.symbol[0].terminalText[1].text, "X", 2);
  std::memcpy(s.terminals.point[1].number, "A3", 3);
  ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 0, 1, 1), 0);
  ErrorLogCapture log(drive_);
  CheckDeviceDatabase();
  const std::string text = LogFile();
  EXPECT_EQ(Count(log.Text(), "[654]"), 1) << text;
  EXPECT_EQ(Count(text, "-K3"), 1) << text;
  EXPECT_NE(text.find("kerete eltér"), std::string::npos) << text;
  EXPECT_NE(text.find("( -5.00,  -5.00) - (  5.00,   5.00) -> ( -5.00,  -5.00) - (  5.00,   5.00)"), std::string::npos)
      << text;
  EXPECT_NE(text.find("2. csatlakozási pontjának helye eltér"), std::string::npos) << text;
  EXPECT_NE(text.find("pontjának neve: 'X' <--> az adatbázisban: '2'"), std::string::npos) << text;
  EXPECT_NE(text.find("2. kapocsjelölés jele eltér: 'A3' (Ki) <--> az adatbázisban: 'A2' (Ki)"), std::string::npos)
      << text;
  // One location line for the part, however many of its lines follow.
  EXPECT_EQ(Count(text, "   -Hely:") + Count(text, "   -Helye:"), 1) << text;
}

TEST_F(DeviceSymbolCatalogueTest, DifferingCountsStopTheRecordComparisons) {
  ASSERT_GE(ApparatusRecordRead(1, kApparatus, 1, 1), 0);
  Apparatus().record.terminalCount = 3;
  std::memcpy(Apparatus().terminals.point[1].number, "A3", 3);
  ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 0, 1), 0);
  ErrorLogCapture log(drive_);
  CheckDeviceDatabase();
  const std::string text = LogFile();
  EXPECT_NE(text.find("Kapocsjelölések száma: 3 <--> az adatbázisban: 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("jele eltér"), std::string::npos) << text;
}

TEST_F(DeviceSymbolCatalogueTest, DataOutsideTheTypesNominalListIsNamedWithItsThreeParts) {
  ASSERT_GE(MsfDataBaseOpen(2, "C:\\Data\\Teszt.All\\", 6, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 1), 0);
  ASSERT_EQ(DataBaseSetSegmens(2, 4, 3, 1), 0);
  ASSERT_EQ(DataBaseNameWrite(2, 4, 3, "24 V\t4 CO\t?"), 0);
  DataBaseUnitClose(2);
  ASSERT_GE(ApparatusRecordRead(1, kApparatus, 1, 1), 0);
  Apparatus().record.secondNumber = 3;
  std::snprintf(Apparatus().record.nominal, sizeof Apparatus().record.nominal, "24 V\t4 CO\t?");
  ASSERT_GE(ApparatusRecordWrite(1, kApparatus, 1, 0, 0), 0);
  DiradarResources resources;
  ErrorLogCapture log(drive_);
  CheckDeviceDatabase();
  const std::string text = LogFile();
  EXPECT_EQ(Count(log.Text(), "[654]"), 1) << text;
  EXPECT_NE(text.find("nincs a típus névleges adatai között"), std::string::npos) << text;
  EXPECT_NE(text.find("      24 V; 4 CO; ? (3.)"), std::string::npos) << text;
}

}  // namespace
