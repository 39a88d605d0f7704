// The topology lists of a single-line page: dots shared by their chains, busbars and
// wires refused only when every segment is drawn already, connection dots and their
// kinds, the joins of wires and device lines, crossings and nodes counted once, and the
// findings as they stand in the analysis error list.
#include "stationbus/topology_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "stationbus/check_log.h"
#include "stores/field_records.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class TopologyListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    stationbus::Topology() = stationbus::TopologyLists{};
    std::memset(names_, 0, sizeof names_);
    std::strcpy(names_[0], "E01");
    std::strcpy(names_[1], "Q02");
    stationbus::CheckLog() = stationbus::CheckLogContext{};
    stationbus::CheckLog().fieldNames = names_[0];
  }
  // The log's messages ("[id]") and detail lines, one a line.
  std::string Log() const { return log_.Text(); }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  TempDrive drive_;
  ErrorLogCapture log_{drive_};
  char names_[255][17];
};

TEST_F(TopologyListsTest, ABusbarIsRefusedOnlyWhenEverySegmentIsDrawnAlready) {
  const double first[] = {0, 0, 100, 0, 100, 50};
  const double overlapping[] = {100, 50, 100, 0, 200, 0};   // its first segment lies on the first busbar
  const double drawnTwice[] = {100, 0, 0, 0};
  const double onePoint[] = {5, 5};
  EXPECT_EQ(stationbus::MainRailAdd(0, 3, first, 7, 2170, 3), 0);
  EXPECT_EQ(stationbus::MainRailAdd(1, 3, overlapping, 7, 2170, 3), 0);
  EXPECT_EQ(stationbus::MainRailAdd(2, 2, drawnTwice, 7, 2170, 3), 1);
  EXPECT_EQ(stationbus::MainRailAdd(3, 1, onePoint, 7, 2170, 3), 1);
  EXPECT_EQ(stationbus::Topology().rails.size(), 2u);
  EXPECT_EQ(stationbus::Topology().dots.size(), 4u) << "the chains share their dots";
  EXPECT_EQ(stationbus::Topology().rails[1].dot[0], stationbus::Topology().rails[0].dot[2]);

  stationbus::MainRailRewind();
  int16_t id = 0;
  int count = 0;
  double points[2 * stationbus::kDotChainCapacity];
  ASSERT_EQ(stationbus::MainRailNext(&id, &count, points), 1);
  ASSERT_EQ(stationbus::MainRailNext(&id, &count, points), 1);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(count, 3);
  EXPECT_DOUBLE_EQ(points[4], 200);
  EXPECT_EQ(stationbus::MainRailNext(&id, &count, points), 0);

  // A broken chain is reported and ends the walk.
  stationbus::Topology().rails[0].dot[1] = 99;
  stationbus::MainRailRewind();
  EXPECT_EQ(stationbus::MainRailNext(&id, &count, points), 0);
  const std::string log = Log();
  EXPECT_EQ(Count(log, "[2170]"), 2u) << "the overlap once, the segment drawn twice once";
  EXPECT_EQ(Count(log, " <---> [X=100.00, Y=  0.00]"), 1u) << log;
  EXPECT_EQ(Count(log, "System Error [P011] -Dot list reference mistake in the main rail list!"), 1u);
}

// The page checks' insertion answers whether it reported: a chain drawn again in part
// is reported and still added, one drawn again whole is reported and not added, a
// single point reports and adds nothing.
TEST_F(TopologyListsTest, ThePageChecksInsertionAnswersWhetherItReported) {
  const double first[] = {0, 0, 100, 0};
  const double partly[] = {100, 0, 0, 0, 0, 50};
  const double whole[] = {0, 0, 100, 0};
  const double apart[] = {0, 80, 100, 80};
  const double onePoint[] = {5, 5};
  const struct {
    const char* what;
    int (*add)(int, int, const double*, int, int32_t, int);
    std::vector<stationbus::DotChain>& (*list)();
  } kinds[] = {{"busbars", stationbus::MainRailListAdd, [] () -> std::vector<stationbus::DotChain>& { return stationbus::Topology().rails; }},
               {"wires", stationbus::WireListAdd, [] () -> std::vector<stationbus::DotChain>& { return stationbus::Topology().wires; }}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    stationbus::Topology() = stationbus::TopologyLists{};
    const size_t before = Count(Log(), "[2170]");
    EXPECT_EQ(k.add(0, 2, first, 1, 2170, 3), 0);
    EXPECT_EQ(k.add(1, 3, partly, 1, 2170, 3), 1);
    EXPECT_EQ(k.list().size(), 2u) << "drawn again in part it is added";
    EXPECT_EQ(k.add(2, 2, whole, 1, 2170, 3), 1);
    EXPECT_EQ(k.add(3, 2, apart, 1, 2170, 3), 0);
    EXPECT_EQ(k.add(4, 1, onePoint, 1, 2170, 3), 0);
    EXPECT_EQ(k.list().size(), 3u);
    EXPECT_EQ(Count(Log(), "[2170]") - before, 3u) << "one segment drawn again, then one on both chains\n" << Log();
  }
}

TEST_F(TopologyListsTest, ConnectionDotsAreFoundOnBusbarsAndWiresOrReported) {
  const double rail[] = {0, 0, 100, 0};
  const double wire[] = {50, 0, 50, -40};
  ASSERT_EQ(stationbus::MainRailAdd(0, 2, rail, 3, 2170, 3), 0);
  ASSERT_EQ(stationbus::WireAdd(1, 2, wire, 3, 2169, 3), 0);
  EXPECT_EQ(stationbus::ConnectDotAdd(0, 30, 0, 3, 2168, 3), 0);
  EXPECT_EQ(stationbus::ConnectDotAdd(1, 50, -20, 3, 2168, 3), 0);
  EXPECT_EQ(stationbus::ConnectDotAdd(1, 80, -80, 3, 2168, 3), 0);
  EXPECT_EQ(stationbus::ConnectDotAdd(0, 30.005, 0, 3, 2168, 3), 1) << "within 0.01 of another";
  stationbus::ConnectDotClassify(3, 2174, 0);
  ASSERT_EQ(stationbus::Topology().connectDots.size(), 3u);
  EXPECT_EQ(stationbus::Topology().connectDots[0].kind, stationbus::kConnectDotOnRail);
  EXPECT_EQ(stationbus::Topology().connectDots[1].kind, stationbus::kConnectDotOnWire);
  EXPECT_EQ(stationbus::Topology().connectDots[2].kind, stationbus::kConnectDotFree);
  stationbus::ConnectDotRewind();
  stationbus::ConnectDot dot{};
  int read = 0;
  while (stationbus::ConnectDotNext(&dot)) ++read;
  EXPECT_EQ(read, 3);
  const std::string log = Log();
  EXPECT_EQ(Count(log, "[2168]"), 1u);
  EXPECT_EQ(Count(log, "[2174]"), 1u) << "the dot on nothing";
  EXPECT_EQ(Count(log, "=Q02"), 1u) << "the field of the dot on nothing";
}

TEST_F(TopologyListsTest, WiresJoinEndToEndButNotAcrossAConnectionDot) {
  // A T of three wires meeting at (50, 0).
  const double a[] = {0, 0, 50, 0};
  const double b[] = {50, 0, 100, 0};
  const double c[] = {50, 0, 50, 60};
  ASSERT_EQ(stationbus::WireAdd(0, 2, a, 1, 0, 3), 0);
  ASSERT_EQ(stationbus::WireAdd(0, 2, b, 1, 0, 3), 0);
  ASSERT_EQ(stationbus::WireAdd(0, 2, c, 1, 0, 3), 0);
  const std::vector<stationbus::DotChain> drawn = stationbus::Topology().wires;

  ASSERT_EQ(stationbus::ConnectDotAdd(0, 50, 0, 1, 2168, 3), 0);
  stationbus::MergeWires();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stationbus::Topology().wires[i].count, 2) << "the dot keeps the junction";

  stationbus::Topology().wires = drawn;
  stationbus::ConnectDotListClear();
  stationbus::MergeWires();
  // The first two wires found meeting are one, its middle dot dropped as collinear.
  EXPECT_EQ(stationbus::Topology().wires[0].count, 2);
  EXPECT_EQ(stationbus::Topology().wires[1].count, 0);
  EXPECT_EQ(stationbus::Topology().wires[2].count, 2);
  GeoPoint p{}, q{};
  stationbus::DotGet(stationbus::Topology().wires[0].dot[0], &p);
  stationbus::DotGet(stationbus::Topology().wires[0].dot[1], &q);
  EXPECT_DOUBLE_EQ(p.x, 0) << "A followed by B: B starts where A ends";
  EXPECT_DOUBLE_EQ(q.x, 100);
}

TEST_F(TopologyListsTest, ARunOfWiresListedOutOfOrderJoinsIntoTheFirstWithItsDotsInOrder) {
  // 60 wires of one zigzag (not collinear, so that every dot stays), listed in a
  // scrambled order, and beside it a second run of 3 wires.
  constexpr int kWires = 60;
  std::vector<int> order(kWires);
  for (int i = 0; i < kWires; ++i) order[static_cast<size_t>(i)] = (i * 37) % kWires;
  auto at = [](int i) { return GeoPoint{10.0 * i, (i % 2) * 10.0}; };
  for (const int i : order) {
    const double wire[] = {at(i).x, at(i).y, at(i + 1).x, at(i + 1).y};
    ASSERT_EQ(stationbus::WireAdd(0, 2, wire, 1, 0, 3), 0);
  }
  for (int i = 0; i < 3; ++i) {
    const double wire[] = {10.0 * i, 500.0 + (i % 2) * 10.0, 10.0 * (i + 1), 500.0 + ((i + 1) % 2) * 10.0};
    ASSERT_EQ(stationbus::WireAdd(0, 2, wire, 1, 0, 3), 0);
  }
  stationbus::MergeWires();
  const std::vector<stationbus::DotChain>& wires = stationbus::Topology().wires;
  ASSERT_EQ(wires.size(), static_cast<size_t>(kWires + 3));
  ASSERT_EQ(wires[0].count, kWires + 1);
  for (size_t w = 1; w < wires.size(); ++w) EXPECT_EQ(wires[w].count, w == kWires ? 4 : 0) << w;
  // The run's dots follow the zigzag, one way or the other.
  GeoPoint first{};
  stationbus::DotGet(wires[0].dot[0], &first);
  const bool rising = first.x == 0;
  for (int k = 0; k <= kWires; ++k) {
    GeoPoint p{};
    ASSERT_TRUE(stationbus::DotGet(wires[0].dot[k], &p));
    const GeoPoint want = at(rising ? k : kWires - k);
    EXPECT_DOUBLE_EQ(p.x, want.x) << k;
    EXPECT_DOUBLE_EQ(p.y, want.y) << k;
  }
}

// A run longer than a chain may be: the first chain takes wires until it holds 256 dots,
// the join past them is not made, and the rest of the run joins into the next wire. A
// polyline of more than 256 points is not taken.
TEST_F(TopologyListsTest, AJoinStopsAtAChainsCapacity) {
  constexpr int kWires = 300;
  auto at = [](int i) { return GeoPoint{10.0 * i, (i % 2) * 10.0}; };
  for (int i = 0; i < kWires; ++i) {
    const double wire[] = {at(i).x, at(i).y, at(i + 1).x, at(i + 1).y};
    ASSERT_EQ(stationbus::WireAdd(0, 2, wire, 1, 0, 3), 0);
  }
  stationbus::MergeWires();
  const std::vector<stationbus::DotChain>& wires = stationbus::Topology().wires;
  ASSERT_EQ(wires.size(), static_cast<size_t>(kWires));
  const int capacity = stationbus::kDotChainCapacity;
  for (int w = 0; w < kWires; ++w)
    EXPECT_EQ(wires[static_cast<size_t>(w)].count, w == 0 ? capacity : w == capacity - 1 ? kWires - capacity + 2 : 0) << w;
  // Read back whole: each chain's points, the emptied ones as none.
  stationbus::WireRewind();
  std::vector<double> points(2 * capacity);
  std::vector<std::vector<double>> read;
  int16_t id = 0;
  int count = 0;
  while (stationbus::WireNext(&id, &count, points.data()) == 1)
    if (count > 0) read.emplace_back(points.begin(), points.begin() + 2 * count);
  ASSERT_EQ(read.size(), 2u);
  const int starts[] = {0, capacity - 1};
  for (size_t r = 0; r < 2; ++r)
    for (size_t k = 0; 2 * k < read[r].size(); ++k) {
      const GeoPoint want = at(starts[r] + static_cast<int>(k));
      ASSERT_DOUBLE_EQ(read[r][2 * k], want.x) << r << " " << k;
      ASSERT_DOUBLE_EQ(read[r][2 * k + 1], want.y) << r << " " << k;
    }

  std::vector<double> tooLong(2 * (capacity + 1));
  for (int i = 0; i <= capacity; ++i) tooLong[2 * static_cast<size_t>(i)] = i;
  EXPECT_EQ(stationbus::WireAdd(0, capacity + 1, tooLong.data(), 1, 0, 3), 1);
  EXPECT_EQ(stationbus::WireAdd(0, capacity, tooLong.data(), 1, 0, 3), 0);
  EXPECT_EQ(wires.back().count, capacity);
}

TEST_F(TopologyListsTest, DeviceLinesJoinPerDeviceAndTheirDuplicatesAreLogged) {
  const double a[] = {0, 0, 10, 0};
  const double b[] = {10, 0, 10, 10};
  const double again[] = {10, 0, 0, 0};
  ASSERT_EQ(stationbus::DeviceLineAdd(5, 1, 2, 2, a, 2169), 0);
  ASSERT_EQ(stationbus::DeviceLineAdd(6, 1, 2, 2, b, 2169), 0);
  ASSERT_EQ(stationbus::DeviceLineAdd(5, 1, 2, 2, b, 2169), 0) << "another device's line does not count";
  EXPECT_EQ(stationbus::DeviceLineAdd(5, 1, 2, 2, again, 2169), 1);
  stationbus::MergeDeviceLines();
  EXPECT_EQ(stationbus::Topology().deviceLines[0].count, 3);
  EXPECT_EQ(stationbus::Topology().deviceLines[1].count, 2) << "device 6 stays apart";
  EXPECT_EQ(stationbus::Topology().deviceLines[2].count, 0);

  stationbus::Topology().deviceLines[0].dot[2] = -4;
  EXPECT_EQ(stationbus::DeviceLineAdd(5, 1, 2, 2, b, 0), 1) << "a broken line ends the insertion";
  EXPECT_EQ(Count(Log(), "System Error [G005] -Dot list reference mistake in the line list!"), 1u);
}

TEST_F(TopologyListsTest, TheFourEndToEndJoinsKeepTheDotsInOrder) {
  const struct {
    double a[4], b[4];
    double xs[3];
  } cases[] = {
      {{10, 0, 0, 0}, {10, 0, 20, 0}, {0, 10, 20}},    // both start at 10
      {{0, 0, 10, 0}, {10, 0, 20, 0}, {0, 10, 20}},    // B starts where A ends
      {{10, 0, 20, 0}, {0, 0, 10, 0}, {20, 10, 0}},    // B ends where A starts
      {{0, 0, 10, 0}, {20, 0, 10, 0}, {0, 10, 20}},    // both end at 10
  };
  for (const auto& c : cases) {
    stationbus::Topology() = stationbus::TopologyLists{};
    ASSERT_EQ(stationbus::DeviceLineAdd(1, 1, 1, 2, c.a, 0), 0);
    ASSERT_EQ(stationbus::DeviceLineAdd(1, 1, 1, 2, c.b, 0), 0);
    stationbus::MergeDeviceLines();
    const stationbus::DotChain& joined = stationbus::Topology().deviceLines[0];
    ASSERT_EQ(joined.count, 3) << c.xs[0];
    for (int i = 0; i < 3; ++i) {
      GeoPoint p{};
      stationbus::DotGet(joined.dot[i], &p);
      EXPECT_DOUBLE_EQ(p.x, c.xs[i]) << c.xs[0] << " " << i;
    }
  }
}

TEST_F(TopologyListsTest, CrossingsAndNodesNearAnotherOfTheirKindCountOnce) {
  stationbus::Topology().fltDelta = 0.05;
  EXPECT_EQ(stationbus::CrossingAdd(5, stationbus::kCrossingRail, 1, 10, 10), 1);
  EXPECT_EQ(stationbus::CrossingAdd(5, stationbus::kCrossingRail, 0, 10.04, 10), 0);
  EXPECT_EQ(stationbus::CrossingAdd(5, stationbus::kCrossingWire, 0, 10, 10), 1);
  EXPECT_EQ(stationbus::CrossingAdd(6, stationbus::kCrossingRail, 0, 10, 10), 1);
  EXPECT_EQ(stationbus::Topology().crossings.size(), 3u);

  stationbus::NodeEntry node{};
  node.page = 2;
  node.x = 1;
  NodeAdd(node);
  node.x = 1.03;
  NodeAdd(node);
  node.page = 3;
  NodeAdd(node);
  ASSERT_EQ(stationbus::NodeRewind(), 2);
  stationbus::NodeEntry read{};
  ASSERT_EQ(stationbus::NodeNext(&read), 1);
  stationbus::NodeSetNames("SIN1", "Gyujtosin", nullptr);
  stationbus::NodeSetStatus(4);
  ASSERT_EQ(stationbus::NodeGet(0, &read), 1);
  EXPECT_STREQ(read.name, "SIN1");
  EXPECT_STREQ(read.text2, "Gyujtosin");
  EXPECT_EQ(read.status, 4);
  EXPECT_EQ(stationbus::NodeGet(2, &read), 0);

  stationbus::SsdElement element{};
  element.deviceNumber = 12;
  stationbus::SsdElementAdd(element);
  stationbus::SsdElementRewind();
  stationbus::SsdElementMark(stationbus::kSsdExported);   // nothing read yet: nothing marked
  ASSERT_EQ(stationbus::SsdElementNext(&element), 1);
  stationbus::SsdElementMark(stationbus::kSsdExported);
  EXPECT_EQ(stationbus::Topology().elements[0].flags, stationbus::kSsdExported);
  EXPECT_EQ(stationbus::SsdElementNext(&element), 0);
}

// Busbar points outside the rectangle and points two busbars share are reported with
// the busbar's name and code and the point; a busbar's own chains may meet.
TEST_F(TopologyListsTest, RailPointsOutsideTheRectangleOrSharedByTwoBusbarsAreReported) {
  BusWireRecord& bars = FieldRecords().busWires;
  std::strcpy(bars.name[0], "GY1");
  std::strcpy(bars.text[0], "Sin 1");
  std::strcpy(bars.name[1], "GY2");
  const double first[] = {0, 0, 100, 0}, own[] = {100, 0, 100, 40}, second[] = {100, 0, 250, 0};
  ASSERT_EQ(stationbus::MainRailAdd(0, 2, first, 1, 0, 3), 0);
  ASSERT_EQ(stationbus::MainRailAdd(0, 2, own, 1, 0, 3), 0);
  ASSERT_EQ(stationbus::MainRailAdd(1, 2, second, 1, 0, 3), 0);
  stationbus::MainRailPointsCheck(0, 0, 200, 50, 2181, 2182);
  const std::string log = Log();
  EXPECT_EQ(Count(log, "[2181]"), 1u) << log;   // (250, 0) only
  EXPECT_NE(log.find("[X=250.00, Y=  0.00]"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "[2182]"), 2u) << log;   // (100, 0) of both chains of GY1
  EXPECT_NE(log.find("'GY1' [Sin 1]"), std::string::npos) << log;
  // Without a rectangle no point is outside.
  stationbus::MainRailPointsCheck(1, 1, 0, 0, 2181, 2182);
  EXPECT_EQ(Count(Log(), "[2181]"), 1u);
  bars = BusWireRecord{};
}

}  // namespace
