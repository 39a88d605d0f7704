// Loading, editing and saving the cable list of a project of 250, 2,500 and 25,000 cables:
// fields of up to 1,000 cables each (four cores, two mounting places per field), their cable files
// made untimed by the module library's cable file routines before every iteration. Our
// side runs the cable list editor's own routines: the table built from every field's
// cable file (`CableEditTableBuild`), a new length given to every cable in the table and
// the changes found (`CableChangesDetectIn`), and the save of every changed cable into
// its field's file (`CableListSaveTable`). The anchor reads the same records (index
// entry and record with its cores) from a Segbase file of one element per cable, gives
// each the same length and writes them back with plain Segbase calls. Neither side
// syncs. Both then count, untimed, the stored records that carry the new length, which
// must be every cable.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "cablelist/cable_changes.h"
#include "cables/cable_edit_table.h"
#include "cablelist/cable_list_save.h"
#include "platform_paths.h"
#include "segbase.h"
#include "segbase_drive.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace circuit;

constexpr int kMostFields = 25;
constexpr int kMostPerField = 1000;
// The size of the case being run: its fields and the cables of each.
int g_fields = 1;
int g_cablesPerField = 250;
int g_cables = 250;

void SizeSet(int cables) {
  g_fields = (cables + kMostPerField - 1) / kMostPerField;
  g_cablesPerField = cables / g_fields;
  g_cables = g_fields * g_cablesPerField;
}
constexpr int kCores = 4;
constexpr int kUnit = 1;
// A Segbase level holds at most 16,000 elements: cable e lies on level LevelOf(e).
constexpr int kPerLevel = 12500;
int LevelOf(int element) { return 1 + (element - 1) / kPerLevel; }
int InLevel(int element) { return (element - 1) % kPerLevel + 1; }
constexpr int kRecordBytes = static_cast<int>(kCableRecordFixed) + kCores * static_cast<int>(sizeof(CableCore));
constexpr double kOldLength = 10, kNewLength = 37.5;
const char kSegbaseFile[] = "C:\\Data\\Kabelok.Dat";

struct Project {
  TempDrive drive;
  bool up = false;
  bool open = false;
};
Project* g_project = nullptr;

void FieldFolder(int field) {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, field, folder);
  std::string path = folder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  Cables().folder = path;
}

// The Linux folder of a field, as the module library names it.
std::string FieldFolderLinux(int field) {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, field, folder);
  return PlatformMapPathStr(folder);
}

// The generator's cable `n` (0-based in its field): between the field's two places.
void CableFill(int field, int n) {
  CableRecordDefaults();
  CableRecord& r = Cables().record;
  std::snprintf(r.fieldText, sizeof r.fieldText, "W%i.%i", field % 100, (n + 1) % 10000);
  std::snprintf(r.name, sizeof r.name, "NYY-J %ix1,5", kCores);
  r.coreCount = kCores;
  r.length = kOldLength;
  for (int k = 0; k < kCores; ++k) {
    r.core[k].inUse = 1;
    std::snprintf(r.core[k].designation, sizeof r.core[k].designation, "%i", k + 1);
  }
}

CableIndexEntry IndexEntryOf(int field, int n) {
  return CableIndexEntry{0, static_cast<int16_t>(2 * field - 1), static_cast<int16_t>(n % 8),
                         static_cast<int16_t>(2 * field), static_cast<int16_t>(n % 5), {}};
}

Project* Started() {
  static Project* project = [] {
    auto* p = g_project = new Project;
    if (!SegbaseStartedOn(p->drive)) return static_cast<Project*>(nullptr);
    p->up = true;
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "P");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = 1;
    for (int field = 1; field <= kMostFields; ++field) {
      ProjectFieldNames().indent[field - 1] = static_cast<int16_t>(100 * field);
      std::snprintf(ProjectFieldNames().designation[field - 1], sizeof ProjectFieldNames().designation[0], "=F%i",
                    field);
      std::filesystem::create_directories(FieldFolderLinux(field));
    }
    PlaceStore& places = Places();
    places.records.assign(2 * kMostFields + 1, PlaceRecord{});
    for (int place = 0; place < 2 * kMostFields; ++place) {
      places.records[static_cast<size_t>(place)].order = place + 1;
      places.records[static_cast<size_t>(place)].field = static_cast<uint8_t>(place / 2 + 1);
    }
    places.count = 2 * kMostFields;
    return p;
  }();
  return project;
}

// Fresh cable files of every field, as the generator makes them.
bool CableFilesMake() {
  for (int field = 1; field <= kMostFields; ++field)
    std::filesystem::remove(FieldFolderLinux(field) + "/Kabelok." + std::to_string(field));
  for (int field = 1; field <= g_fields; ++field) {
    FieldFolder(field);
    CableFileRead(field);  // makes the empty file
    for (int n = 0; n < g_cablesPerField; ++n) {
      Cables().index[n] = IndexEntryOf(field, n);
      CableFill(field, n);
      if (CableRecordWrite(n, 2) != 2) return false;
    }
    if (CableFileCreate() != 2) return false;
  }
  FieldFolder(1);
  return CableFileRead(1) != -1;  // the current field's file, as the module holds it
}

// The stored cables of the fields' files that carry the new length.
int64_t CableFilesEdited() {
  int64_t edited = 0;
  for (int field = 1; field <= g_fields; ++field) {
    FieldFolder(field);
    if (CableFileRead(field) == -1) return -1;
    for (int n = 0; n < g_cablesPerField; ++n)
      edited += CableRecordRead(n, 2) == 2 && Cables().record.length == kNewLength;
  }
  return edited;
}

void BM_CableListLoadEditSave(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("Segbase does not start");
  SizeSet(static_cast<int>(state.range(0)));
  int64_t edited = 0, rows = 0;
  // The three steps' shares of the timed work, summed over the iterations.
  using Clock = std::chrono::steady_clock;
  Clock::duration load{}, edit{}, save{};
  for (auto _ : state) {
    state.PauseTiming();
    CableEdits() = CableEditTable{};
    if (!CableFilesMake()) return state.SkipWithError("the cable files cannot be made");
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    CableEditTable& table = CableEdits();
    if (CableEditTableBuild(table, 1, nullptr) != 0) return state.SkipWithError("the cable list was not loaded");
    const Clock::time_point loaded = Clock::now();
    rows = 0;
    for (CableEditEntry& entry : table.entries)
      if (entry.entryState == kEntryCable) {
        entry.current.length = kNewLength;
        ++rows;
      }
    CableChangesDetectIn(table);
    const Clock::time_point edited_at = Clock::now();
    if (CableListSaveTable(table, nullptr, nullptr) != kSaveDone) return state.SkipWithError("the save failed");
    const Clock::time_point saved = Clock::now();
    load += loaded - start;
    edit += edited_at - loaded;
    save += saved - edited_at;
    state.PauseTiming();
    edited = CableFilesEdited();
    CableEditTableFree();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["edited"] = static_cast<double>(edited);
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["load_ms"] = ms(load);
  state.counters["edit_ms"] = ms(edit);
  state.counters["save_ms"] = ms(save);
  if (rows != g_cables || edited != g_cables) state.SkipWithError("not every cable was loaded, edited and saved");
}

// A fresh Segbase file with the same records: element `cable`, segment 1 its index
// entry, segment 2 its record with the cores.
bool SegbaseFileMake() {
  if (g_project->open) DataBaseUnitClose(kUnit);
  std::filesystem::remove(g_project->drive.Linux("Data/Kabelok.Dat"));
  // The cables on levels 1 and 2, as many as a level holds on each.
  int16_t sizes[5] = {1, static_cast<int16_t>(std::min(g_cables, kPerLevel)),
                      static_cast<int16_t>(std::max(1, g_cables - kPerLevel)), 1, 1};
  g_project->open = DataBaseUnitNewOpen(kUnit, kSegbaseFile, sizes) == 0;
  if (!g_project->open) return false;
  for (int field = 1; field <= g_fields; ++field)
    for (int n = 0; n < g_cablesPerField; ++n) {
      const int element = (field - 1) * g_cablesPerField + n + 1;
      const CableIndexEntry entry = IndexEntryOf(field, n);
      CableFill(field, n);
      if (DataBaseSetSegmens(kUnit, LevelOf(element), InLevel(element), 2) != 0 ||
          DataBaseSegmensWrite(kUnit, LevelOf(element), InLevel(element), 1, &entry, sizeof entry) != 0 ||
          DataBaseSegmensWrite(kUnit, LevelOf(element), InLevel(element), 2, &Cables().record, kRecordBytes) != 0)
        return false;
    }
  return DataBaseUnitCloseOpen(kUnit) == 0;
}

int64_t SegbaseEdited() {
  int64_t edited = 0;
  CableRecord& r = Cables().record;
  for (int element = 1; element <= g_cables; ++element) {
    int read = 0;
    edited += DataBaseSegmensRead(kUnit, LevelOf(element), InLevel(element), 2, &r, sizeof r, &read) == 0 && read == kRecordBytes &&
              r.length == kNewLength;
  }
  return edited;
}

void BM_PlainSegbaseReadsAndWrites(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("Segbase does not start");
  SizeSet(static_cast<int>(state.range(0)));
  struct Row {
    CableIndexEntry entry;
    CableRecord record;
  };
  int64_t edited = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!SegbaseFileMake()) return state.SkipWithError("the Segbase file cannot be made");
    state.ResumeTiming();
    std::vector<Row> rows(g_cables);
    for (int element = 1; element <= g_cables; ++element) {
      Row& row = rows[static_cast<size_t>(element - 1)];
      int read = 0;
      if (DataBaseSegmensRead(kUnit, LevelOf(element), InLevel(element), 1, &row.entry, sizeof row.entry, &read) != 0 ||
          DataBaseSegmensRead(kUnit, LevelOf(element), InLevel(element), 2, &row.record, sizeof row.record, &read) != 0)
        return state.SkipWithError("a record was not read");
    }
    for (Row& row : rows) row.record.length = kNewLength;
    for (int element = 1; element <= g_cables; ++element) {
      const Row& row = rows[static_cast<size_t>(element - 1)];
      if (DataBaseSegmensWrite(kUnit, LevelOf(element), InLevel(element), 1, &row.entry, sizeof row.entry) != 0 ||
          DataBaseSegmensWrite(kUnit, LevelOf(element), InLevel(element), 2, &row.record, kRecordBytes) != 0)
        return state.SkipWithError("a record was not written");
    }
    DataBaseUnitCloseOpen(kUnit);
    state.PauseTiming();
    edited = SegbaseEdited();
    state.ResumeTiming();
  }
  state.counters["edited"] = static_cast<double>(edited);
  if (edited != g_cables) state.SkipWithError("not every record took the new length");
}

void TearDown() {
  Project* p = g_project;
  if (!p) return;
  CableEditTableFree();
  if (p->open) DataBaseUnitClose(kUnit);
  if (p->up) DataBaseStop();
  AutomationReset();
  delete p;
  g_project = nullptr;
}

}  // namespace

// 1x, 10x and 100x: the growth of each step is read off the three sizes (bench/README.md).
BENCHMARK(BM_CableListLoadEditSave)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSegbaseReadsAndWrites)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  TearDown();
  return status;
}
