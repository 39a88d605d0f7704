// The cable laying analysis on generated fields of 1,000, 10,000 and 100,000 channel
// pieces with two cables a piece (2,000, 20,000 and 200,000), so that the whole job
// grows. Districts of a ring of channels with two branches and four mounting places
// each, the ring's sides cut by three more breaks (the generator of the module's route
// search tests), laid side by side, the cables running between places of one district,
// spread over the whole field. Timed apart: the network gathering (places connected,
// channels cut, pairs made, cables given to the pairs) and the route search of every
// pair, with the index of the pieces' ends that the search makes once (also timed
// alone); the counters give the pieces, the pairs, the cables given to them, the routes
// found and the time per route, with and without that index. The growth of each step is
// read off the three sizes (bench/README.md).
// Then the whole analysis (to the routes measured and ordered) of a 10x10 grid of
// crossing channels with 12 places and 20,000 cables between them, its pairs searched on
// one thread and on the analysis's pool (`RouteSearchThreads`), against a plain
// Dijkstra (Boost.Graph) per cable over the same pieces on one thread; both sides'
// shortest lengths must agree for every cable. The CPU times are the whole process's,
// every thread's summed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "network_generator.h"
#include "piece_graph.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "network/route_search.h"

using namespace modulekit;

namespace {

constexpr int kCablesPerPiece = 2;

struct Built {
  int32_t segments = 0;
  int32_t pairs = 0;
  int32_t cables = 0;
  int64_t routes = 0;
  double gatherSeconds = 0;
  double searchSeconds = 0;  // with the index of the pieces' ends
  double indexSeconds = 0;   // that index alone
};

// A field of about `pieces` channel pieces.
Built Run(int pieces) {
  netgen::Clear();
  WorkerKeepRunningSet(1);
  std::mt19937 random(2027);
  std::vector<netgen::District> districts;
  // A district cuts into 23 pieces: six channels, cut by the join, by three more breaks
  // on each side of the ring and by the four places. (A piece names its channel by a
  // 16-bit index, so the channels of 100,000 pieces must carry several each.)
  const int count = std::max(1, pieces / 23);
  for (int d = 0; d < count; ++d)
    districts.push_back(netgen::AddDistrict(random, d, 4000.0 * (d % 100), 4000.0 * (d / 100), 3));
  std::uniform_int_distribution<int> pick(0, 3);
  const int cables = kCablesPerPiece * pieces;
  for (int c = 0; c < cables; ++c) {
    const netgen::District& d = districts[static_cast<size_t>(c) * districts.size() / static_cast<size_t>(cables)];
    const int a = pick(random);
    const int b = (a + 1 + pick(random) % 3) % 4;
    netgen::AddCable("=F1", d.names[a], "=F1", d.names[b]);
  }
  Built b;
  const auto t0 = std::chrono::steady_clock::now();
  AttachPlacesOnPage(1);
  SplitPageChannels(1);
  BuildPlacePairs();
  AssignCablesToPairs();
  const auto t1 = std::chrono::steady_clock::now();
  RouteSearchSpace space(Network().segments.Count);
  const auto tIndex = std::chrono::steady_clock::now();
  SearchAllPlaceRoutes(space);
  const auto t2 = std::chrono::steady_clock::now();
  b.indexSeconds = std::chrono::duration<double>(tIndex - t1).count();
  const NetworkTables& n = Network();
  b.segments = n.segments.Count;
  b.pairs = n.pairs.Count;
  for (int32_t r = 0; r < n.pairs.Count; ++r) b.cables += n.pairRows[r].Cables.Count;
  for (int32_t r = 0; r < n.pairs.Count; ++r) b.routes += n.pairRows[r].Paths.Count;
  b.gatherSeconds = std::chrono::duration<double>(t1 - t0).count();
  b.searchSeconds = std::chrono::duration<double>(t2 - t1).count();
  return b;
}

void BM_CableLayingAnalysis(benchmark::State& state) {
  Built last;
  double gather = 0, search = 0, index = 0;
  for (auto _ : state) {
    last = Run(static_cast<int>(state.range(0)));
    gather += last.gatherSeconds;
    search += last.searchSeconds;
    index += last.indexSeconds;
    state.SetIterationTime(last.gatherSeconds + last.searchSeconds);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["pieces"] = last.segments;
  state.counters["pairs"] = last.pairs;
  state.counters["cables"] = last.cables;  // given to a pair
  state.counters["routes"] = static_cast<double>(last.routes);
  state.counters["gather_ms"] = 1000 * gather / runs;
  state.counters["search_ms"] = 1000 * search / runs;
  const double routes = static_cast<double>(last.routes > 0 ? last.routes : 1);
  state.counters["index_ms"] = 1000 * index / runs;
  state.counters["us_per_route"] = 1e6 * search / runs / routes;
  state.counters["us_per_route_walk"] = 1e6 * (search - index) / runs / routes;
  netgen::Clear();
}
BENCHMARK(BM_CableLayingAnalysis)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kGridSize = 10, kGridPlaces = 12, kGridCables = 20000;

void GridMake() {
  netgen::Clear();
  WorkerKeepRunningSet(1);
  std::mt19937 random(2027);
  const netgen::Grid grid = netgen::AddGrid(random, kGridSize, kGridPlaces);
  std::uniform_int_distribution<int> pick(0, kGridPlaces - 1);
  for (int c = 0; c < kGridCables; ++c) {
    const int a = pick(random);
    const int b = (a + 1 + pick(random) % (kGridPlaces - 1)) % kGridPlaces;
    netgen::AddCable("=F1", grid.names[static_cast<size_t>(a)].data(), "=F1", grid.names[static_cast<size_t>(b)].data());
  }
}

// The shortest length of every cable by the analysis: its pair's first route, less the
// places' allowances; in cable order.
std::vector<double> AnalysisLengths() {
  const NetworkTables& n = Network();
  std::vector<double> out(static_cast<size_t>(kGridCables), -1);
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    if (pair.Paths.Count == 0) continue;
    const double length = pair.PathRows[0].Length - PlaceRow(pair.PlaceA).connectionAllowance -
                          PlaceRow(pair.PlaceB).connectionAllowance;
    for (int32_t k = 0; k < pair.Cables.Count; ++k) out[static_cast<size_t>(pair.CableRows[k])] = length;
  }
  return out;
}

void BM_CableLayingGrid(benchmark::State& state) {
  const int32_t threads = state.range(0) > 0 ? static_cast<int32_t>(state.range(0)) : RouteSearchThreads();
  GridMake();
  for (auto _ : state) {
    state.PauseTiming();
    FreeNetworkTables();
    GridMake();
    state.ResumeTiming();
    netgen::AnalysisRun(threads);
  }
  const NetworkTables& n = Network();
  int64_t routes = 0;
  for (int32_t r = 0; r < n.pairs.Count; ++r) routes += n.pairRows[r].Paths.Count;
  state.counters["pairs"] = n.pairs.Count;
  state.counters["routes"] = static_cast<double>(routes);
  state.counters["pieces"] = n.segments.Count;
  state.counters["threads"] = threads;
}
// 1: one thread; 0: the analysis's own count.
BENCHMARK(BM_CableLayingGrid)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A plain Dijkstra per cable from its first place's connection point over the pieces of
// the same network (their ends merged as whole numbers, as the generator makes them).
void BM_CableLayingGridDijkstraAnchor(benchmark::State& state) {
  GridMake();
  netgen::AnalysisRun();
  const std::vector<double> analysed = AnalysisLengths();
  const NetworkTables& n = Network();
  netgen::PieceGraph pieces;
  // Each cable's two connection points, found once (the analysis finds them untimed too).
  std::vector<int> placeNode(static_cast<size_t>(PlaceTable().count), -1);
  for (int32_t s = n.segments.Count - 1; s >= 0; --s)
    if (n.segmentRows[s].Kind & kSegmentAtPlace)
      placeNode[static_cast<size_t>(n.segmentRows[s].PlaceIndex)] = pieces.Node(n.segmentRows[s].Start);
  std::vector<std::pair<int, int>> ends(static_cast<size_t>(kGridCables), {-1, -1});
  for (int32_t r = 0; r < n.pairs.Count; ++r)
    for (int32_t k = 0; k < n.pairRows[r].Cables.Count; ++k)
      ends[static_cast<size_t>(n.pairRows[r].CableRows[k])] = {placeNode[static_cast<size_t>(n.pairRows[r].PlaceA)],
                                                                placeNode[static_cast<size_t>(n.pairRows[r].PlaceB)]};
  std::vector<double> distance;
  std::vector<double> lengths(static_cast<size_t>(kGridCables), -1);
  for (auto _ : state)
    for (size_t c = 0; c < ends.size(); ++c) {
      if (ends[c].first < 0) continue;
      pieces.Distances(ends[c].first, distance);
      lengths[c] = distance[static_cast<size_t>(ends[c].second)];
    }
  for (size_t c = 0; c < lengths.size(); ++c)
    if (analysed[c] < 0 || std::fabs(lengths[c] - analysed[c]) > 1e-6) {
      state.SkipWithError(("cable " + std::to_string(c) + ": the analysis and Dijkstra differ").c_str());
      break;
    }
  state.counters["pieces"] = n.segments.Count;
  netgen::Clear();
}
BENCHMARK(BM_CableLayingGridDijkstraAnchor)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
