// The place step of the cable laying analysis.
#include "network/cable_end_places.h"

#include "cp1250.h"
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "network/cable_place_table.h"
#include "base/network_tables.h"
#include "base/network_texts.h"
#include "base/place_element.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/place_symbol_record.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint8_t kRowPlanned = 0x02;
constexpr uint8_t kRowDevice = 0x08;
constexpr uint8_t kRowThirdKind = 0x01;
constexpr uint8_t kRowDuplicate = 0x80;
constexpr int kDeviceUnit = 2;
constexpr int kLayoutSymbolUnit = 6;
constexpr int kCabinetSymbolUnit = 7;


template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

template <size_t N>
void CopyText(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

// The state words of a place that is not a device: planned and shown, texts 200 and 146
// of the electrical string table in buffers of 13 and 17 bytes.
const char* StateWord(bool planned) {
  static char plannedWord[13] = "Tervezett...", shownWord[17] = "";
  if (!shownWord[0]) CopyText(shownWord, "Megjelenített..."_cp.c_str());
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    char text[64] = "";
    ElSysString(200, text, sizeof text);
    if (text[0]) CopyText(plannedWord, text);
    text[0] = 0;
    ElSysString(146, text, sizeof text);
    if (text[0]) CopyText(shownWord, text);
  }
  return planned ? plannedWord : shownWord;
}

// The kind and page words of the place lines.
constexpr int32_t kDeviceKindText = 9340;
constexpr int32_t kPlaceKindText = 9341;
constexpr int32_t kThirdKindText = 9342;
constexpr int32_t kPageWordText = 9343;
constexpr int32_t kDatabaseLineText = 9344;

// The catalogue unit named by a reference (the default when it names none).
int UnitOf(const uint8_t* reference, int fallback) {
  ManufacturerReference r{};
  std::memcpy(&r, reference, sizeof r);
  if (r.Name[0] == 0) return fallback;
  return UnitNumber_From_ManufacturerName(nullptr, r.Name, fallback, 0);
}

void FillDeviceRow(CableEndPlace& row) {
  PlaceData& d = row.data.data;
  const int unit = UnitOf(d.makerShown, kDeviceUnit);
  if (unit <= 1) return;
  int16_t number = -1;
  ElementSymbolNumberRead(unit, d.device, d.deviceType, &number);
  if (number < 1) return;
  d.symbolShown = d.symbolPlanned = number;
  std::memcpy(d.makerPlanned, d.makerShown, sizeof d.makerPlanned);
  PlaceSymbolRecord symbol{};
  std::memset(d.symbolName, 0, sizeof d.symbolName);
  if ((number >= 1 && number <= 2048) || (number >= 5001 && number <= 7048)) {
    const int symbolUnit = UnitOf(d.makerShown, kLayoutSymbolUnit);
    if (symbolUnit < kLayoutSymbolUnit) {
      CopyText(d.symbolName, "<Elrendezés szimból hiba!>"_cp.c_str());
    } else {
      const int element = number > 5000 ? number - 5000 : number;
      char name[37] = "";
      DataBaseNameRead(symbolUnit, 1, element, name, 36);
      CopyText(d.symbolName, name);
      PlaceSymbolRecordRead(symbolUnit, 1, element, 2, &symbol);
    }
  } else if (number == 5000) {
    if (unit < 2) {
      CopyText(d.symbolName, "<Típushoz rendelés hiba!>"_cp.c_str());
    } else {
      PlaceSymbolRecordRead(unit, 3, d.device, 9, &symbol);
      CopyText(d.symbolName, "-Típushoz szerkesztve!"_cp.c_str());
    }
  } else if (number == 10000) {
    if (unit < 2) {
      CopyText(d.symbolName, "<Adathoz rendelés hiba!>"_cp.c_str());
    } else {
      PlaceSymbolRecordRead(unit, 4, d.deviceType, 7, &symbol);
      CopyText(d.symbolName, "-Adathoz szerkesztve!");
    }
  }
  d.sizeX = symbol.sizeX;
  d.sizeY = symbol.sizeZ;
  d.sizeZ = symbol.sizeY;
  d.cableAllowance = ClampEndAllowance(d.cableAllowance, d.sizeZ);
  row.state |= kPlaceSymbolCollected;
}

// The places of the fields the cabinet rows name, each read once per run: the module's
// open field has its places in memory, another field's are read from its field database
// for the moment, leaving the open field, its unit and its marks as they were.
class FieldPlaceLists {
 public:
  explicit FieldPlaceLists(int openField) : openField_(openField) {}

  // The places of `field`: the module's own for the open field, else a copy read once.
  PlaceStore& Of(int field) {
    if (field == openField_ && FieldUnit().fieldOpen) return Places();
    auto found = read_.find(field);
    if (found != read_.end()) return found->second;
    PlaceStore& places = read_[field];
    FieldUnitState& unit = FieldUnit();
    if (field < 1 || FieldDataUnitOpenAs(field, kOtherFieldUnit, 0) != 0) return places;
    const int keptUnit = unit.unit, keptField = unit.currentField;
    const int32_t keptWritable = unit.fieldWritable;
    std::swap(Places(), places);
    unit.unit = kOtherFieldUnit;
    unit.currentField = field;
    unit.fieldWritable = 0;  // only read: an old layout is not compacted here
    if (PlacesRead(0, 0) != 2) Places().count = 0;
    unit.unit = keptUnit;
    unit.currentField = keptField;
    unit.fieldWritable = keptWritable;
    std::swap(Places(), places);
    DataBaseUnitClose(kOtherFieldUnit);
    return places;
  }

 private:
  static constexpr int kOtherFieldUnit = 127;
  int openField_;
  std::map<int, PlaceStore> read_;
};

// The 1-based index of the place in use whose element is `element`, 0 when none is.
int PlaceIndexOfElement(const PlaceStore& places, int element) {
  const int count = std::min<int>(places.count, static_cast<int>(places.records.size()));
  for (int i = 0; i < count; ++i)
    if (places.records[static_cast<size_t>(i)].valueA == element && places.records[static_cast<size_t>(i)].order >= 1)
      return i + 1;
  return 0;
}

// A cabinet row: the cabinet's symbol from the placed-apparatus file of the field whose
// cable file names it, its name and extents from the cabinet symbols. The row holds the
// place's element number, which the table reader takes as an index into that field's
// places.
void FillCabinetRow(CableEndPlace& row, FieldPlaceLists& lists) {
  PlaceData& d = row.data.data;
  PlaceStore& fieldPlaces = lists.Of(d.classByte);
  const int place = PlaceIndexOfElement(fieldPlaces, d.place);
  if (place < 1) return;
  FieldUnit().currentField = d.classByte;
  const bool running = WorkerKeepRunning();
  if (OpenPlaceAparatsFile(0) != -1) {
    // The opener's refusal stops the running job; a field without the file only skips
    // its row.
    if (running) WorkerKeepRunningSet(1);
    return;
  }
  const bool otherField = &fieldPlaces != &Places();
  if (otherField) std::swap(Places(), fieldPlaces);
  ReadFieldPlaceAparats(place, 0, 1);
  if (otherField) std::swap(Places(), fieldPlaces);
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  const PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
  const int16_t number = cabinet.symbolNumber;
  if (number < 1) return;
  d.symbolShown = d.symbolPlanned = number;
  // The cabinet's catalogue reference (2175 bytes into the table).
  const uint8_t* reference = reinterpret_cast<const uint8_t*>(cabinet.manufacturer);
  const int unit = UnitOf(reference, kCabinetSymbolUnit);
  std::memset(d.symbolName, 0, sizeof d.symbolName);
  std::memset(d.makerShown, 0, sizeof d.makerShown);
  std::memset(d.makerPlanned, 0, sizeof d.makerPlanned);
  PlaceSymbolRecord symbol{};
  if (unit < kCabinetSymbolUnit) {
    CopyText(d.symbolName, "<Szekrény szimból hiba!>"_cp.c_str());
  } else {
    char name[37] = "";
    DataBaseNameRead(unit, 1, number, name, 36);
    CopyText(d.symbolName, name);
    PlaceSymbolRecordRead(unit, 1, number, 2, &symbol);
    if (reference[0] != 0) {
      std::memcpy(d.makerShown, reference, sizeof d.makerShown);
      std::memcpy(d.makerPlanned, reference, sizeof d.makerPlanned);
    }
  }
  d.sizeX = symbol.sizeX;
  d.sizeY = symbol.sizeZ;
  d.sizeZ = symbol.sizeY;
  d.cableAllowance = ClampEndAllowance(d.cableAllowance, d.sizeZ);
  row.state |= kPlaceSymbolCollected;
}

}  // namespace

double ClampEndAllowance(double allowance, double symbolDepth) {
  if (symbolDepth > 0 && allowance <= 0) return symbolDepth;
  if (symbolDepth > 0 && allowance > 2 * symbolDepth) return 2 * symbolDepth;
  return allowance;
}

void CollectDevicesAndPlaces() {
  PlaceEntryArray& t = CableEndPlaceTable();
  bool devices = false, cabinets = false;
  for (int32_t i = 0; i < t.count; ++i) {
    const CableEndPlace& row = t.entries[i];
    if (row.state & kPlaceFoundOnDrawing || row.data.data.place <= 0) continue;
    devices |= (row.data.data.flags & kRowDevice) != 0;
    cabinets |= (row.data.data.flags & kRowPlanned) != 0;
  }
  if (!devices && !cabinets) return;
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  if (devices) {
    if (MsfDataBaseOpen(kDeviceUnit, folder.c_str(), kCatalogueApparatus, "Keszulek",
                        "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) < 0)
      return;
    if (MsfDataBaseOpen(kLayoutSymbolUnit, folder.c_str(), kCataloguePlaceSymbols, "Duvezido",
                        "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0) {
      DataBaseUnitCloseQuiet(kDeviceUnit);
      return;
    }
  }
  if (cabinets && MsfDataBaseOpen(kCabinetSymbolUnit, folder.c_str(), kCataloguePlaceSymbols, "Szekreny",
                                  "FieldSymbolData for TarvoCAD VOLMARK V9.3", 0) < 0) {
    if (devices) {
      DataBaseUnitCloseQuiet(kDeviceUnit);
      DataBaseUnitCloseQuiet(kLayoutSymbolUnit);
    }
    return;
  }
  const int32_t keptField = FieldUnit().currentField;
  FieldPlaceLists lists(keptField);
  for (int32_t i = 0; i < t.count; ++i) {
    if (!WorkerKeepRunning()) break;
    CableEndPlace& row = t.entries[i];
    if (row.state & kPlaceFoundOnDrawing || row.data.data.place <= 0) continue;
    if (row.data.data.flags & kRowDevice) FillDeviceRow(row);
    if (row.data.data.flags & kRowPlanned) FillCabinetRow(row, lists);
  }
  FieldUnit().currentField = keptField;
  if (devices) {
    DataBaseUnitCloseQuiet(kDeviceUnit);
    DataBaseUnitCloseQuiet(kLayoutSymbolUnit);
  }
  if (cabinets) DataBaseUnitCloseQuiet(kCabinetSymbolUnit);
}

void ReportCableEndPlace(int32_t place) {
  const CableEndPlace& p = PlaceRow(place);
  const PlaceData& d = p.data.data;
  const bool device = (d.flags & kRowDevice) != 0;
  char head[160];
  std::snprintf(head, sizeof head, "%4i. ", place + 1);
  std::string line = head + Text(d.installation) + Text(d.location) + "  :" + Text(d.description);
  std::snprintf(head, sizeof head, ", (%i. - %i. - %i - %i.) ", d.field, d.classByte, d.place, d.device);
  line += head;
  if (p.data.graphics.standardLink & 0x80) line += " * ";
  const std::string deviceKind = NetworkString(kDeviceKindText);
  if (device) {
    line += (d.flags & kRowDuplicate) ? std::string(" '-K' Error") : " '-S " + deviceKind + "'";
  } else {
    const std::string word = (d.flags & kRowThirdKind) ? NetworkString(kThirdKindText)
                                                       : std::string(StateWord((d.flags & kRowPlanned) != 0));
    line += " '-S " + word + ((d.flags & kRowDuplicate) ? "' Error" : "'");
  }
  NetworkLogLine(line);
  if (p.page > 0) {
    const double fi = AngleToDisplay(p.angle);
    std::snprintf(head, sizeof head, "%i.", p.page);
    const std::string location = std::string(14, ' ') + NetworkString(kPageWordText) + head + SafeNumber(" X=%10.2f,", p.x) +
                                 SafeNumber(" Y=%10.2f,", p.y) + SafeNumber(" Z=%10.2f,", d.mountingHeight) +
                                 SafeNumber(" Fi=%8.0f", fi);
    NetworkLogLine(location);
    ErrorListAddLocation(location.c_str(), 0, FieldUnit().currentField, CurrentFieldState().pageNumber, p.page, p.x,
                         p.y);
  }
  ManufacturerReference reference{};
  std::memcpy(&reference, d.makerShown, sizeof reference);
  char catalogue[64] = "";
  GetManufacturerNameText(reference, d.symbolShown, catalogue, sizeof catalogue);
  std::snprintf(head, sizeof head, "  Id: %i. [%i,] ", d.symbolShown, d.symbolPlanned);
  NetworkLogLine("  " + NetworkString(device ? kDeviceKindText : kPlaceKindText) + std::string(": Adatbázis:"_cp.c_str()) + catalogue + head +
                 "  " + NetworkString(kDatabaseLineText) + " " + SafeNumber(" Xm=%5.0f,", d.sizeX) +
                 SafeNumber(" Ym=%5.0f,", d.sizeY) + SafeNumber(" Zm=%5.0f", d.sizeZ));
}

void PrepareCableEndPlaces() {
  LoadCablePlaceTable();
  CollectDevicesAndPlaces();
  SortCablePlaceTable();
  PlaceEntryArray& t = CableEndPlaceTable();
  bool reported = false;
  for (int32_t i = 0; i < t.count && WorkerKeepRunning(); ++i) {
    if (t.entries[i].page >= 1) continue;
    if (!reported) {
      NetworkError(402);
      NetworkLogLine("");
      reported = true;
    }
    ReportCableEndPlace(i);
  }
  reported = false;
  for (int32_t i = 0; i < t.count && WorkerKeepRunning(); ++i) {
    const CableEndPlace& p = t.entries[i];
    if (p.page <= 0 || !(p.state & kPlaceFoundOnDrawing) || (p.state & kPlaceNamedByCable)) continue;
    if (!reported) {
      NetworkError(403);
      NetworkLogLine("");
      reported = true;
    }
    ReportCableEndPlace(i);
  }
}
