// The laying analysis on the sample's technical plan of =T01 with a meshed network: the
// designer draws a detour round from =J01's place to =T01's before the straight channel
// between them, and on to =N01's, and runs the analysis from its dialog. Its reports
// give every piece with its ends and every pair's routes best first: the first route of
// each pair is as long as Boost.Graph's Dijkstra finds between the two places'
// connection points over the same pieces, and the detour stays as an alternative.
#include <gtest/gtest.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTechnicalPlanField = 2;

struct Piece {
  int kind = 0, place = -1;
  double start[3] = {}, end[3] = {};
};

struct Pair {
  int placeA = -1, placeB = -1;
  std::vector<std::vector<int>> routes;  // best first
};

// "Chanel: i, Lap: p, ucChanel: k, iDelem: d, Xk= .., Yk= .., Zk= .., Xv= .., Yv= .., Zv= ..,"
std::vector<Piece> PartsRead(const std::string& text) {
  static const std::regex line(
      R"(Chanel: (\d+), Lap: -?\d+, ucChanel: (\d+), iDelem: (-?\d+), Xk= (-?[\d.]+), Yk= (-?[\d.]+), Zk= (-?[\d.]+), Xv= (-?[\d.]+), Yv= (-?[\d.]+), Zv= (-?[\d.]+),)");
  std::vector<Piece> pieces;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    EXPECT_EQ(std::stoul(m[1]), pieces.size());
    Piece p;
    p.kind = std::stoi(m[2]);
    p.place = std::stoi(m[3]);
    for (int k = 0; k < 3; ++k) {
      p.start[k] = std::stod(m[4 + k]);
      p.end[k] = std::stod(m[7 + k]);
    }
    pieces.push_back(p);
  }
  return pieces;
}

// "Places: ... iD= a, b," then per route "Way Long: .., Directions= .., Chanels: s, s, End,"
std::vector<Pair> PairsRead(const std::string& text) {
  static const std::regex ids(R"(iD=  (-?\d+), (-?\d+),)"), chain(R"(Chanels:((?: -?\d+,)*) End,)"), number(R"(-?\d+)");
  std::vector<Pair> pairs;
  size_t at = 0;
  while ((at = text.find("Places: ", at)) != std::string::npos) {
    const size_t next = text.find("Places: ", at + 1);
    const std::string block = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    Pair pair;
    std::smatch m;
    if (std::regex_search(block, m, ids)) pair.placeA = std::stoi(m[1]), pair.placeB = std::stoi(m[2]);
    for (auto it = std::sregex_iterator(block.begin(), block.end(), chain); it != std::sregex_iterator(); ++it) {
      const std::string pieces = (*it)[1];
      std::vector<int> route;
      for (auto n = std::sregex_iterator(pieces.begin(), pieces.end(), number); n != std::sregex_iterator(); ++n)
        route.push_back(std::stoi(n->str()));
      pair.routes.push_back(route);
    }
    pairs.push_back(pair);
    at = next == std::string::npos ? text.size() : next;
  }
  return pairs;
}

double Length(const Piece& p) {
  return std::sqrt(std::pow(p.end[0] - p.start[0], 2) + std::pow(p.end[1] - p.start[1], 2) +
                   std::pow(p.end[2] - p.start[2], 2));
}

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, double>>;

TEST(CableRouteShortest, OnTheSamplesMeshedChannelsEachPairsFirstRouteIsTheShortestPath) {
  Installation install("VolmarkMain");
  // The field's cables collected, then the channels: the detour over the top first, so
  // that a walk in drawing order takes it before the straight channel.
  const std::string steps =
      "command 32112\nwait idle\nanswer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
      "answer dialog KabelGeneralBox click 1623 click 1\ncommand 13758\nwait idle\ncommand 101\nwait idle\n"
      "command 32119\nwait idle\ncommand 13858\nwait idle\n"
      "mouse click left 3500 7500 drawing\nmouse click left 3500 11500 drawing\nwait idle\n"
      "mouse click left 3500 11500 drawing\nmouse click left 9500 11500 drawing\nwait idle\n"
      "mouse click left 9500 11500 drawing\nmouse click left 9500 7500 drawing\nwait idle\n"
      "mouse click left 3500 7500 drawing\nmouse click left 9500 7500 drawing\nwait idle\n"
      "mouse click left 9500 7500 drawing\nmouse click left 15500 7500 drawing\nwait idle\n"
      "key escape\nwait idle\ncommand 1003\nwait idle\n"
      "answer dialog TervGeneralas shows 2 \"Bezárás\" click 2\n"
      "answer dialog KabelDiradarBox click 1623 click 1\ncommand 13853\nwait idle\ncommand 1003\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run =
      install.Run(SampleProjectStepsScript(install, "cable_route_shortest.script", steps, "", kTechnicalPlanField));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;

  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2";
  const std::vector<Piece> pieces = PartsRead(FileBytes(field / "ChanelList-1.Chn"));
  const std::vector<Pair> pairs = PairsRead(FileBytes(field / "PlaceList-1.Chn"));
  ASSERT_GE(pieces.size(), 6u) << run.log;
  ASSERT_GE(pairs.size(), 1u) << FileBytes(field / "PlaceList-1.Chn");

  // The pieces' ends as points (the reports give them to 0.01), each piece an edge.
  std::map<std::pair<long, long>, int> nodes;
  auto node = [&nodes](const double p[3]) {
    return nodes.emplace(std::make_pair(std::lround(p[0]), std::lround(p[1])), static_cast<int>(nodes.size()))
        .first->second;
  };
  std::vector<std::pair<int, int>> edges;
  std::vector<double> weights;
  for (const Piece& p : pieces) {
    edges.emplace_back(node(p.start), node(p.end));
    weights.push_back(Length(p));
  }
  const Graph graph(edges.begin(), edges.end(), weights.begin(), nodes.size());
  auto placePiece = [&pieces](int place) {
    for (size_t s = 0; s < pieces.size(); ++s)
      if ((pieces[s].kind & 0x10) && pieces[s].place == place) return static_cast<int>(s);
    return -1;
  };
  bool detourKept = false;
  for (const Pair& pair : pairs) {
    const int a = placePiece(pair.placeA), b = placePiece(pair.placeB);
    ASSERT_GE(a, 0) << pair.placeA;
    ASSERT_GE(b, 0) << pair.placeB;
    ASSERT_FALSE(pair.routes.empty());
    std::vector<double> distance(nodes.size());
    boost::dijkstra_shortest_paths(graph, static_cast<size_t>(node(pieces[static_cast<size_t>(a)].start)),
                                   boost::distance_map(distance.data()));
    double first = 0;
    for (int s : pair.routes[0]) first += Length(pieces.at(static_cast<size_t>(s)));
    EXPECT_NEAR(first, distance[static_cast<size_t>(node(pieces[static_cast<size_t>(b)].start))], 0.1)
        << pair.placeA << " <---> " << pair.placeB;
    for (size_t j = 1; j < pair.routes.size(); ++j) {
      double length = 0;
      for (int s : pair.routes[j]) length += Length(pieces.at(static_cast<size_t>(s)));
      EXPECT_GE(length, first - 0.1) << "route " << j;
      detourKept |= length > first + 1000;
    }
  }
  EXPECT_TRUE(detourKept) << "the way round stays for the designer's choice";
}

}  // namespace
