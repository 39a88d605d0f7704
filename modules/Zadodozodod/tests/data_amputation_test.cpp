// Data amputation of a project's cable catalogue and the list files that keep entries:
// what a list names stays, what nothing names goes, and a failed purge changes nothing.
#include "fieldcopy/data_amputation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cp1250.h"
#include "frame/worker.h"
#include "docfiles/list_files.h"
#include "merge_fixture.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"

using namespace modulekit;

namespace {

constexpr char kTypeTag[] = "CableType_V10.0";
constexpr char kConstructionTag[] = "CableConstruct_V10.0";
const std::string kOther = cp1250::FromUtf8("!Egyéb..");

struct ListLine {
  std::string category;
  int element;
  bool deleted;
};

class DataAmputationTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    WorkerKeepRunningSet(1);
    SourceMake(kMergeCables, {8, 128, 8192});
    unit_ = MergeCatalogueOf(kMergeCables).sourceUnit;
    Type(1, "0,4 kV", {{1, "NYY-J 4x2,5"}, {2, "JB-YY 7x1,5"}});
    Type(3, "Jelzo", {{4, "LiYCY 4x0,5"}});
    List(unit_, 0, 1, {{1, "0,4 kV"}, {3, "Jelzo"}}, 31, kTypeTag, 16);
    folder_ = Linux("Forras.All") + "/";
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    MergeTest::TearDown();
  }
  void Type(int type, const std::string& name, const std::vector<std::pair<int, std::string>>& constructions) {
    Element(unit_, 1, type, name, 1);
    for (const auto& c : constructions) Element(unit_, 2, c.first, c.second, 4);
    List(unit_, 1, type, constructions, 31, kConstructionTag, 21);
  }
  // A list file of header + records, each line's category, deleted byte and element at
  // the record's offsets.
  void ListFile(const std::string& name, const std::vector<ListLine>& lines, int header, int size, int category,
                int deleted, int element, const char* identification = "") {
    std::vector<char> bytes(static_cast<size_t>(header + size * static_cast<int>(lines.size())), 0);
    std::memcpy(bytes.data(), identification, std::strlen(identification) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
      char* at = bytes.data() + header + static_cast<size_t>(size) * i;
      std::memcpy(at + category, lines[i].category.data(), lines[i].category.size());
      at[deleted] = lines[i].deleted ? 1 : 0;
      const int16_t number = static_cast<int16_t>(lines[i].element);
      std::memcpy(at + element, &number, 2);
    }
    std::ofstream(folder_ + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void CableList(const std::string& name, const std::vector<ListLine>& lines) {
    ListFile(name, lines, kCableListRecordSize, kCableListRecordSize, kCableListCategory, kCableListDeleted,
             kCableListElement, kCableListIdentification);
  }
  std::vector<int> Numbers(int level, int element, const char* tag, int tagLength) {
    std::vector<uint8_t> bytes(static_cast<size_t>(tagLength + 129 * 31), 0);
    int count = 0;
    EXPECT_GE(DataNameListBE_Version(unit_, level, static_cast<int>(bytes.size()), 31, 128, bytes.data(), element,
                                     &count, tag, tagLength), 0);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
      int16_t n;
      std::memcpy(&n, bytes.data() + tagLength + 31 * i, 2);
      numbers.push_back(n);
    }
    return numbers;
  }
  int unit_ = 0;
  std::string folder_;
};

TEST_F(DataAmputationTest, OnlyTheConstructsACableListNamesStayAndEmptiedTypesGo) {
  // Construct 2 is named; 1 only by a deleted record; 4 only as a material.
  CableList("Kabelek.Kab", {{"0,4 kV", 2, false}, {"0,4 kV", 1, true}, {kOther, 4, false}});
  AmputationMarks marks;
  MarkCableListFiles(std::string(kSource), kOther.c_str(), marks);
  EXPECT_EQ(marks.materials[4], 1);
  EXPECT_EQ(marks.constructs[4], 0);

  std::vector<std::string> log;
  EXPECT_EQ(PurgeCableDatabase(unit_, marks, "---> Torolve!...", &log), 2);
  EXPECT_EQ(Numbers(0, 1, kTypeTag, 16), std::vector<int>{1});
  EXPECT_EQ(Numbers(1, 1, kConstructionTag, 21), std::vector<int>{2});
  EXPECT_EQ(Name(unit_, 2, 2), "JB-YY 7x1,5");
  EXPECT_EQ(Name(unit_, 2, 1), "");
  EXPECT_EQ(Name(unit_, 2, 4), "");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "0,4 kV - NYY-J 4x2,5 ---> Torolve!...");
}

TEST_F(DataAmputationTest, AStopKeepsWhatIsNotYetWalkedAndTheListsNameNoDeletedElement) {
  AmputationMarks marks;
  WorkerKeepRunningSet(0);
  EXPECT_EQ(PurgeCableDatabase(unit_, marks, "", nullptr), 0);
  EXPECT_EQ(Numbers(0, 1, kTypeTag, 16), (std::vector<int>{1, 3}));
  EXPECT_EQ(Numbers(1, 1, kConstructionTag, 21), (std::vector<int>{1, 2}));
}

TEST_F(DataAmputationTest, TheProjectPurgeCompactsTheCatalogueAndResetsItsState) {
  CableList("A.Kab", {{"Jelzo", 4, false}});
  DataBaseUnitClose(unit_);
  AmputationMarks marks;
  MarkCableListFiles(std::string(kSource), kOther.c_str(), marks);
  EXPECT_EQ(DataAmputationCables(kSource, marks, "", nullptr), 2);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "Kabelek.Msf.Amp"));
  ASSERT_EQ(DataBaseUnitOpen(unit_, (std::string(kSource) + "Kabelek.Msf").c_str(), 0), 0);
  EXPECT_EQ(Numbers(0, 1, kTypeTag, 16), std::vector<int>{3});
  EXPECT_EQ(Numbers(1, 3, kConstructionTag, 21), std::vector<int>{4});
  DataBaseUnitClose(unit_);
  std::ifstream state(folder_ + "Kabelek.Sta", std::ios::binary);
  char bytes[55] = {};
  state.read(bytes, sizeof bytes);
  int16_t first;
  std::memcpy(&first, bytes + 1, 2);
  EXPECT_EQ(first, 3);
  EXPECT_STREQ(bytes + 5, "Jelzo");
}

TEST_F(DataAmputationTest, APurgeThatFailsHalfWayLeavesTheCatalogueAsItWas) {
  // Construct 1 goes first; the entry after it names an element the level cannot hold.
  List(unit_, 1, 1, {{1, "NYY-J 4x2,5"}, {9000, "Rossz"}}, 31, kConstructionTag, 21);
  DataBaseUnitClose(unit_);
  AmputationMarks marks;
  EXPECT_EQ(DataAmputationCables(kSource, marks, "", nullptr), -1);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "Kabelek.Msf.Amp"));
  ASSERT_EQ(DataBaseUnitOpen(unit_, (std::string(kSource) + "Kabelek.Msf").c_str(), 0), 0);
  EXPECT_EQ(Numbers(0, 1, kTypeTag, 16), (std::vector<int>{1, 3}));
  EXPECT_EQ(Numbers(1, 1, kConstructionTag, 21), (std::vector<int>{1, 9000}));
  EXPECT_EQ(Name(unit_, 2, 1), "NYY-J 4x2,5");
  DataBaseUnitClose(unit_);
}

TEST_F(DataAmputationTest, AMissingCatalogueIsSkipped) {
  DataBaseUnitClose(unit_);
  std::filesystem::remove(folder_ + "Kabelek.Msf");
  AmputationMarks marks;
  EXPECT_EQ(DataAmputationCables(kSource, marks, "", nullptr), 0);
}

TEST_F(DataAmputationTest, DeviceListsMarkNominalsOrMaterialsAndBadListsNameNothing) {
  const auto device = [&](const std::string& name, const std::vector<ListLine>& lines) {
    ListFile(name, lines, kDeviceListHeaderSize, kDeviceListEntrySize, kListEntryCategory, kListEntryDeleted,
             kListEntryElement);
  };
  device("Kes1.Kes", {{"Megszakito", 700, false}, {kOther, 12, false}, {"Megszakito", 701, true}});
  device("Mis1.Mis", {{"Rele", 15999, false}});
  std::ofstream(folder_ + "Short.Mis", std::ios::binary).write("x", 1);
  CableList("Rossz.Kab", {{"0,4 kV", 2, false}});
  {
    // A cable list whose identification is not the one expected names nothing.
    std::fstream bad(folder_ + "Rossz.Kab", std::ios::binary | std::ios::in | std::ios::out);
    bad.write("X", 1);
  }
  AmputationMarks marks;
  MarkDeviceListFiles(std::string(kSource), kOther.c_str(), marks);
  MarkCableListFiles(std::string(kSource), kOther.c_str(), marks);
  EXPECT_EQ(marks.nominals[700], 1);
  EXPECT_EQ(marks.nominals[701], 0);
  EXPECT_EQ(marks.nominals[12], 0);
  EXPECT_EQ(marks.materials[12], 1);
  EXPECT_EQ(marks.nominals[15999], 1);
  EXPECT_EQ(marks.constructs[2], 0);

  std::vector<uint8_t> entries;
  EXPECT_EQ(ReadDevicesListFile((std::string(kSource) + "Short").c_str(), "Mis", &entries), -1);
  EXPECT_EQ(ReadDevicesListFile((std::string(kSource) + "Nincs").c_str(), "Kes", &entries), -1);
  // A torn last entry is left out.
  std::ofstream(folder_ + "Kes1.Kes", std::ios::binary | std::ios::app).write("abc", 3);
  EXPECT_EQ(ReadDevicesListFile((std::string(kSource) + "Kes1").c_str(), "Kes", &entries), 3);
}

TEST_F(DataAmputationTest, APlaceListReadsInTheCurrentLayoutOrTheOlderOne) {
  const int16_t levels[5] = {1, 255, 0, 0, 0};
  const std::string path = std::string(kSource) + "Materials.Lis";
  ASSERT_EQ(DataBaseUnitNewOpen(31, path.c_str(), levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(31, 1, 5, 4), 0);
  // The device list: three entries announced, two stored.
  std::vector<uint8_t> header(kDeviceListHeaderSize, 0);
  std::memcpy(header.data(), kDeviceListIdentification, sizeof kDeviceListIdentification);
  int32_t count = 3;
  std::memcpy(header.data() + 43, &count, 4);
  std::vector<uint8_t> entries(2 * kDeviceListEntrySize, 0);
  const int16_t nominal = 700;
  std::memcpy(entries.data() + kDeviceListEntrySize + kListEntryElement, &nominal, 2);
  Put(31, 1, 5, 1, header.data(), kDeviceListHeaderSize);
  Put(31, 1, 5, 2, entries.data(), static_cast<int>(entries.size()));
  // The terminal list in the older layout: its element at 101 of a 103-byte entry.
  std::memcpy(header.data(), kDeviceListIdentificationV6, sizeof kDeviceListIdentificationV6);
  count = 1;
  std::memcpy(header.data() + 43, &count, 4);
  std::vector<uint8_t> old(103, 0);
  std::memcpy(old.data() + 2, "UK 5", 4);
  const int16_t terminal = 5000;
  std::memcpy(old.data() + 101, &terminal, 2);
  Put(31, 1, 5, 3, header.data(), kDeviceListHeaderSize);
  Put(31, 1, 5, 4, old.data(), 103);

  std::vector<uint8_t> read;
  ASSERT_EQ(PlaceDevicesListRead(31, 5, 0, &read), 2);
  int16_t element = 0;
  std::memcpy(&element, read.data() + kDeviceListEntrySize + kListEntryElement, 2);
  EXPECT_EQ(element, 700);
  ASSERT_EQ(PlaceDevicesListRead(31, 5, 1, &read), 1);
  std::memcpy(&element, read.data() + kListEntryElement, 2);
  EXPECT_EQ(element, 5000);
  EXPECT_STREQ(reinterpret_cast<const char*>(read.data() + kListEntryCategory), "UK 5");
  // A place without lists and a header of neither kind give none.
  EXPECT_EQ(PlaceDevicesListRead(31, 0, 0, &read), 0);
  header[0] = 'X';
  Put(31, 1, 5, 1, header.data(), kDeviceListHeaderSize);
  EXPECT_EQ(PlaceDevicesListRead(31, 5, 0, &read), 0);
  DataBaseUnitClose(31);
}

// The field of the fixture (4, unit 1) with one device listed under its letter code and
// two terminal types, one of them a manufacturer's.
TEST_F(DataAmputationTest, AFieldMarksWhatItsListedDevicesAndItsOwnTerminalTypesName) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  ApparatusRecordDefaults(0, 1, 1);
  std::memcpy(a.record.version, "V10.0", 6);
  a.record.typeNumber = 40;
  a.record.secondNumber = 400;
  a.record.singleLineSymbol = 33;
  a.record.symbolCount = 2;
  a.symbols.symbol[0].symbolNumber = 17;
  a.symbols.symbol[1].symbolNumber = 18;
  // Two extra entries, the second deleted; the list ends at the first empty type.
  a.record.groupType[0] = 41;
  a.record.groupSecond[0] = 410;
  a.record.groupType[1] = 42;
  a.record.groupSecond[1] = 420;
  a.record.groupManufacturer[1][0] = 1;
  a.record.groupType[3] = 43;
  // Two cost entries, the first deleted.
  a.record.extraValue[0] = 2.0;
  a.record.zero12886[0] = 1;
  std::memcpy(a.record.extraLong[0], "KOD-1", 5);
  a.record.extraValue[1] = 1.0;
  std::memcpy(a.record.extraLong[1], "KOD-2", 5);
  ASSERT_EQ(ApparatusRecordWrite(kFieldUnit, 1, 1, 1, 1), 0);
  LetterListStore& letters = LetterLists();
  letters.codeCount = 1;
  letters.codes[0] = SignCodeEntry{1, "Q"};
  letters.numberCount = 2;
  letters.numbers[0] = SignNumberEntry{1, 1, 1, "Q1"};
  letters.numbers[1] = SignNumberEntry{-1000, 1, 1, "Q2"};
  ASSERT_GE(SignCodesWrite(kFieldUnit), 0);
  ASSERT_GE(SignNumbersWrite(kFieldUnit, 1), 0);
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  types = TerminalTypesRecord{};
  std::memcpy(types.version, "V10.0", 6);
  types.typeNumber[0] = 1;
  types.catalogueId1[0] = 7;
  types.catalogueId2[0] = 5000;
  types.typeNumber[1] = 2;
  types.catalogueId2[1] = 12;
  types.manufacturer[1][0] = 'W';
  ASSERT_GE(TerminalTypesWrite(), 0);

  AmputationOptions options;
  AmputationMarks marks;
  DataAmputationFieldMarks(options, kOther.c_str(), marks);
  EXPECT_EQ(marks.types[40] + marks.types[41], 2);
  EXPECT_EQ(marks.types[42] + marks.types[43], 0);
  EXPECT_EQ(marks.nominals[400] + marks.nominals[410], 2);
  EXPECT_EQ(marks.nominals[420], 0);
  EXPECT_EQ(marks.circuitSymbols[17] + marks.circuitSymbols[18], 2);
  EXPECT_EQ(marks.singleLineSymbols[33], 1);
  EXPECT_EQ(marks.materialCodes, std::vector<std::string>{"KOD-2"});
  EXPECT_EQ(marks.families[7], 1);
  EXPECT_EQ(marks.terminals[5000], 1);
  EXPECT_EQ(marks.terminals[12], 0);
  // A field without a placed-apparatus file is skipped, and the run goes on.
  EXPECT_TRUE(WorkerKeepRunning());

  // Without circuit symbols the device's own symbols name nothing, without cables its
  // cost entries name no material.
  options.circuitSymbols = 0;
  options.cables = 0;
  AmputationMarks without;
  DataAmputationFieldMarks(options, kOther.c_str(), without);
  EXPECT_EQ(without.circuitSymbols[17], 0);
  EXPECT_TRUE(without.materialCodes.empty());
  EXPECT_EQ(without.types[40], 1);
}

}  // namespace
