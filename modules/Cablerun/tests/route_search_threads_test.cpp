// The route search of every place pair on a pool of threads against the same search one
// pair after the other: on grids of crossing channels (where pairs reach the route cap
// and log it) and on rings, every pair's routes, their pieces, branch positions, lengths,
// turning and order, and the analysis log, are the same whatever the threads (and a run
// pinned to a few cores takes as many threads as it may run on); a stop
// ends every thread and leaves the pairs as a search stopped between two pairs would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sched.h>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "drawing_fixture.h"
#include "frame/worker.h"
#include "network/network_gathering.h"
#include "network/route_search.h"
#include "network_generator.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

// A route as the pair's row holds it: pieces, the pieces shared with the route it came
// from, length and turning.
using Route = std::tuple<std::vector<int32_t>, int32_t, double, double>;

struct Outcome {
  std::vector<std::vector<Route>> pairs;
  std::string log;
};

class RouteSearchThreadsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Threads");
    std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
    fs::create_directories(drive_.Linux("Data/Threads.All"));
    settings_ = std::make_unique<ProjectSettingsRecord>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->moduleSwitches[3] = 1;
    settings_->moduleSwitches[5] = 1;
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    netgen::Clear();
    WorkerKeepRunningSet(1);
    ErrorLogContextReset();
    DrawingTest::TearDown();
  }

  // The network `make` builds, gathered, its routes searched with `threads` threads and
  // measured into a log of the analysis of its own.
  Outcome Analyse(const std::function<void()>& make, int32_t threads) {
    netgen::Clear();
    WorkerKeepRunningSet(1);
    make();
    ErrorLog() = ErrorLogState{};
    ErrorLogContextReset();
    ErrorLogContextGet().settings = settings_.get();
    for (auto& o : ErrorLog().options) o = {1, 1};
    ErrorLog().options[kErrorSumm].value = 0;
    EXPECT_EQ(WriteErrorLogHeader(nullptr, -1, "Elemzes", "Elemzés"_cp), 0);
    netgen::AnalysisRun(threads);
    ErrorLogClose();
    ErrorLogContextReset();
    Outcome out;
    const NetworkTables& n = Network();
    for (int32_t r = 0; r < n.pairs.Count; ++r) {
      const PlacePair& pair = n.pairRows[r];
      std::vector<Route>& routes = out.pairs.emplace_back();
      for (int32_t j = 0; j < pair.Paths.Count; ++j) {
        const ChanelPath& p = pair.PathRows[j];
        routes.emplace_back(std::vector<int32_t>(p.SegmentRows, p.SegmentRows + p.Segments.Count), p.Segments.Current,
                            p.Length, p.DirectionChange);
      }
    }
    std::ifstream in(drive_.Linux("Data/Threads.All/Elemzes.txt"), std::ios::binary);
    out.log.assign(std::istreambuf_iterator<char>(in), {});
    // Up to the end's time, which is the run's own.
    out.log.erase(std::min(out.log.size(), out.log.find("Befejez")));
    return out;
  }

  std::unique_ptr<ProjectSettingsRecord> settings_;
};

// Every two of `places` places of an n x n grid joined by a cable.
std::function<void()> GridOf(int size, unsigned seed, int places) {
  return [=] {
    std::mt19937 random(seed);
    const netgen::Grid grid = netgen::AddGrid(random, size, places);
    for (size_t a = 0; a < grid.names.size(); ++a)
      for (size_t b = a + 1; b < grid.names.size(); ++b)
        netgen::AddCable("=F1", grid.names[a].data(), "=F1", grid.names[b].data());
  };
}

// Districts of a ring with two branches and four places, cables between places of one.
std::function<void()> RingsOf(int districts, unsigned seed) {
  return [=] {
    std::mt19937 random(seed);
    std::vector<netgen::District> made;
    for (int d = 0; d < districts; ++d) made.push_back(netgen::AddDistrict(random, d, 4000.0 * (d % 4), 4000.0 * (d / 4), 3));
    std::uniform_int_distribution<int> pick(0, 3);
    for (int k = 0; k < 10 * districts; ++k) {
      const netgen::District& d = made[static_cast<size_t>(k) % made.size()];
      const int a = pick(random);
      netgen::AddCable("=F1", d.names[a], "=F1", d.names[(a + 1 + pick(random) % 3) % 4]);
    }
  };
}

TEST_F(RouteSearchThreadsTest, ThePoolLeavesTheRoutesAndTheLogOfOnePairAfterTheOther) {
  const std::string cap = "--- Túl sok csatorna útvonal!!! A továbbiak figyelnem kívül hagyva!!!"_cp.c_str();
  struct Case {
    std::string label;
    std::function<void()> make;
  };
  std::vector<Case> cases;
  for (const auto& [size, seed] : {std::pair{3, 5u}, {4, 3u}, {5, 11u}, {6, 19u}, {7, 23u}, {8, 13u}, {9, 29u}, {10, 17u}})
    cases.push_back({std::to_string(size) + "x" + std::to_string(size), GridOf(size, seed, 6)});
  cases.push_back({"rings", RingsOf(12, 7u)});
  bool capped = false;
  for (const Case& c : cases) {
    const Outcome one = Analyse(c.make, 1);
    ASSERT_GT(one.pairs.size(), 3u) << c.label;
    for (const auto& routes : one.pairs) EXPECT_FALSE(routes.empty()) << c.label;
    capped |= one.log.find(cap) != std::string::npos;
    for (int32_t threads : {2, 8}) {
      const Outcome many = Analyse(c.make, threads);
      EXPECT_EQ(many.log, one.log) << c.label << ", " << threads << " threads";
      ASSERT_EQ(many.pairs.size(), one.pairs.size()) << c.label << ", " << threads << " threads";
      for (size_t r = 0; r < one.pairs.size(); ++r)
        ASSERT_EQ(many.pairs[r], one.pairs[r]) << c.label << ", " << threads << " threads, pair " << r;
    }
  }
  EXPECT_TRUE(capped) << "the larger grids log the route cap, in pair order";
}

// The calling thread held to the first `cores` of the cores it may run on, until the
// end of the scope; the threads it starts meanwhile inherit the mask.
class CoresHeld {
 public:
  explicit CoresHeld(const std::vector<int>& cores) {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int c : cores) CPU_SET(c, &some);
    held_ = sched_setaffinity(0, sizeof some, &some) == 0;
  }
  ~CoresHeld() { sched_setaffinity(0, sizeof before_, &before_); }
  bool Held() const { return held_; }

 private:
  cpu_set_t before_;
  bool held_ = false;
};

// A run pinned to fewer cores than the machine has starts as many threads as it may run
// on (at most 8), and leaves the routes and the log of the search on one thread.
TEST_F(RouteSearchThreadsTest, ThePoolTakesTheCoresTheProcessMayRunOn) {
  cpu_set_t mask;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  std::vector<int> allowed;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &mask)) allowed.push_back(c);
  const auto make = GridOf(6, 19u, 6);
  const Outcome one = Analyse(make, 1);
  ASSERT_GT(one.pairs.size(), 3u);
  for (const size_t cores : {size_t{1}, size_t{3}, size_t{9}}) {
    if (cores > allowed.size()) continue;
    const CoresHeld held(std::vector<int>(allowed.begin(), allowed.begin() + static_cast<std::ptrdiff_t>(cores)));
    ASSERT_TRUE(held.Held()) << cores << " cores";
    EXPECT_EQ(RouteSearchThreads(), static_cast<int32_t>(std::min<size_t>(cores, 8))) << cores << " cores";
    const Outcome pinned = Analyse(make, 0);
    EXPECT_EQ(pinned.log, one.log) << cores << " cores";
    EXPECT_EQ(pinned.pairs, one.pairs) << cores << " cores";
  }
}

// A stop while the threads search: the search ends within a pair's few hundred steps of
// every thread, and the pairs are left as a search one pair after the other leaves them
// when stopped: every pair before the last given routes has all its routes, none after
// it has any.
TEST_F(RouteSearchThreadsTest, AStopEndsEveryThread) {
  // Twenty places of a 10x10 grid: 190 pairs, most of them up to the route cap.
  auto gather = [] {
    netgen::Clear();
    WorkerKeepRunningSet(1);
    GridOf(10, 17u, 20)();
    AttachPlacesOnPage(1);
    SplitPageChannels(1);
    BuildPlacePairs();
    AssignCablesToPairs();
  };
  const NetworkTables& n = Network();
  gather();
  ASSERT_GT(n.pairs.Count, 150);
  std::vector<int32_t> whole;
  {
    RouteSearchSpace space(n.segments.Count);
    SearchAllPlaceRoutes(space, 8);
    for (int32_t r = 0; r < n.pairs.Count; ++r) whole.push_back(n.pairRows[r].Paths.Count);
  }
  gather();
  RouteSearchSpace space(n.segments.Count);
  std::thread search([&space] { SearchAllPlaceRoutes(space, 8); });
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  WorkerKeepRunningSet(0);
  const auto stopped = std::chrono::steady_clock::now();
  search.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
  EXPECT_LT(seconds, 1.0);
  int32_t given = 0;
  while (given < n.pairs.Count && n.pairRows[given].Paths.Count > 0) ++given;
  EXPECT_LT(given, n.pairs.Count) << "the search was stopped before its end";
  for (int32_t r = 0; r + 1 < given; ++r) EXPECT_EQ(n.pairRows[r].Paths.Count, whole[static_cast<size_t>(r)]) << "pair " << r;
  for (int32_t r = given; r < n.pairs.Count; ++r) EXPECT_EQ(n.pairRows[r].Paths.Count, 0) << "pair " << r;
}

}  // namespace
