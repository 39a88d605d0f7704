// Storing and renumbering the devices of a large circuit diagram field: 2,000 devices
// over 200 pages, each with two symbol parts on two neighbouring pages. Our side stores
// every device through the project store (`ApparatusRecordWrite`: a new element with
// all its segments, the record, its symbol parts and terminal block) and then, as after
// a type change that swapped the two parts, renumbers their raster cells on both pages
// (`RenumberPlacedParts`: the device record read, the current page stored, the other
// page read, rewritten and stored, the current page read again). The anchor writes the
// same bytes with plain Segbase calls (the element's segments set, the three segments
// written) and rewrites the same cells by reading and writing the pages' five planes
// directly. Both sides start every iteration from the same fresh field file, made
// untimed, and both report the cells they rewrote, which must agree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "appl_dll_vez_mu.h"
#include "devices/device_edit_state.h"
#include "devices/part_renumber.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "segbase_drive.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDevices = 2000;
constexpr int kPages = 200;
constexpr int kDevicesPerPage = kDevices / kPages;
constexpr int kUnit = 1;
constexpr int kDeviceLevel = 3;
constexpr int kCells = logical::kLogicalColumns * logical::kLogicalRows;
const char kField[] = "C:\\Data\\Mezo.Dat";

int32_t Cell(int32_t device, int32_t code) { return code << raster::kCellPartShift | device << raster::kCellElementShift; }

// The two pages of a device's parts and the cell of each part on its page.
int FirstPage(int device) { return (device - 1) / kDevicesPerPage + 1; }
int SecondPage(int device) { return FirstPage(device) % kPages + 1; }
int Column(int device) { return 5 + 7 * ((device - 1) % kDevicesPerPage); }

struct Field {
  TempDrive drive;
  uint8_t pageRecord[55] = {};
  Ell ell{};
  ApplDllVezMu host{};
  bool up = false;
  bool open = false;
};
Field* g_field = nullptr;

Field* Started() {
  static Field* field = [] {
    auto* f = g_field = new Field;
    if (!SegbaseStartedOn(f->drive)) return static_cast<Field*>(nullptr);
    f->up = true;
    f->pageRecord[7] = 2;  // a circuit diagram page
    f->ell.ProjectWritable = 1;
    f->host.EditAllowed = 1;
    ModuleGlobals& g = ModuleGlobalsRecord();
    g.pageField = f->pageRecord;
    g.ell = &f->ell;
    g.host = &f->host;
    if (!logical::LogicalPageAllocate()) return static_cast<Field*>(nullptr);
    return f;
  }();
  return field;
}

// A fresh field file: the 200 pages with their devices' part cells written under the
// swapped codes (the first part as code 2, the second as code 1), no device yet.
bool FieldMake() {
  if (g_field->open) DataBaseUnitClose(kUnit);
  std::filesystem::remove(g_field->drive.Linux("Data/Mezo.Dat"));
  int16_t sizes[5] = {12, 255, 256, 4090, 600};
  g_field->open = DataBaseUnitNewOpen(kUnit, kField, sizes) == 0;
  if (!g_field->open) return false;
  FieldUnit() = FieldUnitState{};
  FieldUnit().unit = kUnit;
  CurrentFieldState().pageKind = 2;  // circuit diagram pages
  for (int page = 1; page <= kPages; ++page) {
    logical::ClearLogicalPage();
    for (int device = 1; device <= kDevices; ++device) {
      if (FirstPage(device) == page) *logical::LogicalWordRef(3, Column(device), 10) = Cell(device, 2);
      if (SecondPage(device) == page) *logical::LogicalWordRef(3, Column(device), 30) = Cell(device, 1);
    }
    logical::LogicalPageMarkChanged();
    if (logical::LogicalPageWrite(page) != -1) return false;
  }
  return true;
}

// The device record as stored: two placed parts, the first written as part 2.
void DeviceFill(int device) {
  ApparatusStore& a = Apparatus();
  std::memset(&a.record, 0, sizeof a.record);
  std::memset(&a.symbols, 0, sizeof a.symbols);
  std::memset(&a.terminals, 0, sizeof a.terminals);
  std::snprintf(a.record.designation, sizeof a.record.designation, "K%i", device);
  a.record.symbolCount = 2;
  a.symbols.symbol[0].placed = 1;
  a.symbols.symbol[0].page = static_cast<int16_t>(FirstPage(device));
  a.symbols.symbol[0].symbolIndex = 2;
  a.symbols.symbol[1].placed = 1;
  a.symbols.symbol[1].page = static_cast<int16_t>(SecondPage(device));
  a.symbols.symbol[1].symbolIndex = 1;
}

// The cells that carry their part's own code on every page.
int64_t CellsInOrder() {
  int64_t good = 0;
  for (int page = 1; page <= kPages; ++page) {
    if (logical::LogicalPageRead(page) != -1) return -1;
    for (int device = 1; device <= kDevices; ++device) {
      if (FirstPage(device) == page) good += logical::LogicalWord(3, Column(device), 10) == Cell(device, 1);
      if (SecondPage(device) == page) good += logical::LogicalWord(3, Column(device), 30) == Cell(device, 2);
    }
  }
  return good;
}

void BM_DevicesStoredAndRenumbered(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("Segbase does not start");
  int64_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!FieldMake()) return state.SkipWithError("the field file cannot be made");
    state.ResumeTiming();
    for (int device = 1; device <= kDevices; ++device) {
      DeviceFill(device);
      if (ApparatusRecordWrite(kUnit, device, 1, 1, 1) != 0) return state.SkipWithError("a device was not stored");
    }
    CurrentFieldState().pageNumber = 1;
    logical::LogicalPageRead(1);
    for (int device = 1; device <= kDevices; ++device) {
      if (ApparatusRecordRead(kUnit, device, 1, 1) < 0) return state.SkipWithError("a device was not read");
      DeviceEdit().device = device;
      circuit::DeviceEdit().partsRearranged = true;
      const int page = FirstPage(device);
      if (CurrentFieldState().pageNumber != page) {
        logical::LogicalPageWrite(CurrentFieldState().pageNumber);
        logical::LogicalPageRead(page);
        CurrentFieldState().pageNumber = static_cast<int16_t>(page);
      }
      if (RenumberPlacedParts() != 0) return state.SkipWithError("a device was not renumbered");
    }
    logical::LogicalPageWrite(CurrentFieldState().pageNumber);
    state.PauseTiming();
    cells = CellsInOrder();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
  if (cells != 2 * kDevices) state.SkipWithError("not every part cell took its new code");
}

// The same bytes and the same cell rewrites through plain Segbase calls.
void BM_PlainSegmentWritesAndCellRewrites(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("Segbase does not start");
  std::vector<int32_t> planes[5];
  for (auto& p : planes) p.resize(kCells);
  int64_t cells = 0;
  // The planes the pages were stored with (the fifth only when a page needs it).
  int stored = 0;
  auto pageRead = [&](int page) {
    int read = 0;
    for (int p = 0; p < stored; ++p)
      DataBaseSegmensRead(kUnit, logical::kLogicalPageLevel, page, p + 1, planes[p].data(), kCells * 4, &read);
  };
  auto pageWrite = [&](int page) {
    for (int p = 0; p < stored; ++p)
      DataBaseSegmensWrite(kUnit, logical::kLogicalPageLevel, page, p + 1, planes[p].data(), kCells * 4);
    DataBaseUnitCloseOpen(kUnit);
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (!FieldMake()) return state.SkipWithError("the field file cannot be made");
    int lengths[8] = {};
    if (DataBaseGetSegmens(kUnit, logical::kLogicalPageLevel, 1, &stored, lengths, 8) < 0 || stored < 4 || stored > 5)
      return state.SkipWithError("the pages were not stored");
    state.ResumeTiming();
    ApparatusStore& a = Apparatus();
    for (int device = 1; device <= kDevices; ++device) {
      DeviceFill(device);
      DataBaseSetSegmens(kUnit, kDeviceLevel, device, kApparatusElementSegments);
      DataBaseSegmensWrite(kUnit, kDeviceLevel, device, 1, &a.record, sizeof a.record);
      DataBaseSegmensWrite(kUnit, kDeviceLevel, device, 2, &a.symbols, sizeof a.symbols);
      DataBaseSegmensWrite(kUnit, kDeviceLevel, device, 3, &a.terminals, sizeof a.terminals);
    }
    DataBaseUnitCloseOpen(kUnit);
    int current = 1;
    pageRead(current);
    for (int device = 1; device <= kDevices; ++device) {
      int read = 0;
      DataBaseSegmensRead(kUnit, kDeviceLevel, device, 1, &a.record, sizeof a.record, &read);
      DataBaseSegmensRead(kUnit, kDeviceLevel, device, 2, &a.symbols, sizeof a.symbols, &read);
      const int page = FirstPage(device);
      if (current != page) {
        pageWrite(current);
        pageRead(page);
        current = page;
      }
      planes[2][10 * logical::kLogicalColumns + Column(device)] = Cell(device, 1);
      pageWrite(current);
      pageRead(SecondPage(device));
      planes[2][30 * logical::kLogicalColumns + Column(device)] = Cell(device, 2);
      pageWrite(SecondPage(device));
      pageRead(current);
    }
    pageWrite(current);
    state.PauseTiming();
    cells = CellsInOrder();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
  if (cells != 2 * kDevices) state.SkipWithError("not every part cell took its new code");
}

void TearDown() {
  Field* f = g_field;
  if (!f) return;
  logical::LogicalPageFree();
  ModuleGlobals& g = ModuleGlobalsRecord();
  g.pageField = nullptr;
  g.ell = nullptr;
  g.host = nullptr;
  if (f->open) DataBaseUnitClose(kUnit);
  if (f->up) DataBaseStop();
  AutomationReset();
  delete f;
  g_field = nullptr;
}

}  // namespace

BENCHMARK(BM_DevicesStoredAndRenumbered)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainSegmentWritesAndCellRewrites)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  TearDown();
  return status;
}
