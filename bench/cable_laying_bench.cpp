// The cable laying analysis, the whole job the designer's run makes once the pages are
// read: the network gathered (places connected, channels cut, pairs made, cables given
// to the pairs), every pair's routes searched, measured and ordered, the cables' way
// lengths set, and the reports written to their files (the plan's cable list, the places
// and the parts report, the cable list's own file). Fields of 1,000, 10,000 and 100,000
// channel pieces with two cables a piece (2,000, 20,000 and 200,000): districts of a ring
// of channels with two branches and four mounting places each, the ring's sides cut by
// three more breaks (the generator of the module's route search tests), laid side by
// side, the cables running between places of one district, spread over the whole field.
// The job runs on one thread (for its growth) and on the analysis's pool; its CPU time is
// the whole process's, every thread's summed, over the job alone (the field is made
// before it, untimed); the counters give each stage's share.
// Then the same whole job on a 10x10 grid of crossing channels with 12 places and 20,000
// cables between them, on one thread and on the pool, against a plain Dijkstra
// (Boost.Graph) per cable over the same pieces on one thread.
// Every timed run is checked before its time counts: each pair's first route is as long
// as the shortest path between its places, every cable the generator made is in the
// cable list written with its first route's length, and the reports hold every pair,
// route and piece, and each cable on every piece of its route; a run that differs ends
// the case with an error.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cablelists/cable_list.h"
#include "checked_run.h"
#include "docfiles/plan_file_name.h"
#include "frame/worker.h"
#include "network/channel_reports.h"
#include "network/network_gathering.h"
#include "network/route_search.h"
#include "network_generator.h"
#include "piece_graph.h"
#include "platform_paths.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32_system.h"

using namespace modulekit;

namespace {

constexpr int kCablesPerPiece = 2;

// The project the reports are written into: a field folder on a drive of its own.
struct Project {
  TempDrive drive;
  Project() {
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Laying");
    std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
    FieldUnit().currentField = 1;
    CurrentFieldState().subNumber = 1;
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "C:\\Data\\");
    char folder[512] = "";
    FieldDirectoryGet(folder);
    std::filesystem::create_directories(PlatformMapPathStr(folder));
    std::filesystem::create_directories(drive.Linux("Data"));
  }
};

std::string PlanFileText(const char* name, const char* extension) {
  char path[512] = "";
  BuildPlanFileName(name, extension, path);
  std::ifstream in(PlatformMapPathStr(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

// Of it, what the kernel spent for the process (writing the files, giving it memory).
double ProcessSystemSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return Seconds(u.ru_stime);
}

// The process's page faults: what the kernel did to give it memory.
double ProcessPageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_minflt + u.ru_majflt);
}

// The bytes the process handed to the kernel to write so far, its files' share of the
// kernel's time (every new page of a file is the kernel's to find and clear).
double ProcessBytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

// Wall and CPU seconds of the stages of one job.
struct Stages {
  double wall = 0, cpu = 0, systemCpu = 0;
  double routesCpu = 0, lengthsCpu = 0, reportsCpu = 0;
  double pageFaults = 0, bytesWritten = 0;
  Stages& operator+=(const Stages& o) {
    wall += o.wall;
    cpu += o.cpu;
    systemCpu += o.systemCpu;
    pageFaults += o.pageFaults;
    bytesWritten += o.bytesWritten;
    routesCpu += o.routesCpu;
    lengthsCpu += o.lengthsCpu;
    reportsCpu += o.reportsCpu;
    return *this;
  }
};

// The whole job over the generated field, as the analysis worker runs its steps after
// the pages are read; the search on `threads` threads.
Stages WholeJob(int32_t threads) {
  WorkerKeepRunningSet(1);
  const auto t0 = std::chrono::steady_clock::now();
  const double s0 = ProcessSystemSeconds();
  const double f0 = ProcessPageFaults();
  const double w0 = ProcessBytesWritten();
  const double c0 = ProcessCpuSeconds();
  netgen::AnalysisRun(threads);
  const double c1 = ProcessCpuSeconds();
  UpdateCableWayLengths();
  const double c2 = ProcessCpuSeconds();
  WriteChannelReports();
  const double c3 = ProcessCpuSeconds();
  const double s3 = ProcessSystemSeconds();
  const double f3 = ProcessPageFaults();
  const double w3 = ProcessBytesWritten();
  const auto t1 = std::chrono::steady_clock::now();
  Stages s;
  s.wall = std::chrono::duration<double>(t1 - t0).count();
  s.cpu = c3 - c0;
  s.systemCpu = s3 - s0;
  s.routesCpu = c1 - c0;
  s.lengthsCpu = c2 - c1;
  s.reportsCpu = c3 - c2;
  s.pageFaults = f3 - f0;
  s.bytesWritten = w3 - w0;
  return s;
}

// A plain Dijkstra between two points of the pieces' graph, ended when the second is
// settled; the points it reached are reset for the next, so that a field of many small
// networks costs what its networks cost.
class ShortestPaths {
 public:
  ShortestPaths() : distance_(graph_.nodes.size(), kFar) {}
  netgen::PieceGraph& graph() { return graph_; }
  double Between(int from, int to) {
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    auto reach = [&](int v, double d) {
      if (distance_[static_cast<size_t>(v)] == kFar) touched_.push_back(v);
      distance_[static_cast<size_t>(v)] = d;
      queue.emplace(d, v);
    };
    reach(from, 0);
    double found = -1;
    while (!queue.empty()) {
      const auto [d, v] = queue.top();
      queue.pop();
      if (d > distance_[static_cast<size_t>(v)]) continue;
      if (v == to) {
        found = d;
        break;
      }
      for (auto [e, end] = boost::out_edges(static_cast<size_t>(v), graph_.graph); e != end; ++e) {
        const int w = static_cast<int>(boost::target(*e, graph_.graph));
        const double nd = d + boost::get(boost::edge_weight, graph_.graph, *e);
        if (nd < distance_[static_cast<size_t>(w)]) reach(w, nd);
      }
    }
    for (int v : touched_) distance_[static_cast<size_t>(v)] = kFar;
    touched_.clear();
    return found;
  }

 private:
  static constexpr double kFar = std::numeric_limits<double>::infinity();
  netgen::PieceGraph graph_;
  std::vector<double> distance_;
  std::vector<int> touched_;
};

// Each place's connection point: the start of the first piece at the place.
std::vector<int> PlaceNodes(netgen::PieceGraph& graph) {
  const NetworkTables& n = Network();
  std::vector<int> node(static_cast<size_t>(PlaceTable().count), -1);
  for (int32_t s = n.segments.Count - 1; s >= 0; --s)
    if (n.segmentRows[s].Kind & kSegmentAtPlace) node[static_cast<size_t>(n.segmentRows[s].PlaceIndex)] = graph.Node(n.segmentRows[s].Start);
  return node;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// What the job left against what the generator made (`cables` cables, every one between
// two places of one network): an empty text when it holds, else what differs.
std::string JobCheck(int32_t cables) {
  const NetworkTables& n = Network();
  ShortestPaths paths;
  const std::vector<int> placeNode = PlaceNodes(paths.graph());
  std::vector<double> firstLength(static_cast<size_t>(cables), -1);
  int64_t routes = 0, listed = 0;
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    routes += pair.Paths.Count;
    if (pair.Paths.Count == 0) return "pair " + std::to_string(r) + " has no route";
    const int a = placeNode[static_cast<size_t>(pair.PlaceA)], b = placeNode[static_cast<size_t>(pair.PlaceB)];
    const double shortest = a < 0 || b < 0 ? -1 : paths.Between(a, b);
    const ChanelPath& first = pair.PathRows[0];
    const double length = first.Length - PlaceRow(pair.PlaceA).connectionAllowance - PlaceRow(pair.PlaceB).connectionAllowance;
    if (shortest < 0 || std::fabs(length - shortest) > 1e-6)
      return "pair " + std::to_string(r) + ": the first route and Dijkstra's shortest path differ";
    const double allowance = PlaceRow(pair.PlaceA).data.data.cableAllowance + PlaceRow(pair.PlaceB).data.data.cableAllowance;
    std::vector<int32_t> pieces(first.SegmentRows, first.SegmentRows + first.Segments.Count);
    std::sort(pieces.begin(), pieces.end());
    const int64_t on = std::unique(pieces.begin(), pieces.end()) - pieces.begin();
    for (int32_t k = 0; k < pair.Cables.Count; ++k) {
      const int32_t c = pair.CableRows[k];
      if (c < 0 || c >= cables || firstLength[static_cast<size_t>(c)] >= 0) return "cable " + std::to_string(c) + " given twice";
      firstLength[static_cast<size_t>(c)] = PlanLengthInMetres(allowance + first.Length);
      listed += on;
    }
  }
  const std::string kab = PlanFileText("KabelList", "Kab");
  if (kab.size() != cablelists::kCableListHeaderSize + static_cast<size_t>(cables) * cablelists::kCableListRecordSize)
    return "the plan's cable list does not hold the " + std::to_string(cables) + " cables made";
  for (int32_t c = 0; c < cables; ++c) {
    cablelists::CableListRecord row;
    std::memcpy(&row, kab.data() + cablelists::kCableListHeaderSize + static_cast<size_t>(c) * sizeof row, sizeof row);
    const double stored = row.pathLength;
    if (firstLength[static_cast<size_t>(c)] < 0 || row.pathIndex != 0 || std::fabs(stored - firstLength[static_cast<size_t>(c)]) > 1e-9)
      return "cable " + std::to_string(c) + ": the cable list does not hold its first route's length";
  }
  const std::string places = PlanFileText("PlaceList", "Chn");
  if (Occurrences(places, "\r\nPlaces: ") != static_cast<size_t>(n.pairs.Count) ||
      Occurrences(places, "  Way Long: ") != static_cast<size_t>(routes))
    return "the places report does not hold every pair and route";
  const std::string parts = PlanFileText("ChanelList", "Chn");
  if (Occurrences(parts, "\r\nChanel: ") != static_cast<size_t>(n.segments.Count))
    return "the parts report does not hold every piece";
  int64_t mentioned = 0;
  for (size_t at = parts.find("\r\n  Kabel:"); at != std::string::npos; at = parts.find("\r\n  Kabel:", at + 1)) {
    const size_t end = parts.find(" End,", at);
    if (end == std::string::npos) return "the parts report is cut short";
    mentioned += static_cast<int64_t>(std::count(parts.begin() + static_cast<std::ptrdiff_t>(at) + 10,
                                                 parts.begin() + static_cast<std::ptrdiff_t>(end), ','));
  }
  if (mentioned != listed) return "the parts report does not list every cable on every piece of its route";
  return "";
}

// The bytes of the files the job wrote (the plan's cable list, the places and the parts
// report), FNV-1a over each file's name and bytes in turn: what the designer's tools read
// must not change with how fast the job writes it.
uint64_t ReportFilesDigest() {
  uint64_t digest = 1469598103934665603ull;
  auto add = [&digest](const std::string& bytes) {
    for (unsigned char c : bytes) digest = (digest ^ c) * 1099511628211ull;
  };
  for (const auto& [name, extension] : {std::pair{"KabelList", "Kab"}, {"PlaceList", "Chn"}, {"ChanelList", "Chn"}}) {
    add(name);
    add(PlanFileText(name, extension));
  }
  return digest;
}

void Counters(benchmark::State& state, const Stages& sum, int32_t threads) {
  const NetworkTables& n = Network();
  int64_t routes = 0, cables = 0;
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    routes += n.pairRows[r].Paths.Count;
    cables += n.pairRows[r].Cables.Count;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["pieces"] = n.segments.Count;
  state.counters["pairs"] = n.pairs.Count;
  state.counters["cables"] = static_cast<double>(cables);  // given to a pair
  state.counters["routes"] = static_cast<double>(routes);
  state.counters["threads"] = threads;
  state.counters["cpu_ms"] = 1000 * sum.cpu / runs;  // every thread's, the job alone
  state.counters["system_cpu_ms"] = 1000 * sum.systemCpu / runs;  // of cpu_ms, the kernel's
  state.counters["routes_cpu_ms"] = 1000 * sum.routesCpu / runs;  // gathered, searched, measured
  state.counters["lengths_cpu_ms"] = 1000 * sum.lengthsCpu / runs;
  state.counters["reports_cpu_ms"] = 1000 * sum.reportsCpu / runs;
  state.counters["page_faults"] = sum.pageFaults / runs;
  state.counters["written_mb"] = sum.bytesWritten / runs / 1e6;
}

// A field of about `pieces` channel pieces.
int32_t RingFieldMake(int pieces) {
  netgen::Clear();
  cablelists::CableListHeaderReset(false);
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
  return cables;
}

// The job timed by hand, so that the field made before each run is left out: the wall
// time counts, the CPU time of every thread is the counter `cpu_ms`.
// `digest`, where given, the files' digest every run must leave (`ReportFilesDigest`).
void TimedJobs(benchmark::State& state, const std::function<int32_t()>& make, int32_t threads, uint64_t digest = 0) {
  Stages sum;
  for (auto _ : state) {
    const int32_t cables = make();
    const Stages s = WholeJob(threads);
    std::string wrong = JobCheck(cables);
    if (wrong.empty() && digest != 0 && ReportFilesDigest() != digest) {
      char text[96];
      std::snprintf(text, sizeof text, "the files written differ from those the job wrote before (digest %016llx)",
                    static_cast<unsigned long long>(ReportFilesDigest()));
      wrong = text;
    }
    if (!wrong.empty()) {
      state.SkipWithError(wrong.c_str());
      break;
    }
    sum += s;
    state.SetIterationTime(s.wall);
  }
  Counters(state, sum, threads);
  netgen::Clear();
}

int32_t Threads(const benchmark::State& state, int arg) {
  return state.range(arg) > 0 ? static_cast<int32_t>(state.range(arg)) : RouteSearchThreads();
}

void BM_CableLayingAnalysis(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  TimedJobs(state, [&] { return RingFieldMake(pieces); }, Threads(state, 1));
}
// The second argument, the threads: 1, or 0 for the analysis's own count.
BENCHMARK(BM_CableLayingAnalysis)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr int kGridSize = 10, kGridPlaces = 12, kGridCables = 20000;

int32_t GridMake() {
  netgen::Clear();
  cablelists::CableListHeaderReset(false);
  std::mt19937 random(2027);
  const netgen::Grid grid = netgen::AddGrid(random, kGridSize, kGridPlaces);
  std::uniform_int_distribution<int> pick(0, kGridPlaces - 1);
  for (int c = 0; c < kGridCables; ++c) {
    const int a = pick(random);
    const int b = (a + 1 + pick(random) % (kGridPlaces - 1)) % kGridPlaces;
    netgen::AddCable("=F1", grid.names[static_cast<size_t>(a)].data(), "=F1", grid.names[static_cast<size_t>(b)].data());
  }
  return kGridCables;
}

// The digest of the grid's files as the job wrote them before its reports were sped up.
constexpr uint64_t kGridFilesDigest = 0x3f12666936a56db6ull;

void BM_CableLayingGrid(benchmark::State& state) { TimedJobs(state, GridMake, Threads(state, 0), kGridFilesDigest); }
// 1: one thread; 0: the analysis's own count.
BENCHMARK(BM_CableLayingGrid)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// A plain Dijkstra per cable from its first place's connection point over the pieces of
// the same network (their ends merged as whole numbers, as the generator makes them), on
// one thread; its lengths must be the shortest routes the analysis found.
void BM_CableLayingGridDijkstraAnchor(benchmark::State& state) {
  GridMake();
  WholeJob(1);
  const NetworkTables& n = Network();
  netgen::PieceGraph pieces;
  const std::vector<int> placeNode = PlaceNodes(pieces);
  // Each cable's two connection points, found once (the analysis finds them untimed too),
  // and its shortest length by the analysis: its pair's first route less the allowances.
  std::vector<std::pair<int, int>> ends(static_cast<size_t>(kGridCables), {-1, -1});
  std::vector<double> analysed(static_cast<size_t>(kGridCables), -1);
  for (int32_t r = 0; r < n.pairs.Count; ++r) {
    const PlacePair& pair = n.pairRows[r];
    for (int32_t k = 0; k < pair.Cables.Count; ++k) {
      ends[static_cast<size_t>(pair.CableRows[k])] = {placeNode[static_cast<size_t>(pair.PlaceA)],
                                                      placeNode[static_cast<size_t>(pair.PlaceB)]};
      if (pair.Paths.Count > 0)
        analysed[static_cast<size_t>(pair.CableRows[k])] = pair.PathRows[0].Length - PlaceRow(pair.PlaceA).connectionAllowance -
                                                            PlaceRow(pair.PlaceB).connectionAllowance;
    }
  }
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

// The allocator set up as the program's start sets it, so that the job's tables come
// from the heap the product's do.
int main(int argc, char** argv) {
  if (!PlatformHeapSetup()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int status = 0;
  {
    const Project project;
    status = RunCheckedBenchmarks();
  }
  benchmark::Shutdown();
  return status;
}
