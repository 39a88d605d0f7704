// The chains of a potential in the run's buffers: the roles and ties given to a new chain,
// the splits at cable cores, the dialog's edits, the clean-up of accepted changes, the
// wires made from a chain with their faults, and the comparison with accepted lists
// stored in the junction file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../../plans/tests/error_log_capture.h"
#include "junction_segments.h"
#include "../drawing/fitting_cables.h"
#include "fittingplans/junction_lists.h"
#include "../drawing/page_wire_reading.h"
#include "circuitshell/junction_list.h"
#include "fittingplans/fitting_plans.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "pointfiles/point_files.h"
#include "stores/places.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kElement = 5;

fittingplans::JunctionPointDescriptor Device(int apparatus, int point, const char* name, const char* pointName) {
  fittingplans::JunctionPointDescriptor d{};
  d.kind = fittingplans::kPointDevice;
  d.apparatus = static_cast<int16_t>(apparatus);
  d.part = -1;
  d.point = static_cast<int16_t>(point);
  std::strncpy(d.designation, name, 16);
  std::strncpy(d.pointName, pointName, 8);
  return d;
}

// A core end as the plan analysis stores it: the field of the cable's file, the cable,
// and the core in the point text's second byte.
fittingplans::JunctionPointDescriptor Core(int field, int cable, int core) {
  fittingplans::JunctionPointDescriptor d{};
  d.kind = fittingplans::kPointCore;
  d.number = static_cast<uint8_t>(field);
  d.position = static_cast<int16_t>(cable);
  fittingplans::CoreEnd(d) = static_cast<uint8_t>(core);
  return d;
}

fittingplans::JunctionPointDescriptor Strip(int position, int group) {
  fittingplans::JunctionPointDescriptor d{};
  d.kind = fittingplans::kPointStrip;
  d.number = 1;
  d.position = static_cast<int16_t>(position);
  StripRail(d) = 1;
  fittingplans::StripGroup(d) = static_cast<uint8_t>(group);
  return d;
}

class ChainRolesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(circuitshell::kJunctionUnit, "JunctionList.Inf", {16, 16, 16, 16, 16});
    fittingplans::FittingGeneration().currentElement = kElement;
    fittingplans::ChainJunctionPoints();
    ASSERT_TRUE(fittingplans::JunctionBuffersHeld());
    fittingplans::PotentialEntry p{};
    p.kind = fittingplans::kPotentialDevice;
    p.accepted = -1;
    std::strcpy(p.name, "-K1");
    fittingplans::PotentialList()[0] = p;
    fittingplans::PotentialList().CountSet(1);
    fittingplans::JunctionChaining().currentPotential = 0;
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    fittingplans::JunctionChainingFree();
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    SegbaseTest::TearDown();
  }
  // The chain: points with their free slots and roles (-1: leave as is).
  static void ChainSet(const std::vector<std::pair<fittingplans::JunctionPointDescriptor, int>>& points,
                       const std::vector<int>& roles = {}) {
    fittingplans::JunctionListView<fittingplans::ChainEntry> chain = fittingplans::ChainList();
    chain.CountSet(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
      fittingplans::ChainEntry e{};
      e.point = points[i].first;
      e.freeSlots = static_cast<int8_t>(points[i].second);
      e.tie.kind = fittingplans::kPointNoTie;
      std::snprintf(e.name, sizeof e.name, "P%d", static_cast<int>(i + 1) % 100);
      std::snprintf(e.second, sizeof e.second, "%d", static_cast<int>(i + 1) % 100);
      if (i < roles.size()) e.role = static_cast<uint8_t>(roles[i]);
      chain[static_cast<int>(i)] = e;
    }
  }
  static void TerminationsSet(const std::vector<std::pair<fittingplans::JunctionPointDescriptor, int>>& points) {
    fittingplans::JunctionListView<fittingplans::TerminationEntry> list = fittingplans::TerminationList();
    list.CountSet(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
      fittingplans::TerminationEntry t{};
      t.point = points[i].first;
      t.freeSlots = static_cast<int8_t>(points[i].second);
      std::snprintf(t.name, sizeof t.name, " X%d", static_cast<int>(i + 1) % 100);
      std::snprintf(t.second, sizeof t.second, "%d", static_cast<int>(i + 1) % 100);
      list[static_cast<int>(i)] = t;
    }
  }
  static std::vector<int> Roles() {
    std::vector<int> roles;
    for (int i = 0; i < fittingplans::ChainList().Count(); ++i) roles.push_back(fittingplans::ChainList()[i].role);
    return roles;
  }
  static std::vector<uint8_t> Segment(int level, int segment) { return JunctionSegment(level, kElement, segment); }
  // Place 1 of the field, current, with its rails named, and an empty connection-point file.
  PlaceStore& CurrentPlaceWithRails(const std::vector<const char*>& rails) {
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].valueA = 7;
    places.records[0].order = 1;
    for (size_t r = 0; r < rails.size(); ++r)
      std::snprintf(places.records[0].railName[r], sizeof places.records[0].railName[r], "%s", rails[r]);
    fittingplans::FittingGeneration().currentPlace = 1;
    Create(kConnectionPointsUnit, "Conection.Inf", {2, 64, 0, 8, 0});
    return places;
  }
};

TEST_F(ChainRolesTest, AOnePointChainIsTiedWhenATerminationHasRoom) {
  const struct {
    const char* name;
    std::vector<std::pair<fittingplans::JunctionPointDescriptor, int>> terminations;
    int role;
    int ties;
  } cases[] = {
      {"a termination with room", {{Strip(4, 0), 2}}, 40, 1},
      {"no terminations", {}, 0, 0},
      {"terminations without room", {{Strip(4, 0), 0}}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChainSet({{Device(1, 0, "K1", "1"), 1}});
    TerminationsSet(c.terminations);
    fittingplans::AssignChainRoles();
    EXPECT_EQ(Roles(), std::vector<int>{c.role});
    if (!c.terminations.empty()) {
      EXPECT_EQ(fittingplans::TerminationList()[0].ties, c.ties);
    }
  }
}

TEST_F(ChainRolesTest, ANewChainStartsAndEndsAtItsOneSlotPointsAndTiesItsEnd) {
  ChainSet({{Device(1, 0, "K1", "1"), 2}, {Core(1, 3, 2), 1}, {Device(2, 0, "K2", "1"), 2}, {Device(3, 0, "K3", "1"), 1}});
  TerminationsSet({{Device(9, 0, "X9", "1"), 2}, {Strip(4, 0), 2}});
  fittingplans::AssignChainRoles();
  fittingplans::JunctionListView<fittingplans::ChainEntry> chain = fittingplans::ChainList();
  EXPECT_EQ(chain[0].point.kind, fittingplans::kPointCore) << "the cable core with one slot goes first";
  EXPECT_STREQ(chain[3].name, "P4") << "the last one-slot point goes last";
  EXPECT_EQ(Roles(), (std::vector<int>{1, 2, 2, 30}));
  EXPECT_EQ(chain[3].tie.kind, fittingplans::kPointDevice) << "device points first for a device at the end";
  EXPECT_EQ(chain[3].tieIndex, 0);
  EXPECT_STREQ(chain[3].tieName, " X1");
}

TEST_F(ChainRolesTest, AChainEndsBeforeACableCore) {
  ChainSet({{Device(1, 0, "K1", "1"), 2}, {Device(2, 0, "K2", "1"), 2}, {Core(1, 3, 1), 1}, {Device(4, 0, "K4", "1"), 1}},
           {1, 2, 2, 3});
  TerminationsSet({});
  fittingplans::SplitChainsAtCableCores();
  EXPECT_EQ(Roles(), (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(ChainRolesTest, TheDialogsEditsFollowTheirRoleTables) {
  TerminationsSet({{Device(9, 0, "X9", "1"), 2}});
  ChainSet({{Device(1, 0, "K1", "1"), 2}, {Device(2, 0, "K2", "1"), 2}}, {1, 3});
  EXPECT_EQ(fittingplans::ToggleChainJoin(0), 0) << "the pair (1, 3) has no join";
  ASSERT_EQ(fittingplans::ToggleChainTermination(0, 0), 1);
  EXPECT_EQ(Roles(), (std::vector<int>{10, 3}));
  EXPECT_EQ(fittingplans::TerminationList()[0].ties, 1);
  ASSERT_EQ(fittingplans::ToggleChainTermination(0, 0), 1) << "untying a role 10 entry";
  EXPECT_EQ(Roles(), (std::vector<int>{1, 3})) << "it keeps its wire to the next point";
  EXPECT_EQ(fittingplans::TerminationList()[0].ties, 0);
  ChainSet({{Device(1, 0, "K1", "1"), 2}, {Device(2, 0, "K2", "1"), 2}}, {2, 2});
  ASSERT_EQ(fittingplans::ToggleChainJoin(0), 1);
  EXPECT_EQ(Roles(), (std::vector<int>{3, 1})) << "a cut";
  ChainSet({{Strip(3, 2), 2}, {Strip(4, 0), 2}, {Strip(5, 0), 2}});
  EXPECT_EQ(fittingplans::MoveChainEntry(0, 2, nullptr), 0) << "a terminal of a group stays";
  EXPECT_EQ(fittingplans::MoveChainEntry(2, 0, nullptr), 0) << "nor does a free one go inside a group";
  EXPECT_EQ(fittingplans::MoveChainEntry(2, 1, nullptr), 1);
  EXPECT_EQ(fittingplans::ChainList()[1].point.position, 5);
  EXPECT_EQ(fittingplans::ChainSelection(), 1);
}

TEST_F(ChainRolesTest, AcceptingRemovesDeletedEntriesAndMendsTheirNeighbours) {
  TerminationsSet({{Device(9, 0, "X9", "1"), 2}, {Device(8, 0, "X8", "1"), 2}});
  ChainSet({{Device(1, 0, "K1", "1"), 2}, {Device(2, 0, "K2", "1"), 2}}, {1, 3});
  fittingplans::AttachTermination(0, 0, 10, -1);
  fittingplans::ChainList()[0].state = 1;
  fittingplans::ChainList()[1].state = 255;
  fittingplans::TerminationList()[0].state = 255;
  fittingplans::PotentialList()[0].state = 2;
  fittingplans::AcceptPotentialChanges(0);
  ASSERT_EQ(fittingplans::ChainList().Count(), 1);
  EXPECT_EQ(fittingplans::ChainList()[0].state, 0);
  EXPECT_EQ(fittingplans::ChainList()[0].role, 40) << "the previous role 10 becomes 40";
  EXPECT_STREQ(fittingplans::ChainList()[0].tieName, " X2") << "tied anew in place of the deleted termination";
  EXPECT_EQ(fittingplans::ChainList()[0].tieIndex, 0) << "the index follows the removal";
  ASSERT_EQ(fittingplans::TerminationList().Count(), 1);
  EXPECT_EQ(fittingplans::PotentialList()[0].state, 0);
  EXPECT_EQ(Segment(3, 2).size(), 7u + 136) << "stored in the working level";
}

TEST_F(ChainRolesTest, TheWiresOfAChainAndItsFaults) {
  ErrorLogCapture log(drive_);
  ErrorListAddMessage(1, -1, -1, -1);  // the capture reads the lines after a message
  const struct {
    const char* name;
    std::vector<std::pair<fittingplans::JunctionPointDescriptor, int>> points;
    std::vector<int> roles;
    int wires;
    const char* expected;
  } cases[] = {
      {"two points", {{Device(1, 0, "K1", "1"), 1}, {Device(2, 0, "K2", "2"), 1}}, {1, 3}, 1,
       "   -K1 :1   ___   -K2 :2"},
      {"a middle point with one slot", {{Device(1, 0, "K1", "1"), 1}, {Device(2, 0, "K2", "2"), 1},
                                       {Device(3, 0, "K3", "3"), 1}}, {1, 2, 3}, 1, "[415]"},
      {"a point alone", {{Device(1, 0, "K1", "1"), 1}}, {0}, 1, "[449]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChainSet(c.points, c.roles);
    for (int i = 0; i < fittingplans::ChainList().Count(); ++i) std::memcpy(fittingplans::ChainList()[i].name, c.points[static_cast<size_t>(i)].first.designation, 17);
    for (int i = 0; i < fittingplans::ChainList().Count(); ++i) std::memcpy(fittingplans::ChainList()[i].second, c.points[static_cast<size_t>(i)].first.pointName, 9);
    TerminationsSet({});
    fittingplans::StorePotentialLists(0, 1);
    fittingplans::BuildChainingList();
    EXPECT_EQ(fittingplans::ConnectionList().Count(), c.wires);
    EXPECT_NE(log.Text().find(c.expected), std::string::npos) << log.Text();
  }
  EXPECT_EQ(fittingplans::ConnectionList()[0].end[1].kind, fittingplans::kPointEmptyEnd) << "the alone point's wire has an empty end";
  EXPECT_EQ(Segment(2, 1).size(), 7u + 80) << "the connection list is stored";
  // A deleted point gives 452 and an empty end in its wire.
  ChainSet({{Device(1, 0, "K1", "1"), 1}, {Device(2, 0, "K2", "2"), 1}}, {1, 3});
  fittingplans::ChainList()[1].state = 255;
  fittingplans::StorePotentialLists(0, 1);
  fittingplans::BuildChainingList();
  EXPECT_NE(log.Text().find("[452]"), std::string::npos);
  ASSERT_EQ(fittingplans::ConnectionList().Count(), 1);
  EXPECT_EQ(fittingplans::ConnectionList()[0].end[0].kind, fittingplans::kPointDevice);
  EXPECT_EQ(fittingplans::ConnectionList()[0].end[1].kind, fittingplans::kPointEmptyEnd);
}

// The accepted lists of the potential in the junction file, then a fresh working chain of
// the same points in another order and with one point more.
TEST_F(ChainRolesTest, TheComparisonKeepsTheAcceptedOrderAndReportsTheChange) {
  ErrorLogCapture log(drive_);
  ErrorListAddMessage(1, -1, -1, -1);
  TerminationsSet({{Device(9, 0, "X9", "1"), 2}});
  ChainSet({{Device(2, 0, "K2", "1"), 2}, {Device(1, 0, "K1", "1"), 2}}, {1, 30});
  fittingplans::AttachTermination(1, 0, 30, -1);
  fittingplans::ChainList()[1].tieIndex = 0;
  fittingplans::PotentialList()[0].state = 0;
  fittingplans::StorePotentialLists(0, 0);
  fittingplans::JunctionChaining().potentialModified = 2;
  fittingplans::WritePotentialList(0);
  // The working run: K1, K2 and a new K3; the termination is there again under its names.
  fittingplans::PotentialList()[0].state = 1;
  ChainSet({{Device(1, 0, "K1", "1"), 2}, {Device(2, 0, "K2", "1"), 2}, {Device(3, 0, "K3", "1"), 2}}, {1, 2, 3});
  TerminationsSet({{Device(9, 0, "X9", "1"), 2}});
  fittingplans::ComparePotentialLists();
  EXPECT_EQ(fittingplans::PotentialList()[0].state, 0);
  EXPECT_EQ(fittingplans::PotentialList()[0].accepted, 0);
  fittingplans::CompareTerminationLists(0);
  fittingplans::CompareChainingLists(0);
  fittingplans::JunctionListView<fittingplans::ChainEntry> chain = fittingplans::ChainList();
  ASSERT_EQ(chain.Count(), 3);
  EXPECT_EQ(chain[0].point.apparatus, 2) << "the accepted order";
  EXPECT_EQ(chain[1].point.apparatus, 1);
  EXPECT_EQ(chain[1].role, 30) << "with its accepted role and tie";
  EXPECT_STREQ(chain[1].tieName, " X1");
  EXPECT_EQ(chain[2].point.apparatus, 3);
  EXPECT_EQ(chain[2].state, 1) << "the new point appended";
  EXPECT_EQ(fittingplans::PotentialList()[0].state, 2) << "the potential changed";
  EXPECT_EQ(fittingplans::JunctionChaining().newCount, 1);
  EXPECT_NE(log.Text().find("Új elem:  -> Potenciál: -K1 -> Láncolás: P3 :3"), std::string::npos) << log.Text();
}

// A list's view never counts past what its buffer holds; a full accepted potential list of
// 512 entries is compared to its last entry.
TEST_F(ChainRolesTest, AFullAcceptedPotentialListIsComparedWithinItsBuffer) {
  std::vector<uint8_t> image(7 + 3 * 49, 0);
  const int16_t nine = 9;
  std::memcpy(image.data() + 5, &nine, 2);
  EXPECT_EQ((fittingplans::JunctionListView<fittingplans::PotentialEntry>{image.data(), 3}.Count()), 3);
  constexpr int kFull = 512;
  for (int i = 0; i < kFull; ++i) {
    fittingplans::PotentialEntry p{};
    p.kind = fittingplans::kPotentialStrip;
    p.page = static_cast<int16_t>(i / 8);
    p.column = static_cast<uint8_t>(i % 8);
    p.row = 1;
    fittingplans::PotentialList()[i] = p;
  }
  fittingplans::PotentialList().CountSet(kFull);
  fittingplans::JunctionChaining().potentialModified = 2;
  fittingplans::WritePotentialList(0);
  for (int i = 0; i < kFull; ++i) fittingplans::PotentialList()[i].state = 1;
  fittingplans::ComparePotentialLists();
  ASSERT_EQ(fittingplans::PotentialList().Count(), kFull);
  EXPECT_EQ(fittingplans::PotentialList()[kFull - 1].accepted, kFull - 1);
  EXPECT_EQ(fittingplans::PotentialList()[kFull - 1].state, 0);
}

TEST_F(ChainRolesTest, AVanishedTieAndAVanishedPotential) {
  ErrorLogCapture log(drive_);
  TerminationsSet({{Device(9, 0, "X9", "1"), 2}});
  ChainSet({{Device(1, 0, "K1", "1"), 2}}, {0});
  fittingplans::AttachTermination(0, 0, 40, -1);
  fittingplans::StorePotentialLists(0, 0);
  fittingplans::PotentialEntry gone{};
  gone.kind = fittingplans::kPotentialDevice;
  std::strcpy(gone.name, "-K7");
  gone.triple[0] = 7;
  fittingplans::PotentialList()[1] = gone;
  fittingplans::PotentialList().CountSet(2);
  fittingplans::JunctionChaining().potentialModified = 2;
  fittingplans::WritePotentialList(0);
  fittingplans::PotentialList().CountSet(1);
  ChainSet({{Device(1, 0, "K1", "1"), 2}}, {0});
  TerminationsSet({});
  fittingplans::ComparePotentialLists();
  ASSERT_EQ(fittingplans::PotentialList().Count(), 2);
  EXPECT_EQ(fittingplans::PotentialList()[1].state, 255) << "the vanished potential stays, deleted";
  EXPECT_EQ(fittingplans::JunctionChaining().deletedCount, 1);
  ChainSet({{Device(1, 0, "K1", "1"), 2}}, {0});
  TerminationsSet({});
  fittingplans::CompareTerminationLists(0);
  fittingplans::CompareChainingLists(0);
  EXPECT_STREQ(fittingplans::ChainList()[0].tieName, "???");
  EXPECT_EQ(fittingplans::ChainList()[0].tie.kind, fittingplans::kPointNoTie);
  EXPECT_NE(log.Text().find("[905]"), std::string::npos) << log.Text();
}

}  // namespace

namespace {

// The wires of the connection list written into the loaded points: a device point's
// first free slot, a strip terminal's slots in the order of the other end's kind, the
// level picked from the end's level, and 417 when every slot is taken.
TEST_F(ChainRolesTest, TheWiresAreWrittenIntoTheFreeSlotsOfTheLoadedPoints) {
  ErrorLogCapture log(drive_);
  ErrorListAddMessage(1, -1, -1, -1);
  fittingplans::JunctionListView<fittingplans::ChainConnectionEntry> wires = fittingplans::ConnectionList();
  fittingplans::JunctionPointDescriptor strip = Strip(2, 0);
  fittingplans::StripLevel(strip) = 7;
  wires[0].end[0] = Core(1, 5, 1);
  wires[0].end[1] = strip;
  wires[1].end[0] = Device(3, 0, "K3", "1");
  wires[1].end[1] = Device(4, 1, "K4", "2");
  wires.CountSet(2);
  ConnectionPointTable& table = ConnectionPoints();
  table.count = 2;
  for (ConnectionPointLevel& l : table.entries[1].sub)
    for (ConnectionReferenceGroup& slot : l.references) slot.head[0] = 255;
  fittingplans::ApplyChainWiresToTerminals(1, 1);
  const ConnectionPointLevel& fourth = table.entries[1].sub[3];
  EXPECT_EQ(fourth.references[2].head[0], fittingplans::kPointCore) << "a core takes slot 2 first, on the fourth level";
  EXPECT_EQ(fourth.references[2].head[1], 1) << "the field of its cable's file";
  EXPECT_EQ(fourth.references[2].values[1], 5) << "its cable";
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&fourth.references[2])[28], 1) << "its core";
  EXPECT_EQ(table.entries[1].sub[0].references[2].head[0], 255);
  AparatPointEntry& point = AparatPoints().entries[0];
  point.connection[0] = 1;
  point.connection[1] = 4;
  fittingplans::ApplyChainWiresToDevicePoints(3, 1);
  EXPECT_EQ(point.connection[1], fittingplans::kPointDevice) << "the slot of a circuit-diagram junction is free";
  EXPECT_EQ(std::string(point.textB, 2), "K4");
  point.connection[1] = 2;
  fittingplans::ApplyChainWiresToDevicePoints(3, 1);
  EXPECT_NE(log.Text().find("[417]"), std::string::npos) << log.Text();
}

// The wires of a cable's cores written into its core records: a core to a strip
// terminal gives the terminal's position and its rail in the name's third byte, a core
// to a device the device reference and its names, a core with an empty other end -64;
// a core of another cable is left alone.
TEST_F(ChainRolesTest, TheWiresOfACablesCoresAreWrittenIntoItsCoreRecords) {
  fittingplans::JunctionListView<fittingplans::ChainConnectionEntry> wires = fittingplans::ConnectionList();
  fittingplans::JunctionPointDescriptor empty{};
  empty.kind = fittingplans::kPointEmptyEnd;
  wires[0].end[0] = Core(1, 5, 1);
  wires[0].end[1] = Strip(7, 0);
  wires[1].end[0] = Device(3, 0, "K3", "1");
  wires[1].end[1] = Core(1, 5, 2);
  wires[2].end[0] = Core(1, 5, 3);
  wires[2].end[1] = empty;
  wires[3].end[0] = Core(1, 6, 1);
  wires[3].end[1] = Device(4, 0, "K4", "2");
  wires.CountSet(4);
  std::memset(&Cables().record, 0, sizeof Cables().record);
  fittingplans::FittingCurrentCable() = fittingplans::FittingCableKept{1, 5, 0, {}};
  for (int core = 1; core <= 3; ++core) fittingplans::ApplyChainWiresToFittingWires(core, core == 2 ? 1 : 0);
  const CableRecord& r = Cables().record;
  EXPECT_EQ(r.core[0].end1Kind, 7);
  EXPECT_EQ(r.core[0].end1Device[2], 1) << "the rail";
  EXPECT_EQ(r.core[1].end2Kind, 253);
  EXPECT_STREQ(r.core[1].end2Device, "K3");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.core[1]) + 91), "1");
  EXPECT_EQ(r.core[2].end1Kind, -64);
  fittingplans::FittingCurrentCable() = fittingplans::FittingCableKept{1, 7, 0, {}};
  fittingplans::ApplyChainWiresToFittingWires(1, 1);
  EXPECT_EQ(r.core[0].end2Kind, 0) << "no wire of cable 7";
}

// A strip terminal's names: the strip's name and its number with the strip's offset,
// followed by the level letter when the designation settings ask for it; an own label
// takes the letter only once renumbered.
TEST_F(ChainRolesTest, AStripTerminalIsNamedWithItsLevelLetter) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  settings[9318] = 1;
  settings[9319] = '.';
  settings[9320] = 'a';
  const struct {
    int position, shift, level;
    const char* label;
    const char* second;
  } cases[] = {{4, 0, 2, "", "4.b"}, {4, 0, 0, "", "4"}, {0, 0, 2, "", "?"}, {4, 1, 2, "PE", "PE"}, {4, 16, 2, "PE", "PE.b"}};
  for (const auto& c : cases) {
    char name[17], second[9];
    fittingplans::StripTerminalName(1, c.position, 1, c.shift, c.level, c.label, name, second);
    EXPECT_STREQ(second, c.second) << c.position << " " << c.shift << " " << c.level;
  }
  settings[9318] = 0;
}

// A bus-wire potential's terminal wired to a strip terminal of another rail: that
// terminal, read from its own rail's table, is a termination at level 0, and the walk
// goes on through the rail it was on.
TEST_F(ChainRolesTest, AStripTerminalWiredFromAnotherRailIsATermination) {
  PlaceStore& places = CurrentPlaceWithRails({"X1", "X2"});
  auto rail = [](int count, int bus, std::vector<int> used) {
    ConnectionPointTable& table = ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    table.count = static_cast<int16_t>(count);
    // The positions not used are empty and on no bus wire.
    for (int t = 0; t < count; ++t) {
      table.entries[t].inUse = -1;
      for (ConnectionPointLevel& l : table.entries[t].sub) l.potential = -1;
    }
    for (int t : used) {
      ConnectionPointEntry& e = table.entries[t - 1];
      e.inUse = 1;
      e.sub[0].potential = static_cast<int16_t>(bus);
      for (ConnectionPointLevel& l : e.sub)
        for (ConnectionReferenceGroup& slot : l.references) slot.head[0] = 255;
    }
  };
  // Rail 2: terminal 3 carries another bus wire.
  rail(3, 5, {3});
  ASSERT_EQ(WriteFieldConnectionPoints(1, 2, 1), 0);
  // Rail 1: terminals 1 and 2 carry bus wire 0; terminal 1 is wired to rail 2's terminal 3.
  rail(2, 0, {1, 2});
  ConnectionReferenceGroup& wire = ConnectionPoints().entries[0].sub[0].references[1];
  wire.head[0] = fittingplans::kPointStrip;
  wire.head[1] = 1;
  wire.values[1] = 3;
  wire.text[2] = 2;
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  fittingplans::PotentialList()[0].kind = 1;
  fittingplans::BuildTerminationList(0);
  std::vector<std::string> found;
  for (int i = 0; i < fittingplans::TerminationList().Count(); ++i) {
    fittingplans::JunctionPointDescriptor d = fittingplans::TerminationList()[i].point;
    if (d.kind == fittingplans::kPointStrip)
      found.push_back(std::to_string(StripRail(d)) + ":" + std::to_string(d.position) + "/" +
                      std::to_string(fittingplans::StripLevel(d)));
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"1:1/0", "1:2/0", "2:3/0"}));
  DataBaseUnitClose(kConnectionPointsUnit);
  places = PlaceStore{};
}

// The free slots of a strip termination are counted on the strip as its pages show it:
// a terminal bridged to its next neighbour through the upper zones has its neighbour
// connection in zone 0, so three of its four slots are free.
TEST_F(ChainRolesTest, ANeighbourConnectionTakesASlotOfAStripTermination) {
  PlaceStore& places = CurrentPlaceWithRails({"X1"});
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  table.count = 2;
  for (ConnectionPointEntry& e : table.entries) {
    if (&e - table.entries >= 2) break;
    e.inUse = 1;
    for (ConnectionPointLevel& l : e.sub) {
      l.potential = -1;
      for (ConnectionReferenceGroup& slot : l.references) slot.head[0] = 255;
    }
    e.sub[0].potential = 0;
  }
  table.entries[0].sub[0].kind = 1;   // a jumper to the next terminal
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  // Its wire entry: the jumper continues (0x10) as a neighbour connection (0x20) through
  // the upper zones (0x40).
  Create(kConnectionWiresUnit, "ConectPoint.Inf", {2, 64, 0, 255, 0});
  ConnectionWireTable& wires = ConnectionWires();
  std::memset(&wires, 0, sizeof wires);
  wires.count = 2;
  for (int e = 0; e < 2; ++e)
    for (ConnectionWireSlot& slot : wires.entries[e].slot) ConnectionWireSlotDefault(slot, 0);
  wires.entries[0].slot[0].end = 0x10 | 0x20 | 0x40;
  ASSERT_TRUE(WriteFieldConnectionWires(1, 1));
  ASSERT_TRUE(SetConnectionWiresValid(1, 1));
  fittingplans::PotentialList()[0].kind = 1;
  fittingplans::BuildTerminationList(0);
  DataBaseUnitClose(kConnectionWiresUnit);
  std::vector<std::pair<int, int>> found;
  for (int i = 0; i < fittingplans::TerminationList().Count(); ++i)
    if (const fittingplans::TerminationEntry t = fittingplans::TerminationList()[i]; t.point.kind == fittingplans::kPointStrip)
      found.emplace_back(int{t.point.position}, int{t.freeSlots});
  std::sort(found.begin(), found.end());
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), std::make_pair(1, 3));
  DataBaseUnitClose(kConnectionPointsUnit);
  places = PlaceStore{};
}

// A bus-wire potential's terminations are every position of the rail on that bus wire:
// a terminal of state 0 and an empty position the analysis put on it too.
TEST_F(ChainRolesTest, EveryPositionOnTheBusWireIsATermination) {
  PlaceStore& places = CurrentPlaceWithRails({"X1"});
  const struct {
    int8_t state;
    int16_t potential;
  } positions[] = {{2, 0}, {0, 0}, {-1, -1}, {-1, 0}};
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  table.count = static_cast<int16_t>(std::size(positions));
  for (size_t t = 0; t < std::size(positions); ++t) {
    ConnectionPointEntry& e = table.entries[t];
    e.inUse = positions[t].state;
    for (ConnectionPointLevel& l : e.sub) {
      l.potential = -1;
      for (ConnectionReferenceGroup& slot : l.references) slot.head[0] = 255;
    }
    e.sub[0].potential = positions[t].potential;
  }
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  fittingplans::PotentialList()[0].kind = 1;
  fittingplans::BuildAllTerminationLists();
  std::vector<int> found;
  for (int i = 0; i < fittingplans::TerminationList().Count(); ++i)
    if (fittingplans::TerminationList()[i].point.kind == fittingplans::kPointStrip) found.push_back(fittingplans::TerminationList()[i].point.position);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<int>{1, 2, 4})) << "the terminals of states 2 and 0 and the empty position on the bus wire";
  DataBaseUnitClose(kConnectionPointsUnit);
  places = PlaceStore{};
}

// A terminal wired to a device point holds the point as the wire trace gave it: the
// symbol index, then the apparatus, then the point. The device termination made from it
// names that apparatus and point, so the tie's wire reaches the device it names.
TEST_F(ChainRolesTest, ADevicePointWiredToATerminalIsATerminationOfItsOwnApparatus) {
  PlaceStore& places = CurrentPlaceWithRails({"X1"});
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  table.count = 1;
  ConnectionPointEntry& e = table.entries[0];
  e.inUse = 1;
  for (ConnectionPointLevel& l : e.sub) {
    l.potential = -1;
    for (ConnectionReferenceGroup& slot : l.references) slot.head[0] = 255;
  }
  e.sub[0].potential = 0;
  ConnectionReferenceGroup& wire = e.sub[0].references[0];
  wire.head[0] = fittingplans::kPointDevice;
  wire.head[1] = 1;
  wire.values[0] = 2;  // the symbol
  wire.values[1] = 9;  // the apparatus
  wire.values[2] = 4;  // the point of the symbol
  std::memcpy(wire.text, "F1", 3);
  std::memcpy(reinterpret_cast<uint8_t*>(&wire) + 27, "K1:14", 6);
  ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
  fittingplans::PotentialList()[0].kind = 1;
  fittingplans::BuildTerminationList(0);
  std::vector<fittingplans::JunctionPointDescriptor> devices;
  for (int i = 0; i < fittingplans::TerminationList().Count(); ++i)
    if (fittingplans::TerminationList()[i].point.kind == fittingplans::kPointDevice) devices.push_back(fittingplans::TerminationList()[i].point);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].apparatus, 9);
  EXPECT_EQ(devices[0].part, 2);
  EXPECT_EQ(devices[0].point, 4);
  EXPECT_STREQ(devices[0].designation, "F1");
  EXPECT_STREQ(devices[0].pointName, "K1:14");
  DataBaseUnitClose(kConnectionPointsUnit);
  places = PlaceStore{};
}

}  // namespace
