// The device step of the catalogue merge, through the merge driver: a device whose
// numbers name entries of the same names that agree with it is left alone; one whose
// type in the target has another symbol count is logged and gets its type imported
// under the next free name.
#include "merge/device_merge.h"

#include <gtest/gtest.h>

#include "cp1250.h"
#include "merge/field_copy_merge.h"
#include "merge_fixture.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"

using namespace modulekit;

namespace {

constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";

class DeviceMergeTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    TerminalTypesDefaults(FieldRecords().terminalTypes);
    for (int k = 0; k < kTerminalTypes; ++k) FieldRecords().terminalTypes.typeNumber[k] = 0;
    ASSERT_EQ(TerminalTypesWrite(), 0);
    // Device 3 of letter group 1, of type 5 "Megszakító" with its data 9 "630 A".
    LetterListStore& letters = LetterLists();
    letters.codeCount = 1;
    letters.codes[0] = SignCodeEntry{1, "Q"};
    ASSERT_GE(SignCodesWrite(kFieldUnit), 0);
    letters.numberCount = 1;
    letters.numbers[0] = SignNumberEntry{3, 0, 0, "Q1"};
    ASSERT_GE(SignNumbersWrite(kFieldUnit, 1), 0);
    // The record store outlives a test: what an earlier one set (a maker) goes first.
    Apparatus().record = ApparatusRecord{};
    ApparatusRecordDefaults(1, 1, 1);
    ApparatusRecord& record = Apparatus().record;
    std::snprintf(record.designation, sizeof record.designation, "Q1");
    record.typeNumber = 5;
    record.secondNumber = 9;
    std::snprintf(record.typeText, sizeof record.typeText, "%s", kType.c_str());
    std::snprintf(record.nominal, sizeof record.nominal, "630 A");
    record.symbolCount = 1;
    record.terminalCount = 0;
    ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, 3, 1, 1, 1), 0);
  }
  // The device catalogue of the merge's kind in `folder` with the one type (5, named
  // `type`), whose circuit symbol list has `symbols` entries; `starred` adds type 6
  // named `type` + "*" with the same list.
  void Catalogue(const char* folder, int symbols, const std::string& type = "", bool starred = false) {
    const std::string name = type.empty() ? kType : type;
    const MergeCatalogue& c = MergeCatalogueOf(kMergeDevices);
    const int16_t levels[5] = {129, 512, 2048, 8192, 16000};
    Catalogues().requestKind = c.kind;
    ASSERT_EQ(MsfDataBaseCreate(30, folder, c.base, levels, c.identification), 0);
    List(30, 0, 1, {{2, "Fő"_cp.c_str()}}, 39, kNameTag, 15);
    Element(30, 0, 2, "Fő"_cp.c_str(), 1);
    List(30, 0, 2, {{1, "Csoport"}}, 39, kNameTag, 15);
    Element(30, 1, 1, "Csoport", 2);
    List(30, 1, 1, {{1, "Alcsoport"}}, 39, kNameTag, 15);
    Element(30, 2, 1, "Alcsoport", 4);
    std::vector<std::pair<int, std::string>> types{{5, name}};
    if (starred) types.push_back({6, name + "*"});
    List(30, 2, 1, types, 43, kTypeTag, 15);
    for (const auto& [number, typeName] : types) {
      Element(30, 3, number, typeName, 12);
      List(30, 3, number, {{9, "630 A"}}, 69, kNominalTag, 18);
      std::vector<uint8_t> list(10 + 346 * static_cast<size_t>(symbols), 0);
      list[0] = static_cast<uint8_t>(symbols);
      std::memcpy(list.data() + 4, "V9.00", 6);
      Put(30, 3, number, 4, list.data(), static_cast<int>(list.size()));
    }
    Element(30, 4, 9, "630 A", 3);
    ASSERT_EQ(DataBaseUnitClose(30), 0);
  }
  int Run() {
    FieldCopyMergeRequest request;
    request.targetFolder = kTarget;
    request.sourceFolder = kSource;
    request.fieldFolder = "C:\\Data\\Uj.All\\MEZO__4";
    request.targetField = 4;
    return MergeFieldCopyDatabases(nullptr, request);
  }
  std::string Log() { return LogText(Linux("Uj.All/MEZO__4/FieldCopy.txt")); }
  const std::string kType = "Megszakító"_cp.c_str();
};

TEST_F(DeviceMergeTest, ADeviceThatAgreesWithTheTargetTypeOfItsNamesIsLeftAlone) {
  Catalogue(kTarget, 1);
  Catalogue(kSource, 1);
  std::ofstream(Linux("Uj.All/MEZO__4/Keszulek.Lis")) << "lista";
  const std::vector<uint8_t> before = ReadSegment(kFieldUnit, 3, 3, 1);
  ASSERT_EQ(Run(), 0) << Log();
  EXPECT_EQ(ReadSegment(kFieldUnit, 3, 3, 1), before);
  EXPECT_EQ(Log().find("[ 654]"), std::string::npos) << Log();
  // A merge without errors keeps the field's lists.
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MEZO__4/Keszulek.Lis")));
}

TEST_F(DeviceMergeTest, ATypeWithAnotherSymbolCountIsLoggedAndImportedUnderTheStarredName) {
  Catalogue(kTarget, 2);
  Catalogue(kSource, 1);
  std::ofstream(Linux("Uj.All/MEZO__4/Keszulek.Lis")) << "lista";
  ASSERT_EQ(Run(), 0) << Log();
  // The lists of a field whose devices needed work are made again.
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__4/Keszulek.Lis")));
  ASSERT_EQ(ApparatusRecordRead(kFieldUnit, 3, 1, 1), 0);
  const ApparatusRecord& record = Apparatus().record;
  EXPECT_NE(+record.typeNumber, 5);
  EXPECT_EQ(std::string(record.typeText), kType + "*");
  EXPECT_GT(+record.secondNumber, 0);
  const int target = MergeCatalogueOf(kMergeDevices).targetUnit;
  ASSERT_EQ(DataBaseUnitOpen(target, "C:\\Data\\Uj.All\\Keszulek.Msf", 0), 0);
  EXPECT_EQ(Name(target, 3, record.typeNumber), kType + "*");
  EXPECT_EQ(Name(target, 4, record.secondNumber), "630 A");
  DataBaseUnitClose(target);
  const std::string log = Log();
  EXPECT_NE(log.find("[ 654]"), std::string::npos) << log;
  EXPECT_NE(log.find("Szimbólumok száma: 1, a katalógusban 2"_cp.c_str()), std::string::npos) << log;
}

TEST_F(DeviceMergeTest, AManufacturersDeviceIsLoggedWithItsMakerInCodePage1250) {
  ASSERT_EQ(ApparatusRecordRead(kFieldUnit, 3, 1, 1), 0);
  std::memcpy(Apparatus().record.manufacturer, "Ganz", 5);
  ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, 3, 1, 1, 1), 0);
  Catalogue(kTarget, 1);
  Catalogue(kSource, 1);
  Run();
  EXPECT_NE(Log().find(" Gyártó= Ganz"_cp.c_str()), std::string::npos) << Log();
}

// A 35-character type whose name and starred name in the target both disagree with the
// device is imported, and the import's unique name ends at the length limit.
TEST_F(DeviceMergeTest, ALongTypeNameWhoseStarredFormIsTakenIsImportedUnderAHashedName) {
  const std::string type(35, 'T');
  ASSERT_EQ(ApparatusRecordRead(kFieldUnit, 3, 1, 1), 0);
  std::snprintf(Apparatus().record.typeText, sizeof Apparatus().record.typeText, "%s", type.c_str());
  ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, 3, 1, 1, 1), 0);
  Catalogue(kTarget, 2, type, true);
  Catalogue(kSource, 1, type);
  int result = -1;
  EndsWithin([&] { result = Run(); });
  ASSERT_EQ(result, 0) << Log();
  ASSERT_EQ(ApparatusRecordRead(kFieldUnit, 3, 1, 1), 0);
  const ApparatusRecord& record = Apparatus().record;
  EXPECT_EQ(std::string(record.typeText), type + "#");
  const int target = MergeCatalogueOf(kMergeDevices).targetUnit;
  ASSERT_EQ(DataBaseUnitOpen(target, "C:\\Data\\Uj.All\\Keszulek.Msf", 0), 0);
  EXPECT_EQ(Name(target, 3, record.typeNumber), type + "#");
  DataBaseUnitClose(target);
}

// A terminal group of a manufacturer's database refers to that database, not to the
// project catalogue: the merge only logs it with the group's maker and keeps its numbers,
// even when the project catalogue has a type of its name.
TEST_F(DeviceMergeTest, AManufacturersTerminalGroupKeepsItsNumbersAndIsLoggedWithItsMaker) {
  ASSERT_EQ(ApparatusRecordRead(kFieldUnit, 3, 1, 1), 0);
  ApparatusRecord& record = Apparatus().record;
  record.groupType[0] = 7;
  record.groupSecond[0] = 11;
  record.tableAStart = 1;
  record.tableBStart = 0;
  std::snprintf(record.groupTypeText[0], sizeof record.groupTypeText[0], "%s", kType.c_str());
  std::snprintf(record.groupNominal[0], sizeof record.groupNominal[0], "630 A");
  std::memcpy(record.groupManufacturer[0], "Ganz", 5);
  ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, 3, 1, 1, 1), 0);
  Catalogue(kTarget, 1);
  Catalogue(kSource, 1);
  ASSERT_EQ(Run(), 0) << Log();
  ASSERT_EQ(ApparatusRecordRead(kFieldUnit, 3, 1, 1), 0);
  EXPECT_EQ(+Apparatus().record.groupType[0], 7);
  EXPECT_EQ(+Apparatus().record.groupSecond[0], 11);
  EXPECT_EQ(+Apparatus().record.typeNumber, 5);
  const std::string log = Log();
  EXPECT_NE(log.find("Q1*"), std::string::npos) << log;
  EXPECT_NE(log.find(" Gyártó= Ganz"_cp.c_str()), std::string::npos) << log;
  EXPECT_EQ(log.find("Keresett típus"_cp.c_str()), std::string::npos) << log;
}

TEST_F(DeviceMergeTest, ASourceCatalogueWhoseListNamesAnElementItCannotHoldIsRefused) {
  Catalogue(kTarget, 1);
  Catalogue(kSource, 1);
  // The source's type list names a type past the last slot of its level.
  ASSERT_EQ(DataBaseUnitOpen(30, "C:\\Data\\Forras.All\\Keszulek.Msf", 1), 0);
  List(30, 2, 1, {{5, kType}, {30000, "Idegen"}}, 43, kTypeTag, 15);
  ASSERT_EQ(DataBaseUnitClose(30), 0);
  const std::vector<uint8_t> before = ReadSegment(kFieldUnit, 3, 3, 1);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadSegment(kFieldUnit, 3, 3, 1), before);
  EXPECT_NE(Log().find("Az egyesítés nem sikerült"_cp.c_str()), std::string::npos) << Log();
}

}  // namespace
