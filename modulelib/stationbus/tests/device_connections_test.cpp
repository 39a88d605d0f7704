// The terminals of the devices on a single-line page: device lines met with busbars,
// wires and other devices, the nodes made where a connection has none, the devices
// with more than four connections, and the nodes along one wire made one.
#include "../device_connections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "cp1250.h"
#include "stationbus/check_log.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr int kPage = 3;

class DeviceConnectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stationbus::Topology() = stationbus::TopologyLists{};
    stationbus::Topology().fltDelta = 0.01;
    stationbus::CheckLog() = stationbus::CheckLogContext{};
  }
  static void Device(int16_t number, std::vector<double> line) {
    stationbus::SsdElement e{};
    e.flags = stationbus::kSsdPrimary;
    e.deviceNumber = number;
    e.symbolPage = kPage;
    bool known = false;
    for (const stationbus::SsdElement& listed : stationbus::Topology().elements) known = known || listed.deviceNumber == number;
    if (!known) stationbus::SsdElementAdd(e);
    ASSERT_EQ(stationbus::DeviceLineAdd(number, 1, kPage, static_cast<int>(line.size() / 2), line.data(), 0), 0);
  }
  static void Node(uint8_t kind, double x, double y) {
    stationbus::NodeEntry node{};
    node.kind = kind;
    node.page = kPage;
    node.x = x;
    node.y = y;
    NodeAdd(node);
  }
  static const stationbus::SsdElement& Element(int16_t number) {
    for (const stationbus::SsdElement& e : stationbus::Topology().elements)
      if (e.deviceNumber == number) return e;
    static const stationbus::SsdElement none{};
    return none;
  }
  // The element's terminals as "x,y" texts, in slot order.
  static std::vector<std::string> Terminals(int16_t number) {
    const stationbus::SsdElement& e = Element(number);
    std::vector<std::string> out;
    for (int k = 0; k < stationbus::kSsdTerminals && e.terminalPage[k] > 0; ++k) {
      EXPECT_EQ(e.terminalPage[k], kPage);
      out.push_back(std::to_string(static_cast<int>(e.terminalPoint[k][0])) + "," +
                    std::to_string(static_cast<int>(e.terminalPoint[k][1])));
    }
    return out;
  }
  static std::vector<std::string> Nodes() {
    std::vector<std::string> out;
    for (const stationbus::NodeEntry& n : stationbus::Topology().nodes)
      out.push_back(std::to_string(n.kind) + "@" + std::to_string(static_cast<int>(n.x)) + "," +
                    std::to_string(static_cast<int>(n.y)));
    return out;
  }
  // The log's messages ("[id]") and detail lines, one a line.
  std::string Log() const { return log_.Text(); }
  TempDrive drive_;
  ErrorLogCapture log_{drive_};
};

using Strings = std::vector<std::string>;

TEST_F(DeviceConnectionsTest, BreakersOnABusbarWithoutDotsShareTheNodeAtTheFirstFootPoint) {
  const double rail[] = {0, 0, 100, 0};
  ASSERT_EQ(stationbus::MainRailAdd(4, 2, rail, kPage, 0, 3), 0);
  Device(1, {30, 0, 30, -20});   // its lower end meets nothing
  Device(2, {60, 0, 60, -20});
  stationbus::EvaluatePlanPageGraphics(kPage);
  EXPECT_EQ(Nodes(), Strings{"1@30,0"});
  EXPECT_EQ(stationbus::Topology().nodes[0].group, 4) << "the busbar's index";
  EXPECT_EQ(Terminals(1), Strings{"30,0"});
  EXPECT_EQ(Terminals(2), Strings{"30,0"}) << "the node on the segment nearest its foot";
  EXPECT_TRUE(stationbus::Topology().crossings.empty()) << "emptied after the page";
}

TEST_F(DeviceConnectionsTest, TwoDevicesJoinedByAWireMeetAtTheMiddleOfItsSegment) {
  const double wire[] = {0, -10, 0, -30};
  ASSERT_EQ(stationbus::WireAdd(0, 2, wire, kPage, 0, 3), 0);
  Device(1, {0, 0, 0, -10});
  Device(2, {0, -30, 0, -40});
  Device(7, {50, 0, 50, -10});   // on another page: not evaluated
  stationbus::Topology().elements.back().symbolPage = kPage + 1;
  stationbus::EvaluatePlanPageGraphics(kPage);
  EXPECT_EQ(Nodes(), Strings{"3@0,-20"});
  EXPECT_EQ(stationbus::Topology().nodes[0].group, 255) << "in no field";
  EXPECT_EQ(Terminals(1), Strings{"0,-20"});
  EXPECT_EQ(Terminals(2), Strings{"0,-20"});
  EXPECT_EQ(Terminals(7), Strings{});
}

TEST_F(DeviceConnectionsTest, DevicesWhoseLineEndsTouchGetOneJunctionAndItRunsOnToTheirChain) {
  Device(1, {0, 0, 10, 0});
  Device(2, {10, 0, 20, 0});
  Device(3, {5, 10, 5, 0});   // ends on the middle of device 1's line
  stationbus::EvaluatePlanPageGraphics(kPage);
  EXPECT_EQ(Nodes(), Strings{"3@10,0"});
  for (int16_t d : {1, 2, 3}) EXPECT_EQ(Terminals(d), Strings{"10,0"}) << d;
}

TEST_F(DeviceConnectionsTest, ADeviceDrawnOntoALineThatMeetsABusbarTakesTheBusbarNode) {
  const double rail[] = {-50, 5, 50, 5};
  ASSERT_EQ(stationbus::MainRailAdd(0, 2, rail, kPage, 0, 3), 0);
  Device(1, {0, 5, 0, -20});
  Device(2, {-10, -10, 0, -10});   // a disconnector ending on the breaker's line
  stationbus::EvaluatePlanPageGraphics(kPage);
  EXPECT_EQ(Nodes(), Strings{"1@0,5"});
  EXPECT_EQ(Terminals(1), Strings{"0,5"});
  EXPECT_EQ(Terminals(2), Strings{"0,5"}) << "the busbar node's point, never (0, 0)";
}

TEST_F(DeviceConnectionsTest, ADeviceOfTooManyConnectionsLogsTheRuleOfTheFifth) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
  ModuleResourceInstance() = LoadLibraryA(windows);
  ASSERT_NE(ModuleResourceInstance(), nullptr);
  const std::string tail = "A készüléknek négynél több csatlakozása van; a további csatlakozás elmarad.\n";
  // Device 1 crosses five chains at x = 50; with rule D device 2 crosses the wires too.
  const struct {
    bool rails;
    double nodeX;   // a node on every chain at this x, or none (< 0)
    bool secondDevice;
    std::string log;
  } cases[] = {
      {true, 50, false, "System Error [G008] -" + tail},
      {false, 80, false, "System Error [G010] -" + tail},
      {true, -1, false, "System Error [G011] -" + tail},
      {false, -1, true, "System Error [G012] -" + tail + "System Error [G012] -" + tail},
  };
  for (const auto& c : cases) {
    stationbus::Topology() = stationbus::TopologyLists{};
    stationbus::CheckMessage(c.rails ? 1 : 2);   // the log's lines are read after a message
    const std::string before = Log();
    for (int i = 0; i < 5; ++i) {
      const double y = -10.0 * i;
      const double chain[] = {0, y, 100, y};
      ASSERT_EQ(c.rails ? stationbus::MainRailAdd(i, 2, chain, kPage, 0, 3) : stationbus::WireAdd(0, 2, chain, kPage, 0, 3), 0);
      if (c.nodeX >= 0) Node(stationbus::kNodeWire, c.nodeX, y);
    }
    Device(1, {50, 10, 50, -50});
    if (c.secondDevice) Device(2, {80, 10, 80, -50});
    stationbus::EvaluatePlanPageGraphics(kPage);
    EXPECT_EQ(Terminals(1).size(), 4u) << c.log;
    EXPECT_EQ(stationbus::Topology().nodes.size(), c.nodeX >= 0 ? 5u : 4u) << "no node for a connection dropped";
    EXPECT_EQ(Log().substr(before.size()), c.log);
  }
  FreeLibrary(ModuleResourceInstance());
  ModuleResourceInstance() = nullptr;
}

TEST_F(DeviceConnectionsTest, TheNodesAlongAWireMoveOntoItsRepresentative) {
  const double wire[] = {0, 0, 0, -40};
  ASSERT_EQ(stationbus::WireAdd(0, 2, wire, kPage, 0, 3), 0);
  Node(stationbus::kNodeRail, 0, 0);   // the busbar dot at the wire's end
  Node(stationbus::kNodeWire, 0, -20);
  stationbus::SsdElement e{};
  e.flags = stationbus::kSsdPrimary;
  e.deviceNumber = 9;
  e.symbolPage = kPage;
  e.terminalPage[0] = kPage;
  e.terminalPoint[0][1] = -20;
  stationbus::SsdElementAdd(e);
  GeoPoint representative{};
  ASSERT_EQ(stationbus::WireRepresentativeNode(0, kPage, &representative), 1);
  EXPECT_DOUBLE_EQ(representative.y, 0);
  stationbus::MergeWireNodes(kPage);
  EXPECT_EQ(Nodes(), Strings{"1@0,0"});
  EXPECT_EQ(Terminals(9), Strings{"0,0"});

  // A node where two wires meet stands for both; a wire without a node has none.
  stationbus::Topology() = stationbus::TopologyLists{};
  const double a[] = {0, 0, 0, -40}, b[] = {0, -40, 30, -40}, lone[] = {100, 0, 100, -40};
  ASSERT_EQ(stationbus::WireAdd(0, 2, a, kPage, 0, 3), 0);
  ASSERT_EQ(stationbus::WireAdd(0, 2, b, kPage, 0, 3), 0);
  ASSERT_EQ(stationbus::WireAdd(0, 2, lone, kPage, 0, 3), 0);
  Node(stationbus::kNodeWire, 0, -20);
  Node(stationbus::kNodeJunction, 0, -40);
  Node(stationbus::kNodeWire, 15, -40);
  EXPECT_EQ(stationbus::WireEndNode(0, 1, kPage, &representative), 1);
  EXPECT_EQ(stationbus::PointOnOtherWire(0, {0, -40}), 1);
  EXPECT_EQ(stationbus::PointOnOtherWire(0, {0, -20}), 0);
  EXPECT_EQ(stationbus::WireRepresentativeNode(2, kPage, &representative), 0);
  stationbus::MergeWireNodes(kPage);
  EXPECT_EQ(Nodes(), Strings{"3@0,-40"});
}

// The merge as a plain walk: each wire's representative found over the whole list, the
// nodes on each of its segments (as listed when the segment's turn comes) taken out of
// the list at once, their terminals moved onto the representative.
void PlainWireNodeMerge(int page) {
  stationbus::TopologyLists& t = stationbus::Topology();
  const double delta = t.fltDelta;
  auto near = [&](GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y) <= delta; };
  for (size_t w = 0; w < t.wires.size(); ++w) {
    GeoPoint representative{};
    if (!stationbus::WireRepresentativeNode(static_cast<int>(w), page, &representative)) continue;
    for (const stationbus::Segment& s : stationbus::ChainSegments(t.wires[w])) {
      std::vector<stationbus::NodeEntry> on;
      for (const stationbus::NodeEntry& n : t.nodes) {
        GeoPoint foot{};
        if (PointNearSegment(s.first, s.second, {n.x, n.y}, foot, delta)) on.push_back(n);
      }
      for (const stationbus::NodeEntry& n : on) {
        if (n.page != page || n.kind == stationbus::kNodeRail || near({n.x, n.y}, representative)) continue;
        for (stationbus::SsdElement& e : t.elements)
          for (int k = 0; k < stationbus::kSsdTerminals; ++k)
            if (e.terminalPage[k] == page && near({e.terminalPoint[k][0], e.terminalPoint[k][1]}, {n.x, n.y})) {
              e.terminalPoint[k][0] = representative.x;
              e.terminalPoint[k][1] = representative.y;
            }
        for (size_t i = 0; i < t.nodes.size(); ++i)
          if (std::memcmp(&t.nodes[i], &n, sizeof n) == 0) {
            t.nodes.erase(t.nodes.begin() + static_cast<std::ptrdiff_t>(i));
            break;
          }
      }
    }
  }
}

// Generated pages on a coarse lattice, so that wires touch and cross, nodes lie on
// wires, at their ends, where they meet and beside them, some on another page, and
// devices have terminals on them: the merge leaves the nodes and terminals the plain
// walk leaves.
TEST_F(DeviceConnectionsTest, TheMergeLeavesWhatThePlainWalkLeavesOnGeneratedPages) {
  const struct {
    int wires, nodes, lattice;
  } cases[] = {{1, 3, 3}, {4, 10, 4}, {12, 40, 6}, {40, 120, 10}, {150, 400, 16}, {400, 1200, 30}};
  std::mt19937 random(57);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  for (const auto& c : cases) {
    for (int round = 0; round < 3; ++round) {
      stationbus::Topology() = stationbus::TopologyLists{};
      stationbus::Topology().fltDelta = 0.01;
      const double step = 10;
      for (int w = 0; w < c.wires; ++w) {
        std::vector<double> points;
        int x = pick(c.lattice), y = pick(c.lattice);
        points.insert(points.end(), {x * step, y * step});
        for (int k = 0, bends = 1 + pick(3); k < bends; ++k) {
          const int along = 1 + pick(c.lattice / 2 + 1);
          (pick(2) ? x : y) += pick(2) ? along : -along;
          points.insert(points.end(), {x * step, y * step});
        }
        stationbus::WireAdd(0, static_cast<int>(points.size() / 2), points.data(), kPage, 0, 3);
      }
      for (int n = 0; n < c.nodes; ++n) {
        const uint8_t kinds[] = {stationbus::kNodeRail, stationbus::kNodeWire, stationbus::kNodeJunction};
        // Mostly on the lattice or halfway, now and then a little beside it.
        const double x = pick(2 * c.lattice) * step / 2 + (pick(8) == 0 ? 0.004 : 0);
        const double y = pick(2 * c.lattice) * step / 2 + (pick(8) == 0 ? 0.5 : 0);
        stationbus::NodeEntry node{};
        node.kind = kinds[pick(3)];
        node.page = static_cast<int16_t>(pick(6) == 0 ? kPage + 1 : kPage);
        node.number = n;
        node.x = x;
        node.y = y;
        stationbus::Topology().nodes.push_back(node);
      }
      for (int d = 0; d < c.nodes / 3 + 1; ++d) {
        stationbus::SsdElement e{};
        e.flags = stationbus::kSsdPrimary;
        e.deviceNumber = static_cast<int16_t>(d + 1);
        e.symbolPage = kPage;
        for (int k = 0; k < 2; ++k) {
          const stationbus::NodeEntry& at = stationbus::Topology().nodes[static_cast<size_t>(pick(c.nodes))];
          e.terminalPage[k] = at.page;
          e.terminalPoint[k][0] = at.x;
          e.terminalPoint[k][1] = at.y;
        }
        stationbus::Topology().elements.push_back(e);
      }
      const stationbus::TopologyLists start = stationbus::Topology();
      PlainWireNodeMerge(kPage);
      const stationbus::TopologyLists plain = stationbus::Topology();
      stationbus::Topology() = start;
      stationbus::MergeWireNodes(kPage);
      const stationbus::TopologyLists& merged = stationbus::Topology();
      const std::string label = std::to_string(c.wires) + " wires, round " + std::to_string(round);
      ASSERT_EQ(merged.nodes.size(), plain.nodes.size()) << label;
      if (c.wires >= 12) {
        EXPECT_LT(merged.nodes.size(), start.nodes.size()) << label << ": the page merges nothing";
      }
      for (size_t i = 0; i < plain.nodes.size(); ++i)
        EXPECT_EQ(merged.nodes[i].number, plain.nodes[i].number) << label << ", node " << i;
      ASSERT_EQ(merged.elements.size(), plain.elements.size());
      for (size_t i = 0; i < plain.elements.size(); ++i)
        for (int k = 0; k < 2; ++k) {
          EXPECT_EQ(merged.elements[i].terminalPoint[k][0], plain.elements[i].terminalPoint[k][0]) << label;
          EXPECT_EQ(merged.elements[i].terminalPoint[k][1], plain.elements[i].terminalPoint[k][1]) << label;
        }
    }
  }
}

}  // namespace
