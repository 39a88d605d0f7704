// The materials collection and the cost estimate per field on generated projects of 2,
// 20 and 200 fields (500 to 50,000 devices): the sample project copied onto a drive of
// the bench's own, its first field's data file copied into every further field, each
// field given ten mounting places, each place a devices list of 25 devices, a terminal
// list of 5 rows and two materials of its own, all stored through the list editor's
// writers in the fields' materials list units. Timed:
//   - the specification's walk over the fields and places (`PlaceOccurrencesCollect`),
//     its occurrences checked against what the generator stored;
//   - the list run of a cost estimate per field into its text list (`RunMaterialsList`),
//     the text's bytes checked to be the same in every iteration and its quantities to
//     add up to the devices and materials the generator stored.
// The growth of each is read off the three sizes (bench/README.md).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "materialsedit/devices_list_edit.h"
#include "materialsedit/devices_lists.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/pages/list_output.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_plan_settings.h"
#include "materialsedit/materials_work_data.h"
#include "sample_fields.h"
#include "sample_project_open.h"
#include "segbase.h"
#include "materialsedit/specification/quantity_sources.h"
#include "materialsedit/specification/specification_lists.h"
#include "materialsedit/tableexport/table_export.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using namespace materialsedit;

constexpr int kPlacesPerField = 10;
constexpr int kDevicesPerPlace = 25;
constexpr int kTerminalRowsPerPlace = 5;
constexpr int kDevicesPerField = kPlacesPerField * kDevicesPerPlace;
constexpr int32_t kFirstPlaceElement = 11;

// What the generator stored, for the same-work checks.
struct Stored {
  size_t deviceUses = 0, terminalUses = 0, materialUses = 0, cabinetUses = 0;
  double deviceQuantity = 0, terminalQuantity = 0, materialQuantity = 0;
};

materialsedit::DevicesListItem Entry(const char* mark, int16_t first, int16_t second, double quantity) {
  materialsedit::DevicesListItem item{};
  std::snprintf(item.kindMark, sizeof item.kindMark, "%s", mark);
  std::snprintf(item.type, sizeof item.type, "T%i", first);
  item.number1 = first;
  item.number2 = second;
  item.quantity = quantity;
  return item;
}

cableentry::FieldMaterialEntry Material(uint8_t source, int32_t item, double quantity) {
  cableentry::FieldMaterialEntry e{};
  e.source = source;
  e.itemNumber = item;
  e.quantity = quantity;
  return e;
}

void ListSave(int32_t index, int kind, const std::vector<materialsedit::DevicesListItem>& items) {
  materialsedit::MaterialsListUnit().currentPlaceIndex = index;
  materialsedit::MaterialsWork().itemCount = 0;
  for (const materialsedit::DevicesListItem& item : items)
    if (materialsedit::ListItemAppend(nullptr, item) < 0) std::abort();
  materialsedit::MaterialsWork().itemsModified = 1;
  materialsedit::PlaceDevicesListSave(kind);
}

// The project of `fields` fields, generated once and kept open for the cases of its size.
class Project {
 public:
  explicit Project(int fields) : fields_(fields) {
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::create_directories(drive_.Linux("Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    fs::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) std::abort();
    const std::string all = drive_.Linux("Data/Mintaprojekt.All");
    SampleProjectPrepare(all, 1);
    // The installation's catalogues, which the list run reads.
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const fs::directory_entry& e : fs::directory_iterator(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data"))
      if (e.is_regular_file() && e.path().extension() == ".Msf")
        fs::copy_file(e.path(), drive_.Linux("TarvoWin32/Data/" + e.path().filename().string()));
    // The sample's own catalogues in their place (as the project's catalogues of a run).
    for (const fs::directory_entry& e : fs::directory_iterator(all))
      if (e.is_regular_file() && e.path().extension() == ".Msf")
        fs::copy_file(e.path(), drive_.Linux("TarvoWin32/Data/" + e.path().filename().string()),
                      fs::copy_options::overwrite_existing);
    NominalsFind();
    SampleFieldFilesCopy(all, fields);
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ell_->FieldDataWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    ModuleGlobalsRecord().host = &host_;
    if (ProjectOpen() != 0) std::abort();
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    if (!resources_) std::abort();
    ModuleResourceInstance() = resources_;
    if (materialsedit::MaterialsWorkDataOpen() != 0 || cableentry::FieldMaterialListAlloc() != 0) std::abort();
    WorkerKeepRunningSet(1);
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    std::memset(list.fieldSelected, 0, sizeof list.fieldSelected);
    if (FieldUnit().fieldOpen) {
      DataBaseUnitClose(FieldUnit().unit);
      FieldUnit().fieldOpen = 0;
    }
    SampleFieldsRegister(fields);
    for (int f = 1; f <= fields; ++f) {
      list.fieldSelected[f - 1] = 1;
      list.fieldMultiplier[f - 1] = 1;
      FieldGenerate(f);
    }
    if (CurrentFieldOpen(nullptr, 1) != 0) std::abort();
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
    materialsedit::MaterialsListUnit().currentPlaceIndex = 0;
  }
  ~Project() {
    materialsedit::SpecificationListsRelease();
    cableentry::FieldMaterialListFree();
    materialsedit::MaterialsWorkDataClose();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SampleProjectRelease();
    DataBaseStop();
  }
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  int devices() const { return fields_ * kDevicesPerField; }
  const Stored& stored() const { return stored_; }
  const TempDrive& drive() const { return drive_; }

 private:
  // Ten places in display order, each with its devices list (25 devices of two types),
  // its terminal list and a gland and a cabinet of its own.
  void FieldGenerate(int field) {
    if (CurrentFieldOpen(nullptr, field) != 0) std::abort();
    materialsedit::MaterialsListUnit() = materialsedit::MaterialsListUnitState{};
    PlaceStore& store = Places();
    store.count = kPlacesPerField;
    store.records.assign(kPlacesPerField + 1, PlaceRecord{});
    for (int i = 0; i < kPlacesPerField; ++i) {
      PlaceRecord& r = store.records[static_cast<size_t>(i)];
      r.order = i + 1;
      r.planned = 1;
      r.valueA = kFirstPlaceElement + i;
      std::snprintf(r.name, sizeof r.name, "P%i", i + 1);
    }
    PlaceOrderIndexBuild();
    if (PlacesWrite(0) != 0) std::abort();
    materialsedit::ListStateReset();
    for (int i = 0; i < kPlacesPerField; ++i) {
      std::vector<materialsedit::DevicesListItem> devices;
      for (int d = 0; d < kDevicesPerPlace; ++d) {
        char mark[8];
        std::snprintf(mark, sizeof mark, "K:%4i", d + 1);
        const double quantity = 1 + (field + i + d) % 3;
        const auto& [type, nominal] = nominals_[static_cast<size_t>(d) % nominals_.size()];
        devices.push_back(Entry(mark, type, nominal, quantity));
        stored_.deviceQuantity += quantity;
      }
      ListSave(i, 0, devices);
      std::vector<materialsedit::DevicesListItem> terminals;
      for (int t = 0; t < kTerminalRowsPerPlace; ++t) {
        terminals.push_back(Entry(":Sorkapocs..", 5, 6, 10 + t));
        stored_.terminalQuantity += 10 + t;
      }
      ListSave(i, 1, terminals);
      cableentry::FieldMaterialList& materials = *cableentry::FieldMaterials().list;
      std::memset(&materials, 0, sizeof materials);
      std::memcpy(materials.version, "V10.0", 6);
      materials.count = 2;
      materials.entries[0] = Material(cableentry::kMaterialGland, materials_[0], 4);
      materials.entries[1] = Material(cableentry::kMaterialHandOther, materials_[1], 1);
      cableentry::FieldMaterialListWrite(i + 1);
      stored_.deviceUses += kDevicesPerPlace;
      stored_.terminalUses += kTerminalRowsPerPlace;
      stored_.materialUses += 2;
      stored_.materialQuantity += 4 + 1;
    }
    ListStateSave();
    DataBaseUnitCloseQuiet(kMaterialsListUnit);
    materialsedit::MaterialsListUnit().unitOpened = 0;
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }

  // The nominal values of the sample's device catalogue that name their type and have a
  // material number: the devices of the lists are these, by turns; and two materials of
  // its material catalogue, given the first group.
  void NominalsFind() {
    if (DataBaseUnitOpen(2, "C:\\TarvoWin32\\Data\\Keszulek.Msf", 1) < 0) std::abort();
    for (int16_t element = 1; element <= 400 && nominals_.size() < 8; ++element) {
      int16_t type[32] = {};
      int length = 0;
      if (DataBaseSegmensRead(2, 4, element, 2, type, sizeof type, &length) < 0 || length < 2 || type[0] < 1) continue;
      char number[64] = {};
      if (DataBaseSegmensRead(2, 4, element, 1, number, sizeof number, &length) < 0 || number[0] == 0 || number[0] == '?') continue;
      nominals_.push_back({type[0], element});
    }
    DataBaseUnitClose(2);
    if (DataBaseUnitOpen(10, "C:\\TarvoWin32\\Data\\Anyagok.Msf", 1) < 0) std::abort();
    for (int16_t element = 1; element <= 400 && materials_.size() < 2; ++element) {
      char number[64] = {};
      int length = 0;
      if (DataBaseSegmensRead(10, 3, element, 1, number, sizeof number, &length) < 0 || number[0] == 0) continue;
      // The sample's materials name no group; the listing wants one, as a catalogue's
      // element names it.
      const int16_t group = 1;
      if (DataBaseSetSegmens(10, 3, element, 3) < 0 || DataBaseSegmensWrite(10, 3, element, 2, &group, sizeof group) < 0)
        std::abort();
      materials_.push_back(element);
    }
    DataBaseUnitClose(10);
    if (nominals_.empty() || materials_.size() < 2) std::abort();
  }

  int fields_;
  std::vector<std::pair<int16_t, int16_t>> nominals_;   // type, nominal
  std::vector<int16_t> materials_;
  TempDrive drive_;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  ApplDllVezMu host_{};
  HMODULE resources_ = nullptr;
  Stored stored_;
};

Project& ProjectOf(int fields) { return ProjectOfFields<Project>(fields); }

void ListOptions(int costEstimate, int mode) {
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.CostEstimate = costEstimate;
  list.CollectionMode = mode;
  list.processingBits = 0;
  list.deviceListUsed = list.otherListUsed = list.cableListUsed = 0;
  list.textFormat = 0;
  list.spreadsheetOutput = 0;
}

void BM_PlaceOccurrencesCollect(benchmark::State& state) {
  Project& project = ProjectOf(static_cast<int>(state.range(0)));
  ListOptions(0, 0);
  const Stored& want = project.stored();
  for (auto _ : state) {
    materialsedit::SpecificationListsRelease();
    materialsedit::PlaceOccurrencesCollect();
    benchmark::DoNotOptimize(materialsedit::Specification().deviceUses.data());
  }
  const materialsedit::SpecificationLists& got = materialsedit::Specification();
  double devices = 0, terminals = 0;
  for (const materialsedit::DeviceOccurrence& u : got.deviceUses) devices += u.quantity;
  for (const materialsedit::TerminalOccurrence& u : got.terminalUses) terminals += u.quantity;
  if (got.deviceUses.size() != want.deviceUses || got.terminalUses.size() != want.terminalUses ||
      got.materialUses.size() != want.materialUses || got.cabinetUses.size() != want.cabinetUses ||
      devices != want.deviceQuantity || terminals != want.terminalQuantity) {
    char why[256];
    std::snprintf(why, sizeof why, "collected %zu/%zu/%zu/%zu uses (%g, %g), stored %zu/%zu/%zu/%zu (%g, %g)",
                  got.deviceUses.size(), got.terminalUses.size(), got.materialUses.size(), got.cabinetUses.size(),
                  devices, terminals, want.deviceUses, want.terminalUses, want.materialUses, want.cabinetUses,
                  want.deviceQuantity, want.terminalQuantity);
    state.SkipWithError(why);
  }
  materialsedit::SpecificationListsRelease();
  state.counters["devices"] = project.devices();
}

void BM_CostEstimatePerField(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  Project& project = ProjectOf(fields);
  ListOptions(1, 1);
  const char* const windows = "C:\\Data\\Koltsegvetes.Txt";
  const std::string linux = project.drive().Linux("Data/Koltsegvetes.Txt");
  SameOutput output;
  for (auto _ : state) {
    WorkerKeepRunningSet(1);
    materialsedit::ListOutputState& o = materialsedit::ListOutput();
    o = materialsedit::ListOutputState{};
    o.dbfFile = INVALID_HANDLE_VALUE;
    o.textFile = CreateFileA(windows, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (o.textFile == INVALID_HANDLE_VALUE) {
      state.SkipWithError("the text list could not be made");
      return;
    }
    const int result = materialsedit::RunMaterialsList();
    CloseHandle(o.textFile);
    o.textFile = INVALID_HANDLE_VALUE;
    state.PauseTiming();
    output.Take(linux, result == 0);
    state.ResumeTiming();
  }
  const std::string& first = output.first;
  const bool same = output.same;
  // The quantities the list writes add up to what the generator stored: the field's
  // devices, its places' terminal rows and materials, each field once.
  const std::string word = cp1250::FromUtf8("Mennyiség=");
  double listed = 0;
  for (size_t at = first.find(word); at != std::string::npos; at = first.find(word, at + 1))
    listed += std::strtod(first.c_str() + at + word.size(), nullptr);
  const double want =
      project.stored().deviceQuantity + project.stored().terminalQuantity + project.stored().materialQuantity;
  if (!same || first.empty()) {
    state.SkipWithError("the text list differs between iterations or the run stopped");
  } else if (listed != want) {
    char why[128];
    std::snprintf(why, sizeof why, "the list's quantities add up to %g, the generator stored %g", listed, want);
    state.SkipWithError(why);
  }
  state.counters["bytes"] = static_cast<double>(first.size());
  state.counters["devices"] = project.devices();
}

// The workbook's first sheet as xlrd reads it: its rows, its cells that are not empty,
// and the sum of the numbers in the columns of the fields, the first one found by its
// caption.
constexpr const char* kXlrdCount = R"PY(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
head = [str(s.cell_value(0, c)) for c in range(s.ncols)]
col = head.index(sys.argv[2]) if sys.argv[2] in head else -1
cells = sum(1 for r in range(s.nrows) for c in range(s.ncols) if s.cell_type(r, c) != 0)
fields = range(col, col + int(sys.argv[3])) if col >= 0 else []
total = sum(s.cell_value(r, c) for r in range(1, s.nrows) for c in fields if s.cell_type(r, c) == 2)
print(s.nrows, cells, total)
)PY";

// The materials list as the Excel workbook (the list's spreadsheet output): the same
// collection as the text list, the rows written through the workbook and the file saved.
// xlrd reads the saved file back: its cells are counted, and the quantities in the
// fields' columns must add up to what the generator stored.
void BM_MaterialsWorkbook(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  Project& project = ProjectOf(fields);
  ListOptions(0, 0);
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  list.spreadsheetOutput = 1;
  list.spreadsheetFormat = 1;
  const std::string linux = project.drive().Linux("Data/Anyaglista.Xls");
  SameOutput output;
  for (auto _ : state) {
    WorkerKeepRunningSet(1);
    materialsedit::TableExportRun run;
    materialsedit::WriteMaterialsListByFormat(run, "C:\\Data\\Anyaglista");
    state.PauseTiming();
    output.Take(linux, run.writeFailed == 0);
    state.ResumeTiming();
  }
  const std::string& first = output.first;
  const bool same = output.same;
  list.spreadsheetOutput = 0;
  const std::string script = project.drive().Linux("count.py");
  const std::string out = project.drive().Linux("count.txt");
  std::ofstream(script) << kXlrdCount;
  const std::string column = cp1250::ToUtf8(materialsedit::TableColumnCaption(0));
  const std::string cmd = "/usr/bin/python3 " + script + " " + linux + " '" + column + "' " + std::to_string(fields) + " > " + out + " 2>&1";
  long rows = 0, cells = 0;
  double total = 0;
  const double want =
      project.stored().deviceQuantity + project.stored().terminalQuantity + project.stored().materialQuantity;
  const bool read = std::system(cmd.c_str()) == 0 &&
                    std::sscanf(SampleFileBytes(out).c_str(), "%ld %ld %lf", &rows, &cells, &total) == 3;
  if (!same || first.empty()) {
    state.SkipWithError("the workbook differs between iterations or was not written whole");
  } else if (!read) {
    state.SkipWithError(("xlrd could not read the workbook: " + SampleFileBytes(out)).c_str());
  } else if (total != want) {
    char why[128];
    std::snprintf(why, sizeof why, "the workbook's quantities add up to %g, the generator stored %g", total, want);
    state.SkipWithError(why);
  }
  state.counters["bytes"] = static_cast<double>(first.size());
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["devices"] = project.devices();
}

}  // namespace

// No fit by Google Benchmark: its fit (1.7.1) ends the program with a segmentation fault
// inside the run when a case of the fitted family ended with an error, so a failed check
// would show as a crash instead of its message; the exponent is read off the sizes instead.
BENCHMARK(BM_PlaceOccurrencesCollect)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostEstimatePerField)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MaterialsWorkbook)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return ProjectBenchMain<Project>(argc, argv); }
