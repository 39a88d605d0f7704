// The routing network of the cable laying analysis on small networks made in memory:
// the growable tables, the channels cut at their breaks, the places connected by their
// footprints and heights, the pairs and their cables, the route search's cases, the
// cables' route lengths, and the two reports against their golden files.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "drawing_settings_record.h"
#include "frame/worker.h"
#include "network/cable_end_places.h"
#include "network/channel_reports.h"
#include "drawing_size.h"
#include "network/network_gathering.h"
#include "network/network_page.h"
#include "network/route_search.h"
#include "network_generator.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

using netgen::AddCable;
using netgen::AddChannel;
using netgen::AddPlace;
using netgen::Channel;

class NetworkTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    WorkerKeepRunningSet(1);
    netgen::Clear();
  }
  void TearDown() override {
    netgen::Clear();
    DrawingTest::TearDown();
  }
  // The model steps of the analysis over page 1, as the worker runs them.
  static void Gather() {
    AttachPlacesOnPage(1);
    SplitPageChannels(1);
    BuildPlacePairs();
    AssignCablesToPairs();
  }
  // A ring with a branch, three places, and cables on two pairs; one pair has no way.
  static void SmallNetwork() {
    AddChannel(Channel(0, 0, 1000, 0, 100));
    AddChannel(Channel(1000, 0, 1000, 800, 80));
    AddChannel(Channel(1000, 800, 0, 800, 100));
    AddChannel(Channel(0, 800, 0, 0, 100));
    AddChannel(Channel(3000, 0, 4000, 0, 50));
    AddPlace({"=F1", "+A1", 300, 0, 0, 0, 120});
    AddPlace({"=F1", "+B,2", 600, 800, 0, 0, 80});
    AddPlace({"=F2", "+C", 3500, 0});
    std::snprintf(PlaceRow(1).data.data.description, sizeof PlaceRow(1).data.data.description, "%s", "Szekrény,1"_cp.c_str());
    AddCable("=F1", "+A1", "=F1", "+B,2");
    AddCable("=F1", "+B,2", "=F1", "+A1");
    AddCable("=F1", "+A1", "=F2", "+C");
    Gather();
    SearchAllPlaceRoutes();
    EvaluatePlaceRoutes();
    cablelists::CableListRow(1).pathIndex = 1;
  }
  // Two connected places of the cable allowance given, one cable between them, and their
  // pair given routes of the lengths given.
  static bool OneCableOnRoutes(double allowance, const std::vector<double>& routes) {
    netgen::Clear();
    AddPlace({"=F1", "+A", 0, 0, 0, 0, allowance, 1, 0x13});
    AddPlace({"=F1", "+B", 1, 1, 0, 0, allowance, 1, 0x13});
    AddCable("=F1", "+A", "=F1", "+B");
    BuildPlacePairs();
    AssignCablesToPairs();
    if (Network().pairs.Count != 1) return false;
    PlacePair& p = Network().pairRows[0];
    for (double length : routes) {
      if (TableReserve(&p.Paths, &p.PathRows, 1) != 0) return false;
      p.PathRows[p.Paths.Count] = ChanelPath{};
      p.PathRows[p.Paths.Count++].Length = length;
    }
    return true;
  }
  // Two connected places on an empty network and a channel far from them.
  static void TwoPlaces() {
    netgen::Clear();
    AddChannel(Channel(-2000, -2000, 2000, -2000));
    AddPlace({"=F1", "+A", 0, 0, 0, 0, 0, 1, 0x13});
    AddPlace({"=F1", "+B", 1, 1, 0, 0, 0, 1, 0x13});
  }
  // A middle piece, starting at place `place` unless it is -1.
  static bool Piece(const RoutePoint& start, const RoutePoint& end, int32_t place) {
    NetworkTables& n = Network();
    if (TableReserve(&n.segments, &n.segmentRows, 4) != 0) return false;
    ChanelSegment& row = n.segmentRows[n.segments.Count++];
    row = ChanelSegment{};
    row.Kind = place >= 0 ? kSegmentMiddle | kSegmentAtPlace : kSegmentMiddle;
    row.PlaceIndex = place >= 0 ? place : 0;
    const double a[3] = {start.x, start.y, start.z}, b[3] = {end.x, end.y, end.z};
    std::memcpy(row.Start, a, sizeof a);
    std::memcpy(row.End, b, sizeof b);
    return true;
  }
  static std::vector<std::vector<int32_t>> Routes(int32_t pair) {
    std::vector<std::vector<int32_t>> out;
    const PlacePair& p = Network().pairRows[pair];
    for (int32_t j = 0; j < p.Paths.Count; ++j)
      out.emplace_back(p.PathRows[j].SegmentRows, p.PathRows[j].SegmentRows + p.PathRows[j].Segments.Count);
    return out;
  }
};

TEST_F(NetworkTest, TablesGrowKeepingTheirRowsAndFreeEverything) {
  TableDescriptor d{};
  int32_t* rows = nullptr;
  ASSERT_EQ(TableReserve(&d, &rows, 4), 0);
  EXPECT_EQ(d.Capacity, 4);
  EXPECT_EQ(d.Count, 0);
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_EQ(TableReserve(&d, &rows, 4), 0);
    rows[d.Count++] = 10 + i;
  }
  EXPECT_EQ(d.Capacity, 4) << "four rows fit the first block";
  ASSERT_EQ(TableReserve(&d, &rows, 4), 0);
  EXPECT_EQ(d.Capacity, 8);
  EXPECT_EQ(std::vector<int32_t>(rows, rows + 4), (std::vector<int32_t>{10, 11, 12, 13}));
  MemBlockFreeClear(&d, &rows);
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(d.Capacity + d.Count + d.Handle + d.Current, 0);

  // Pairs without routes: only their cable lists and the table go.
  NetworkTables& n = Network();
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(TableReserve(&n.pairs, &n.pairRows, 4), 0);
    PlacePair& p = n.pairRows[n.pairs.Count++];
    std::memset(&p, 0, sizeof p);
    ASSERT_EQ(TableReserve(&p.Cables, &p.CableRows, 3), 0);
    p.Cables.Count = 3;
  }
  FreePlacePairTable();
  EXPECT_EQ(n.pairRows, nullptr);
  EXPECT_EQ(n.pairs.Count, 0);

  char names[3][35] = {"X10", "X2", "A"};
  const int32_t order[3] = {0, 1, 2};
  EXPECT_GT(PlaceNameCompare(&names[0][0], order, 0, 1), 0) << "X2 before X10";
  EXPECT_LT(PlaceNameCompare(&names[0][0], order, 2, 1), 0);
  EXPECT_EQ(PlaceNameCompare(&names[0][0], order, 1, 1), 0);
}

TEST_F(NetworkTest, ChannelsAreCutAtTheirBreaksIntoPiecesOfTheirKinds) {
  struct Piece {
    uint8_t kind;
    double x1, x2;
    int32_t place;
  };
  const struct {
    const char* what;
    std::vector<std::pair<uint8_t, double>> breaks;  // kind, position
    std::vector<Piece> pieces;
  } cases[] = {
      {"no breaks: the whole channel", {}, {{kSegmentWhole, 0, 700, 0}}},
      {"breaks at 0.5 and 700: only the middle piece", {{1, 0.5}, {1, 700}}, {{kSegmentMiddle, 0.5, 700, 0}}},
      {"a join at 200 and places below and above",
       {{1, 200}, {4, 300}, {8, 500}},
       {{kSegmentFirst, 0, 200, 0},
        {kSegmentMiddle, 200, 300, 0},
        {kSegmentMiddle | kSegmentAtPlace, 300, 500, 7},
        {kSegmentLast | kSegmentAtPlace | kSegmentPlaceAbove, 500, 700, 8}}},
  };
  for (const auto& c : cases) {
    netgen::Clear();
    ChanelElement e = Channel(0, 0, 700, 0, 100, 100, 30);
    for (const auto& [kind, at] : c.breaks) {
      ChanelBreak& b = e.data.breaks[e.data.breakCount++];
      b = ChanelBreak{};
      b.kind = kind;
      b.position = at;
      b.place = kind == 4 ? 7 : kind == 8 ? 8 : 0;
      b.gapStart = kind == 4 ? 12.5 : 0;
    }
    AddChannel(e);
    SplitChannelIntoSegments(0);
    const NetworkTables& n = Network();
    ASSERT_EQ(n.segments.Count, static_cast<int32_t>(c.pieces.size())) << c.what;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const ChanelSegment& s = n.segmentRows[i];
      EXPECT_EQ(s.Kind, c.pieces[i].kind) << c.what << " piece " << i;
      EXPECT_NEAR(s.Start[0], c.pieces[i].x1, 1e-9) << c.what;
      EXPECT_NEAR(s.End[0], c.pieces[i].x2, 1e-9) << c.what;
      EXPECT_NEAR(s.Start[2], 100 - 70 * c.pieces[i].x1 / 700, 1e-9) << c.what << ": elevation along the channel";
      if (s.Kind & kSegmentAtPlace) {
        EXPECT_EQ(s.PlaceIndex, c.pieces[i].place) << c.what;
      }
      if (s.PlaceIndex == 7) {
        EXPECT_EQ(s.VerticalOffset, 12.5);
      }
    }
  }
}

TEST_F(NetworkTest, ABreakCutsAChannelWhereverItRuns) {
  // Down, and at 30 degrees to the x axis: the break's point lies along the channel.
  const struct {
    double x2, y2;
  } ends[] = {{0, -700}, {700 * std::cos(M_PI / 6), 700 * std::sin(M_PI / 6)}};
  for (const auto& e : ends) {
    netgen::Clear();
    ChanelElement c = Channel(0, 0, e.x2, e.y2);
    netgen::JoinBreak(c, 300);
    AddChannel(c);
    SplitChannelIntoSegments(0);
    const NetworkTables& n = Network();
    ASSERT_EQ(n.segments.Count, 2);
    EXPECT_NEAR(n.segmentRows[0].End[0], e.x2 * 3 / 7, 1e-3);
    EXPECT_NEAR(n.segmentRows[0].End[1], e.y2 * 3 / 7, 1e-3);
    EXPECT_NEAR(n.segmentRows[1].End[0], e.x2, 1e-9);
    EXPECT_NEAR(n.segmentRows[1].End[1], e.y2, 1e-9);
  }
}

TEST_F(NetworkTest, APlacesHeightAgainstItsChannelDecidesTheConnection) {
  const struct {
    const char* what;
    double z, zm;
    int32_t error;   // 0 accepted
    uint8_t side;
    double run;
  } cases[] = {
      {"2800 above the channel", 2800, 0, 1, 0, 0},
      {"2700 above: the longest run down", 2700, 0, 0, 8, 2700},
      {"its body reaches into the channel from below the axis", -200, 300, 1, 0, 0},
      {"below the channel's bottom within reach", -1000, 500, 0, 4, 1000 - 150 - 500},
      {"far below the channel's bottom", -4000, 500, 1, 0, 0},
  };
  for (const auto& c : cases) {
    netgen::Clear();
    AddChannel(Channel(0, 0, 1000, 0, 100, 0, 0, 150));
    AddPlace({"=F1", "+A", 500, 0, c.z, c.zm});
    ChanelBreak b{};
    b.position = 500;
    EXPECT_EQ(CheckPlaceHeight(0, 0, b), c.error) << c.what;
    if (c.error) continue;
    EXPECT_EQ(b.kind, c.side) << c.what;
    EXPECT_NEAR(b.gapStart, c.run, 1e-9) << c.what;
  }
}

TEST_F(NetworkTest, APlaceConnectsToTheFirstChannelItsFootprintMeets) {
  AddChannel(Channel(0, 0, 1000, 0));       // 0: long, the place stands on it
  AddChannel(Channel(2000, 0, 2040, 0));    // 1: short, inside a large place
  AddChannel(Channel(0, 200, 1000, 200));   // 2: on top of 0, further in the table
  AddPlace({"=F1", "+ON", 300, 40});                               // on 0's body
  AddPlace({"=F1", "+BIG", 2020, 0, 0, 0, 0, 1, 0x03, 600});       // holds all of 1
  AddPlace({"=F1", "+EDGE", 700, 130});                            // across the side of 0
  AddPlace({"=F1", "+OFF", 5000, 5000});                           // near nothing
  AddPlace({"=F1", "+UNNAMED", 500, 0, 0, 0, 0, 1, 0x02});         // no cable names it
  AttachPlacesOnPage(1);
  const NetworkTables& n = Network();
  auto breakOf = [&](int32_t channel, int32_t place) -> const ChanelBreak* {
    const ChanelData& d = n.channelRows[channel].Element.data;
    for (int32_t k = 0; k < d.breakCount; ++k)
      if (d.breaks[k].place == place) return &d.breaks[k];
    return nullptr;
  };
  ASSERT_NE(breakOf(0, 0), nullptr);
  EXPECT_NEAR(breakOf(0, 0)->position, 300, 1e-9);
  ASSERT_NE(breakOf(1, 1), nullptr);
  EXPECT_NEAR(breakOf(1, 1)->position, 20, 1e-9) << "a channel inside the footprint: at its middle";
  ASSERT_NE(breakOf(0, 2), nullptr) << "the side crossing: the first channel in table order";
  EXPECT_NEAR(breakOf(0, 2)->position, 700, 1e-6);
  EXPECT_EQ(breakOf(2, 2), nullptr);
  for (int32_t p : {0, 1, 2}) EXPECT_TRUE(PlaceRow(p).state & kPlaceConnected) << p;
  EXPECT_FALSE(PlaceRow(3).state & kPlaceConnected);
  EXPECT_FALSE(PlaceRow(4).state & kPlaceConnected);
  EXPECT_EQ(n.channelRows[0].Element.data.breakCount, 2);
}

// The channel's outline may reach beyond its body: a place standing on that part meets
// the outline with all its corners and connects there.
TEST_F(NetworkTest, APlaceOnTheOutlineBeyondTheChannelsBodyConnects) {
  ChanelElement c = Channel(0, 0, 700, 0);
  c.data.p[0].x = c.data.p[2].x = -200;
  AddChannel(c);
  AddPlace({"=F1", "+HEAD", -100, 0, 0, 0, 0, 1, 0x03, 40});
  AttachPlacesOnPage(1);
  const ChanelData& d = Network().channelRows[0].Element.data;
  ASSERT_EQ(d.breakCount, 1);
  EXPECT_NEAR(d.breaks[0].position, -100, 1e-6);
  EXPECT_TRUE(PlaceRow(0).state & kPlaceConnected);
}

TEST_F(NetworkTest, PlacesArePairedByTheirCablesWhenBothAreConnected) {
  AddChannel(Channel(0, 0, 3000, 0));
  AddPlace({"=F1", "+A", 500, 0});
  AddPlace({"=F1", "+B", 1500, 0});
  AddPlace({"=F1", "+C", 2500, 0});
  AddPlace({"=F1", "+LOOSE", 9000, 0});      // not on any channel
  AddCable("=F1", "+B", "=F1", "+A");       // 0: B to A
  AddCable("=F1", "+A", "=F1", "+C");       // 1
  AddCable("=F1", "+A", "=F1", "+LOOSE");   // 2: one end is not connected
  AddCable("=F1", "+C", "=F1", "+B");       // 3
  AddCable("=F1", "+B", "=F1", "+A");       // 4
  std::snprintf(cablelists::CableListRow(4).fieldText, sizeof cablelists::CableListRow(4).fieldText, "%s", cablelists::OtherMaterialMarker());
  // A device end is matched by its end designation, a place end by its place designation.
  cablelists::CableListRow(3).endA.deviceValue1 = 1;
  std::snprintf(cablelists::CableListRow(3).endA.endText, sizeof cablelists::CableListRow(3).endA.endText, "+C");
  std::snprintf(cablelists::CableListRow(3).endA.placeText, sizeof cablelists::CableListRow(3).endA.placeText, "+X");
  Gather();
  const NetworkTables& n = Network();
  ASSERT_EQ(n.pairs.Count, 3);
  const int16_t expected[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  const std::vector<int32_t> cables[3] = {{0}, {1}, {3}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(n.pairRows[r].PlaceA, expected[r][0]);
    EXPECT_EQ(n.pairRows[r].PlaceB, expected[r][1]);
    EXPECT_EQ(std::vector<int32_t>(n.pairRows[r].CableRows, n.pairRows[r].CableRows + n.pairRows[r].Cables.Count),
              cables[r]);
  }
  EXPECT_EQ(CableRunsBetween(0, 1, 0), 1);
  EXPECT_EQ(CableRunsBetween(0, 0, 1), 0);
  cablelists::CableListRow(3).endA.deviceValue1 = 0;
  EXPECT_EQ(CableRunsBetween(3, 2, 1), 0) << "value 0: the place designation +X counts";
  OrientCablesToPairs();
  EXPECT_STREQ(cablelists::CableListRow(0).endA.placeText, "+A") << "turned to run from the pair's first place";
}

// Two places named alike put a cable into two pairs: each pair turns it in the order of
// the pairs, the later pair's word the last, and the rows keep their places in the list.
TEST_F(NetworkTest, ACableOfTwoPairsIsTurnedByEachPairInTheirOrder) {
  AddChannel(Channel(0, 0, 3000, 0));
  AddPlace({"=F1", "+A", 500, 0});
  AddPlace({"=F1", "+B", 1500, 0});
  AddPlace({"=F1", "+A", 2500, 0});
  AddCable("=F1", "+B", "=F1", "+A");  // turned by pair 0-1, back by pair 1-2
  AddCable("=F1", "+A", "=F1", "+B");  // kept by pair 0-1, turned by pair 1-2
  AddCable("=F1", "+C", "=F1", "+B");  // in no pair
  AddCable("=F1", "+B", "=F1", "+A");  // other material: never turned
  std::snprintf(cablelists::CableListRow(3).fieldText, sizeof cablelists::CableListRow(3).fieldText, "%s", cablelists::OtherMaterialMarker());
  Gather();
  ASSERT_EQ(Network().pairs.Count, 2);
  OrientCablesToPairs();
  const char* expected[4][2] = {{"+B", "+A"}, {"+B", "+A"}, {"+C", "+B"}, {"+B", "+A"}};
  for (int c = 0; c < 4; ++c) {
    EXPECT_STREQ(cablelists::CableListRow(c).endA.placeText, expected[c][0]) << c;
    EXPECT_STREQ(cablelists::CableListRow(c).endB.placeText, expected[c][1]) << c;
  }
}

TEST_F(NetworkTest, TheRouteSearchFindsTheWaysOfEachNetworkBestFirst) {
  struct Seg {
    double x1, y1, x2, y2;
    int32_t place;  // -1: no place piece
  };
  const struct {
    const char* what;
    std::vector<Seg> segments;
    std::vector<std::vector<int32_t>> routes;
  } cases[] = {
      {"two places on one channel: the piece between them",
       {{0, 0, 200, 0, -1}, {200, 0, 800, 0, 0}, {800, 0, 1000, 0, 1}},
       {{1}}},
      {"a ring: both ways round, the shorter first",
       {{0, 0, 1000, 0, 0}, {1000, 0, 1000, 1000, -1}, {500, 1000, 1000, 1000, 1}, {500, 1000, 0, 1000, -1},
        {0, 1000, 0, 0, -1}},
       {{4, 3}, {0, 1, 2}}},
      {"equal lengths: fewer degrees of turning first",
       {{0, 0, 0, 500, 0}, {0, 500, 500, 500, -1}, {500, 500, 500, 1000, -1}, {500, 1000, 1000, 1000, -1},
        {0, 0, 1000, 0, -1}, {1000, 0, 1000, 1000, -1}, {1000, 1000, 1000, 1500, 1}},
       {{4, 5}, {0, 1, 2, 3}}},
      {"equal lengths and turning: fewer pieces first",
       {{0, 0, 0, 600, 0}, {0, 600, 0, 1000, -1}, {0, 1000, 1000, 1000, -1}, {0, 0, 1000, 0, -1},
        {1000, 0, 1000, 1000, -1}, {1000, 1000, 1000, 1200, 1}},
       {{3, 4}, {0, 1, 2}}},
      {"both places connected at one point: no route",
       {{0, 0, 100, 0, 0}, {0, 0, 0, 100, 1}},
       {}},
      {"a route may pass its own start again",
       {{0, 0, 500, 0, 0}, {500, 0, 500, 500, -1}, {500, 500, 0, 0, -1}, {0, 0, -500, 0, -1},
        {-500, 0, -900, 0, 1}},
       {{3}, {0, 1, 2, 3}}},
  };
  for (const auto& c : cases) {
    TwoPlaces();
    NetworkTables& n = Network();
    for (const Seg& s : c.segments) ASSERT_TRUE(Piece({s.x1, s.y1, 0}, {s.x2, s.y2, 0}, s.place));
    AddCable("=F1", "+A", "=F1", "+B");
    BuildPlacePairs();
    AssignCablesToPairs();
    ASSERT_EQ(n.pairs.Count, 1) << c.what;
    SearchAllPlaceRoutes();
    EvaluatePlaceRoutes();
    EXPECT_EQ(Routes(0), c.routes) << c.what;
    const PlacePair& p = n.pairRows[0];
    for (int32_t j = 1; j < p.Paths.Count; ++j) EXPECT_LE(p.PathRows[j - 1].Length, p.PathRows[j].Length + 0.1);
  }
}

// The turning of a route is measured in space: a rise or a slope turns it as a bend in
// the plan does.
TEST_F(NetworkTest, ARoutesTurningCountsItsRisesAndSlopes) {
  struct Seg {
    double x1, y1, z1, x2, y2, z2;
    int32_t place;
  };
  const struct {
    const char* what;
    std::vector<Seg> segments;
    double turning;
  } cases[] = {
      {"a bend in the plan",
       {{0, 0, 0, 500, 0, 0, 0}, {500, 0, 0, 500, 500, 0, -1}, {500, 500, 0, 500, 900, 0, 1}}, 90},
      {"up a riser and on",
       {{0, 0, 0, 500, 0, 0, 0}, {500, 0, 0, 500, 0, 800, -1}, {500, 0, 800, 1000, 0, 800, -1},
        {1000, 0, 800, 1500, 0, 800, 1}},
       180},
      {"onto a sloped channel",
       {{0, 0, 0, 500, 0, 0, 0}, {500, 0, 0, 1000, 0, 500, -1}, {1000, 0, 500, 1400, 0, 900, 1}}, 45},
  };
  for (const auto& c : cases) {
    TwoPlaces();
    for (const Seg& g : c.segments) ASSERT_TRUE(Piece({g.x1, g.y1, g.z1}, {g.x2, g.y2, g.z2}, g.place));
    AddCable("=F1", "+A", "=F1", "+B");
    BuildPlacePairs();
    AssignCablesToPairs();
    SearchAllPlaceRoutes();
    EvaluatePlaceRoutes();
    const NetworkTables& n = Network();
    ASSERT_EQ(n.pairRows[0].Paths.Count, 1) << c.what;
    EXPECT_NEAR(n.pairRows[0].PathRows[0].DirectionChange, c.turning, 1e-4) << c.what;
  }
}

// A cable row keeps its route in one byte: a pair's route beyond 255 is never given to a
// cable, whatever length the cable stored.
TEST_F(NetworkTest, ACableIsNeverSwitchedToARouteItsRowCannotHold) {
  std::memcpy(ModuleHost()->DrawingSettingsRecord->UnitText, "mm", 3);
  AddPlace({"=F1", "+A", 0, 0, 0, 0, 0, 1, 0x13});
  AddPlace({"=F1", "+B", 1, 1, 0, 0, 0, 1, 0x13});
  for (int k = 0; k < 3; ++k) AddCable("=F1", "+A", "=F1", "+B");
  const struct {
    uint8_t index;
    double stored;
    uint8_t indexAfter;
    double lengthAfter;
  } cables[] = {
      {0, 29.0, 0, 1.0},   // names route 280: keeps route 0 and takes its length
      {0, 26.0, 250, 26.0},  // names route 250: switches to it
      {9, 29.0, 9, 1.9},   // names route 280 too: keeps its own route 9 and its length
  };
  for (int k = 0; k < 3; ++k) {
    cablelists::CableListRow(k).pathIndex = cables[k].index;
    cablelists::CableListRow(k).pathLength = cables[k].stored;
  }
  BuildPlacePairs();
  AssignCablesToPairs();
  PlacePair& p = Network().pairRows[0];
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(TableReserve(&p.Paths, &p.PathRows, 1), 0);
    p.PathRows[p.Paths.Count] = ChanelPath{};
    p.PathRows[p.Paths.Count++].Length = 1000.0 + 100.0 * i;
  }
  UpdateCableWayLengths();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(cablelists::CableListRow(k).pathIndex, cables[k].indexAfter) << k;
    EXPECT_NEAR(cablelists::CableListRow(k).pathLength, cables[k].lengthAfter, 1e-9) << k;
  }
}

TEST_F(NetworkTest, ALadderOfManyRungsStopsAtTheRouteLimit) {
  // Two rails joined by 24 rungs: more ways between its corners than a pair keeps.
  NetworkTables& n = Network();
  AddPlace({"=F1", "+A", 0, 0, 0, 0, 0, 1, 0x13});
  AddPlace({"=F1", "+B", 1, 1, 0, 0, 0, 1, 0x13});
  auto piece = [&](double x1, double y1, double x2, double y2, int32_t place) {
    ASSERT_EQ(TableReserve(&n.segments, &n.segmentRows, 4), 0);
    ChanelSegment& row = n.segmentRows[n.segments.Count++];
    row = ChanelSegment{};
    row.Kind = place >= 0 ? kSegmentAtPlace : kSegmentMiddle;
    row.PlaceIndex = place >= 0 ? place : 0;
    row.Start[0] = x1;
    row.Start[1] = y1;
    row.End[0] = x2;
    row.End[1] = y2;
  };
  piece(0, -100, 0, 0, 0);
  constexpr int kRungs = 24;
  for (int k = 0; k < kRungs; ++k) {
    piece(100.0 * k, 0, 100.0 * k, 100, -1);
    if (k + 1 < kRungs) {
      piece(100.0 * k, 0, 100.0 * (k + 1), 0, -1);
      piece(100.0 * k, 100, 100.0 * (k + 1), 100, -1);
    }
  }
  piece(100.0 * (kRungs - 1), 100, 100.0 * (kRungs - 1), 300, 1);
  AddCable("=F1", "+A", "=F1", "+B");
  BuildPlacePairs();
  AssignCablesToPairs();
  SearchAllPlaceRoutes();
  const int32_t count = n.pairRows[0].Paths.Count;
  EXPECT_GE(count, 2046);
  EXPECT_LE(count, kMaxRoutesPerPair);
  EvaluatePlaceRoutes();
  for (int32_t j = 1; j < count; ++j)
    ASSERT_LE(n.pairRows[0].PathRows[j - 1].Length, n.pairRows[0].PathRows[j].Length) << j;
}

TEST_F(NetworkTest, CablesTakeTheLengthOfTheirRouteOrTheRouteTheirLengthNames) {
  DrawingSettings& sheet = *ModuleHost()->DrawingSettingsRecord;
  const struct {
    const char* what;
    const char* unit;
    uint8_t index;
    double stored;
    uint8_t indexAfter;
    double lengthAfter;
    bool inForce;  // the route was measured for the cable after its index was set
  } cases[] = {
      {"route 0 in mm", "mm", 0, 0, 0, 1.6, true},
      {"route 0 in cm", "cm", 0, 0, 0, 16, true},
      {"no conversion for m", "m ", 0, 0, 0, 1600, true},
      {"a stored length naming route 1 switches to it", "mm", 0, 2.5, 1, 2.5, true},
      {"a stored length naming no route is replaced", "mm", 0, 2.0, 0, 1.6, true},
      {"an index beyond the routes, its length names route 1", "mm", 7, 2.5, 1, 2.5, true},
      {"an index beyond the routes, its length names none: route 0, already passed", "mm", 7, 9.0, 0, 1.6, false},
  };
  for (const auto& c : cases) {
    std::memcpy(sheet.UnitText, c.unit, 3);
    ASSERT_TRUE(OneCableOnRoutes(50, {1500.0, 2400.0}));
    cablelists::CableListRow(0).pathIndex = c.index;
    cablelists::CableListRow(0).pathLength = c.stored;
    cablelists::CableList().changed = 0;
    UpdateCableWayLengths();
    EXPECT_EQ(cablelists::CableListRow(0).pathIndex, c.indexAfter) << c.what;
    EXPECT_NEAR(cablelists::CableListRow(0).pathLength, c.lengthAfter, 1e-9) << c.what;
    EXPECT_EQ((cablelists::CableListRow(0).lengthFlags & 1) != 0, c.inForce) << c.what;
    EXPECT_EQ(cablelists::CableList().changed, 1) << c.what;
  }
  std::memcpy(sheet.UnitText, "mm", 3);
}

// A stored length that names two routes moves the cable from route to route while the
// walk over the routes passes them, and the list counts as changed even where the row
// ends as it began.
TEST_F(NetworkTest, AStoredLengthNamingSeveralRoutesIsFollowedAlongTheRoutes) {
  std::memcpy(ModuleHost()->DrawingSettingsRecord->UnitText, "mm", 3);
  const struct {
    const char* what;
    std::vector<double> routes;
    uint8_t index;
    double stored;
    uint8_t indexAfter;
  } cases[] = {
      {"route 0 names route 1, route 1 names route 0 again", {1500, 1505}, 0, 1.502, 0},
      {"route 0 names route 1, it route 2, it route 1 again", {1500, 2400, 2405}, 0, 2.402, 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OneCableOnRoutes(0, c.routes));
    cablelists::CableListRecord& row = cablelists::CableListRow(0);
    row.pathIndex = c.index;
    row.pathLength = c.stored;
    row.lengthFlags = 1;
    cablelists::CableList().changed = 0;
    UpdateCableWayLengths();
    EXPECT_EQ(cablelists::CableListRow(0).pathIndex, c.indexAfter) << c.what;
    EXPECT_EQ(cablelists::CableListRow(0).pathLength, c.stored) << c.what;
    EXPECT_EQ(cablelists::CableListRow(0).lengthFlags, 1) << c.what;
    EXPECT_EQ(cablelists::CableList().changed, 1) << c.what;
  }
}

TEST_F(NetworkTest, TheNetworkPagesSheetGrowsOnlyWhenTheNetworkDoesNotFit) {
  DrawingSettings& sheet = *ModuleHost()->DrawingSettingsRecord;
  const DrawingSettings kept = sheet;
  const struct {
    const char* what;
    double min[2], max[2];
    int32_t grown;
    int16_t width, height;
  } cases[] = {
      {"fits: unchanged", {0, 0}, {100, 100}, 0, 420, 297},
      {"wider: the drawing and 20 mm", {0, 0}, {1000, 100}, 1, 1020, 297},
      {"higher: the drawing and 38 mm", {0, 0}, {100, 400}, 1, 420, 438},
  };
  for (const auto& c : cases) {
    sheet.PaperWidth = 420;
    sheet.PaperHeight = 297;
    sheet.DrawingScale = 1.0;
    sheet.OriginX = sheet.OriginY = 5;
    EXPECT_EQ(FitSheetToDrawing(c.min, c.max), c.grown) << c.what;
    EXPECT_EQ(sheet.PaperWidth, c.width) << c.what;
    EXPECT_EQ(sheet.PaperHeight, c.height) << c.what;
    EXPECT_EQ(sheet.OriginX, c.grown ? c.min[0] - 10 : 5) << c.what;
    EXPECT_EQ(sheet.OriginY, c.grown ? c.min[1] - 28 : 5) << c.what;
  }
  std::memcpy(static_cast<void*>(&sheet), &kept, sizeof sheet);
  SetDrawingSize();
}

TEST(CableEndPlaces, TheEndAllowanceStaysBetweenTheSymbolDepthAndTwiceOfIt) {
  const struct {
    double allowance, depth, kept;
  } cases[] = {{0, 400, 400}, {1000, 400, 800}, {600, 400, 600}, {-5, 0, -5}};
  for (const auto& c : cases) EXPECT_EQ(ClampEndAllowance(c.allowance, c.depth), c.kept) << c.allowance;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}


TEST_F(NetworkTest, TheReportsOfASmallNetworkAreTheirGoldenFiles) {
  SmallNetwork();
  WriteChannelPartsReport(Path("parts.Chn").c_str());
  WriteChannelPlacesReport(Path("places.Chn").c_str());
  const std::string fixtures = std::string(TARVO_TEST_FIXTURES) + "/";
  if (const char* keep = std::getenv("CABLERUN_KEEP_REPORTS")) {
    std::ofstream(std::string(keep) + "/network_parts.Chn", std::ios::binary) << FileText(Linux("parts.Chn"));
    std::ofstream(std::string(keep) + "/network_places.Chn", std::ios::binary) << FileText(Linux("places.Chn"));
  }
  EXPECT_EQ(FileText(Linux("parts.Chn")), FileText(fixtures + "network_parts.Chn"));
  EXPECT_EQ(FileText(Linux("places.Chn")), FileText(fixtures + "network_places.Chn"));

  netgen::Clear();
  WriteChannelPartsReport(Path("empty.Chn").c_str());
  EXPECT_EQ(Bytes("empty.Chn").size(), 41u) << "the header alone";
}

// A route's pieces are listed by their numbers whatever they hold: one no piece of the
// table has (a route read from an older network) is printed as the others are.
TEST_F(NetworkTest, ThePlacesReportListsPieceNumbersOutsideTheTableAsTheyStand) {
  SmallNetwork();
  ASSERT_GT(Network().pairs.Count, 0);
  ASSERT_GT(Network().pairRows[0].Paths.Count, 0);
  ChanelPath& route = Network().pairRows[0].PathRows[0];
  ASSERT_GE(route.Segments.Count, 2);
  const std::vector<int32_t> kept(route.SegmentRows, route.SegmentRows + route.Segments.Count);
  route.SegmentRows[0] = 1234567;
  route.SegmentRows[1] = -5;
  WriteChannelPlacesReport(Path("places.Chn").c_str());
  std::copy(kept.begin(), kept.end(), route.SegmentRows);
  std::string listed = "    Chanels: 1234567, -5,";
  for (size_t k = 2; k < kept.size(); ++k) listed += " " + std::to_string(kept[k]) + ",";
  EXPECT_NE(FileText(Linux("places.Chn")).find(listed + " End,"), std::string::npos) << listed;
}

TEST_F(NetworkTest, AReportThatCannotBeWrittenKeepsTheOldOneAndIsTold) {
  SmallNetwork();
  const struct {
    void (*write)(const char*);
    const char* name;
  } reports[] = {{WriteChannelPartsReport, "parts.Chn"}, {WriteChannelPlacesReport, "places.Chn"}};
  for (const auto& report : reports)
    ExpectWriteFaultsKeepTheOldFile(Linux(report.name), report.name, 60, [&] {
      WorkerKeepRunningSet(1);
      report.write(Path(report.name).c_str());
    });
  WorkerKeepRunningSet(1);
}

}  // namespace
