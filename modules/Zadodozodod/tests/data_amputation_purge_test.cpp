// The purges of the data amputation on small catalogues of a project folder: what is
// marked stays with the lists above it, what nothing marks goes, and a run that fails
// in one catalogue leaves every catalogue as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cp1250.h"
#include "fieldcopy/data_amputation.h"
#include "frame/worker.h"
#include "merge/catalogue_writers.h"
#include "merge_fixture.h"
#include "terminal_v910_exports.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<int, std::string>>;

constexpr char kName[] = "NameList_V10.0";
constexpr char kType[] = "TypeList_V10.0";
constexpr char kNominal[] = "NominalList_V10.0";
constexpr char kMaterial[] = "Material_V10.0";
constexpr char kTerminal[] = "Terminal_KOD_V9.10";

std::string U(const char* utf8) { return cp1250::FromUtf8(utf8); }

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DataAmputationPurgeTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    WorkerKeepRunningSet(1);
    folder_ = Linux("Forras.All") + "/";
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    for (int unit : {30, 31, 32, 33}) DataBaseUnitCloseQuiet(unit);
    MergeTest::TearDown();
  }
  static void Make(int unit, int kind, const char* base, std::vector<int16_t> levels, const char* identification) {
    levels.resize(5, 0);
    Catalogues().requestKind = kind;
    ASSERT_EQ(MsfDataBaseCreate(unit, kSource, base, levels.data(), identification), 0);
  }
  // Elements of a level, each holding the list of its children when given.
  static void Node(int unit, int level, int element, const std::string& name, int entrySize, const char* tag,
                   int tagLength, const Entries& children) {
    Element(unit, level, element, name, 4);
    List(unit, level, element, children, entrySize, tag, tagLength);
  }
  static std::vector<int> Numbers(int unit, int level, int element, int entrySize, const char* tag, int tagLength) {
    std::vector<uint8_t> bytes(static_cast<size_t>(tagLength + 257 * entrySize), 0);
    int count = 0;
    const int read = tag ? DataNameListBE_Version(unit, level, static_cast<int>(bytes.size()), entrySize, 256,
                                                  bytes.data(), element, &count, tag, tagLength)
                         : DataNameListBE(unit, level, static_cast<int>(bytes.size()), entrySize, 256, bytes.data(),
                                          element, &count);
    EXPECT_GE(read, 0);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
      int16_t n;
      std::memcpy(&n, bytes.data() + tagLength + static_cast<size_t>(entrySize) * i, 2);
      numbers.push_back(n);
    }
    return numbers;
  }
  // A device catalogue: group 2 > element 1 > element 1 > types 1-3; type 1 has the
  // nominals 1 and 2, type 2 nominal 3, type 3 nominal 4.
  void Devices(int unit, const char* identification = "AparatDataBase for TarvoCAD VOLMARK V9.3") {
    Make(unit, 6, "Keszulek", {8, 8, 8, 8, 8}, identification);
    List(unit, 0, 1, {{2, U("Kapcsolók")}}, 39, kName, 15);
    Node(unit, 0, 2, U("Kapcsolók"), 39, kName, 15, {{1, U("Megszakítók")}});
    Node(unit, 1, 1, U("Megszakítók"), 39, kName, 15, {{1, "Kompakt"}});
    Node(unit, 2, 1, "Kompakt", 43, kType, 15, {{1, "NSX100"}, {2, "NSX160"}, {3, "NSX250"}});
    Node(unit, 3, 1, "NSX100", 69, kNominal, 18, {{1, "100 A\t3P\t36 kA"}, {2, "80 A\t3P\t36 kA"}});
    Node(unit, 3, 2, "NSX160", 69, kNominal, 18, {{3, "160 A\t3P\t36 kA"}});
    Node(unit, 3, 3, "NSX250", 69, kNominal, 18, {{4, "250 A\t3P\t36 kA"}});
    for (int n = 1; n <= 4; ++n) Element(unit, 4, n, "n" + std::to_string(n), 3);
  }
  std::string folder_;
};

TEST_F(DataAmputationPurgeTest, DevicesKeepMarkedNominalsAndTypesAndLoseWhatNothingNames) {
  Devices(30);
  AmputationMarks marks;
  AmputationMark(marks.nominals, 1);
  // Type 2 is used as it stands, none of its nominals is.
  AmputationMark(marks.types, 2);
  AmputationOptions options;
  std::vector<std::string> log;
  EXPECT_EQ(PurgeDeviceDatabase(30, options, marks, "T", &log), 3);
  EXPECT_EQ(Numbers(30, 2, 1, 43, kType, 15), (std::vector<int>{1, 2}));
  EXPECT_EQ(Numbers(30, 3, 1, 69, kNominal, 18), std::vector<int>{1});
  EXPECT_TRUE(Numbers(30, 3, 2, 69, kNominal, 18).empty());
  EXPECT_EQ(Name(30, 3, 3), "");
  EXPECT_EQ(Name(30, 4, 1), "n1");
  EXPECT_EQ(Name(30, 4, 4), "");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "NSX100 - 80 A/3P/36 kA T");

  // Nothing marked: every level empties up to the group list.
  AmputationMarks none;
  EXPECT_EQ(PurgeDeviceDatabase(30, options, none, "T", nullptr), 1);
  EXPECT_TRUE(Numbers(30, 0, 1, 39, kName, 15).empty());
  EXPECT_EQ(Name(30, 0, 2), "");
  EXPECT_EQ(Name(30, 2, 1), "");
}

TEST_F(DataAmputationPurgeTest, ACircuitSymbolFrameStaysOnlyWhenAKeptSymbolUsesIt) {
  Make(31, 2, "Rezevovo", {4, 8, 8}, "LogikalSymbolData for TarvoCAD VOLMARK V8.4");
  const auto index = [](int set, const Entries& entries) {
    std::vector<SymbolIndexEntry> rows;
    for (const auto& e : entries) {
      SymbolIndexEntry row{};
      row.number = static_cast<int16_t>(e.first);
      std::memcpy(row.name, e.second.data(), e.second.size());
      rows.push_back(row);
    }
    ASSERT_GE(SymbolIndexWrite(31, set, rows.data(), static_cast<int>(rows.size()), 0), 0);
  };
  Element(31, 0, 2, "Keretek", 1);
  index(2, {{1, "K1"}, {2, "K2"}, {3, "K3"}});
  index(1, {{1, "F1"}, {2, "F2"}, {3, "F3"}});
  const int16_t frames[] = {1, 2, 2};
  for (int s = 1; s <= 3; ++s) {
    Element(31, 1, s, "K" + std::to_string(s), 2);
    ASSERT_EQ(DataBaseJellemzoWrite(31, 1, s, &frames[s - 1], 1), 0);
    Element(31, 2, s, "F" + std::to_string(s), 1);
  }
  AmputationMarks marks;
  AmputationMark(marks.circuitSymbols, 2);
  std::vector<std::string> log;
  EXPECT_EQ(PurgeSymbolDatabase(31, 2, 1, marks.circuitSymbols, &marks.frames, "T", &log), 2);
  EXPECT_EQ(marks.frames[2], 1);
  EXPECT_EQ(marks.frames[1], 0);
  EXPECT_EQ(PurgeSymbolDatabase(31, 1, 2, marks.frames, nullptr, "T", &log), 2);
  SymbolIndexEntry rows[4] = {};
  ASSERT_EQ(SymbolIndexReadAll(31, 2, rows, 4), 1);
  EXPECT_EQ(rows[0].number, 2);
  ASSERT_EQ(SymbolIndexReadAll(31, 1, rows, 4), 1);
  EXPECT_EQ(rows[0].number, 2);
  EXPECT_EQ(Name(31, 1, 1), "");
  EXPECT_EQ(Name(31, 2, 2), "F2");
  EXPECT_EQ(Name(31, 2, 3), "");
  EXPECT_EQ(log.front(), "K1 T");
}

TEST_F(DataAmputationPurgeTest, TerminalsNamedByAPlaceOrAFamilyUsedAsItStandsStay) {
  Make(32, 8, "Sorkapoc", {4, 256, 4096, 8192}, "SwichPointDataBase for TarvoCAD VOLMARK V9.1");
  List(32, 0, 1, {{1, "Phoenix"}}, 23);
  Node(32, 1, 1, "Phoenix", 23, nullptr, 0, {{7, "UK"}, {8, "ST"}, {9, "PT"}});
  Node(32, 2, 7, "UK", 23, kTerminal, 19, {{5000, "UK 5"}, {12, "UK 10"}});
  Node(32, 2, 8, "ST", 23, kTerminal, 19, {{13, "ST 4"}});
  Node(32, 2, 9, "PT", 23, kTerminal, 19, {{14, "PT 2,5"}});
  for (int t : {5000, 12, 13, 14}) Element(32, 3, t, "t", 3);
  AmputationMarks marks;
  AmputationMark(marks.terminals, 5000);
  AmputationMark(marks.families, 8);
  std::vector<std::string> log;
  EXPECT_EQ(PurgeTerminalDatabase(32, marks, "T", &log), 3);
  EXPECT_EQ(Numbers(32, 1, 1, 23, nullptr, 0), (std::vector<int>{7, 8}));
  EXPECT_EQ(Numbers(32, 2, 7, 23, kTerminal, 19), std::vector<int>{5000});
  EXPECT_EQ(Name(32, 3, 5000), "t");
  EXPECT_EQ(Name(32, 2, 9), "");
  EXPECT_EQ(log[0], "UK - UK 10 T");
}

// A manufacturer's terminal catalogue is also cut to the slots its lists can name.
TEST_F(DataAmputationPurgeTest, AManufacturersTerminalCatalogueLosesWhatItsListsCannotName) {
  Make(32, 8, "Sorkapoc", {4, 256, 4096, 8192}, "SwichPointDataBase for TarvoCAD VOLMARK V9.1");
  ASSERT_EQ(DataBaseSetSegmens(32, 0, 1, 4), 0);
  List(32, 0, 1, {{1, "Phoenix"}}, 23);
  Put(32, 0, 1, 3, "Manufacturer 1.00", 18);
  const int32_t makers = 1;
  Put(32, 0, 1, 4, &makers, 4);
  Element(32, 0, 3, "regi", 1);
  Node(32, 1, 1, "Phoenix", 23, nullptr, 0, {{7, "UK"}});
  Element(32, 1, 5, "nincs a listan", 1);
  Node(32, 2, 7, "UK", 23, kTerminal, 19, {{12, "UK 10"}});
  Element(32, 2, 9, "nincs a listan", 1);
  Element(32, 3, 12, "t", 3);
  ASSERT_EQ(GetTerminalManufacturerNumber(32, nullptr), 1);
  AmputationMarks marks;
  AmputationMark(marks.terminals, 12);
  EXPECT_EQ(PurgeTerminalDatabase(32, marks, "T", nullptr), 0);
  int slots = 0;
  ASSERT_EQ(GetHiearcElems(32, 0, &slots), 0);
  EXPECT_EQ(slots, 1);
  EXPECT_EQ(Name(32, 1, 1), "Phoenix");
  EXPECT_EQ(Name(32, 1, 5), "");
  EXPECT_EQ(Name(32, 2, 9), "");
  EXPECT_EQ(Name(32, 2, 7), "UK");
  EXPECT_EQ(Name(32, 3, 12), "t");
  EXPECT_EQ(GetTerminalManufacturerNumber(32, nullptr), 0);
}

// Materials named by the codes collected stay; a run with terminals off leaves the
// material catalogue as it is.
TEST_F(DataAmputationPurgeTest, MaterialsStayByTheirCodesAndOnlyWithDevicesCablesAndTerminals) {
  Make(33, 9, "Anyagok", {8, 64, 4096, 8192}, "MaterialDataBase for TarvoCAD VOLMARK V9.3");
  List(33, 0, 1, {{1, U("Kábelek")}}, 47, kMaterial, 15);
  Node(33, 1, 1, U("Kábelek"), 47, kMaterial, 15, {{1, U("Réz")}});
  Node(33, 2, 1, U("Réz"), 47, kMaterial, 15, {{1, "CU 16"}, {2, "CU 25"}});
  for (int m : {1, 2}) {
    Element(33, 3, m, "m", 3);
    char code[15] = {};
    std::snprintf(code, sizeof code, "CU%i", m);
    Put(33, 3, m, 1, code, sizeof code);
  }
  DataBaseUnitClose(33);
  // A device catalogue of an older accepted form takes the current identification.
  Devices(30, "AparatDataBase for TarvoCAD VOLMARK V9.0");
  DataBaseUnitClose(30);
  const std::string file = folder_ + "Anyagok.Msf";
  const std::string before = FileText(file);
  AmputationMarks marks;
  MaterialCodeCollect(marks, "CU1");
  AmputationOptions options;
  options.terminals = 0;
  // The four nominals nothing marks go, the materials stay.
  EXPECT_EQ(DataAmputationPurge(kSource, options, marks, "T", nullptr), 4);
  EXPECT_EQ(FileText(file), before);

  ASSERT_EQ(DataBaseUnitOpen(30, (std::string(kSource) + "Keszulek.Msf").c_str(), 0), 0);
  EXPECT_EQ(Name(30, 0, 1), "AparatDataBase for TarvoCAD VOLMARK V9.3");
  DataBaseUnitClose(30);

  std::vector<std::string> log;
  options.terminals = 1;
  EXPECT_EQ(DataAmputationPurge(kSource, options, marks, "T", &log), 1);
  ASSERT_EQ(DataBaseUnitOpen(33, (std::string(kSource) + "Anyagok.Msf").c_str(), 0), 0);
  EXPECT_EQ(Numbers(33, 2, 1, 47, kMaterial, 15), std::vector<int>{1});
  EXPECT_EQ(Name(33, 3, 2), "");
  EXPECT_EQ(log, std::vector<std::string>{U("Réz - CU 25 T")});
  EXPECT_FALSE(fs::exists(folder_ + "Anyagok.Msf.Amp"));
}

TEST_F(DataAmputationPurgeTest, ACatalogueOfAnotherKindIsSkippedWithoutAWord) {
  Make(30, 6, "Kabelek", {8, 8, 8, 8, 8}, "AparatDataBase for TarvoCAD VOLMARK V9.3");
  DataBaseUnitClose(30);
  const std::string before = FileText(folder_ + "Kabelek.Msf");
  AutomationLogClear();
  AmputationMarks marks;
  EXPECT_EQ(DataAmputationPurge(kSource, AmputationOptions{}, marks, "T", nullptr), 0);
  EXPECT_EQ(FileText(folder_ + "Kabelek.Msf"), before);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(DataAmputationPurgeTest, ARunThatFailsInOneCatalogueLeavesEveryCatalogueAsItWas) {
  Devices(30);
  DataBaseUnitClose(30);
  // The cable catalogue names a construct its level cannot hold; it is purged after the
  // devices, which by then have lost what nothing marks.
  SourceMake(kMergeCables, {8, 128, 8192});
  const int cables = MergeCatalogueOf(kMergeCables).sourceUnit;
  Element(cables, 1, 1, "0,4 kV", 1);
  List(cables, 1, 1, {{9000, "Rossz"}}, 31, "CableConstruct_V10.0", 21);
  List(cables, 0, 1, {{1, "0,4 kV"}}, 31, "CableType_V10.0", 16);
  DataBaseUnitClose(cables);
  std::ofstream(folder_ + "Keszulek.Sta", std::ios::binary) << "regi";
  const std::string devices = FileText(folder_ + "Keszulek.Msf");
  const std::string cable = FileText(folder_ + "Kabelek.Msf");

  AmputationMarks marks;
  EXPECT_EQ(DataAmputationPurge(kSource, AmputationOptions{}, marks, "T", nullptr), -1);
  EXPECT_EQ(FileText(folder_ + "Keszulek.Msf"), devices);
  EXPECT_EQ(FileText(folder_ + "Kabelek.Msf"), cable);
  EXPECT_EQ(FileText(folder_ + "Keszulek.Sta"), "regi");
  EXPECT_FALSE(fs::exists(folder_ + "Kabelek.Sta"));
  for (const auto& entry : fs::directory_iterator(folder_)) EXPECT_NE(entry.path().extension(), ".Amp");
}

}  // namespace
