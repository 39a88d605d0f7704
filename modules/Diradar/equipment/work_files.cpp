// The equipment analyses' work files: their resets, appenders and the page files.
#include "work_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docfiles/unit_helpers.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/unit_compress.h"

using namespace modulekit;
using namespace modulelib;

const char kFitConnectIdentification[43] = "TarvoCAD_VOLMARK Windows V8.00 FitConnect:";
const char kBusWirePlacingIdentification[51] = "TarvoCAD_VOLMARK Windows 7 V9.04 BusWires Placing:";
const char kFittingPlacingIdentification[51] = "TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:";
const char kAparatPointsIdentification[] = "Aparat points for TarvoCAD VOLMARK V6.3";
const char kPlaceAparatsIdentification[] = "PlaceAparats for TarvoCAD VOLMARK V8.4";
const char kPlaceAparatsOldIdentification[] = "PlaceAparats for TarvoCAD VOLMARK V6.0";
const char kLapTmpIdentification[] = "TarvoCAD_VOLMARK Windows NT/XP V8.00 Lapadatok: ";

namespace {

constexpr int kSegbaseOpenErrorMode = 10;
constexpr int kCompressUnit = 11;
constexpr int kCompressBlock = 0x200000;

std::vector<int16_t>& PageMarks() {
  static std::vector<int16_t> marks;
  return marks;
}

void StopAnalysis() { WorkerKeepRunningSet(0); }

void Information(const char* utf8) { ProgressInfoText(cp1250::FromUtf8(utf8).c_str()); }

// Writes the whole buffer at the current position: true when all of it went out.
bool WriteAll(HANDLE file, const void* data, DWORD length) {
  DWORD written = 0;
  return WriteFile(file, data, length, &written, nullptr) && written == length;
}

// Recreates a binary work file with its identification (NUL included), put in place
// whole; one that cannot be written is told and stops the analysis.
bool CreateWithHeader(const std::string& path, const void* header, DWORD length) {
  if (FileBesideWriteTold(Worker().progressDialog, path, header, length)) return true;
  StopAnalysis();
  return false;
}

// Appends a record to a work file that exists: 0 written, -1 not. A record written in
// part is cut off again, so the file holds whole records only.
int AppendRecord(const std::string& path, const void* record, DWORD length) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  const DWORD end = SetFilePointer(file, 0, nullptr, FILE_END);
  const bool written = end != INVALID_SET_FILE_POINTER && WriteAll(file, record, length);
  if (!written && end != INVALID_SET_FILE_POINTER && SetFilePointer(file, static_cast<LONG>(end), nullptr, FILE_BEGIN) == end)
    SetEndOfFile(file);
  CloseHandle(file);
  return written ? 0 : -1;
}

bool EntrySeek(HANDLE file, int32_t placeIndex, int32_t rail, int32_t potential) {
  const int32_t entry = BusWireReferenceEntryIndex(placeIndex, rail, potential);
  if (entry < 0) return false;
  return SetFilePointer(file, entry * 4, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// The progress window of a compression: the dialog's status item while it is shown.
HWND CompressProgressWindow() {
  HWND dialog = Worker().progressDialog;
  return dialog ? GetDlgItem(dialog, kProgressStatusItem) : nullptr;
}

// Unit 15 compressed into PlaceAparat.Tmp; the copy replaces the .Inf when it worked.
bool CompressPlaceAparats(const char* reopenWith) {
  const std::string inf = EquipmentFieldFile("PlaceAparat", ".Inf");
  const std::string tmp = EquipmentFieldFile("PlaceAparat", ".Tmp");
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kCompressBlock]);
  if (!block) return false;
  // By one rename: a delete before it lost the table to a kill between the two.
  if (UnitCompressBeside(kPlaceAparatWorkUnit, kCompressUnit, inf.c_str(), tmp.c_str(), block.get(), kCompressBlock,
                         CompressProgressWindow()) != UnitCompressResult::kReplaced)
    return false;
  if (!reopenWith) return true;
  if (DataBaseUnitOpen(kPlaceAparatWorkUnit, inf.c_str(), 1) < 0) return false;
  return DataBaseNameWrite(kPlaceAparatWorkUnit, 0, 1, reopenWith) == 0;
}

int RefuseWorkUnit(int unit) {
  if (unit >= 0) DataBaseUnitClose(unit);
  StopAnalysis();
  ErrorListAddMessage(kMessageWorkUnit, 0, 0, 0);
  return kMessageWorkUnit;
}

}  // namespace

std::string EquipmentFieldFile(const char* base, const char* extension) {
  char path[kFieldPathSize];
  FieldFilePathMake(base, extension, path);
  return path;
}

std::string EquipmentWorkFile(const char* name) {
  const ApplDllVezMu* host = ModuleHost();
  return std::string(host ? host->WorkFolderPrefix : "") + name;
}

std::string LapTmpFileName(int page) {
  char name[32];
  std::snprintf(name, sizeof name, "Lap%i.Tmp", page);
  return EquipmentWorkFile(name);
}

int32_t ResetDeviceReferences(int32_t, int32_t) {
  Information("Készülék referencia alaphelyzet.......");
  // A unit left open by a run that was broken off is closed before its file goes.
  DataBaseUnitCloseQuiet(kAparatWorkUnit);
  const std::string path = EquipmentFieldFile("Aparat", ".Inf");
  DeleteFileA(path.c_str());
  const int16_t levels[5] = {1, 0, 0, 4090, 0};
  if (DataBaseUnitNewOpen(kAparatWorkUnit, path.c_str(), levels) < 0) return RefuseWorkUnit(-1), 0;
  if (DataBaseNameWrite(kAparatWorkUnit, 0, 1, kAparatPointsIdentification) != 0)
    return RefuseWorkUnit(kAparatWorkUnit), 0;
  PageProgressAdvance(0);
  return 0;
}

int32_t ResetScrewConnectionPoints(int32_t, int32_t) {
  // The text is loaded once into its 53-byte buffer.
  static char text[53] = "";
  if (!text[0]) {
    const std::string loaded = AnalysisText(199, "Csavaros kötéspont lista alaphelyzetbe állítása!....");
    std::snprintf(text, sizeof text, "%s", loaded.c_str());
  }
  ProgressInfoText(text);
  CreateWithHeader(EquipmentFieldFile("FitConnect", ".Inf"), kFitConnectIdentification,
                   sizeof kFitConnectIdentification);
  return 0;
}

int32_t ResetBusWireList(int32_t, int32_t) {
  Information("Körvezeték lista alaphelyzet.......");
  CreateWithHeader(EquipmentFieldFile("BusWire", ".Inf"), kBusWirePlacingIdentification,
                   sizeof kBusWirePlacingIdentification);
  PageProgressAdvance(0);
  return 0;
}

int32_t ResetFittingPlaces(int32_t, int32_t) {
  Information("Szerelésihelyek alaphelyzet........");
  CreateWithHeader(EquipmentFieldFile("Place", ".Inf"), kFittingPlacingIdentification,
                   sizeof kFittingPlacingIdentification);
  PageProgressAdvance(0);
  return 0;
}

int32_t BusWireReferenceEntryIndex(int32_t placeIndex, int32_t rail, int32_t potential) {
  if (placeIndex < 1 || placeIndex > kPlaceMaximum || rail < 0 || rail >= kBusWireReferenceRails ||
      potential < 0 || potential >= kBusWireReferencePotentials)
    return -1;
  return (placeIndex - 1) * kBusWireReferenceRails * kBusWireReferencePotentials +
         rail * kBusWireReferencePotentials + potential;
}

int BusWireReferenceWrite(HANDLE file, int32_t placeIndex, int32_t rail, int32_t potential, int16_t page,
                          uint8_t column, uint8_t row) {
  if (file == INVALID_HANDLE_VALUE || !EntrySeek(file, placeIndex, rail, potential)) return -1;
  const BusWireReferenceEntry entry{page, column, row};
  return WriteAll(file, &entry, sizeof entry) ? 0 : -1;
}

int BusWireReferenceRead(HANDLE file, int32_t placeIndex, int32_t rail, int32_t potential, int16_t* page,
                         uint8_t* column, uint8_t* row) {
  BusWireReferenceEntry entry{-1, 255, 255};
  DWORD read = 0;
  if (file == INVALID_HANDLE_VALUE || !EntrySeek(file, placeIndex, rail, potential) ||
      !ReadFile(file, &entry, sizeof entry, &read, nullptr) || read != sizeof entry)
    entry = BusWireReferenceEntry{-1, 255, 255};
  if (page) *page = entry.page;
  if (column) *column = entry.column;
  if (row) *row = entry.row;
  return entry.page == -1 ? -1 : 2;
}

int32_t ResetBusWireReferences(int32_t, int32_t) {
  Information("Körvezeték referencia alaphelyzet.......");
  const std::string path = EquipmentWorkFile("BusWire.Tmp");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // The places in the order of their order numbers: nothing before this step builds it.
  PlaceOrderIndexBuild();
  const PlaceStore& places = Places();
  const BusWireRecord& busWires = FieldRecords().busWires;
  for (int order = 0; order < kPlaceMaximum; ++order) {
    const int32_t index = places.order[order];
    if (index < 0 || index >= places.count) continue;
    const uint8_t kind = places.records[index].kind;
    const bool railed = kind == 2 || kind == 4;
    for (int rail = railed ? 1 : 0; rail <= (railed ? kPlaceRails : 0); ++rail)
      for (int potential = 0; potential < kBusWires; ++potential)
        if (busWires.order[potential] != 0) BusWireReferenceWrite(file, index + 1, rail, potential, -1, 255, 255);
  }
  CloseHandle(file);
  PageProgressAdvance(0);
  return 0;
}

int WriteBusWireSegment(const raster::BusWireRun& segment) {
  return AppendRecord(EquipmentFieldFile("BusWire", ".Inf"), &segment, sizeof segment);
}

int WriteBusWireConnection(const raster::BusWireRunConnection& connection) {
  return AppendRecord(EquipmentFieldFile("BusWire", ".Inf"), &connection, sizeof connection);
}

int WriteBusWirePair(const raster::BusWireRun& segment, const raster::BusWireRunConnection& connection) {
  uint8_t pair[sizeof segment + sizeof connection];
  std::memcpy(pair, &segment, sizeof segment);
  std::memcpy(pair + sizeof segment, &connection, sizeof connection);
  return AppendRecord(EquipmentFieldFile("BusWire", ".Inf"), pair, sizeof pair);
}

int WriteFittingPlaceCount(const raster::PlaceOccupation& record) {
  return AppendRecord(EquipmentFieldFile("Place", ".Inf"), &record, sizeof record);
}

int WriteFitConnectRecord(const raster::FitConnectRecord& record) {
  return AppendRecord(EquipmentFieldFile("FitConnect", ".Inf"), &record, sizeof record);
}

int16_t PageWorkMark(int page) {
  const std::vector<int16_t>& marks = PageMarks();
  return page >= 0 && page < static_cast<int>(marks.size()) ? marks[page] : -1;
}

void PageWorkMarkSet(int page, int16_t mark) {
  std::vector<int16_t>& marks = PageMarks();
  if (page < 0) return;
  if (page >= static_cast<int>(marks.size())) marks.resize(page + 1, -1);
  marks[page] = mark;
}

bool AppendPageWorkLine(int page, const char* line, size_t length) {
  PageWorkMarkSet(page, 2);
  // Only a file made with its first line takes lines: the reader skips that line.
  HANDLE file = CreateFileA(LapTmpFileName(page).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  SetFilePointer(file, 0, nullptr, FILE_END);
  const bool written = WriteAll(file, line, static_cast<DWORD>(length));
  CloseHandle(file);
  return written;
}

int32_t CreatePageWorkFiles(int32_t, int32_t) {
  const int pages = std::max(CurrentAnalysisRun().pages, 0);
  PageMarks().assign(pages + 1, -1);
  for (int page = 1; page <= pages; ++page) {
    HANDLE file = CreateFileA(LapTmpFileName(page).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s%i. Page", kLapTmpIdentification, page);
    const bool written = WriteAll(file, line, static_cast<DWORD>(length));
    CloseHandle(file);
    if (!written) return 0;
  }
  return -1;
}

int WriteAparatPoints(int32_t apparatus, int32_t symbols, int32_t boxPoints) {
  if (apparatus < 1) return -1;
  if (!SegmentsEnsure(kAparatWorkUnit, 3, apparatus, 2)) return -1;
  if (symbols > 0) {
    if (symbols > kAparatGroupsMaximum) return -1;
    AparatGroupTable& table = AparatGroups();
    std::memcpy(table.version, "V8.50", 6);
    return DataBaseSegmensWrite(kAparatWorkUnit, 3, apparatus, 1, &table, 6 + symbols * 1152);
  }
  if (boxPoints < 1 || boxPoints > kAparatPointsMaximum) return -1;
  AparatPointTable& table = AparatPoints();
  std::memcpy(table.version, "V8.00", 6);
  return DataBaseSegmensWrite(kAparatWorkUnit, 3, apparatus, 2, &table, 6 + boxPoints * 72);
}

int PlaceAparatWorkUnitOpen(bool refuseUnnamed) {
  DataBaseSetNoError(kSegbaseOpenErrorMode);
  const std::string path = EquipmentFieldFile("PlaceAparat", ".Inf");
  if (DataBaseUnitOpen(kPlaceAparatWorkUnit, path.c_str(), 1) < 0) {
    const int16_t levels[5] = {1, 255, 0, 0, 0};
    if (DataBaseUnitNewOpen(kPlaceAparatWorkUnit, path.c_str(), levels) < 0) return RefuseWorkUnit(-1);
    if (DataBaseNameWrite(kPlaceAparatWorkUnit, 0, 1, kPlaceAparatsIdentification) != 0) {
      if (refuseUnnamed) return RefuseWorkUnit(kPlaceAparatWorkUnit);
      DataBaseUnitClose(kPlaceAparatWorkUnit);
      return 0;
    }
  }
  char name[40] = {};
  if (DataBaseNameRead(kPlaceAparatWorkUnit, 0, 1, name, sizeof name) != 0) return RefuseWorkUnit(kPlaceAparatWorkUnit);
  name[39] = 0;
  if (std::strcmp(name, kPlaceAparatsIdentification) == 0) return -1;
  if (std::strcmp(name, kPlaceAparatsOldIdentification) != 0) return RefuseWorkUnit(kPlaceAparatWorkUnit);
  DeleteFileA(EquipmentFieldFile("PlaceAparat", ".Tmp").c_str());
  if (SetDataNewHiearc(kPlaceAparatWorkUnit, 1, 255) != 0) return RefuseWorkUnit(kPlaceAparatWorkUnit);
  // The compression closes unit 15; a failure afterwards leaves nothing open to close.
  if (!CompressPlaceAparats(kPlaceAparatsIdentification)) return RefuseWorkUnit(-1);
  return -1;
}

void PlaceAparatWorkUnitCompress() {
  if (!CompressPlaceAparats(nullptr)) DataBaseUnitClose(kPlaceAparatWorkUnit);
}

void LapTmpReadReset(LapTmpReader& reader) {
  reader.length = 0;
  reader.position = 0;
}

int LapTmpReadByte(LapTmpReader& reader) {
  if (reader.position >= reader.length) {
    DWORD read = 0;
    if (reader.file == INVALID_HANDLE_VALUE ||
        !ReadFile(reader.file, reader.block, sizeof reader.block, &read, nullptr) || read == 0)
      return 0;
    reader.length = read;
    reader.position = 0;
  }
  return reader.block[reader.position++];
}

int LapTmpReadToken(LapTmpReader& reader, char* buffer, int size, int delimiter) {
  int c = LapTmpReadByte(reader);
  while (c >= 1 && c <= 32) c = LapTmpReadByte(reader);
  int length = 0;
  while (c != 0 && c >= 32 && c != delimiter && length < size - 1) {
    buffer[length++] = static_cast<char>(c);
    c = LapTmpReadByte(reader);
  }
  while (length > 0 && buffer[length - 1] == ' ') --length;
  if (size > 0) buffer[length] = 0;
  return c;
}
