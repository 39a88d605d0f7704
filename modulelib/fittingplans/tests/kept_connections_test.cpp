// The kept connection order of a strip on level 3 of a connection-wire unit written
// here: a generation stores the slots as they stand, a table the analysis rebuilt gets its
// connections back into their kept slots, a changed core stays where it is, and a place
// whose kept state was cleared is neither reordered nor rewritten unless forced.
#include <gtest/gtest.h>

#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "../model/kept_connections.h"
#include "fittingplans/fitting_plans.h"
#include "fitting_fixture.h"
#include "platform_file_faults.h"
#include "pointfiles/point_records.h"
#include "segbase.h"

using namespace modulelib;

namespace {

using namespace fitting_test;

constexpr int kUnit = 10;
constexpr int kStrip = 2;

class KeptConnectionsTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    Create(kUnit, "Mintaprojekt.All\\MEZO__1\\KeptOrder.Inf", {2, 64, 0, 255, 0});
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    FittingFieldTest::TearDown();
  }
  static ConnectionReferenceGroup Device(const char* name) {
    ConnectionReferenceGroup s{};
    s.head[0] = 6;
    std::memcpy(s.text, name, std::strlen(name));
    return s;
  }
  static ConnectionReferenceGroup Core(int cable, int core) {
    ConnectionReferenceGroup s{};
    s.head[0] = 1;
    s.head[1] = 1;
    s.values[1] = static_cast<int16_t>(cable);
    reinterpret_cast<uint8_t*>(&s)[28] = static_cast<uint8_t>(core);
    return s;
  }
  static ConnectionReferenceGroup Free() {
    ConnectionReferenceGroup s{};
    s.head[0] = 255;
    return s;
  }
  // Terminal 0 of the strip with its four first-level slots.
  static void Table(const ConnectionReferenceGroup (&slots)[4]) {
    ConnectionPointTable& t = ConnectionPoints();
    std::memset(&t, 0, sizeof t);
    t.count = 1;
    t.entries[0].inUse = 1;
    for (int s = 0; s < 4; ++s) t.entries[0].sub[0].references[s] = slots[s];
  }
  static int Kind(int slot) { return static_cast<int8_t>(ConnectionPoints().entries[0].sub[0].references[slot].head[0]); }
  static int StoredLength() {
    int count = 0, lengths[256] = {};
    if (DataBaseGetSegmens(kUnit, 3, kPlaceElement, &count, lengths, 256) < 0 || count < kStrip) return -1;
    return lengths[kStrip - 1];
  }
};

TEST_F(KeptConnectionsTest, TheAnalysisReorderingIsUndoneFromTheKeptState) {
  Table({Device("Q1"), Core(5, 2), Free(), Free()});
  EXPECT_EQ(fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0), 0) << "nothing kept yet";
  EXPECT_EQ(StoredLength(), 8 + 432) << "one terminal stored";

  Table({Core(5, 2), Device("Q1"), Free(), Free()});
  EXPECT_EQ(fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 0, 0), 1);
  EXPECT_EQ(Kind(0), 6) << "the device connection is back in its slot";
  EXPECT_EQ(Kind(1), 1);

  Table({Core(5, 3), Device("Q1"), Free(), Free()});
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 0, 0);
  EXPECT_EQ(Kind(1), 1) << "another core of the cable does not match the kept one";
}

TEST_F(KeptConnectionsTest, AClearedKeptStateIsAppliedOnlyWhenForced) {
  Table({Device("Q1"), Core(5, 2), Free(), Free()});
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  const int16_t cleared[2] = {256, 0};
  ASSERT_EQ(DataBaseJellemzoWrite(kUnit, 3, kPlaceElement, cleared, 2), 0);
  Table({Core(5, 2), Device("Q1"), Free(), Free()});
  EXPECT_EQ(fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0), 0);
  EXPECT_EQ(Kind(0), 1) << "not reordered";
  Table({Free(), Free(), Free(), Free()});
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 0, 1);
  Table({Core(5, 2), Device("Q1"), Free(), Free()});
  EXPECT_EQ(fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 0, 1), 1) << "the kept state was not rewritten";
  EXPECT_EQ(Kind(0), 6);
}

// A bus-wire slot (kind 4) is kept by the level's bus wire, not by its own value, and
// matched against the slot's value at 4: the slot whose value names the kept bus wire
// goes back into its slot.
TEST_F(KeptConnectionsTest, ABusWireSlotIsKeptByTheLevelsBusWire) {
  auto busWire = [](int16_t value) {
    ConnectionReferenceGroup s{};
    s.head[0] = 4;
    s.values[0] = value;
    return s;
  };
  Table({busWire(3), Device("Q1"), Free(), Free()});
  ConnectionPoints().entries[0].sub[0].potential = 7;
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  std::vector<uint8_t> stored(8 + 432);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 3, kPlaceElement, kStrip, stored.data(), static_cast<int>(stored.size()), &length), 0);
  EXPECT_EQ(stored[8], 4);
  EXPECT_EQ(stored[9] | stored[10] << 8, 7) << "the level's bus wire";
  Table({Device("Q1"), busWire(7), Free(), Free()});
  ConnectionPoints().entries[0].sub[0].potential = 7;
  EXPECT_EQ(fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 0, 0), 1);
  EXPECT_EQ(Kind(0), 4) << "back in its kept slot";
}

// The cleared flag is written as the two values {flag x 256, 0}, whatever they held.
TEST_F(KeptConnectionsTest, TheClearedFlagIsWrittenAsItsTwoValues) {
  const int16_t before[2] = {0x0155, 0x1234};
  ASSERT_EQ(DataBaseJellemzoWrite(kUnit, 3, kPlaceElement, before, 2), 0);
  for (const int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    ASSERT_EQ(fittingplans::SetKeptStateClearedFlag(kUnit, 1, flag), 0);
    int16_t values[2] = {-1, -1};
    ASSERT_GE(DataBaseJellemzoRead(kUnit, 3, kPlaceElement, values, 2), 0);
    EXPECT_EQ(values[0], flag * 256);
    EXPECT_EQ(values[1], 0);
  }
}

// A terminal of state 0 and an empty position carrying a potential keep their order as
// any terminal does; an empty position without a potential has none kept.
TEST_F(KeptConnectionsTest, EveryHeldPositionKeepsItsOrder) {
  struct Position {
    int8_t state;
    int16_t potential;
    bool kept;
  };
  const Position positions[] = {{2, -1, true}, {0, -1, true}, {-1, -1, false}, {-1, 3, true}};
  const int n = static_cast<int>(std::size(positions));
  auto fill = [&](bool reordered) {
    ConnectionPointTable& t = ConnectionPoints();
    std::memset(&t, 0, sizeof t);
    t.count = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i) {
      ConnectionPointEntry& e = t.entries[i];
      e.inUse = positions[i].state;
      e.sub[0].potential = positions[i].potential;
      e.sub[0].references[reordered ? 1 : 0] = Device("Q1");
      e.sub[0].references[reordered ? 0 : 1] = Core(5, 2);
      e.sub[0].references[2] = e.sub[0].references[3] = Free();
    }
  };
  fill(false);
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  fill(true);
  EXPECT_EQ(fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 0, 0), 1);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(static_cast<int8_t>(ConnectionPoints().entries[i].sub[0].references[0].head[0]), positions[i].kept ? 6 : 1)
        << "state " << static_cast<int>(static_cast<uint8_t>(positions[i].state)) << ", potential "
        << positions[i].potential;
}

}  // namespace

// The strip settings' view of the kept states: a stored state and its restoring seen,
// one strip's state emptied, every state deleted with the place marked cleared.
TEST_F(KeptConnectionsTest, TheStripStatesAreSeenClearedAndDeleted) {
  Table({Device("Q1"), Core(5, 2), Free(), Free()});
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  Table({Core(5, 2), Device("Q1"), Free(), Free()});
  fittingplans::KeptStripState seen = fittingplans::StripKeptState(kUnit, 1, kStrip);
  EXPECT_TRUE(seen.exists);
  EXPECT_TRUE(seen.loaded);
  EXPECT_FALSE(fittingplans::StripKeptState(kUnit, 1, kStrip + 1).exists) << "another strip keeps nothing";

  EXPECT_EQ(fittingplans::KeptStateCleared(kUnit, 1), 0);
  ASSERT_EQ(fittingplans::SetKeptStateClearedFlag(kUnit, 1, 1), 0);
  EXPECT_EQ(fittingplans::KeptStateCleared(kUnit, 1), 1);
  EXPECT_TRUE(fittingplans::StripKeptState(kUnit, 1, kStrip).exists) << "the cleared flag hides nothing from the dialog";
  ASSERT_EQ(fittingplans::SetKeptStateClearedFlag(kUnit, 1, 0), 0);

  EXPECT_EQ(fittingplans::KeptStripStateClear(kUnit, 1, kStrip), 1);
  EXPECT_EQ(StoredLength(), 8);
  EXPECT_FALSE(fittingplans::StripKeptState(kUnit, 1, kStrip).exists);

  Table({Device("Q1"), Core(5, 2), Free(), Free()});
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  EXPECT_EQ(fittingplans::KeptStatesDelete(kUnit, 1), 1);
  EXPECT_EQ(StoredLength(), 8) << "the strip keeps nothing";
  EXPECT_EQ(fittingplans::SetKeptStateClearedFlag(kUnit, 1, 1), 0) << "the place's element stays for its flags";
  EXPECT_EQ(fittingplans::KeptStateCleared(kUnit, 1), 1);
}

// Deleting every kept state of a place: a place the file has no element for has nothing
// to delete, which is not a failed write; a write that fails ends the deletion there and
// leaves the later strips' states as they were.
TEST_F(KeptConnectionsTest, DeletingAllStatesTellsNothingToDeleteFromAFailedWrite) {
  constexpr int kSmallUnit = 11;
  Create(kSmallUnit, "Mintaprojekt.All\\MEZO__1\\KeptSmall.Inf", {2, 64, 0, 8, 0});
  EXPECT_EQ(fittingplans::KeptStatesDelete(kSmallUnit, 1), 0) << "element 40 is past the level's 8 slots";
  DataBaseUnitClose(kSmallUnit);

  for (int strip : {kStrip, kStrip + 1}) {
    Table({Device("Q1"), Core(5, 2), Free(), Free()});
    fittingplans::SyncKeptTerminalConnections(kUnit, 1, strip, 1, 0);
  }
  ASSERT_EQ(StoredLength(), 8 + 432);
  ErrorLogCapture log(drive_);
  ErrorLogHeaderLine("");
  // A full disk for the file, opened again under it.
  PlatformFileFaultSet("KeptOrder.Inf", ERROR_DISK_FULL, 0);
  ASSERT_EQ(DataBaseUnitCloseOpen(kUnit), 0);
  const int32_t deleted = fittingplans::KeptStatesDelete(kUnit, 1);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_EQ(deleted, -1);
  const std::string text = log.Text();
  const size_t first = text.find("[495]");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("[495]", first + 1), std::string::npos) << "one failed write, then no more: " << text;
  EXPECT_TRUE(fittingplans::StripKeptState(kUnit, 1, kStrip + 1).exists) << "the strip after the failed write keeps its state";
}

// A connection-wire file that cannot grow (a full disk): storing a longer kept order tells
// the designer and leaves the old order in the file.
TEST_F(KeptConnectionsTest, AKeptOrderThatCannotBeWrittenIsReported) {
  Table({Device("Q1"), Core(5, 2), Free(), Free()});
  fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  ConnectionPointTable& t = ConnectionPoints();
  t.count = 3;
  for (int k = 1; k < 3; ++k) t.entries[k] = t.entries[0];
  ErrorLogCapture log(drive_);
  ErrorLogHeaderLine("");   // the log file in place before the unit's file is held to its size
  {
    const FilesHeldToSize full(Linux("Mintaprojekt.All/MEZO__1/KeptOrder.Inf"));
    fittingplans::SyncKeptTerminalConnections(kUnit, 1, kStrip, 1, 0);
  }
  EXPECT_NE(log.Text().find("[494]"), std::string::npos) << log.Text();
  EXPECT_EQ(StoredLength(), 8 + 432) << "the old order stays";
}
