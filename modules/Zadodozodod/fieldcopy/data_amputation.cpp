#include "fieldcopy/data_amputation.h"

#include <algorithm>
#include <cstring>

#include <memory>

#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "fieldcopy/field_copy.h"
#include "base/field_grid.h"
#include "base/field_copy_map.h"
#include "frame/worker.h"
#include "docfiles/list_files.h"
#include "base/manager_state.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int16_t Int16At(const uint8_t* at) {
  int16_t value;
  std::memcpy(&value, at, 2);
  return value;
}

bool IsOther(const uint8_t* category, const char* other) {
  return std::strncmp(reinterpret_cast<const char*>(category), other, std::strlen(other) + 1) == 0;
}

// The files of the folder with the ending, plain or archived ones only.
std::vector<std::string> FilesOf(const std::string& folder, const char* ending) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*." + ending).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Status(const std::string& text) {
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
}

constexpr int kMaterialsListUnit = 15;
constexpr uint32_t kCellOccupied = 0x1;
constexpr uint32_t kCellSymbolOrigin = 0x20000;

void MarkFieldDevices(const AmputationOptions& options, AmputationMarks& marks) {
  LetterListStore& letters = LetterLists();
  if (SignCodesRead(kFieldUnit) < 0) return;
  const int codes = std::min<int>(letters.codeCount, kSignEntries);
  std::vector<int> groups;
  for (int c = 0; c < codes; ++c) groups.push_back(letters.codes[c].group);
  for (int group : groups) {
    if (!WorkerKeepRunning()) return;
    if (SignNumbersRead(kFieldUnit, group) < 0) continue;
    std::vector<int> devices;
    for (int i = 0; i < letters.numberCount && i < kSignEntries; ++i)
      if (const int device = letters.numbers[i].apparatus; device > 0) devices.push_back(device);
    for (int device : devices) {
      if (!WorkerKeepRunning()) return;
      if (ApparatusRecordRead(kFieldUnit, device, options.Circuit() ? 1 : 0, 0) != 0) continue;
      const ApparatusRecord& record = Apparatus().record;
      Status(Text(record.designation, sizeof record.designation) + " - " + Text(record.typeText, sizeof record.typeText));
      AmputationMark(marks.types, record.typeNumber);
      AmputationMark(marks.nominals, record.secondNumber);
      // Each extra entry's deleted byte is the first of its manufacturer reference.
      for (int k = 0; k < kApparatusGroups; ++k) {
        const int type = record.groupType[k];
        if (type <= 0) break;
        if (record.groupManufacturer[k][0]) continue;
        AmputationMark(marks.types, type);
        AmputationMark(marks.nominals, record.groupSecond[k]);
      }
      if (options.Circuit()) {
        const int count = std::clamp<int>(record.symbolCount, 0, kApparatusSymbols);
        for (int i = 0; i < count; ++i) AmputationMark(marks.circuitSymbols, Apparatus().symbols.symbol[i].symbolNumber);
      }
      if (options.SingleLine()) AmputationMark(marks.singleLineSymbols, record.singleLineSymbol);
      if (options.Materials()) {
        for (int k = 0; k < 12; ++k) {
          const double quantity = record.extraValue[k];
          if (!(quantity > 0.0)) break;
          if (record.zero12886[33 * k]) continue;
          char code[16] = {};
          std::memcpy(code, record.extraLong[k], 15);
          MaterialCodeCollect(marks, code);
        }
      }
    }
  }
}

void MarkCircuitPageSymbols(AmputationMarks& marks) {
  int pages = 0;
  if (GetHiearcElems(kFieldUnit, 4, &pages) != 0) return;
  auto grid = std::make_unique<GridPage>();
  for (int page = 1; page <= pages; ++page) {
    if (!WorkerKeepRunning()) return;
    Status(std::to_string(page) + "./" + std::to_string(pages) + ".");
    if (!FieldGridRead(page, *grid)) continue;
    for (int cell = 0; cell < kGridCells; ++cell) {
      const uint32_t first = grid->plane[0][cell];
      const uint32_t word = grid->plane[2][cell];
      if ((first & (kCellOccupied | kCellSymbolOrigin)) != (kCellOccupied | kCellSymbolOrigin)) continue;
      if ((word & 0x1FE) != 0) continue;
      AmputationMark(marks.circuitSymbols, static_cast<int>((word >> 9) & 0xFFF));
    }
  }
}

void MarkFieldCables(AmputationMarks& marks) {
  uint8_t fields[255] = {};
  PlaceFieldsMark(fields);
  char folder[kFieldPathSize] = "";
  FieldDirectoryGet(folder);
  CableStore& store = Cables();
  store.folder = folder;
  for (int n = 1; n <= 254; ++n) {
    if (!WorkerKeepRunning()) return;
    if (fields[n] != 2) continue;
    if (GetFileAttributesA(CableFileNameMake(n).c_str()) == INVALID_FILE_ATTRIBUTES || CableFileRead(n) < 0) continue;
    for (int i = 0; i <= kCableIndexRead; ++i) {
      if (!WorkerKeepRunning()) return;
      if (store.index[i].offset <= 0 || CableRecordRead(i, 2) != 2) continue;
      const CableRecord& cable = store.record;
      Status(Text(cable.groupName, sizeof cable.groupName) + " - " + Text(cable.typeName, sizeof cable.typeName));
      if (cable.catalogueManufacturer[0] != 0) continue;
      AmputationMark(marks.constructs, cable.typeLevel2);
    }
  }
}

void MarkFieldTerminals(AmputationMarks& marks) {
  TerminalTypesRead();
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  for (int k = 0; k < kTerminalTypes; ++k) {
    if (types.typeNumber[k] == 0 || types.manufacturer[k][0] != 0) continue;
    Status(Text(types.name[k], 21) + " - " + Text(types.article[k], 21));
    AmputationMark(marks.families, types.catalogueId1[k]);
    AmputationMark(marks.terminals, types.catalogueId2[k]);
  }
}

// The placed apparatus of each mounting place in use: the cabinet (entry 0) and the
// devices placed in it, each with its symbol number.
void MarkPlacedApparatus(const AmputationOptions& options, AmputationMarks& marks) {
  const bool running = WorkerKeepRunning();
  if (OpenPlaceAparatsFile(0) != -1) {
    // The refusal stops the running job; a file that does not open only skips the field.
    if (running) WorkerKeepRunningSet(1);
    return;
  }
  const PlaceStore& places = Places();
  for (int i = 0; i < places.count && static_cast<size_t>(i) < places.records.size(); ++i) {
    if (!WorkerKeepRunning()) break;
    if (places.records[static_cast<size_t>(i)].order < 1) continue;
    for (int segment : {2, 1}) {
      ReadFieldPlaceAparats(i + 1, 0, segment);
      const PlaceAparatTable& table = PlaceAparats();
      const int count = std::clamp<int>(table.count, 0, kPlaceAparatsMaximum);
      if (count > 0 && options.cabinetSymbols) AmputationMark(marks.cabinetSymbols, table.entries[0].symbolNumber);
      if (options.Place())
        for (int e = 1; e < count; ++e) AmputationMark(marks.placeSymbols, table.entries[e].symbolNumber);
    }
  }
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
}

// The materials list unit of the open field, read-only; false when it does not open
// with an identification the lists accept.
bool MaterialsListUnitOpen() {
  char folder[kFieldPathSize] = "";
  FieldDirectoryGet(folder);
  const std::string path = std::string(folder) + "\\Materials.Lis";
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  if (DataBaseUnitOpen(kMaterialsListUnit, path.c_str(), 0) < 0) return false;
  char name[43] = {};
  DataBaseNameRead(kMaterialsListUnit, 0, 1, name, 42);
  if (std::strcmp(name, "Materials lists for TarvoCAD VOLMARK V8.4") == 0 ||
      std::strcmp(name, "Materials lists for TarvoCAD VOLMARK V6.0") == 0)
    return true;
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
  return false;
}

// The device and terminal lists of each mounting place in use: an entry under `other`
// names a material, a device entry a nominal, a terminal entry a terminal.
void MarkPlaceLists(const char* other, AmputationMarks& marks) {
  if (!MaterialsListUnitOpen()) return;
  const PlaceStore& places = Places();
  for (int i = 0; i < places.count && static_cast<size_t>(i) < places.records.size(); ++i) {
    if (!WorkerKeepRunning()) break;
    const PlaceRecord& place = places.records[static_cast<size_t>(i)];
    if (place.order < 1 || place.planned == 0) continue;
    for (int kind : {0, 1}) {
      std::vector<uint8_t> entries;
      const int count = PlaceDevicesListRead(kMaterialsListUnit, place.valueA, kind, &entries);
      for (int e = 0; e < count; ++e) {
        const uint8_t* entry = entries.data() + static_cast<size_t>(e) * kDeviceListEntrySize;
        if (entry[kListEntryDeleted]) continue;
        const int element = Int16At(entry + kListEntryElement);
        if (IsOther(entry + kListEntryCategory, other)) AmputationMark(marks.materials, element);
        else AmputationMark(kind == 0 ? marks.nominals : marks.terminals, element);
      }
    }
  }
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
}

}  // namespace

void DataAmputationFieldMarks(const AmputationOptions& options, const char* other, AmputationMarks& marks) {
  if (options.devices && WorkerKeepRunning()) {
    MarkFieldDevices(options, marks);
    PageProgressAdvance(1);
  }
  if (options.Circuit() && WorkerKeepRunning()) {
    MarkCircuitPageSymbols(marks);
    PageProgressAdvance(1);
  }
  if (options.cables && WorkerKeepRunning()) {
    MarkFieldCables(marks);
    PageProgressAdvance(1);
  }
  if (options.terminals && WorkerKeepRunning()) {
    MarkFieldTerminals(marks);
    PageProgressAdvance(1);
  }
  if ((options.Place() || options.cabinetSymbols) && WorkerKeepRunning()) {
    MarkPlacedApparatus(options, marks);
    PageProgressAdvance(1);
  }
  if ((options.devices || options.terminals) && WorkerKeepRunning()) {
    MarkPlaceLists(other, marks);
    PageProgressAdvance(1);
  }
}

void MarkDeviceListFiles(const std::string& folder, const char* other, AmputationMarks& marks) {
  for (const char* ending : {"Kes", "Mis"}) {
    for (const std::string& file : FilesOf(folder, ending)) {
      if (!WorkerKeepRunning()) return;
      std::vector<uint8_t> entries;
      const std::string name = folder + file.substr(0, file.size() - 4);
      const int count = ReadDevicesListFile(name.c_str(), ending, &entries);
      for (int i = 0; i < count; ++i) {
        const uint8_t* entry = entries.data() + static_cast<size_t>(i) * kDeviceListEntrySize;
        if (entry[kListEntryDeleted]) continue;
        const int element = Int16At(entry + kListEntryElement);
        AmputationMark(IsOther(entry + kListEntryCategory, other) ? marks.materials : marks.nominals, element);
      }
    }
  }
}

void MarkCableListFiles(const std::string& folder, const char* other, AmputationMarks& marks) {
  for (const std::string& file : FilesOf(folder, "Kab")) {
    if (!WorkerKeepRunning()) return;
    std::vector<uint8_t> records;
    const int count = KabFileOpenRead((folder + file).c_str(), &records);
    for (int i = 0; i < count; ++i) {
      const uint8_t* record = records.data() + static_cast<size_t>(i) * kCableListRecordSize;
      if (record[kCableListDeleted]) continue;
      const int element = Int16At(record + kCableListElement);
      AmputationMark(IsOther(record + kCableListCategory, other) ? marks.materials : marks.constructs, element);
    }
  }
}

