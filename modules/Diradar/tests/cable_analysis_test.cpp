// The cable analyses on a generated circuit page of field 1 of the sample project: core
// marks on wires between two mounting places become the cores of cables in the field's
// cable file, the cables are numbered by place pair and break number, their positions go
// into the page work file and back into the marks, and the cores' ends are traced.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>
#include <string>

#include "analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "connections/cable_analysis.h"
#include "equipment/page_work_lines.h"
#include "frame/module_globals.h"
#include "equipment/work_files.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "runs/phase_sequencer.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr uint32_t kConnectionPoint = 0x10000u;
constexpr uint32_t kMarkFlags = 0x20001u;

class CableAnalysisTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    places.records[0].valueA = analysis_page::kPlaceElement;
    places.records[0].order = 1;
    places.records[0].field = 1;
    std::strcpy(places.records[0].name, "A1");
    places.records[1].valueA = analysis_page::kPlaceElement + 1;
    places.records[1].order = 2;
    places.records[1].field = 1;
    std::strcpy(places.records[1].name, "B2");
    // The place list as the module's start reads it: its order table not built.
    std::fill(std::begin(places.order), std::end(places.order), 0);
    Cables().folder = "C:\\Data\\Mintaprojekt.All\\MEZO__1";
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/Kabelok.1"));
    CurrentProjectSettings().cableCores = 3;
    CurrentProjectSettings().cableSecondCount = 0;
    ProjectFieldNames().indent[0] = 100;
    CurrentAnalysisRun().pages = 1;
    CurrentAnalysisRun().phase = -1;
  }
  // A wire along `row` from place A1 at column 10 to place B2 at column 30.
  static void Wire(int32_t row) {
    *logical::LogicalWordRef(1, 10, row) = static_cast<int32_t>(kConnectionPoint | (1u << 2));
    *logical::LogicalWordRef(1, 30, row) = static_cast<int32_t>(kConnectionPoint | (2u << 2));
    for (int32_t c = 10; c < 30; ++c) *logical::LogicalWordRef(2, c, row) |= 2;
  }
  // A core mark on the wire with its fourth word's bits (fixed core, core number).
  static void Mark(int32_t column, int32_t row, uint32_t fourth = 0) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(kMarkFlags | (1u << 2));
    *logical::LogicalWordRef(3, column, row) = logical::kKindCableMark2 << 1;
    *logical::LogicalWordRef(4, column, row) = static_cast<int32_t>(fourth);
  }
  static const CableIndexEntry& Entry(int32_t i) { return Cables().index[i]; }
  static int32_t UsedCores(int32_t cable) {
    EXPECT_EQ(CableFileRead(1), 2);
    if (CableRecordRead(cable, 2) != 2) return -1;
    int32_t n = 0;
    for (int32_t i = 0; i < Cables().record.coreCount; ++i) n += Cables().record.core[i].inUse == 2;
    return n;
  }
  // The check labels of the page of graphic type `bit` (25 foreign marks, 26 core marks).
  static int CheckLabels(int bit) {
    DrawingDataAdress(1);
    rewind_record();
    int n = 0;
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
      if (type == REC_TEXT && (GetGrafikType() & (1 << bit))) ++n;
    return n;
  }
  static void PageOne() {
    ResetCables(0, 0);
    AnalyzePageCableMarks(1, 0);
  }
};

// Two marks on two wires between the same places: one cable of two cores; the numbering
// gives it number 1 and its automatic designation from the field's base, the page file's
// lines carry its position into the marks.
TEST_F(CableAnalysisTest, MarksBetweenTwoPlacesBecomeOneNumberedCable) {
  Wire(10);
  Wire(12);
  Mark(20, 10);
  Mark(20, 12);
  PageOne();
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_GT(Entry(0).offset, 0);
  EXPECT_EQ(Entry(0).place1, 1);
  EXPECT_EQ(Entry(0).place2, 2);
  EXPECT_EQ(Entry(1).offset, 0) << "the second mark took the same cable";
  EXPECT_EQ(UsedCores(0), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.core[0].column, 20);
  EXPECT_EQ(Cables().record.core[0].row, 10);
  EXPECT_EQ(Cables().record.core[0].columnA, 10);
  EXPECT_EQ(Cables().record.core[0].columnB, 30);
  EXPECT_EQ(Cables().record.core[1].row, 12);

  Cables().record.markChar = '*';
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CreatePageWorkFiles(0, 0), -1);
  NumberCables(0, 0);
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_EQ(Entry(0).marks.sign, 1) << "the first cable between A1 and B2";
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(std::string(Cables().record.fieldText + 5, 3), "100") << "base 100, position 0";

  EXPECT_EQ(ApplyPageWorkLines(1), 2);
  for (int32_t row : {10, 12}) {
    EXPECT_EQ(logical::LogicalCellCableIndex(logical::LogicalWordRef(4, 20, row)), 1) << row;
    EXPECT_EQ((logical::LogicalWord(4, 20, row) >> 3) & 0x3F, 1) << "the cable's number between its places";
    EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(4, 20, row)) >> 25, 1u) << "its field";
  }
  EXPECT_EQ(logical::LogicalCellCoreNumber(20, 10), 1);
  EXPECT_EQ(logical::LogicalCellCoreNumber(20, 12), 2);
}

// A mark with fixed core 1 meets the core given automatically to an earlier mark: it
// takes core 1, and the earlier mark moves to the first free core.
TEST_F(CableAnalysisTest, AFixedCoreDisplacesAnAutomaticOne) {
  Wire(10);
  Wire(20);
  Mark(20, 10);
  Mark(20, 20, (1u << 2) | (1u << 9));
  PageOne();
  ASSERT_EQ(CableFileRead(1), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  const CableRecord& r = Cables().record;
  EXPECT_EQ(r.core[0].inUse, 2);
  EXPECT_EQ(r.core[0].confirmed, 4);
  EXPECT_EQ(r.core[0].row, 20);
  EXPECT_EQ(r.core[1].inUse, 2);
  EXPECT_EQ(r.core[1].row, 10) << "the displaced mark";
  EXPECT_EQ(r.core[1].confirmed, 0);
}

// A cable whose cores are all given sends the next mark of the same ends to a new cable;
// two fixed marks on one core leave the second one out (606).
TEST_F(CableAnalysisTest, AFullCableSendsTheNextMarkToANewCable) {
  CurrentProjectSettings().cableCores = 2;
  for (int32_t row : {10, 14, 18}) {
    Wire(row);
    Mark(20, row);
  }
  Wire(22);
  Wire(26);
  Mark(20, 22, (1u << 2) | (2u << 9));
  Mark(20, 26, (1u << 2) | (2u << 9));
  PageOne();
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_GT(Entry(1).offset, 0);
  EXPECT_EQ(Entry(1).place1, 1);
  EXPECT_TRUE(Listed(606));
  EXPECT_FALSE(Listed(605));
}

// A mark's fixed cable reference takes its own index entry; a reference outside the
// cables a file holds (1-1022) is reported (603) and takes the nearest one that the file
// keeps, so the cable is still there when the file is read again.
struct FixedReferenceCase {
  const char* name;
  uint32_t reference;
  int32_t entry;
  bool reported;
};
class CableFixedReferenceTest : public CableAnalysisTest,
                                public ::testing::WithParamInterface<FixedReferenceCase> {};

TEST_P(CableFixedReferenceTest, TakesItsEntry) {
  Wire(10);
  Mark(20, 10, 1u | (GetParam().reference << 15));
  PageOne();
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_GT(Entry(GetParam().entry).offset, 0);
  EXPECT_EQ(Entry(GetParam().entry).place1, 1);
  EXPECT_EQ(Entry(GetParam().entry).marks.listMark, 1) << "fixed";
  EXPECT_EQ(Listed(603), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(References, CableFixedReferenceTest,
                         ::testing::Values(FixedReferenceCase{"First", 1, 0, false},
                                           FixedReferenceCase{"Fifth", 5, 4, false},
                                           FixedReferenceCase{"Last", 1022, 1021, false},
                                           FixedReferenceCase{"BeyondTheLast", 1023, 1021, true},
                                           FixedReferenceCase{"None", 0, 0, true}),
                         [](const ::testing::TestParamInfo<FixedReferenceCase>& info) {
                           return std::string(info.param.name);
                         });

// The cables between one pair are numbered by their break numbers, a cable without one
// takes the first empty slot; a cable whose marks are gone leaves the index.
TEST_F(CableAnalysisTest, CablesOfOnePairAreNumberedByBreakNumber) {
  Wire(10);
  Wire(14);
  Wire(18);
  Mark(20, 10, (1u << 1) | (3u << 3));   // break number 3
  Mark(20, 14);                          // none: the first empty slot
  Mark(20, 18, (1u << 1) | (2u << 3));   // break number 2
  PageOne();
  ASSERT_EQ(CableFileRead(1), 2);
  // A cable of an earlier run that no mark names any more.
  CableIndexEntry& stale = Cables().index[10];
  stale.place1 = 1;
  stale.place2 = 2;
  stale.marks.signFixed = 9;
  ASSERT_EQ(CableRecordWrite(10, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  ResetCables(0, 0);
  AnalyzePageCableMarks(1, 0);
  ASSERT_EQ(CreatePageWorkFiles(0, 0), -1);
  NumberCables(0, 0);
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_EQ(Entry(0).marks.sign, 1);
  EXPECT_EQ(Entry(0).marks.signFixed, 0) << "the cable without break number";
  EXPECT_EQ(Entry(1).marks.sign, 2);
  EXPECT_EQ(Entry(1).marks.signFixed, 2);
  EXPECT_EQ(Entry(2).marks.sign, 3);
  EXPECT_EQ(Entry(2).marks.signFixed, 3);
  for (int32_t i = 3; i < kCableIndexRead; ++i) ASSERT_EQ(Entry(i).offset, 0) << i;
}

// The reference pass traces each core's two ends: a core between two free connection
// points keeps no device, and the end check of a cable that must reach one device on
// its first end reports it (677).
TEST_F(CableAnalysisTest, TheEndCheckReportsACableEndWithoutDevice) {
  Wire(10);
  Mark(20, 10);
  PageOne();
  ASSERT_EQ(CreatePageWorkFiles(0, 0), -1);
  NumberCables(0, 0);
  ApplyPageWorkLines(1);
  ASSERT_EQ(CableFileRead(1), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  Cables().record.end1Defined = 1;
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  EXPECT_EQ(AnalyzeCables(1, 0, 20, 10, 1), 0);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_NE(Cables().record.core[0].end1Kind, -3);
  CheckCableEnds(0, 0);
  EXPECT_TRUE(Listed(677));
}

// A cable entered in the cable list, none of its cores on a page, is neither dropped nor
// moved by a run; one between the places of a mark takes the mark's core and becomes a
// cable of the analysis, numbered from the first position.
TEST_F(CableAnalysisTest, ACableEnteredByHandIsKeptWhereItIs) {
  CableFileRead(1);  // made with an empty index
  ASSERT_EQ(CableFileRead(1), 2);
  CableRecordDefaults();
  for (int32_t i : {3, 5}) {
    CableIndexEntry& hand = Cables().index[i];
    hand.place1 = 1;
    hand.place2 = i == 3 ? 1 : 2;   // 3 within A1, 5 between A1 and B2
    ASSERT_EQ(CableRecordWrite(i, 2), 2);
  }
  ASSERT_EQ(CableFileCreate(), 2);
  Wire(10);
  Mark(20, 10);
  PageOne();
  ASSERT_EQ(CreatePageWorkFiles(0, 0), -1);
  NumberCables(0, 0);
  ASSERT_EQ(CableFileRead(1), 2);
  EXPECT_GT(Entry(3).offset, 0) << "the hand-entered cable stays at its position";
  EXPECT_EQ(Entry(3).place2, 1);
  EXPECT_EQ(Entry(5).offset, 0) << "the cable the mark took moved to the first position";
  EXPECT_EQ(Entry(0).place2, 2);
  EXPECT_EQ(UsedCores(0), 1);
}

// Phase 11 run alone writes the cable signs: the reference pass checks each core mark
// against its cable (a core beyond the cable's three: 776 and a check label), replaces the
// labels of the last run, and checks the foreign core marks of the page as well.
TEST_F(CableAnalysisTest, WritingCableSignsChecksTheMarksAgainstTheirCables) {
  Wire(10);
  Mark(20, 10);
  PageOne();
  int32_t fourth = logical::LogicalWord(4, 20, 10);
  logical::SetLogicalCellCableIndex(&fourth, 1);
  *logical::LogicalWordRef(4, 20, 10) = fourth;
  logical::SetLogicalCellCoreNumber(20, 10, 5);
  // A foreign mark of field 1's first cable, its core beyond the cable too.
  *logical::LogicalWordRef(1, 40, 30) = static_cast<int32_t>(kMarkFlags);
  *logical::LogicalWordRef(3, 40, 30) = static_cast<int32_t>((logical::kKindCableMark1 << 1) | (1u << 9));
  int32_t foreign = static_cast<int32_t>(1u << 25);
  logical::SetLogicalCellCableIndex(&foreign, 1);
  *logical::LogicalWordRef(4, 40, 30) = foreign;
  logical::SetLogicalCellCoreNumber(40, 30, 7);
  std::vector<uint8_t> settings(15423, 0);
  ModuleGlobalsRecord().settings = settings.data();
  SettingsWordSet(kCableSignKinds, 0x10);
  CurrentAnalysisRun().phase = 11;
  for (int pass = 0; pass < 2; ++pass) {
    AnalyzePageCableReferences(1, 0);
    EXPECT_TRUE(Listed(776)) << pass;
    EXPECT_EQ(CheckLabels(26), 1) << "one label per core mark, pass " << pass;
    EXPECT_EQ(CheckLabels(25), 1) << "one label per foreign mark, pass " << pass;
  }
  ModuleGlobalsRecord().settings = nullptr;
}

// A fixed core that displaces a core given on another page: the displaced core keeps its
// own page in all three of its page copies.
TEST_F(CableAnalysisTest, ADisplacedCoreKeepsItsOwnPage) {
  Wire(10);
  Mark(20, 10);
  PageOne();
  *logical::LogicalWordRef(1, 20, 10) = 0;
  Wire(20);
  Mark(20, 20, (1u << 2) | (1u << 9));
  AnalyzePageCableMarks(2, 0);
  ASSERT_EQ(CableFileRead(1), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  const CableCore& moved = Cables().record.core[1];
  EXPECT_EQ(moved.row, 10);
  EXPECT_EQ(moved.page, 1);
  EXPECT_EQ(moved.pageA, 1);
  EXPECT_EQ(moved.pageB, 1);
  EXPECT_EQ(Cables().record.core[0].pageA, 2);
}

// An index that cannot be written back ends the reset, and with it the run.
TEST_F(CableAnalysisTest, AnIndexThatCannotBeWrittenEndsTheRun) {
  Wire(10);
  Mark(20, 10);
  PageOne();
  // A file size limit below the index: its write comes back short, as on a full disk.
  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = kept;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  WorkerKeepRunningSet(1);
  const int32_t result = ResetCables(0, 0);
  const bool running = WorkerKeepRunning();
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_NE(result, 0);
  EXPECT_FALSE(running) << "the run does not go on over the old cores";
  WorkerKeepRunningSet(1);
}

// Between two rails of one place the cable's first end is the end at its first rail,
// whichever way the wire leaves the mark.
TEST_F(CableAnalysisTest, TheFirstEndIsTheOneAtTheFirstRail) {
  for (bool deviceAtFirstRail : {true, false}) {
    SCOPED_TRACE(deviceAtFirstRail);
    const uint32_t device = kConnectionPoint | 1u | (1u << 2), free = kConnectionPoint | (1u << 2);
    *logical::LogicalWordRef(1, 10, 10) = static_cast<int32_t>(device | ((deviceAtFirstRail ? 1u : 2u) << 10));
    *logical::LogicalWordRef(1, 30, 10) = static_cast<int32_t>(free | ((deviceAtFirstRail ? 2u : 1u) << 10));
    for (int32_t c = 10; c < 30; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;
    Mark(20, 10);
    PageOne();
    ASSERT_EQ(CableFileRead(1), 2);
    ASSERT_EQ(Entry(0).rail1, 1);
    int32_t fourth = logical::LogicalWord(4, 20, 10);
    logical::SetLogicalCellCableIndex(&fourth, 1);
    *logical::LogicalWordRef(4, 20, 10) = fourth;
    logical::SetLogicalCellCoreNumber(20, 10, 1);
    const int32_t core = AnalyzeCables(1, 0, 20, 10, 1);
    ASSERT_GE(core, 0);
    ASSERT_EQ(CableRecordRead(0, 2), 2);
    const CableCore& c = Cables().record.core[core];
    EXPECT_EQ(c.end1Kind == -3, deviceAtFirstRail);
    EXPECT_EQ(c.end2Kind == -3, !deviceAtFirstRail);
  }
}

// A stop of the run ends the numbering at once with the common result.
TEST_F(CableAnalysisTest, AStoppedRunEndsTheNumbering) {
  Wire(10);
  Mark(20, 10);
  PageOne();
  WorkerKeepRunningSet(0);
  EXPECT_EQ(NumberFieldCables(), kCableRunStopped);
  EXPECT_EQ(AssignAlphanumericCableIds(), kCableRunStopped);
  WorkerKeepRunningSet(1);
}

}  // namespace
