// The channel pieces of the network tables as a Boost.Graph of their ends, for the route
// search's comparison with Dijkstra and its benchmark.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "base/network_tables.h"

namespace netgen {

using PieceGraphType = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                             boost::property<boost::edge_weight_t, double>>;

struct PieceGraph {
  // Points of the pieces' ends, merged on a grid finer than the coincidence tolerance
  // (the generator's points are whole numbers).
  std::map<std::pair<long, long>, int> nodes;
  PieceGraphType graph;

  int Node(const double p[3]) {
    double x, y;  // the points are fields of the packed channel pieces
    std::memcpy(&x, p, sizeof x);
    std::memcpy(&y, p + 1, sizeof y);
    return nodes.emplace(std::make_pair(std::lround(x), std::lround(y)), static_cast<int>(nodes.size()))
        .first->second;
  }
  // Of the current segment table, each piece an edge as long as it is.
  PieceGraph() {
    const NetworkTables& n = Network();
    std::vector<std::pair<int, int>> edges;
    std::vector<double> weights;
    for (int32_t s = 0; s < n.segments.Count; ++s) {
      const ChanelSegment& g = n.segmentRows[s];
      edges.emplace_back(Node(g.Start), Node(g.End));
      weights.push_back(std::sqrt(std::pow(g.End[0] - g.Start[0], 2) + std::pow(g.End[1] - g.Start[1], 2) +
                                  std::pow(g.End[2] - g.Start[2], 2)));
    }
    graph = PieceGraphType(edges.begin(), edges.end(), weights.begin(), nodes.size());
  }
  // The shortest distances from `from` to every point.
  void Distances(int from, std::vector<double>& distance) const {
    distance.resize(nodes.size());
    boost::dijkstra_shortest_paths(graph, static_cast<size_t>(from), boost::distance_map(distance.data()));
  }
};

}  // namespace netgen
