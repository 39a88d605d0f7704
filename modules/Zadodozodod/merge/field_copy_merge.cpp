// The field copy's catalogue merge driver.
#include "merge/field_copy_merge.h"

#include <cstring>
#include <memory>
#include <vector>

#include "cp1250.h"
#include "base/field_grid.h"
#include "base/field_copy_map.h"
#include "frame/worker.h"
#include "base/manager_state.h"
#include "merge/cable_merge.h"
#include "merge/catalogue_import.h"
#include "merge/device_merge.h"
#include "merge/merge_context.h"
#include "merge/symbol_merge.h"
#include "merge/terminal_merge.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kLogName[] = "FieldCopy";
constexpr int kLogWordOn = 66;  // settings words the log reads: written, and fresh
constexpr int kLogWordFresh = 74;
constexpr uint32_t kCellOccupied = 0x1;
constexpr uint32_t kCellSymbolOrigin = 0x20000;

std::string Interrupted() { return "Folyamat félbeszakítva!!!"_cp.c_str(); }

// A database error while the merge runs means a catalogue or the field could not be
// read or written whole: it is logged and the merge is not kept.
void RoutedError(int, const char* message) {
  HibaNaplo(kErrorWithoutCode, message ? message : "");
  Merge().failed = 1;
}

int32_t ViewerOpen(const char* path) {
  int32_t shown = 0;
  return OpenLogFile(path, &shown) != 0 && shown ? 1 : 0;
}

// The log is the merge's whatever the project's log option says: the user asked for it.
struct LogContextScope {
  ErrorLogContext kept;
  std::unique_ptr<ProjectSettingsRecord> settings;
  LogContextScope() {
    ErrorLogContext& c = ErrorLogContextGet();
    kept = c;
    settings = std::make_unique<ProjectSettingsRecord>(CurrentProjectSettings());
    const int32_t on = 1;
    std::memcpy(reinterpret_cast<uint8_t*>(settings.get()) + kLogWordOn, &on, 4);
    std::memcpy(reinterpret_cast<uint8_t*>(settings.get()) + kLogWordFresh, &on, 4);
    c.settings = settings.get();
    c.project = &ProjectHeader();
    c.field = &CurrentFieldHeader();
    c.electricalString = ElSysString;
    c.logViewerOpen = ViewerOpen;
  }
  ~LogContextScope() { ErrorLogContextGet() = kept; }
};

void DevicesClose() {
  for (MergeCatalogueId id : {kMergeDevices, kMergeCircuitSymbols, kMergeSingleLineSymbols}) MergeUnitsClose(id);
}

// Every cell of the symbol placed at `origin` (those around it with its number) takes
// the new number.
void SymbolCellsReassign(GridPage& page, int origin, int oldNumber, int newNumber) {
  std::vector<uint8_t> seen(kGridCells, 0);
  std::vector<int> open{origin};
  seen[static_cast<size_t>(origin)] = 1;
  while (!open.empty()) {
    const int cell = open.back();
    open.pop_back();
    uint32_t& third = page.plane[2][cell];
    third = (third & ~(0xFFFu << 9)) | (static_cast<uint32_t>(newNumber & 0xFFF) << 9);
    const int row = cell / kGridColumns;
    const int column = cell % kGridColumns;
    const int around[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& next : around) {
      if (next[0] < 0 || next[0] >= kGridRows || next[1] < 0 || next[1] >= kGridColumns) continue;
      const int n = next[0] * kGridColumns + next[1];
      if (seen[static_cast<size_t>(n)]) continue;
      seen[static_cast<size_t>(n)] = 1;
      const uint32_t first = page.plane[0][n];
      const uint32_t nThird = page.plane[2][n];
      if (!(first & kCellOccupied) || (first & kCellSymbolOrigin)) continue;
      if (((nThird >> 1) & 0xFF) != 0 || static_cast<int>((nThird >> 9) & 0xFFF) != oldNumber) continue;
      open.push_back(n);
    }
  }
}

void FreeSymbolsRenumber(const uint8_t* marks) {
  if (!marks) return;
  const MergeCatalogue& circuit = MergeCatalogueOf(kMergeCircuitSymbols);
  auto page = std::make_unique<GridPage>();
  int pages = 0;
  GetHiearcElems(kFieldUnit, 4, &pages);
  if (pages > kCircuitPageMarks) pages = kCircuitPageMarks;
  for (int p = 1; p <= pages; ++p) {
    if (!marks[p - 1]) continue;
    if (!KeepRunning()) {
      MergeLogPlain(MergeString(1218, "A készülékek egyesítése megszakítva"_cp));
      return;
    }
    if (!FieldGridRead(p, *page)) continue;
    MergeStatus(MergeFormat("%s: %i./(%i)", "Áramútlap"_cp.c_str(), p, pages));
    bool changed = false;
    for (int cell = 0; cell < kGridCells; ++cell) {
      const uint32_t first = page->plane[0][cell];
      const uint32_t third = page->plane[2][cell];
      if ((first & (kCellOccupied | kCellSymbolOrigin)) != (kCellOccupied | kCellSymbolOrigin)) continue;
      const int number = static_cast<int>((third >> 9) & 0xFFF);
      if (((third >> 1) & 0xFF) != 0 || number < 1 || number > 2048) continue;
      int16_t mapped = static_cast<int16_t>(number);
      uint8_t id[28] = {};
      int length = 0;
      int16_t qualified = 0;
      if (MergeSegmentRead(circuit.sourceUnit, 1, number, 4, id, sizeof id, length) && length >= 14 &&
          std::memcmp(id, "V10.0", 6) == 0)
        std::memcpy(&qualified, id + 6, 2);
      if (qualified > 0) {
        mapped = static_cast<int16_t>(qualified + 2048);
      } else {
        int symbolChanged = 0;
        MergeSymbol(circuit.targetUnit, circuit.sourceUnit, mapped, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit),
                    symbolChanged);
      }
      MergeLogPlain(MergeFormat("Az %i.-ik lapon, a [%i-%i] ponton a %i. szimból cserlélve: %i.-re."_cp.c_str(), p,
                                cell % kGridColumns, cell / kGridColumns, number, +mapped));
      if (mapped != number) {
        SymbolCellsReassign(*page, cell, number, mapped);
        changed = true;
      }
    }
    if (changed && !MergeWritten(FieldGridWrite(p, *page) ? 0 : -1)) return;
  }
}

// Step 8: the devices sign code by sign code.
void DeviceStep(const uint8_t* marks) {
  LetterListStore& letters = LetterLists();
  char caption[64] = "";
  ElSysString(326, caption, sizeof caption);
  for (int c = 0; c < letters.codeCount && c < kSignEntries && !Merge().failed; ++c) {
    if (!KeepRunning()) {
      MergeLogPlain(MergeString(1218, "A készülékek egyesítése megszakítva"_cp));
      return;
    }
    const SignCodeEntry code = letters.codes[c];
    SignNumbersRead(kFieldUnit, code.group);
    MergeLogPlain(std::string("  ") + caption + " " + MergeText(code.code, 4));
    const int count = letters.numberCount;
    std::vector<int16_t> devices;
    for (int i = 0; i < count && i < kSignEntries; ++i)
      devices.push_back(static_cast<int16_t>(letters.numbers[i].apparatus));
    for (int16_t device : devices) {
      if (device <= 0) continue;
      if (!KeepRunning()) {
        MergeLogPlain(MergeString(1218, "A készülékek egyesítése megszakítva"_cp));
        return;
      }
      MergeDeviceReferences(device);
      if (Merge().failed) return;
    }
    PageProgressAdvance(1);
  }
  FreeSymbolsRenumber(marks);
}

// Step 10: the cabinet and layout symbols of the copied field's placed apparatus. The
// cabinet catalogue is made in the target only when the source has one to take over.
void CabinetStep(bool layouts) {
  bool cabinets = false;
  if (MergeSourceOpen(kMergeCabinetSymbols) == 1 && MergeTargetOpen(kMergeCabinetSymbols) &&
      MergeCapacityEnsure(kMergeCabinetSymbols)) {
    SymbolTableBuild(MergeCatalogueOf(kMergeCabinetSymbols).targetUnit, kSymbolCabinet,
                     MergeSymbolTable(kSymbolCabinet));
    cabinets = true;
  }
  if (!Merge().failed) MergeCabinetPlaceSymbols(cabinets, layouts);
  MergeUnitsClose(kMergeCabinetSymbols);
}

}  // namespace

std::string FieldCopyLogPath(const std::string& fieldFolder) { return fieldFolder + "\\" + kLogName + ".txt"; }

void DeleteFieldListFiles(const std::string& fieldFolder) {
  if (ErrorLog().errorCount <= 0) return;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((fieldFolder + "\\*.Lis").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileA((fieldFolder + "\\" + found.cFileName).c_str());
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

int MergeFieldCopyDatabases(HWND progress, const FieldCopyMergeRequest& request) {
  MergeRunStart(progress, request.targetFolder, request.sourceFolder);
  if (progress) {
    SetDlgItemTextA(progress, 2003, MergeString(30298, "Adatbázisok egyesítése"_cp).c_str());
    SetDlgItemTextA(progress, 2004, MergeString(299, "a másolt mező katalógus-hivatkozásai"_cp).c_str());
  }
  MergeInfo(MergeString(31201, "Az adatbázisok egyesítése indul"_cp));
  MergeStatus("-");
  Worker().count = 0;

  LogContextScope scope;
  if (WriteErrorLogHeader(progress, request.targetField, kLogName, "  Mező másolás adatbázis egyesítési napló."_cp) !=
          0 ||
      !ErrorLog().open)
    return 1;
  ErrorLogWriteStartTime();
  const DataBaseErrorMapping routed = DataBaseSetErrorMapping(RoutedError);

  SignCodesRead(kFieldUnit);
  Worker().total = Worker().total + LetterLists().codeCount + 13;

  if (MergeTerminalDatabase(progress) == 0 && KeepRunning()) {
    bool devices = true;
    for (MergeCatalogueId id : {kMergeDevices, kMergeCircuitSymbols, kMergeSingleLineSymbols, kMergeLayoutSymbols})
      devices = devices && MergeTargetOpen(id);
    MergeInfo("Létesítmény adatbázis verziók ellenőrzése:"_cp.c_str());
    for (MergeCatalogueId id : {kMergeDevices, kMergeCircuitSymbols, kMergeSingleLineSymbols, kMergeLayoutSymbols})
      devices = devices && MergeCapacityEnsure(id);
    int sources = 1;
    for (MergeCatalogueId id : {kMergeDevices, kMergeCircuitSymbols, kMergeSingleLineSymbols, kMergeLayoutSymbols}) {
      if (!devices) break;
      const int opened = MergeSourceOpen(id);
      if (opened < 0) devices = false;
      if (id == kMergeDevices) sources = opened;
    }
    // A source without a device catalogue has no device references to take over.
    bool layouts = false;
    if (devices && sources == 1) {
      DeviceCatalogueTableBuild(MergeCatalogueOf(kMergeDevices).targetUnit, MergeTargetTypes());
      PageProgressAdvance(2);
      DeviceCatalogueTableBuild(MergeCatalogueOf(kMergeDevices).sourceUnit, MergeSourceTypes());
      PageProgressAdvance(2);
      const MergeCatalogue& circuit = MergeCatalogueOf(kMergeCircuitSymbols);
      SymbolTableBuild(circuit.targetUnit, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit));
      PageProgressAdvance(1);
      SymbolTableBuild(circuit.targetUnit, kSymbolFrame, MergeSymbolTable(kSymbolFrame));
      PageProgressAdvance(1);
      SymbolTableBuild(MergeCatalogueOf(kMergeSingleLineSymbols).targetUnit, kSymbolSingleLine,
                       MergeSymbolTable(kSymbolSingleLine));
      PageProgressAdvance(1);
      SymbolTableBuild(MergeCatalogueOf(kMergeLayoutSymbols).targetUnit, kSymbolLayout,
                       MergeSymbolTable(kSymbolLayout));
      layouts = Merge().sourceOpen[kMergeLayoutSymbols] != 0;
      PageProgressAdvance(1);
      MergeInfo(MergeString(31202, "Készülékek egyesítése"_cp));
      MergeStatus("-");
      DeviceStep(request.pageMarks);
    }
    DevicesClose();
    if (!Merge().failed && KeepRunning()) CabinetStep(layouts);
    MergeUnitsClose(kMergeLayoutSymbols);
    if (!Merge().failed && KeepRunning()) {
      DeleteFieldListFiles(request.fieldFolder);
      MergeCableDatabase(request.fieldFolder);
    }
  }
  const bool stopped = !KeepRunning();
  if (stopped) MergeLogPlain(Interrupted());
  if (Merge().failed)
    MergeLogPlain(MergeString(1277, "Az egyesítés nem sikerült: a projekt adatbázisai visszaállítva."_cp));
  ErrorLogClose();
  DataBaseSetErrorMapping(routed);
  return Merge().failed || stopped ? 1 : 0;
}

void FieldCopyLogShow(HWND progress, const std::string& path) {
  LogContextScope scope;
  OpenLogInEditor(progress, 0, kLogKindFullPath, path.c_str());
}
