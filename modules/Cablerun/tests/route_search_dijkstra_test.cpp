// The route search against Boost.Graph's Dijkstra on generated fields of rings with
// branches and on grids of crossing channels: every pair's best route is as long, less
// the places' allowances, as the shortest path between the two connection points through
// the same channel pieces.
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "drawing_fixture.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "network/route_search.h"
#include "network_generator.h"

#if __has_include(<boost/graph/dijkstra_shortest_paths.hpp>)
#include "piece_graph.h"
#define HAVE_BOOST_GRAPH 1
#endif

using namespace modulekit;

namespace {

using RouteSearchAgainstDijkstra = DrawingTest;

#ifdef HAVE_BOOST_GRAPH

// Every pair's first route against the shortest path through the same pieces; the
// pairs' route counts, in pair order.
std::vector<int32_t> ExpectBestRoutesShortest(const std::string& label) {
  const NetworkTables& n = Network();
  netgen::PieceGraph graph;
  std::vector<int32_t> counts;
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    auto placePiece = [&](int32_t place) {
      for (int32_t s = 0; s < n.segments.Count; ++s)
        if ((n.segmentRows[s].Kind & kSegmentAtPlace) && n.segmentRows[s].PlaceIndex == place) return s;
      return -1;
    };
    const int32_t a = placePiece(pair.PlaceA), b = placePiece(pair.PlaceB);
    EXPECT_GE(a, 0) << label;
    EXPECT_GE(b, 0) << label;
    if (a < 0 || b < 0) continue;
    std::vector<double> distance;
    graph.Distances(graph.Node(n.segmentRows[a].Start), distance);
    const double shortest = distance[static_cast<size_t>(graph.Node(n.segmentRows[b].Start))];
    EXPECT_GT(pair.Paths.Count, 0) << label << " pair " << r;
    counts.push_back(pair.Paths.Count);
    if (pair.Paths.Count == 0) continue;
    const double allowances = PlaceRow(pair.PlaceA).connectionAllowance + PlaceRow(pair.PlaceB).connectionAllowance;
    EXPECT_NEAR(pair.PathRows[0].Length - allowances, shortest, 1e-6) << label << " pair " << r;
  }
  return counts;
}

TEST_F(RouteSearchAgainstDijkstra, EveryPairsBestRouteIsTheShortestPath) {
  WorkerKeepRunningSet(1);
  for (unsigned seed : {1u, 7u, 42u}) {
    netgen::Clear();
    std::mt19937 random(seed);
    std::vector<netgen::District> districts;
    for (int d = 0; d < 12; ++d) districts.push_back(netgen::AddDistrict(random, d, 4000.0 * (d % 4), 4000.0 * (d / 4)));
    std::uniform_int_distribution<int> pick(0, 3);
    for (int c = 0; c < 60; ++c) {
      const netgen::District& d = districts[static_cast<size_t>(c) % districts.size()];
      const int a = pick(random);
      int b = pick(random);
      if (b == a) b = (a + 1) % 4;
      netgen::AddCable("=F1", d.names[a], "=F1", d.names[b]);
    }
    netgen::AnalysisRun();
    ASSERT_GT(Network().pairs.Count, 20) << seed;
    const std::vector<int32_t> counts = ExpectBestRoutesShortest("seed " + std::to_string(seed));
    EXPECT_EQ(static_cast<int32_t>(counts.size()), Network().pairs.Count);
    for (int32_t c : counts) EXPECT_GE(c, 2) << "a ring gives at least its two ways round";
  }
}

// On crossing channels the depth-first walk's first routes need not hold the shortest,
// and on the larger grids the walk ends at its cap: the shortest comes first all the same,
// and the alternatives stay.
TEST_F(RouteSearchAgainstDijkstra, OnMeshedChannelsTheBestRouteIsTheShortestPath) {
  WorkerKeepRunningSet(1);
  bool capped = false;
  for (const auto& [size, seed] : {std::pair{3, 5u}, {4, 3u}, {5, 11u}, {6, 19u}, {7, 23u}, {8, 13u}, {9, 29u}, {10, 17u}}) {
    netgen::Clear();
    std::mt19937 random(seed);
    const netgen::Grid grid = netgen::AddGrid(random, size, 6);
    ASSERT_EQ(grid.names.size(), 6u);
    for (size_t a = 0; a < grid.names.size(); ++a)
      for (size_t b = a + 1; b < grid.names.size(); ++b)
        netgen::AddCable("=F1", grid.names[a].data(), "=F1", grid.names[b].data());
    netgen::AnalysisRun();
    const std::string label = std::to_string(size) + "x" + std::to_string(size);
    ASSERT_EQ(Network().pairs.Count, 15) << label;
    const std::vector<int32_t> counts = ExpectBestRoutesShortest(label);
    for (int32_t c : counts) {
      EXPECT_GE(c, 2) << label;
      EXPECT_LE(c, kMaxRoutesPerPair) << label;
      capped |= c >= kMaxRoutesPerPair - 1;
    }
  }
  EXPECT_TRUE(capped) << "the larger grids have more routes than the cap";
}

#endif

// Every pair's routes, their pieces, branch positions, lengths and turning, in the order
// the analysis leaves them, folded into one number (FNV-1a).
uint64_t RoutesFingerprint() {
  uint64_t h = 1469598103934665603ull;
  auto fold = [&h](int64_t v) {
    for (int k = 0; k < 8; ++k) {
      h ^= static_cast<uint64_t>(v >> (8 * k)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  const NetworkTables& n = Network();
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    fold(pair.Paths.Count);
    for (int32_t j = 0; j < pair.Paths.Count; ++j) {
      const ChanelPath& path = pair.PathRows[j];
      fold(path.Segments.Count);
      fold(path.Segments.Current);
      fold(std::llround(path.Length * 1000));
      fold(std::llround(path.DirectionChange * 1000));
      for (int32_t k = 0; k < path.Segments.Count; ++k) fold(path.SegmentRows[k]);
    }
  }
  return h;
}

// The alternatives the designer chooses from, and their order (ties of length, turning
// and pieces included), as the enumeration gives them: the fingerprints were taken from
// the search that tested every step against each barred point and ordered the routes by
// the exchange passes over every two rows.
TEST_F(RouteSearchAgainstDijkstra, TheRoutesAndTheirOrderStay) {
  WorkerKeepRunningSet(1);
  struct Case {
    int size;
    unsigned seed;
    int places;
    uint64_t fingerprint;
  };
  const Case cases[] = {
      {3, 5u, 6, 13120657704081850939ull},
      {5, 11u, 6, 7159908122877924759ull},
      {8, 13u, 6, 16081912823325511157ull},
      {10, 17u, 12, 7202545822468713125ull},
  };
  for (const Case& c : cases) {
    netgen::Clear();
    std::mt19937 random(c.seed);
    const netgen::Grid grid = netgen::AddGrid(random, c.size, c.places);
    for (size_t a = 0; a < grid.names.size(); ++a)
      for (size_t b = a + 1; b < grid.names.size(); ++b)
        netgen::AddCable("=F1", grid.names[a].data(), "=F1", grid.names[b].data());
    netgen::AnalysisRun();
    EXPECT_EQ(RoutesFingerprint(), c.fingerprint) << c.size << "x" << c.size;
  }
  netgen::Clear();
  std::mt19937 random(7);
  std::vector<netgen::District> districts;
  for (int d = 0; d < 12; ++d) districts.push_back(netgen::AddDistrict(random, d, 4000.0 * (d % 4), 4000.0 * (d / 4), 3));
  std::uniform_int_distribution<int> pick(0, 3);
  for (int k = 0; k < 120; ++k) {
    const netgen::District& d = districts[static_cast<size_t>(k) % districts.size()];
    const int a = pick(random);
    netgen::AddCable("=F1", d.names[a], "=F1", d.names[(a + 1 + pick(random) % 3) % 4]);
  }
  netgen::AnalysisRun();
  EXPECT_EQ(RoutesFingerprint(), 5284816393423638319ull);
}

// The best-first order of a pair's routes against the three exchange passes over every
// two rows, on rows with many equal lengths, turnings and piece counts (the rows' order
// among equals is what the passes' exchanges leave), lengths within 0.1 of each other in
// chains, and rows in falling, rising and mixed order.
TEST(RoutesOrder, AsTheExchangePassesOverEveryTwoRows) {
  auto exchangePasses = [](std::vector<ChanelPath>& p) {
    auto passOf = [&p](auto swapWhen) {
      for (size_t x = 0; x + 1 < p.size(); ++x)
        for (size_t y = x + 1; y < p.size(); ++y)
          if (swapWhen(p[x], p[y])) std::swap(p[x], p[y]);
    };
    passOf([](const ChanelPath& x, const ChanelPath& y) { return x.Length > y.Length; });
    passOf([](const ChanelPath& x, const ChanelPath& y) {
      return std::fabs(x.Length - y.Length) < 0.1 && x.DirectionChange > y.DirectionChange;
    });
    passOf([](const ChanelPath& x, const ChanelPath& y) {
      return std::fabs(x.Length - y.Length) < 0.1 && std::fabs(x.DirectionChange - y.DirectionChange) < 0.1 &&
             y.Segments.Count < x.Segments.Count;
    });
  };
  std::mt19937 random(89);
  for (int round = 0; round < 400; ++round) {
    const int count = 1 + static_cast<int>(random() % (round < 300 ? 40 : 700));
    const int lengths = 1 + static_cast<int>(random() % 12);
    const int shape = round % 3;
    std::vector<ChanelPath> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      ChanelPath& r = rows[static_cast<size_t>(i)];
      r = ChanelPath{};
      const int step = shape == 0 ? static_cast<int>(random() % lengths) : shape == 1 ? (count - i) * lengths / count : i * lengths / count;
      r.Length = 1000 + step * (round % 2 ? 0.05 : 1.0);  // chains closer than 0.1, or whole steps
      r.DirectionChange = 90.0 * static_cast<double>(random() % 3) + (random() % 4 == 0 ? 0.05 : 0.0);
      r.Segments.Count = 3 + static_cast<int32_t>(random() % 3);
      r.Segments.Current = i;  // the row's name
    }
    std::vector<ChanelPath> expected = rows;
    exchangePasses(expected);
    PlaceRoutesOrder(rows.data(), count);
    std::vector<int32_t> got, want;
    for (int i = 0; i < count; ++i) {
      got.push_back(rows[static_cast<size_t>(i)].Segments.Current);
      want.push_back(expected[static_cast<size_t>(i)].Segments.Current);
    }
    ASSERT_EQ(got, want) << "round " << round << ", " << count << " rows";
  }
}

#ifndef HAVE_BOOST_GRAPH

TEST_F(RouteSearchAgainstDijkstra, EveryPairsBestRouteIsTheShortestPath) {
  GTEST_SKIP() << "Boost.Graph (libboost-graph-dev) is not installed";
}

#endif

}  // namespace
