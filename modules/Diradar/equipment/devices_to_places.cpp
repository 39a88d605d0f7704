// Devices to mounting places.
#include "devices_to_places.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/letter_lists.h"
#include "stores/place_symbol_record.h"
#include "stores/places.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kApparatusUnit = 2;
constexpr int kLayoutSymbolUnit = 6;
constexpr int kFieldUnit = 1;
constexpr int kEntryLimit = 2047;
constexpr int kStateStale = -1;
constexpr int kStateConfirmed = 2;
constexpr int kManufacturerCatalogue = 5;
constexpr int kSymbolCatalogue = 3;

struct DeviceOfPlace {
  int32_t place;
  int32_t apparatus;
};

bool g_tableChanged = false;

bool Running() { return WorkerKeepRunning(); }

void Copy(char* to, size_t size, const char* from, size_t limit) {
  std::memset(to, 0, size);
  if (from) std::memcpy(to, from, std::min({strnlen(from, limit), size - 1}));
}

void PutDouble(uint8_t* entry, size_t at, double value) { std::memcpy(entry + at, &value, sizeof value); }
uint8_t* Bytes(PlaceAparatEntry& e) { return reinterpret_cast<uint8_t*>(&e); }

// Clears the layout symbol sizes and validity (+191, +192, +304, +312, +320/321).
void SymbolSizesClear(PlaceAparatEntry& e) {
  uint8_t* b = Bytes(e);
  b[191] = 0;
  PutDouble(b, 192, 0);
  PutDouble(b, 304, 0);
  PutDouble(b, 312, 0);
  b[320] = b[321] = 0;
}

void SymbolSizesTake(PlaceAparatEntry& e, const PlaceSymbolRecord& record) {
  uint8_t* b = Bytes(e);
  PutDouble(b, 304, record.sizeX);
  PutDouble(b, 312, record.sizeY);
  PutDouble(b, 192, record.sizeZ);
  std::memcpy(b + 320, reinterpret_cast<const uint8_t*>(&record) + sizeof record - 4, 4);
  b[191] = 1;
}

std::string Text(int id, const char* utf8) { return AnalysisText(id, utf8); }

// The log lines of a manufacturer or symbol database that is not there.
void DatabaseMissing(int message, const PlaceAparatEntry& e) {
  ErrorListAddMessage(message, -1, 0, 0);
  const Ell* ell = ModuleEll();
  const char* shellText = ell && ell->TextBlock ? reinterpret_cast<const char*>(ell->TextBlock) + 6133 : "";
  const std::string line = Text(157, "Készülék") + " -" + std::string(shellText, strnlen(shellText, 64)) +
                           ": [" + std::string(e.manufacturer, strnlen(e.manufacturer, 32)) + "] -" +
                           std::string(e.designation, strnlen(e.designation, 16));
  HibaNaplo(kErrorContinuation, line.c_str());
  HibaNaplo(kErrorContinuation, Text(562, "A gyártói adatbázis nincs telepítve.").c_str());
}

// The layout symbol database of a manufacturer (empty name: the default one, unit 6).
int SymbolUnitOf(const char* manufacturer) {
  return UnitNumber_From_ManufacturerName(ModuleMainWindow(), manufacturer, kLayoutSymbolUnit, kSymbolCatalogue);
}

void LayoutSymbolFill(PlaceAparatEntry& e) {
  uint8_t* b = Bytes(e);
  const int unit = e.manufacturer[0]
                       ? UnitNumber_From_ManufacturerName(ModuleMainWindow(), e.manufacturer, kApparatusUnit,
                                                          kManufacturerCatalogue)
                       : kApparatusUnit;
  int16_t symbol = -1;
  if (e.manufacturer[0] && (unit < 17 || unit > 127)) {
    DatabaseMissing(kMessageManufacturerMissing, e);
  } else {
    ElementSymbolNumberRead(unit, e.typeElement, e.secondElement, &symbol);
  }
  PlaceSymbolRecord record{};
  if (symbol < 1) {
    // A symbol kept from an earlier run stays while its database still names it so.
    if (e.symbolNumber > 0) {
      const int symbolUnit = SymbolUnitOf(reinterpret_cast<const char*>(e.texts234));
      char name[37] = {};
      const bool found = symbolUnit >= 0 && DataBaseCheck(symbolUnit, 1, e.symbolNumber) == 0 &&
                         DataBaseNameRead(symbolUnit, 1, e.symbolNumber, name, 37) == 0;
      name[36] = 0;
      if (found && e.text267[0] && std::strncmp(name, e.text267, 36) != 0) e.symbolNumber = 0;
      else if (!found) e.symbolNumber = 0;
      else if (!e.text267[0]) Copy(e.text267, sizeof e.text267, name, 36);
      if (e.symbolNumber > 0 && PlaceSymbolRecordRead(symbolUnit, 1, e.symbolNumber, 2, &record) >= 0) {
        SymbolSizesTake(e, record);
        return;
      }
      e.symbolNumber = 0;
    }
    std::memset(e.texts234, 0, sizeof e.texts234);
    SymbolSizesClear(e);
    std::memset(b + 161, 0, 187 - 161);
    return;
  }
  e.symbolNumber = symbol;
  b[303] = 1;
  int read = -1;
  if (symbol == 5000) {
    read = PlaceSymbolRecordRead(unit, 3, e.typeElement, 9, &record);
  } else if (symbol == 10000) {
    read = PlaceSymbolRecordRead(unit, 4, e.secondElement, 7, &record);
  } else {
    const int element = symbol >= 5001 && symbol <= 7048 ? symbol - 5000 : symbol;
    const int symbolUnit = SymbolUnitOf(e.manufacturer);
    if (symbolUnit < 0) {
      DatabaseMissing(kMessageSymbolDatabaseMissing, e);
    } else {
      read = PlaceSymbolRecordRead(symbolUnit, 1, element, 2, &record);
      char name[37] = {};
      DataBaseNameRead(symbolUnit, 1, element, name, 37);
      name[36] = 0;
      Copy(e.text267, sizeof e.text267, name, 36);
    }
  }
  if (read >= 0) SymbolSizesTake(e, record);
}

// The rail and code of a mode-1 device, aligned with its record; true when the record
// must take them.
bool AlignPlacement(PlaceAparatEntry& e, int16_t g, bool found) {
  ApparatusRecord& r = Apparatus().record;
  const int16_t C = r.railPosition;
  const int16_t R = r.railNumber;
  const DevicePlacementDefaults& d = PlacementDefaults();
  if (C < 0) {
    if (g >= 1) {
      e.railNumber = static_cast<uint8_t>(g);
      if (!found || e.railPosition < 0) e.railPosition = static_cast<int16_t>(d.code);
    } else if (!found || e.railPosition < 0) {
      e.railNumber = static_cast<uint8_t>(d.rail + 1);
      e.railPosition = static_cast<int16_t>(d.code);
    }
  } else {
    e.railNumber = static_cast<uint8_t>(g < 1 ? R : g);
    e.railPosition = C;
    if (static_cast<int8_t>(e.railNumber) < 1) e.railNumber = static_cast<uint8_t>(g < 1 ? d.rail + 1 : g);
  }
  return e.railNumber != R || e.railPosition != C;
}

void RecordPlacementStore(const PlaceAparatEntry& e, int32_t apparatus) {
  ApparatusRecord& r = Apparatus().record;
  r.railNumber = e.railNumber;
  r.railPosition = e.railPosition;
  ApparatusRecordWrite(kFieldUnit, apparatus, 1, 0, 0);
}

void RemoveStale(PlaceAparatTable& table) {
  int kept = 1;
  for (int i = 1; i < table.count; ++i) {
    if (table.entries[i].value6 == static_cast<uint8_t>(kStateStale)) {
      g_tableChanged = true;
      continue;
    }
    if (kept != i) table.entries[kept] = table.entries[i];
    ++kept;
  }
  table.count = static_cast<int16_t>(kept);
}

std::string PlaceDesignation(int place, int rail) {
  char sign[64] = {};
  PlaceSignText(0, place, rail, sign);
  return sign;
}

// Every placed symbol and box part of the device lies at the place of its number list
// entry: when the device's record names another place, each placed part is reported.
void PartPlacementCheck(int32_t place) {
  const ApparatusStore& s = Apparatus();
  if (s.record.place == place) return;
  const std::string device = std::string(s.record.designation, strnlen(s.record.designation, 16));
  auto report = [&](int state, int page, int column, int row) {
    if (state != 2) return;
    ErrorListAddMessage(kMessagePartElsewhere, page, column, row);
    HibaNaplo(kErrorContinuation,
              (Text(159, "Készülék része") + " " + device + " " + PlaceDesignation(s.record.place, s.record.rail)).c_str());
    HibaNaplo(kErrorContinuation, (Text(451, "Szerelési hely") + " " + PlaceDesignation(place, 0)).c_str());
  };
  const int symbols = std::clamp<int>(s.record.symbolCount, 0, kApparatusSymbols);
  for (int i = 0; i < symbols; ++i) {
    const ApparatusSymbolRecord& sym = s.symbols.symbol[i];
    report(sym.placed, sym.page, sym.column, sym.row);
  }
  for (const TerminalPlacementRecord& box : s.terminals.placement) report(box.state, box.page, box.column, box.row);
}

std::string ApparatusFolder() {
  const Ell* ell = ModuleEll();
  if (ell && ell->SingleLineProjectKind >= 1) {
    if (ell->UtilityCentreFolder[0]) return std::string(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, 64));
    return std::string(ModuleInstallRoot()) + FieldProject().dataDirectory;
  }
  return std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\";
}

}  // namespace

DevicePlacementDefaults& PlacementDefaults() {
  static DevicePlacementDefaults defaults;
  return defaults;
}

int PlaceAparatEntryUpdate(int32_t apparatus, int16_t typeElement, int16_t secondElement, int mode, int16_t rail,
                           const char* name, const char* typeText, const char* dataText, const char* orderCode,
                           uint8_t byte40, uint8_t byte37, const uint8_t* manufacturer33) {
  PlaceAparatTable& table = PlaceAparats();
  int index = 0;
  for (int i = 1; i < table.count; ++i)
    if (table.entries[i].deviceNumber == apparatus) {
      index = i;
      break;
    }
  bool store = false;
  if (index > 0) {
    PlaceAparatEntry& e = table.entries[index];
    if (mode == 1) {
      store = AlignPlacement(e, rail, true);
      e.value7 = 0;
      SymbolSizesClear(e);
    } else {
      e.railPosition = -1;
      e.railNumber = static_cast<uint8_t>(rail);
    }
  } else {
    if (table.count > kEntryLimit) RemoveStale(table);
    if (table.count > kEntryLimit) {
      ErrorListAddMessage(kMessagePlaceTableFull, -1, 0, 0);
      return 1;
    }
    index = table.count++;
    PlaceAparatEntry& e = table.entries[index];
    std::memset(&e, 0, sizeof e);
    e.deviceNumber = static_cast<int16_t>(apparatus);
    e.railNumber = static_cast<uint8_t>(rail);
    e.railPosition = -1;
    if (mode == 1) store = AlignPlacement(e, rail, false);
  }
  PlaceAparatEntry& e = table.entries[index];
  if (store) RecordPlacementStore(e, apparatus);
  e.value6 = static_cast<uint8_t>(kStateConfirmed);
  Bytes(e)[303] = 0;
  e.typeElement = typeElement;
  e.secondElement = secondElement;
  Copy(e.designation, sizeof e.designation, name, 16);
  std::memcpy(e.manufacturer, manufacturer33, sizeof e.manufacturer);
  e.manufacturer[sizeof e.manufacturer - 1] = 0;
  Copy(e.typeText, sizeof e.typeText, typeText, 36);
  Copy(e.nominalText, sizeof e.nominalText, dataText, 62);
  Copy(e.name, sizeof e.name, orderCode, 30);
  e.cablable = static_cast<int8_t>(byte37);
  e.state = byte40;
  std::memset(e.text267, 0, sizeof e.text267);
  LayoutSymbolFill(e);
  g_tableChanged = true;
  return 0;
}

void BuildPlaceAparatTables() {
  const std::string folder = ApparatusFolder();
  char identification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";
  if (MsfDataBaseOpen(kApparatusUnit, folder.c_str(), kCatalogueApparatus, "Keszulek", identification, 0) < 0) return;
  const std::string dataFolder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  if (MsfDataBaseOpen(kLayoutSymbolUnit, dataFolder.c_str(), kCataloguePlaceSymbols, "Duvezido",
                      "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0) {
    DataBaseUnitClose(kApparatusUnit);
    return;
  }
  const ApplDllVezMu* host = ModuleHost();
  const bool needsRail = host && (host->SystemOptionBits & kDuplicateNeedsRailBit);
  std::vector<DeviceOfPlace> devices;
  LetterListStore& lists = LetterLists();
  SignCodesRead(kFieldUnit);
  const int codes = std::clamp<int>(lists.codeCount, 0, kSignEntries);
  std::vector<SignCodeEntry> codeList(lists.codes, lists.codes + codes);
  for (const SignCodeEntry& code : codeList) {
    if (!Running()) break;
    SignNumbersRead(kFieldUnit, code.group);
    const int count = std::clamp<int>(lists.numberCount, 0, kSignEntries);
    for (int i = 0; i < count && Running(); ++i) {
      const SignNumberEntry& a = lists.numbers[i];
      if (a.apparatus <= 0) continue;
      for (int j = i + 1; j < count; ++j) {
        const SignNumberEntry& b = lists.numbers[j];
        if (b.apparatus <= 0 || a.place != b.place || std::strncmp(a.designation, b.designation, 17) != 0) continue;
        if (needsRail && a.rail != b.rail) continue;
        ErrorListAddMessage(kMessageDuplicateDesignation, -1, 0, 0);
        HibaNaplo(kErrorContinuation, (Text(158, "Kettős jelölés") + " " +
                                       std::string(a.designation, strnlen(a.designation, 16))).c_str());
      }
      devices.push_back({a.place, a.apparatus});
    }
  }
  const PlaceStore& places = Places();
  for (int v = 1; v <= places.count && Running(); ++v) {
    const PlaceRecord& record = places.records[v - 1];
    if (record.order <= 0) continue;
    ReadFieldPlaceAparats(v, 0, 1);
    PlaceAparatTable& table = PlaceAparats();
    g_tableChanged = false;
    for (int i = 1; i < table.count; ++i) table.entries[i].value6 = static_cast<uint8_t>(kStateStale);
    for (const DeviceOfPlace& device : devices) {
      if (device.place != v) continue;
      if (ApparatusRecordRead(kFieldUnit, device.apparatus, 1, 1) < 0) {
        ErrorListAddMessage(kMessageDeviceUnreadable, -1, 0, 0);
        continue;
      }
      const ApparatusRecord r = Apparatus().record;
      if (PlaceAparatEntryUpdate(device.apparatus, r.typeNumber, r.secondNumber, r.terminalDevice, r.rail,
                                 r.designation, r.typeText, r.nominal, r.comment, r.state, r.cablable,
                                 r.manufacturer))
        break;
      PartPlacementCheck(v);
    }
    RemoveStale(table);
    for (int i = 1; i < table.count; ++i) table.entries[i].value6 = static_cast<uint8_t>(kStateStale);
    if (g_tableChanged) {
      PlaceAparatsChangedSet();
      WriteFieldPlaceAparats(v, 1);
    }
  }
  DataBaseUnitClose(kLayoutSymbolUnit);
  DataBaseUnitClose(kApparatusUnit);
}

int32_t CollectDevicesToPlaces(int32_t, int32_t) {
  ProgressInfoText(Text(188, "Készülék szerelésihelyre gyüjtése").c_str());
  if (PlaceAparatWorkUnitOpen() != -1) return 0;
  BuildPlaceAparatTables();
  PlaceAparatWorkUnitCompress();
  PageProgressAdvance(CurrentAnalysisRun().pages);
  return 0;
}
