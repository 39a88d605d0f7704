// The module's route enumeration against the plain one (route_search_reference.h) on
// generated grids of crossing channels and fields of rings: every pair's routes, each
// with its pieces and the pieces it shares with the route it came from, in the order
// they are found; the cap where a pair reaches it; and after the measuring, every
// route's length and turning to the last bit and the routes' best-first order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "frame/worker.h"
#include "network/network_gathering.h"
#include "network/route_search.h"
#include "network_generator.h"
#include "route_search_reference.h"

using namespace modulekit;

namespace {

void Gather() {
  AttachPlacesOnPage(1);
  SplitPageChannels(1);
  BuildPlacePairs();
  AssignCablesToPairs();
}

void GridMake(int size, unsigned seed, int places) {
  netgen::Clear();
  std::mt19937 random(seed);
  const netgen::Grid grid = netgen::AddGrid(random, size, places);
  for (size_t a = 0; a < grid.names.size(); ++a)
    for (size_t b = a + 1; b < grid.names.size(); ++b)
      netgen::AddCable("=F1", grid.names[a].data(), "=F1", grid.names[b].data());
}

void DistrictsMake(unsigned seed, int cuts) {
  netgen::Clear();
  std::mt19937 random(seed);
  std::vector<netgen::District> districts;
  for (int d = 0; d < 6; ++d) districts.push_back(netgen::AddDistrict(random, d, 4000.0 * (d % 3), 4000.0 * (d / 3), cuts));
  std::uniform_int_distribution<int> pick(0, 3);
  for (int k = 0; k < 60; ++k) {
    const netgen::District& d = districts[static_cast<size_t>(k) % districts.size()];
    const int a = pick(random);
    netgen::AddCable("=F1", d.names[a], "=F1", d.names[(a + 1 + pick(random) % 3) % 4]);
  }
}

// Both enumerations over the network made; `label` names the case; `capped` is set when
// some pair reached the cap.
void ExpectSameRoutes(const std::string& label, bool& capped) {
  Gather();
  std::vector<routeref::PairRoutes> expected = routeref::EnumerateAll();
  SearchAllPlaceRoutes();
  const NetworkTables& n = Network();
  EXPECT_EQ(static_cast<size_t>(n.pairs.Count), expected.size()) << label;
  for (int32_t r = 0; r < n.pairs.Count && static_cast<size_t>(r) < expected.size(); ++r) {
    const PlacePair& pair = n.pairRows[r];
    const std::vector<routeref::Route>& want = expected[static_cast<size_t>(r)].routes;
    capped |= expected[static_cast<size_t>(r)].tooMany;
    EXPECT_EQ(expected[static_cast<size_t>(r)].overflows, 0) << label;
    ASSERT_EQ(pair.Paths.Count, static_cast<int32_t>(want.size())) << label << " pair " << r;
    for (int32_t j = 0; j < pair.Paths.Count; ++j) {
      const ChanelPath& got = pair.PathRows[j];
      const std::vector<int32_t> pieces(got.SegmentRows, got.SegmentRows + got.Segments.Count);
      ASSERT_EQ(pieces, want[static_cast<size_t>(j)].pieces) << label << " pair " << r << " route " << j;
      ASSERT_EQ(got.Segments.Current, want[static_cast<size_t>(j)].shared) << label << " pair " << r << " route " << j;
    }
  }
  // The measures and the order: the plain measuring of each route, ordered by the
  // module's order of measured rows (held to the exchange passes by its own test).
  EvaluatePlaceRoutes();
  for (int32_t r = 0; r < n.pairs.Count && static_cast<size_t>(r) < expected.size(); ++r) {
    routeref::PairRoutes& want = expected[static_cast<size_t>(r)];
    routeref::Measure(r, want);
    std::vector<ChanelPath> rows(want.routes.size());
    for (size_t j = 0; j < rows.size(); ++j) {
      rows[j] = ChanelPath{};
      rows[j].Length = want.routes[j].length;
      rows[j].DirectionChange = want.routes[j].turning;
      rows[j].Segments.Count = static_cast<int32_t>(want.routes[j].pieces.size());
      rows[j].Segments.Current = static_cast<int32_t>(j);  // the route's name until ordered
    }
    PlaceRoutesOrder(rows.data(), static_cast<int32_t>(rows.size()));
    const PlacePair& pair = n.pairRows[r];
    for (int32_t j = 0; j < pair.Paths.Count; ++j) {
      const ChanelPath& got = pair.PathRows[j];
      const routeref::Route& route = want.routes[static_cast<size_t>(rows[static_cast<size_t>(j)].Segments.Current)];
      const std::vector<int32_t> pieces(got.SegmentRows, got.SegmentRows + got.Segments.Count);
      ASSERT_EQ(pieces, route.pieces) << label << " pair " << r << " place " << j;
      ASSERT_EQ(got.Segments.Current, route.shared) << label << " pair " << r << " place " << j;
      ASSERT_EQ(got.Length, route.length) << label << " pair " << r << " place " << j;
      ASSERT_EQ(got.DirectionChange, route.turning) << label << " pair " << r << " place " << j;
    }
  }
}

TEST(RouteSearchAgainstThePlainEnumeration, OnGridsTheRoutesTheirOrderAndTheCapStay) {
  WorkerKeepRunningSet(1);
  struct Case {
    int size;
    unsigned seed;
    int places;
  };
  bool capped = false;
  for (const Case& c : {Case{2, 3u, 3}, Case{3, 5u, 6}, Case{3, 21u, 4}, Case{4, 3u, 5}, Case{4, 8u, 6},
                        Case{5, 11u, 4}, Case{6, 2u, 4}, Case{7, 9u, 3}, Case{8, 13u, 4}, Case{10, 17u, 3}}) {
    GridMake(c.size, c.seed, c.places);
    ExpectSameRoutes(std::to_string(c.size) + "x" + std::to_string(c.size) + " seed " + std::to_string(c.seed), capped);
    if (HasFatalFailure()) break;
  }
  EXPECT_TRUE(capped) << "the larger grids reach the cap";
  netgen::Clear();
}

// Routes that came otherwise than from the search (stored one by one, as a reader of the
// reports would) are measured by the measuring step itself, to the same bits; also when
// a search ran before on tables since freed.
TEST(RouteSearchAgainstThePlainEnumeration, RoutesStoredOtherwiseAreMeasuredAlike) {
  WorkerKeepRunningSet(1);
  GridMake(4, 8u, 6);
  Gather();
  SearchAllPlaceRoutes();
  FreeNetworkTables();
  Gather();
  std::vector<routeref::PairRoutes> expected = routeref::EnumerateAll();
  const NetworkTables& n = Network();
  ASSERT_EQ(static_cast<size_t>(n.pairs.Count), expected.size());
  for (int32_t r = 0; r < n.pairs.Count; ++r)
    for (const routeref::Route& route : expected[static_cast<size_t>(r)].routes)
      ASSERT_EQ(PlaceRouteStore(r, route.pieces, route.shared), 1);
  EvaluatePlaceRoutes();
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    routeref::PairRoutes& want = expected[static_cast<size_t>(r)];
    routeref::Measure(r, want);
    const PlacePair& pair = n.pairRows[r];
    ASSERT_EQ(pair.Paths.Count, static_cast<int32_t>(want.routes.size()));
    std::vector<std::pair<double, double>> got, wanted;
    for (int32_t j = 0; j < pair.Paths.Count; ++j) got.emplace_back(pair.PathRows[j].Length, pair.PathRows[j].DirectionChange);
    for (const routeref::Route& route : want.routes) wanted.emplace_back(route.length, route.turning);
    std::sort(got.begin(), got.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(got, wanted) << "pair " << r;
  }
  netgen::Clear();
}

TEST(RouteSearchAgainstThePlainEnumeration, OnRingsWithBranchesTheRoutesStay) {
  WorkerKeepRunningSet(1);
  bool capped = false;
  for (const auto& [seed, cuts] : {std::pair{4u, 0}, {7u, 3}}) {
    DistrictsMake(seed, cuts);
    ExpectSameRoutes("districts seed " + std::to_string(seed), capped);
    if (HasFatalFailure()) break;
  }
  netgen::Clear();
}

}  // namespace
