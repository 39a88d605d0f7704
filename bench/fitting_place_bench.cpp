// The fitting plan generation of one mounting place (`GenerateFittingPlace` with the
// choice "all": the device pass, the terminal strip pages and the potential list pages)
// on field 1 of the sample project, the place grown as a whole: 5 strips of 20 terminals
// and a device a strip (1x), 50 strips of 20 (10x), 50 strips of 200 (100x; a place holds
// 62 strips at most, so the terminals grow from there). The place's five devices "K1" ..
// "K5" (the sample field has room for 15) grow with it: 4, 40 and 400 terminals each. The
// terminals of strip s are wired to the points of device s mod 5 in turn.
//
// Anchor: plain Segbase reads of the same strip tables, counting their terminals. The
// pages must show the number of every one of them: each terminal's number text carries
// its strip and terminal in its graphic type, and the distinct pairs on all the place's
// pages are counted after the timed runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checked_run.h"
#include "fitting_fixture.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "stores/places.h"
#include "terminalcatalogue/strip_list_build.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

constexpr int kDevices = 5;
constexpr int32_t kNumberTextFlag = 1 << 24;  // the graphic type of a terminal number

// Field 1's place P1 with `strips` strips of `terminals` terminals each and its five
// devices; the generation's settings as a designer leaves them.
class StripPlace : public FittingFieldTest {
 public:
  bool Open(int strips, int terminals) {
    SetUp();
    if (HasFailure()) return false;
    strips_ = strips;
    terminals_ = terminals;
    deviceTerminals_ = strips * terminals / (5 * kDevices);
    if (DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1) < 0) return false;
    PlaceRecord& p = Places().records[0];
    std::memset(p.stripName, 0, sizeof p.stripName);
    std::memset(p.railName, 0, sizeof p.railName);
    std::memset(p.railValue, 0, sizeof p.railValue);
    for (int s = 0; s < strips; ++s) std::snprintf(p.stripName[s], sizeof p.stripName[s], "X%d", s + 1);
    uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    settings[9] = '-';
    settings[10] = ':';
    TextAttrib text{};
    text.width = 1.0;
    text.height = 2.0;
    for (int at : {1608, 1660, 1764, 1920, 4012, 4068}) std::memcpy(settings + at, &text, sizeof text);
    const double S = 3, T = 25, V = 40;
    std::memcpy(settings + 4797, &S, sizeof S);
    std::memcpy(settings + 4805, &T, sizeof T);
    std::memcpy(settings + 4813, &V, sizeof V);
    // The steps of the generation "all": devices, strips, the potential list.
    const int32_t on = 1, off = 0;
    for (int at : {234, 238, 3880}) std::memcpy(settings + at, &on, sizeof on);
    for (int at : {242, 3876}) std::memcpy(settings + at, &off, sizeof off);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Sorkapoc.Msf", "Keszulek.Msf", "Duvezido.Msf"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + name,
                                 drive_.Linux(std::string("TarvoWin32/Data/") + name),
                                 std::filesystem::copy_options::overwrite_existing);
    // The dBASE wire list's texts go through the settings add-on's code page tables.
    for (const char* file : {"Qv_Settings.dll", "1250_852.klp", "852_1250.klp"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file,
                                 drive_.Linux(std::string("TarvoWin32/") + file),
                                 std::filesystem::copy_options::overwrite_existing);
    StripsWrite();
    std::vector<Device> devices;
    names_.resize(kDevices);
    for (int d = 0; d < kDevices; ++d) {
      names_[d] = "K" + std::to_string(d + 1);
      devices.push_back(Device{static_cast<int16_t>(d + 1), names_[d].c_str(), static_cast<int16_t>(deviceTerminals_)});
    }
    PlaceAparatFileWrite(devices);
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateAll;
    return !HasFailure();
  }
  void Close() {
    DataBaseUnitClose(0);
    terminalcatalogue::TerminalTypeSizesRelease();
    TearDown();
  }
  void Generate() { fittingplans::GenerateFittingPlace(0); }
  int Strips() const { return strips_; }
  int Terminals() const { return terminals_; }

  // The anchor: every strip table read from the connection-point file, its terminals in
  // use counted.
  int StripTablesRead() const {
    if (DataBaseUnitOpen(13, Path("Mintaprojekt.All\\MEZO__1\\Conection.Inf").c_str(), 1) < 0) return -1;
    std::vector<uint8_t> table(8 + sizeof(ConnectionPointEntry) * kConnectionPointsStored);
    int inUse = 0;
    for (int s = 1; s <= strips_; ++s) {
      int read = 0;
      if (DataBaseSegmensRead(13, 1, kPlaceElement, s, table.data(), static_cast<int>(table.size()), &read) != 0)
        break;
      int16_t count = 0;
      std::memcpy(&count, table.data(), 2);
      for (int t = 0; t < count && 8 + sizeof(ConnectionPointEntry) * (t + 1) <= static_cast<size_t>(read); ++t) {
        int8_t used = 0;
        std::memcpy(&used, table.data() + 8 + sizeof(ConnectionPointEntry) * t + offsetof(ConnectionPointEntry, inUse),
                    1);
        inUse += used > 0;
      }
    }
    DataBaseUnitClose(13);
    return inUse;
  }

  // The strips' terminals whose numbers the place's pages show.
  static int NumberedTerminals() {
    std::set<int32_t> seen;
    const int last = CurrentFieldState().pageNumber;
    for (int page = 1; page <= last; ++page) {
      CurrentPageSet(page);
      for (const page_jobs::TextSeen& t : Texts())
        if (t.type & kNumberTextFlag) seen.insert(t.type & ~7);
    }
    return static_cast<int>(seen.size());
  }

 private:
  void TestBody() override {}

  // Strip s's table in field 1's connection-point file: its terminals in use, terminal k
  // wired on its first level to point k + 1 of device s mod 5 (k mod its terminals).
  void StripsWrite() {
    if (DataBaseUnitOpen(13, Path("Mintaprojekt.All\\MEZO__1\\Conection.Inf").c_str(), 1) < 0) {
      ADD_FAILURE() << "the connection-point file";
      return;
    }
    if (DataBaseSetSegmens(13, 1, kPlaceElement, strips_) != 0) ADD_FAILURE() << "the strips' segments";
    std::vector<ConnectionPointEntry> terminals(static_cast<size_t>(terminals_));
    for (int s = 1; s <= strips_; ++s) {
      const std::string device = "K" + std::to_string((s - 1) % kDevices + 1);
      for (int k = 0; k < terminals_; ++k) {
        ConnectionPointEntry& e = terminals[k];
        std::memset(&e, 0, sizeof e);
        e.inUse = 1;
        for (ConnectionPointLevel& l : e.sub) {
          l.potential = -1;
          for (int r = 0; r < 4; ++r) {
            l.references[r].head[0] = 255;
            l.values9[r] = -1;
          }
        }
        ConnectionReferenceGroup& g = e.sub[0].references[0];
        g.head[0] = 2;  // a device
        g.head[1] = 1;  // on this place
        uint8_t* raw = reinterpret_cast<uint8_t*>(&g);
        std::memcpy(raw + 10, device.c_str(), device.size());
        const std::string point = std::to_string(k % deviceTerminals_ + 1);
        std::memcpy(raw + 27, point.c_str(), point.size());
      }
      std::vector<uint8_t> table(8 + sizeof(ConnectionPointEntry) * terminals.size(), 0);
      const int16_t count = static_cast<int16_t>(terminals.size());
      std::memcpy(table.data(), &count, 2);
      std::memcpy(table.data() + 2, "V10.0", 6);
      std::memcpy(table.data() + 8, terminals.data(), sizeof(ConnectionPointEntry) * terminals.size());
      if (DataBaseSegmensWrite(13, 1, kPlaceElement, s, table.data(), static_cast<int>(table.size())) != 0)
        ADD_FAILURE() << "strip " << s;
    }
    DataBaseUnitClose(13);
    // Every strip: no empty terminal kept, 60 columns a page, no reserve.
    LoadFieldSettingsRecord(1);
    FieldSettingsRecord& f = CurrentFieldSettings();
    for (int s = 0; s < strips_; ++s) {
      f.pageValue16[0][s] = 0;
      f.pageValue16[1][s] = 60;
      f.pageValue16[2][s] = 0;
      f.pageValue32[s] = 0;
    }
    f.changed = 1;
    if (WriteFieldSettingsRecord(1) < 0) ADD_FAILURE() << "the field settings";
  }

  int strips_ = 0, terminals_ = 0, deviceTerminals_ = 0;
  std::vector<std::string> names_;
};

// The timed generation, a function of its own so that callgrind can count it alone (the
// first run before it builds the content lists).
[[gnu::noinline]] void TimedPlaceGeneration(StripPlace& place) { place.Generate(); }

void FittingPlaceGeneration(benchmark::State& state) {
  StripPlace place;
  if (!place.Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("the place could not be written");
    place.Close();
    return;
  }
  // The first run builds the strips' content lists; the timed ones find them.
  place.Generate();
  for (auto _ : state) TimedPlaceGeneration(place);
  const int expected = place.Strips() * place.Terminals();
  const int stored = place.StripTablesRead();
  const int numbered = StripPlace::NumberedTerminals();
  state.counters["terminals"] = expected;
  state.counters["pages"] = CurrentFieldState().pageNumber;
  if (stored != expected || numbered != expected) {
    const std::string why = "the strips hold " + std::to_string(stored) + " terminals, the pages number " +
                            std::to_string(numbered) + ", " + std::to_string(expected) + " written";
    state.SkipWithError(why.c_str());
  }
  place.Close();
}

void StripTablesReadAnchor(benchmark::State& state) {
  StripPlace place;
  if (!place.Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("the place could not be written");
    place.Close();
    return;
  }
  int inUse = 0;
  for (auto _ : state) benchmark::DoNotOptimize(inUse = place.StripTablesRead());
  if (inUse != place.Strips() * place.Terminals()) state.SkipWithError("the strip tables were not read whole");
  place.Close();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"strips", "terminals"})->Args({5, 20})->Args({50, 20})->Args({50, 200});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(FittingPlaceGeneration)->Apply(Sizes);
BENCHMARK(StripTablesReadAnchor)->Apply(Sizes);
int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
