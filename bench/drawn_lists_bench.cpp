// The drawn database lists of the lists module: a list run (`DataListThread`) of the frame
// list and of the circuit symbol list over the workplace's circuit symbol database of 20,
// 200 and 2,000 symbols (a symbol database's index holds 2,048), each with its frame, on
// the module as its entry leaves it (the list pages test fixture). Symbol i's drawing is a line and the text "S<i>"; its frame
// is named "F<i>".
//
// Anchor: plain Segbase reads of every symbol's name, frame record and drawing. The
// list's pages must show every symbol: after the timed runs the texts of all the pages of
// the list's group are read back, and each "S<i>" (the circuit symbol list) or "F<i>"
// (the frame list) must stand on them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "checked_run.h"
#include "circuit_symbols.h"
#include "drawn/drawn_list_pages.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "jobs/list_worker.h"
#include "list_module_fixture.h"
#include "pages/list_page_store.h"
#include "stores/catalogues.h"
#include "stores/symbol_data_record.h"

using namespace modulekit;

namespace {

constexpr int kSymbolUnit = 4;
constexpr int kGroupNames = 64 * 36;  // the database's group name table, none named

// The workplace's circuit symbol database of `count` symbols, symbol i with the frame of
// a symbol of the installation's set in turn.
class SymbolListModule : public ListModuleTest {
 public:
  bool Open(int count) {
    SetUp();
    if (HasFailure()) return false;
    count_ = count;
    return DatabaseWrite() && !HasFailure();
  }
  void Close() { TearDown(); }
  int Count() const { return count_; }

  // One list run of `kind`.
  static void Run(int32_t kind) {
    WorkerKeepRunningSet(1);
    ListRun().kind = kind;
    DataListThread(nullptr);
  }

  // The anchor: every symbol's name, frame record and drawing read; the symbols whose
  // drawing was there.
  int SymbolsRead() const {
    if (MsfDataBaseOpen(kSymbolUnit, "C:\\Munka\\", kCatalogueCircuitSymbols, kCircuitSymbolBase,
                        kCircuitSymbolIdentification, 0) < 0)
      return -1;
    std::vector<uint8_t> drawing(1 << 16);
    int found = 0;
    for (int i = 1; i <= count_; ++i) {
      char name[40] = "";
      DataBaseNameRead(kSymbolUnit, 1, i, name, 36);
      SymbolDataRecord frame{};
      int read = 0;
      DataBaseSegmensRead(kSymbolUnit, 2, i, 1, &frame, sizeof frame, &read);
      if (DataBaseSegmensRead(kSymbolUnit, 1, i, 1, drawing.data(), static_cast<int>(drawing.size()), &read) == 0 &&
          read > 0)
        ++found;
    }
    DataBaseUnitClose(kSymbolUnit);
    return found;
  }

  // How many of "<prefix>1" .. "<prefix><count>" the pages of `group` show.
  int ShownOnPages(int group, char prefix) const {
    CurrentFieldState().subNumber = static_cast<int16_t>(group);
    rowlister::PageStoreSelect();
    rowlister::PageCountsLoad();
    std::set<std::string> seen;
    const int pages = ListPageCount();
    for (int page = 1; page <= pages; ++page) {
      CurrentPageSet(page);
      DrawingDataAdress(1);
      rewind_record();
      for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
        if (type != REC_TEXT) continue;
        record_data_read(type);
        TextAttrib a{};
        int32_t length = 0;
        double position[2];
        char characters[MAX_TEXT_CHARS + 1] = {};
        GetText(&a, &length, position, characters);
        if (length > 1 && characters[0] == prefix) seen.emplace(characters, static_cast<size_t>(length));
      }
    }
    int shown = 0;
    for (int i = 1; i <= count_; ++i) shown += seen.count(prefix + std::to_string(i)) ? 1 : 0;
    return shown;
  }

 private:
  void TestBody() override {}

  static int Write(int level, int element, int segment, const void* data, size_t length) {
    return DataBaseSegmensWrite(kSymbolUnit, level, element, segment, data, static_cast<int>(length));
  }

  // Symbol i's drawing: a line and its name text, as the paste buffer holds them.
  static std::vector<uint8_t> Drawing(int i) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    const LineAttrib line{0, 7, 1};
    const double points[4] = {0.0, 0.0, 10.0, 0.0};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    TextAttrib text{};
    text.height = 2.5;
    text.width = 1.0;
    const std::string name = "S" + std::to_string(i);
    const double at[2] = {0.0, 2.0};
    SetText(&text, static_cast<int32_t>(name.size()), at, name.c_str());
    record_write(REC_TEXT);
    const RecordBufferDesc* paste = GetPasteDataAdress();
    std::vector<uint8_t> bytes(paste->data, paste->data + paste->position->end);
    grafik_layers_clear();
    DrawingDataAdress(1);
    return bytes;
  }

  bool DatabaseWrite() {
    std::vector<int> set;
    for (int n = 1; n < 64; ++n)
      if (CircuitSymbolName(n)) set.push_back(n);
    const int16_t elements = static_cast<int16_t>(count_ + 2);
    const int16_t levels[5] = {2, elements, elements, 0, 0};
    Catalogues().requestKind = kCatalogueCircuitSymbols;
    if (MsfDataBaseCreate(kSymbolUnit, "C:\\Munka\\", kCircuitSymbolBase, levels, kCircuitSymbolIdentification) != 0)
      return false;
    const int16_t value = static_cast<int16_t>(count_);
    int r = DataBaseSetSegmens(kSymbolUnit, 0, 1, 4) | DataBaseJellemzoWrite(kSymbolUnit, 0, 1, &value, 1);
    r |= DataBaseSetSegmens(kSymbolUnit, 0, 2, 1) | DataBaseJellemzoWrite(kSymbolUnit, 0, 2, &value, 1);
    std::vector<SymbolIndexEntry> index;
    std::vector<SymbolIndexEntry> frames;
    std::vector<uint8_t> links;
    for (int i = 1; i <= count_ && r == 0; ++i) {
      const std::string symbol = "S" + std::to_string(i), frameName = "F" + std::to_string(i);
      SymbolIndexEntry entry{static_cast<int16_t>(i), {}};
      std::memcpy(entry.name, symbol.data(), symbol.size());
      index.push_back(entry);
      std::memset(entry.name, 0, sizeof entry.name);
      std::memcpy(entry.name, frameName.data(), frameName.size());
      frames.push_back(entry);
      const uint8_t link[10] = {};
      links.insert(links.end(), link, link + 8);
      r |= DataBaseSetSegmens(kSymbolUnit, 1, i, 3) | DataBaseNameWrite(kSymbolUnit, 1, i, symbol.c_str());
      const int16_t frame = static_cast<int16_t>(i);
      r |= DataBaseJellemzoWrite(kSymbolUnit, 1, i, &frame, 1);
      const SymbolDataRecord record = CircuitSymbolFrame(set[static_cast<size_t>(i - 1) % set.size()]);
      r |= DataBaseSetSegmens(kSymbolUnit, 2, i, 1) | DataBaseNameWrite(kSymbolUnit, 2, i, frameName.c_str());
      r |= Write(2, i, 1, &record, sizeof record);
      const std::vector<uint8_t> drawing = Drawing(i);
      r |= Write(1, i, 1, drawing.data(), drawing.size());
      r |= Write(1, i, 3, link, sizeof link);
    }
    const std::vector<char> groups(kGroupNames, 0);
    r |= Write(0, 1, 1, index.data(), index.size() * sizeof(SymbolIndexEntry));
    r |= Write(0, 2, 1, frames.data(), frames.size() * sizeof(SymbolIndexEntry));
    r |= Write(0, 1, 3, groups.data(), groups.size());
    r |= Write(0, 1, 4, links.data(), links.size());
    r |= DataBaseUnitClose(kSymbolUnit);
    return r == 0;
  }

  int count_ = 0;
};

void DrawnList(benchmark::State& state, int32_t kind, int group, char prefix) {
  SymbolListModule module;
  if (!module.Open(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the symbol database could not be written");
    module.Close();
    return;
  }
  for (auto _ : state) SymbolListModule::Run(kind);
  const int read = module.SymbolsRead();
  const int shown = module.ShownOnPages(group, prefix);
  state.counters["symbols"] = module.Count();
  state.counters["pages"] = ListPageCount();
  if (read != module.Count() || shown != module.Count()) {
    const std::string why = std::to_string(read) + " symbols read, " + std::to_string(shown) + " on the pages, " +
                            std::to_string(module.Count()) + " written";
    state.SkipWithError(why.c_str());
  }
  module.Close();
}

void CircuitSymbolList(benchmark::State& state) { DrawnList(state, kListCircuitSymbols, kDrawnCircuitSymbols, 'S'); }
void FrameList(benchmark::State& state) { DrawnList(state, kListFrames, kDrawnFrames, 'F'); }

void SymbolsReadAnchor(benchmark::State& state) {
  SymbolListModule module;
  if (!module.Open(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the symbol database could not be written");
    module.Close();
    return;
  }
  int read = 0;
  for (auto _ : state) benchmark::DoNotOptimize(read = module.SymbolsRead());
  if (read != module.Count()) state.SkipWithError("the symbols were not read whole");
  module.Close();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("symbols")->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(CircuitSymbolList)->Apply(Sizes);
BENCHMARK(FrameList)->Apply(Sizes);
BENCHMARK(SymbolsReadAnchor)->Apply(Sizes);
int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
