// The route search against Boost.Graph's Dijkstra on generated fields of rings with
// branches: every pair's best route is as long, less the places' allowances, as the
// shortest path between the two connection points through the same channel pieces.
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "drawing_fixture.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "network/route_search.h"
#include "network_generator.h"

#if __has_include(<boost/graph/dijkstra_shortest_paths.hpp>)
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#define HAVE_BOOST_GRAPH 1
#endif

namespace {

using RouteSearchAgainstDijkstra = DrawingTest;

#ifdef HAVE_BOOST_GRAPH

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, double>>;

// Points of the pieces' ends, merged on a grid finer than the coincidence tolerance (the
// generator's points are whole numbers).
int Node(std::map<std::pair<long, long>, int>& nodes, const double p[3]) {
  double x, y;  // the points are fields of the packed channel pieces
  std::memcpy(&x, p, sizeof x);
  std::memcpy(&y, p + 1, sizeof y);
  const auto key = std::make_pair(std::lround(x), std::lround(y));
  auto it = nodes.find(key);
  if (it != nodes.end()) return it->second;
  const int n = static_cast<int>(nodes.size());
  nodes.emplace(key, n);
  return n;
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
    AttachPlacesOnPage(1);
    SplitPageChannels(1);
    BuildPlacePairs();
    AssignCablesToPairs();
    SearchAllPlaceRoutes();
    EvaluatePlaceRoutes();

    const NetworkTables& n = Network();
    std::map<std::pair<long, long>, int> nodes;
    std::vector<std::pair<int, int>> edges;
    std::vector<double> weights;
    for (int32_t s = 0; s < n.segments.Count; ++s) {
      const ChanelSegment& g = n.segmentRows[s];
      edges.emplace_back(Node(nodes, g.Start), Node(nodes, g.End));
      weights.push_back(std::sqrt(std::pow(g.End[0] - g.Start[0], 2) + std::pow(g.End[1] - g.Start[1], 2) +
                                  std::pow(g.End[2] - g.Start[2], 2)));
    }
    const Graph graph(edges.begin(), edges.end(), weights.begin(), nodes.size());
    ASSERT_GT(n.pairs.Count, 20) << seed;
    int32_t compared = 0;
    for (int32_t r = 0; r < n.pairs.Count; ++r) {
      const PlacePair& pair = n.pairRows[r];
      auto placePiece = [&](int32_t place) {
        for (int32_t s = 0; s < n.segments.Count; ++s)
          if ((n.segmentRows[s].Kind & kSegmentAtPlace) && n.segmentRows[s].PlaceIndex == place) return s;
        return -1;
      };
      const int32_t a = placePiece(pair.PlaceA), b = placePiece(pair.PlaceB);
      ASSERT_GE(a, 0);
      ASSERT_GE(b, 0);
      std::vector<double> distance(nodes.size());
      boost::dijkstra_shortest_paths(graph, static_cast<size_t>(Node(nodes, n.segmentRows[a].Start)),
                                     boost::distance_map(distance.data()));
      const double shortest = distance[static_cast<size_t>(Node(nodes, n.segmentRows[b].Start))];
      ASSERT_GT(pair.Paths.Count, 0) << seed << " pair " << r;
      const double allowances = PlaceRow(pair.PlaceA).connectionAllowance + PlaceRow(pair.PlaceB).connectionAllowance;
      EXPECT_NEAR(pair.PathRows[0].Length - allowances, shortest, 1e-6) << "seed " << seed << " pair " << r;
      EXPECT_GE(pair.Paths.Count, 2) << "a ring gives at least its two ways round";
      ++compared;
    }
    EXPECT_EQ(compared, n.pairs.Count);
  }
}

#else

TEST_F(RouteSearchAgainstDijkstra, EveryPairsBestRouteIsTheShortestPath) {
  GTEST_SKIP() << "Boost.Graph (libboost-graph-dev) is not installed";
}

#endif

}  // namespace
