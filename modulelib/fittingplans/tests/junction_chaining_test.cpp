// The junction chaining's storage in the junction file: a list written with its version
// text, count and entries (nothing for an empty one) after the element's segment count
// was raised, the connection list of the older form widened on reading with its state and
// its count cut to what the segment and the buffer hold,
// a run over a place that was never analysed, a run that rebuilds the working lists, the
// keep-running word the fitting generation's chaining leaves, and the steps that find a
// buffer missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <filesystem>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "junction_segments.h"
#include "fittingplans/junction_chaining.h"
#include "../model/plan_nature_fitting.h"
#include "circuitshell/junction_list.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kElement = 5;

class JunctionChainingTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(circuitshell::kJunctionUnit, "JunctionList.Inf", {16, 16, 16, 16, 16});
    fittingplans::FittingGeneration().currentElement = kElement;
    ASSERT_EQ(fittingplans::ChainJunctionPoints(), -1) << "an empty project list";
  }
  void TearDown() override {
    fittingplans::JunctionChainingFree();
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    SegbaseTest::TearDown();
  }
  static std::vector<uint8_t> Segment(int level, int segment) { return JunctionSegment(level, kElement, segment); }
  // The second place of the field is current; its junction element is the fixture's.
  static void CurrentPlaceSet() {
    Places().records.assign(2, PlaceRecord{});
    Places().records[1].valueA = kElement;
    Places().currentIndex = 1;
  }
  // The place's project list with one junction point.
  static void ProjectListWrite() {
    std::vector<uint8_t> project(8 + 169, 0);
    project[0] = 1;
    std::memcpy(project.data() + 2, "V8.10", 6);
    project[8] = 1;
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 0, kElement + 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 0, kElement + 1, 1, project.data(), static_cast<int>(project.size())), 0);
  }
};

TEST_F(JunctionChainingTest, AListIsStoredWithItsVersionAndCount) {
  fittingplans::JunctionChainingState& j = fittingplans::JunctionChaining();
  const int16_t two = 2;
  std::memcpy(j.terminationList + 5, &two, 2);
  j.terminationList[7] = 1;
  j.terminationList[7 + 77] = 255;
  j.terminationModified = 2;
  fittingplans::WriteTerminationList(3, 1);
  const std::vector<uint8_t> stored = Segment(4, 5);
  ASSERT_EQ(stored.size(), 2u * 77 + 7);
  EXPECT_EQ(std::memcmp(stored.data(), "V8.0\0", 5), 0);
  EXPECT_EQ(stored[5], 2);
  EXPECT_EQ(stored[7 + 77], 255);
  int count = 0, lengths[8] = {};
  ASSERT_EQ(DataBaseGetSegmens(circuitshell::kJunctionUnit, 4, kElement, &count, lengths, 8), 0);
  EXPECT_EQ(count, 5) << "the element's segments were raised to the one written";
  EXPECT_EQ(j.terminationModified, -1);
  // Unmarked, the writer leaves the file alone; an empty list is stored empty.
  std::memset(j.terminationList + 5, 0, 2);
  fittingplans::WriteTerminationList(3, 1);
  EXPECT_EQ(Segment(4, 5).size(), 2u * 77 + 7);
  j.terminationModified = 2;
  fittingplans::WriteTerminationList(3, 1);
  EXPECT_TRUE(Segment(4, 5).empty());
}

// A junction file that is gone: every list keeps its modified mark, the log names
// the list left unstored, and the connection list's state stays unwritten.
TEST_F(JunctionChainingTest, AListThatCannotBeStoredKeepsItsMarkAndIsNamed) {
  ErrorLogCapture log(drive_);
  fittingplans::JunctionChainingState& j = fittingplans::JunctionChaining();
  const int16_t one = 1;
  for (uint8_t* list : {j.potentialList, j.chainingList, j.terminationList, j.connectionList})
    std::memcpy(list + 5, &one, 2);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  j.listWriteFailed = false;
  j.potentialModified = j.chainingModified = j.terminationModified = 2;
  fittingplans::WritePotentialList(1);
  fittingplans::WriteChainingList(0, 1);
  fittingplans::WriteTerminationList(0, 1);
  fittingplans::WriteChainConnectionList();
  EXPECT_EQ(j.potentialModified, 2);
  EXPECT_EQ(j.chainingModified, 2);
  EXPECT_EQ(j.terminationModified, 2);
  EXPECT_TRUE(j.listWriteFailed) << "the run leaves the place unchained";
  for (const char* id : {"[490]", "[491]", "[492]", "[493]"}) EXPECT_NE(log.Text().find(id), std::string::npos) << id;
  ASSERT_GE(DataBaseUnitOpen(circuitshell::kJunctionUnit, Path("JunctionList.Inf").c_str(), 0), 0);
  int16_t state = 0;
  EXPECT_LT(DataBaseJellemzoRead(circuitshell::kJunctionUnit, 2, kElement, &state, 1) < 0 ? 0 : state, 1);
}

TEST_F(JunctionChainingTest, AnOlderConnectionListIsWidenedOnReading) {
  // Two entries of two 36-byte ends under another version text.
  std::vector<uint8_t> old(7 + 2 * 72, 0);
  std::memcpy(old.data(), "V7.0", 5);
  old[5] = 2;
  old[7] = 2;            // end A of entry 0: a device point
  old[7 + 36] = 3;       // end B: a strip terminal
  old[7 + 72 + 36] = 1;  // end B of entry 1: a cable core
  ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 2, kElement, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 2, kElement, 1, old.data(), static_cast<int>(old.size())), 0);
  const int16_t written = 1;
  ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 2, kElement, &written, 1), 0);
  EXPECT_EQ(fittingplans::ReadChainConnectionList(), 1);
  const uint8_t* list = fittingplans::JunctionChaining().connectionList;
  EXPECT_EQ(std::memcmp(list, "V8.0", 5), 0);
  EXPECT_EQ(list[5], 2);
  EXPECT_EQ(list[7], 2);
  EXPECT_EQ(list[7 + 40], 3) << "end B at its 40-byte place";
  EXPECT_EQ(list[7 + 80 + 40], 1);
}

// A stored count beyond what the segment holds, or beyond the buffer's 2049 entries, is cut
// for either form: the current form by its 80-byte entries, the older one by its 72-byte
// entries before they are widened.
TEST_F(JunctionChainingTest, AConnectionListCountIsCutToItsEntriesAndTheBuffer) {
  struct Case {
    const char* version;
    int entrySize;
    int entries;
    int16_t storedCount;
    int16_t expected;
  };
  const Case cases[] = {
      {"V8.0", 80, 2049, 2276, 2049}, {"V8.0", 80, 3, 9, 3},     {"V7.0", 72, 2276, 2276, 2049},
      {"V7.0", 72, 3, 9, 3},          {"V8.0", 80, 2, -4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version + std::to_string(c.entries));
    std::vector<uint8_t> stored(7 + static_cast<size_t>(c.entries) * c.entrySize, 0);
    std::memcpy(stored.data(), c.version, 5);
    std::memcpy(stored.data() + 5, &c.storedCount, 2);
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 2, kElement, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 2, kElement, 1, stored.data(), static_cast<int>(stored.size())), 0);
    fittingplans::ReadChainConnectionList();
    int16_t count = 0;
    std::memcpy(&count, fittingplans::JunctionChaining().connectionList + 5, 2);
    EXPECT_EQ(count, c.expected);
  }
}

TEST_F(JunctionChainingTest, APlaceNeverAnalysedLeavesItsListsAlone) {
  ErrorLogCapture log(drive_);
  std::vector<uint8_t> accepted(7 + 49, 0);
  std::memcpy(accepted.data(), "V8.1", 5);
  accepted[5] = 1;
  ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 1, kElement, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 1, kElement, 1, accepted.data(), 56), 0);
  WorkerKeepRunningSet(1);
  fittingplans::JunctionChainingRun(0, 1);
  ASSERT_GE(DataBaseUnitOpen(circuitshell::kJunctionUnit, Path("JunctionList.Inf").c_str(), 0), 0) << "the run closed the unit";
  EXPECT_EQ(Segment(1, 1).size(), 56u) << "the accepted potential list stays";
  EXPECT_FALSE(WorkerKeepRunning()) << "the run stops";
}

// An analysed place with junction points: the run reads the place's own project list,
// rebuilds the working lists from it, and ends where the field's connection point file
// cannot be opened, the place left unchained.
TEST_F(JunctionChainingTest, ARunRebuildsTheWorkingListsOfTheCurrentPlace) {
  ErrorLogCapture log(drive_);
  CurrentPlaceSet();
  ProjectListWrite();
  const int16_t analysed = 1;
  ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 0, kElement, &analysed, 1), 0);
  std::vector<uint8_t> stale(7 + 136, 0);
  std::memcpy(stale.data(), "V8.0", 5);
  stale[5] = 1;
  for (int level : {3, 4}) {
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, level, kElement, 3), 0);
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, level, kElement, 3, stale.data(), static_cast<int>(stale.size())), 0);
  }
  ASSERT_EQ(fittingplans::ChainJunctionPoints(), 2) << "the current place's project list, not the first place's";
  EXPECT_EQ(fittingplans::JunctionChaining().junctionState, 1);
  fittingplans::JunctionChainingRun(0, 1);
  ASSERT_GE(DataBaseUnitOpen(circuitshell::kJunctionUnit, Path("JunctionList.Inf").c_str(), 0), 0);
  EXPECT_TRUE(Segment(3, 3).empty()) << "the stale lists of a second potential are gone";
  EXPECT_TRUE(Segment(4, 3).empty());
  EXPECT_TRUE(Segment(3, 2).empty()) << "the one potential's chain is empty";
  EXPECT_NE(log.Text().find("[303]"), std::string::npos) << log.Text();
  int16_t state = 0;
  ASSERT_GE(DataBaseJellemzoRead(circuitshell::kJunctionUnit, 0, kElement, &state, 1), 0);
  EXPECT_EQ(state, 1) << "not chained";
  Places() = PlaceStore{};
}

// The fitting generation's chaining of a place: a place never analysed stops only its own
// run, so the generation goes on; a Cancel given before the chaining, or while an analysed
// place's run works, stays.
TEST_F(JunctionChainingTest, TheGenerationsChainingKeepsACancelButNotTheNotAnalysedStop) {
  ErrorLogCapture log(drive_);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  std::filesystem::remove(Linux("JunctionList.Inf"));
  const FieldProjectState project = FieldProject();
  const int field = FieldUnit().currentField;
  std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
  FieldUnit().currentField = 0;
  CurrentPlaceSet();
  ASSERT_EQ(circuitshell::JunctionListOpen(1, 0), -1) << "the junction file is made";
  ProjectListWrite();
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  static bool cancelDuringRun;
  ErrorLogContextGet().moduleString = [](HINSTANCE, int32_t id, char* buffer, int32_t size) {
    if (id == 303 && cancelDuringRun) WorkerKeepRunningSet(0);
    std::snprintf(buffer, static_cast<size_t>(size), "message %i", id);
  };
  const struct {
    const char* name;
    bool analysed, cancelBefore, cancelDuring, running;
  } cases[] = {
      {"never analysed", false, false, false, true},
      {"never analysed, cancelled before", false, true, false, false},
      {"analysed, cancelled during the run", true, false, true, false},
      {"analysed, cancelled before", true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.analysed) {
      ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
      const int16_t state = 1;
      ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 0, kElement, &state, 1), 0);
      DataBaseUnitClose(circuitshell::kJunctionUnit);
    }
    cancelDuringRun = c.cancelDuring;
    WorkerKeepRunningSet(c.cancelBefore ? 0 : 1);
    fittingplans::JunctionDataPrepare();
    fittingplans::JunctionDataRelease();
    EXPECT_EQ(fittingplans::JunctionChaining().junctionState, c.analysed ? 1 : 0);
    EXPECT_EQ(WorkerKeepRunning(), c.running);
  }
  ASSERT_GE(DataBaseUnitOpen(circuitshell::kJunctionUnit, Path("JunctionList.Inf").c_str(), 0), 0) << "the run closed the unit";
  Places() = PlaceStore{};
  FieldProject() = project;
  FieldUnit().currentField = field;
}

// A junction list the generation cannot open (its head names no known version) is told
// in the error list, without a message box, and ends the place's chaining and junctions:
// the generation goes on with its other steps and places. A Cancel stays.
TEST_F(JunctionChainingTest, AJunctionListThatCannotBeOpenedEndsOnlyThePlacesJunctions) {
  ErrorLogCapture log(drive_);
  Ell ell{};
  struct Bound {
    Ell* kept = ModuleGlobalsRecord().ell;
    ~Bound() { ModuleGlobalsRecord().ell = kept; }
  } bound;
  ModuleGlobalsRecord().ell = &ell;
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  std::filesystem::remove(Linux("JunctionList.Inf"));
  Create(circuitshell::kJunctionUnit, "JunctionList.Inf", {16, 16, 16, 16, 16});
  ASSERT_EQ(DataBaseNameWrite(circuitshell::kJunctionUnit, 0, 1, "Something else for TarvoCAD VOLMARK V8.4"), 0);
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  const FieldProjectState project = FieldProject();
  const int field = FieldUnit().currentField;
  std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
  FieldUnit().currentField = 0;
  CurrentPlaceSet();
  AutomationLogClear();
  WorkerKeepRunningSet(1);
  fittingplans::FittingPlaceData record;
  fittingplans::CollectPlaceJunctions(record);
  EXPECT_TRUE(WorkerKeepRunning()) << "the junctions step ends, not the generation";
  fittingplans::JunctionDataPrepare();
  fittingplans::JunctionDataRelease();
  EXPECT_TRUE(WorkerKeepRunning()) << "the devices' chaining";
  EXPECT_TRUE(record.junctions.empty());
  const std::string text = log.Text();
  size_t told = 0;
  for (size_t at = text.find("[310]"); at != std::string::npos; at = text.find("[310]", at + 1)) ++told;
  EXPECT_EQ(told, 2u) << "once a step\n" << text;
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  WorkerKeepRunningSet(0);
  fittingplans::CollectPlaceJunctions(record);
  EXPECT_FALSE(WorkerKeepRunning()) << "a Cancel stays";
  Places() = PlaceStore{};
  FieldProject() = project;
  FieldUnit().currentField = field;
}

TEST_F(JunctionChainingTest, StepsWithABufferMissingDoNothing) {
  fittingplans::JunctionChainingFree();
  EXPECT_FALSE(fittingplans::JunctionBuffersHeld());
  EXPECT_EQ(fittingplans::ReadChainConnectionList(), 0);
  fittingplans::AcceptJunctionLists(1);
  fittingplans::JunctionChainingRun(0, 1);
  ASSERT_GE(DataBaseUnitOpen(circuitshell::kJunctionUnit, Path("JunctionList.Inf").c_str(), 0), 0) << "the run closed the unit";
}

}  // namespace
