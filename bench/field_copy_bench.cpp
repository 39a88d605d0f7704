// The project manager's field copy within one project (the folder copied file by file
// and checked, then every circuit page's grid walked and its references to the copied
// field rewritten) against `cp -r` of the same folder, on a field of 100 circuit pages,
// 2,000 devices and a cable file of 500 cables. After the timed runs each side's copy
// must hold the source's files by name, `cp -r`'s every byte of them, ours the cable file
// byte for byte and every page's references to the copied field rewritten to the new
// one; a case that finds otherwise ends with an error.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "checked_run.h"
#include "fieldcopy/field_copy.h"
#include "base/field_copy_map.h"
#include "base/manager_state.h"
#include "bench_folder.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr int kPages = 100;
constexpr int kDevices = 2000;
constexpr int kCables = 500;
constexpr int kDeviceRecord = 14609;
constexpr int kCableRecord = 256;
constexpr int kSourceField = 3;
constexpr int kTargetField = 5;

const std::string& Folder() { return BenchFolder("field-copy-bench"); }

std::string Windows(const std::string& name) { return "Z:" + Folder() + name; }

// A page grid with a field reference to the copied field in every tenth cell.
std::vector<uint8_t> Plane(int plane) {
  std::vector<uint8_t> bytes(kGridCells * 4);
  for (int cell = 0; cell < kGridCells; ++cell) {
    uint32_t word = 0;
    const bool sign = cell % 10 == 0;
    if (plane == 0) word = sign ? 0x20001 : 0;
    if (plane == 2) word = sign ? 253u << 1 : 0;
    if (plane == 3) word = sign ? kSourceField : static_cast<uint32_t>(cell);
    for (int b = 0; b < 4; ++b) bytes[4 * cell + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  return bytes;
}

bool MakeSourceField() {
  static const bool made = [] {
    if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
    std::filesystem::create_directories(Folder() + "Minta.All/MEZO__3");
    const int16_t levels[5] = {16, 8, 8, 4096, 512};
    if (DataBaseUnitNewOpen(kFieldUnit, Windows("Minta.All/MEZO__3/Mezo.Dat").c_str(), levels) != 0) return false;
    DataBaseNameWrite(kFieldUnit, 0, 1, "FieldData for TarvoCAD VOLMARK V100");
    DataBaseSetSegmens(kFieldUnit, 0, 2, 2);   // the mounting places
    // The field's page counts by plan kind, where the page lists read them: the circuit
    // pages, so that the copy walks them.
    const int16_t counts[5] = {0, kPages, 0, 0, 0};
    DataBaseSetSegmens(kFieldUnit, 0, 5, 2);
    DataBaseSegmensWrite(kFieldUnit, 0, 5, 2, counts, sizeof counts);
    const std::vector<uint8_t> device(kDeviceRecord, 0x5A);
    for (int d = 1; d <= kDevices; ++d) {
      DataBaseSetSegmens(kFieldUnit, 3, d, 3);
      DataBaseSegmensWrite(kFieldUnit, 3, d, 1, device.data(), kDeviceRecord);
    }
    std::vector<uint8_t> planes[kGridPlanes];
    for (int p = 0; p < kGridPlanes; ++p) planes[p] = Plane(p);
    for (int page = 1; page <= kPages; ++page) {
      DataBaseSetSegmens(kFieldUnit, 4, page, kGridPlanes);
      DataBaseNameWrite(kFieldUnit, 4, page, "LogicalPage:V9.00");
      for (int p = 0; p < kGridPlanes; ++p)
        DataBaseSegmensWrite(kFieldUnit, 4, page, p + 1, planes[p].data(), static_cast<int>(planes[p].size()));
    }
    DataBaseUnitClose(kFieldUnit);
    std::ofstream(Folder() + "Minta.All/MEZO__3/Kabelok.3", std::ios::binary)
        << std::string(static_cast<size_t>(kCables) * kCableRecord, 'k');

    std::strcpy(FieldProject().projectFolder, Windows("").c_str());
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = kCurrentVersionCode;
    FieldCopyState& copy = FieldCopy();
    copy.sameProject = 1;
    copy.sourceField = kSourceField;
    copy.targetField = kTargetField;
    copy.sourceNames = std::make_unique<FieldNameTable>();
    copy.sourceTitles = std::make_unique<FieldTitleTable>();
    KeepRunningSet(1);
    return true;
  }();
  return made;
}

void RemoveTarget() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder() + "Minta.All/MEZO__5", ignored);
}

// The files of a folder by their names, with their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// The names of two folders' files the same.
bool SameNames(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
    if (x->first != y->first) return false;
  return true;
}

// Every page of the copy's field file, its references to a field (every tenth cell of
// the number plane) reading the target field.
bool PagesReferTheTarget() {
  if (DataBaseUnitOpen(kFieldUnit, Windows("Minta.All/MEZO__5/Mezo.Dat").c_str(), 1) != 0) return false;
  std::vector<uint8_t> plane(kGridCells * 4);
  bool all = true;
  for (int page = 1; page <= kPages && all; ++page) {
    int length = 0;
    if (DataBaseSegmensRead(kFieldUnit, 4, page, 4, plane.data(), static_cast<int>(plane.size()), &length) < 0 ||
        length != static_cast<int>(plane.size())) {
      all = false;
      break;
    }
    for (int cell = 0; cell < kGridCells && all; cell += 10) {
      uint32_t word = 0;
      for (int b = 0; b < 4; ++b) word |= static_cast<uint32_t>(plane[4 * cell + b]) << (8 * b);
      all = word == kTargetField;
    }
  }
  DataBaseUnitClose(kFieldUnit);
  return all;
}

// The copy a side left against the source; `rewrites` for ours, whose field file differs
// from the source's by the rewritten references.
void CopyHoldsTheField(benchmark::State& state, bool rewrites) {
  const auto source = FolderFiles(Folder() + "Minta.All/MEZO__3");
  const auto copy = FolderFiles(Folder() + "Minta.All/MEZO__5");
  if (!SameNames(source, copy)) return state.SkipWithError("the copy holds other files than the source");
  if (!rewrites) {
    if (copy != source) state.SkipWithError("the copy holds other bytes than the source");
    return;
  }
  if (copy.at("Kabelok.3") != source.at("Kabelok.3")) return state.SkipWithError("the copied cable file differs");
  if (!PagesReferTheTarget()) state.SkipWithError("a page of the copy still refers to the source field");
}

void BM_FieldCopy(benchmark::State& state) {
  if (!MakeSourceField()) {
    state.SkipWithError("the source field could not be made");
    return;
  }
  for (auto _ : state) {
    RemoveTarget();
    if (FieldFolderCopy(nullptr, Windows("Minta.All/MEZO__3"), Windows("Minta.All/MEZO__5")) != 0 ||
        DataBaseUnitOpen(kFieldUnit, Windows("Minta.All/MEZO__5/Mezo.Dat").c_str(), 1) != 0) {
      state.SkipWithError("the copy failed");
      return;
    }
    CurrentFieldSet(kTargetField);
    FieldUnit().fieldOpen = 1;
    FieldCopyCommand(nullptr);
    DataBaseUnitClose(kFieldUnit);
    FieldUnit().fieldOpen = 0;
  }
  CopyHoldsTheField(state, true);
  RemoveTarget();
}
BENCHMARK(BM_FieldCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyWithCp(benchmark::State& state) {
  if (!MakeSourceField()) {
    state.SkipWithError("the source field could not be made");
    return;
  }
  const std::string command = "cp -r '" + Folder() + "Minta.All/MEZO__3' '" + Folder() + "Minta.All/MEZO__5'";
  for (auto _ : state) {
    RemoveTarget();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("cp failed");
      return;
    }
  }
  CopyHoldsTheField(state, false);
  RemoveTarget();
}
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
