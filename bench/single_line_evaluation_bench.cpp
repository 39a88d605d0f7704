// The evaluation of one single-line page (`ListSingleLineElements`: the fields found by
// their outlines and identifiers, the walk into busbars, wires and connection dots, the
// dots where wires touch the busbars, the nodes and the merge of the nodes along a wire)
// on generated pages: 16 to 254 bays of four wires, 16 bays of 4 to 64 wires, and the
// growth series of 351, 3,557 and 30,989 records (25 and 254 bays of 4 wires, 254 of 40).
// Each bay is a field outline with its identifier and its wires from the page's busbar
// down to a wire dot and on. No fit by Google Benchmark (its fit ends the program when a
// case of the family ended with an error, hiding the check's message): the exponents are
// read off the sizes.
// A page is timed as a run's later page is evaluated: the lists keep the memory the
// pages before left them (one evaluated untimed before the first), and only the node
// list, which a run fills over all its pages, is emptied between pages (`Growth`). `GrowthFirstPage` times the same pages with the
// lists made anew each time, as the first page of a run finds them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "stationbus/check_log.h"
#include "drawing_settings_record.h"
#include "evaluation_layers.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "stationbus/page_field_check.h"
#include "platform_paths.h"
#include "record_api.h"
#include "segbase.h"
#include "stationbus/single_line_page.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "stationbus/topology_lists.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPage = 3;

void PolylineWrite(int32_t layer, std::vector<double> points, int32_t type = 0) {
  const LineAttrib line{0, 7, 4};
  SetLine(&line, static_cast<int32_t>(points.size() / 2), points.data());
  SetWriteLayer(layer);
  SetWriteGrafikType(type);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

void TextWrite(int32_t layer, const char* characters, double x, double y) {
  const TextAttrib attrib{};
  const double at[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(characters)), at, characters);
  SetWriteLayer(layer);
  record_write(REC_TEXT);
}

void DotWrite(int32_t layer, double x, double y) {
  const SymbolAttrib attrib{0, 1, 0, 7, 1, 1, 1};
  const double at[2] = {x, y}, angle = 0;
  SetSymbol(&attrib, at, &angle);
  SetWriteLayer(layer);
  record_write(REC_SYMBOL);
}

struct Session {
  TempDrive drive;
  bool ready = false;
};

// The base started once, with the evaluation's layers named and shown.
Session& Started() {
  static Session s;
  if (s.ready) return s;
  namespace fs = std::filesystem;
  fs::create_directories(s.drive.Linux("TarvoWin32"));
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", s.drive.Linux("TarvoWin32/SegbaseRc.dll"));
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0 || TitleBlockBaseStart() != 0) std::abort();
  ModuleGlobalsRecord().host = TitleBlockHost();
  LayerTable& layers = TitleBlockHost()->DrawingSettingsRecord->Layers;
  EvaluationLayersName(layers);
  for (int32_t layer = kOutlines; layer <= kOther; ++layer) layers.States[layer - 1] = 1;
  ProjectState().projectOpen = 1;
  std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  BusWireRecord& w = FieldRecords().busWires;
  std::snprintf(w.name[0], sizeof w.name[0], "S1");
  w.order[0] = 1;
  CurrentFieldState().pageNumber = kPage;
  WorkerKeepRunningSet(1);
  s.ready = true;
  return s;
}

// A page of `bays` bays side by side under one busbar, each with `wires` wires down
// from it through a dot: the records it holds.
int64_t PageDraw(int bays, int wires) {
  std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
  std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  int64_t records = 0;
  const double width = 100.0;
  PolylineWrite(kBusbars, {0, 190, width * bays, 190}, kBusBarTypeFirst);
  ++records;
  for (int b = 0; b < bays; ++b) {
    const double left = width * b;
    std::snprintf(ProjectFieldNames().designation[b], 17, "H%03i", b + 1);
    ProjectFieldTitles().flag[b] = 2;
    PolylineWrite(kOutlines, {left, 0, left + width, 0, left + width, 200, left, 200, left, 0});
    char identifier[24];
    std::snprintf(identifier, sizeof identifier, "=H%03i", b + 1);
    TextWrite(kIdentifiers, identifier, left + 5, 5);
    records += 2;
    for (int k = 0; k < wires; ++k) {
      const double x = left + 5 + 90.0 * k / wires;
      PolylineWrite(kWires, {x, 190, x, 100});
      DotWrite(kWireDots, x, 100);
      PolylineWrite(kWires, {x, 100, x, 20});
      records += 3;
    }
  }
  return records;
}

// What the walk of the page takes into its lists: the busbars, the wires (chains with
// dots) and the connection dots. The lists are emptied after, as the evaluation leaves
// them.
struct WalkCounts {
  size_t rails = 0, wires = 0, connectDots = 0;
};
WalkCounts PageWalkCounts(uint8_t* marks) {
  stationbus::PageFieldsEvaluate(0);
  stationbus::SingleLinePageWalk(kPage, marks);
  const stationbus::TopologyLists& t = stationbus::Topology();
  WalkCounts counts{t.rails.size(), 0, t.connectDots.size()};
  for (const stationbus::DotChain& w : t.wires) counts.wires += w.count >= 2 ? 1 : 0;
  stationbus::MainRailListClear();
  stationbus::WireListClear();
  stationbus::ConnectDotListClear();
  stationbus::DotListClear();
  return counts;
}

void PageEvaluationTimed(benchmark::State& state, bool firstPage) {
  Started();
  const int bays = static_cast<int>(state.range(0)), wires = static_cast<int>(state.range(1));
  const int64_t records = PageDraw(bays, wires);
  std::vector<uint8_t> marks(stationbus::kEvaluationDeviceMarks, 0);
  stationbus::Topology() = stationbus::TopologyLists{};
  PageEvaluation() = PageFieldEvaluation{};
  // The page before, untimed: the first timed page of a run finds what it left.
  if (!firstPage) stationbus::ListSingleLineElements(marks.data());
  size_t nodes = 0;
  for (auto _ : state) {
    if (firstPage) {
      stationbus::Topology() = stationbus::TopologyLists{};
      PageEvaluation() = PageFieldEvaluation{};
    } else {
      stationbus::NodeListClear();
    }
    stationbus::CheckLog() = stationbus::CheckLogContext{};
    stationbus::ListSingleLineElements(marks.data());
    nodes = stationbus::Topology().nodes.size();
    benchmark::DoNotOptimize(nodes);
  }
  // A page that lost or doubled its wires, dots or nodes would be timed for other work
  // than the page holds: the walk takes the busbar, both halves of every wire and every
  // wire's dot, and each of a bay's wires, from the busbar down, is one node.
  const size_t drawn = static_cast<size_t>(bays) * static_cast<size_t>(wires);
  const WalkCounts walked = PageWalkCounts(marks.data());
  if (walked.rails != 1 || walked.wires != 2 * drawn || walked.connectDots != drawn)
    state.SkipWithError("the walk did not take the page's busbar, wires and dots");
  else if (nodes != drawn)
    state.SkipWithError("the page's nodes are not one a wire");
  state.counters["records"] = static_cast<double>(records);
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["wires"] = static_cast<double>(walked.wires);
}

void BM_SingleLinePageEvaluation(benchmark::State& state) { PageEvaluationTimed(state, false); }
void BM_SingleLinePageEvaluationFirstPage(benchmark::State& state) { PageEvaluationTimed(state, true); }
// More bays (fields) at four wires each, and more wires in 16 bays.
BENCHMARK(BM_SingleLinePageEvaluation)
    ->ArgNames({"bays", "wires"})
    ->Args({16, 4})->Args({32, 4})->Args({64, 4})->Args({128, 4})->Args({254, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleLinePageEvaluation)
    ->Name("BM_SingleLinePageEvaluationWires")
    ->ArgNames({"bays", "wires"})
    ->Args({16, 4})->Args({16, 8})->Args({16, 16})->Args({16, 32})->Args({16, 64})
    ->Unit(benchmark::kMillisecond);

// 1x, 10x and 100x of the page's records (351, 3,557 and 30,989): the growth of the
// whole evaluation, read off the three sizes of `Growth` (bench/README.md).
BENCHMARK(BM_SingleLinePageEvaluation)
    ->Name("BM_SingleLinePageEvaluationGrowth")
    ->ArgNames({"bays", "wires"})
    ->Args({25, 4})->Args({254, 4})->Args({254, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleLinePageEvaluationFirstPage)
    ->Name("BM_SingleLinePageEvaluationGrowthFirstPage")
    ->ArgNames({"bays", "wires"})
    ->Args({25, 4})->Args({254, 4})->Args({254, 40})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
