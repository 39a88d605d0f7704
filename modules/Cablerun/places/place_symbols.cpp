// The catalogue symbol of a mounting place.
#include "places/place_symbols.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/cablerun_module_state.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "places/place_attrib_dialog.h"
#include "places/place_list_window.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/place_symbol_record.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kDataFolder[] = "TarvoWin32\\Data\\";
constexpr int32_t kDrawingMost = 128000;
constexpr int32_t kPickButton = 128001;

// The system's own catalogues a place reads without a manufacturer reference.
struct FixedCatalogue {
  int32_t unit;
  int32_t kind;  // the catalogue kind of the identification check
  const char* base;
  const char* identification;
};
constexpr FixedCatalogue kDevices{2, kCatalogueApparatus, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3"};
constexpr FixedCatalogue kPlaceSymbols{6, kCataloguePlaceSymbols, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4"};
constexpr FixedCatalogue kCabinets{7, kCataloguePlaceSymbols, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3"};

// Status texts: the string table's over the defaults, taken once.
struct StatusTexts {
  char device[12] = {};
  char cabinet[12] = {};
  char none[24] = {};
  char differs[24] = {};
};

void TextInto(char* to, size_t size, const char* text) {
  const size_t n = strnlen(text, size - 1);
  std::memcpy(to, text, n);
  to[n] = '\0';
}

const StatusTexts& Texts() {
  static StatusTexts texts = [] {
    StatusTexts t;
    TextInto(t.device, sizeof t.device, "Készülék..."_cp.c_str());
    TextInto(t.cabinet, sizeof t.cabinet, "Szekrény..."_cp.c_str());
    TextInto(t.none, sizeof t.none, "Nincs megadva!..."_cp.c_str());
    TextInto(t.differs, sizeof t.differs, "* Eltér a tervtől!!!..."_cp.c_str());
    char* fields[] = {t.device, t.cabinet, t.none, t.differs};
    // The string table's texts are taken at most as long as their buffers.
    const size_t room[] = {sizeof t.device, sizeof t.cabinet, sizeof t.none, 18};
    for (int i = 0; i < 4; ++i) {
      char loaded[32] = "";
      if (LoadStringA(ModuleResourceInstance(), 9265 + i, loaded, static_cast<int>(room[i])) > 0)
        TextInto(fields[i], room[i], loaded);
    }
    return t;
  }();
  return texts;
}

ManufacturerReference Reference(const uint8_t (&bytes)[33]) {
  ManufacturerReference r{};
  std::memcpy(&r, bytes, sizeof r);
  return r;
}

bool SameReference(const PlaceData& d) {
  return strnlen(reinterpret_cast<const char*>(d.makerShown), sizeof d.makerShown) ==
             strnlen(reinterpret_cast<const char*>(d.makerPlanned), sizeof d.makerPlanned) &&
         std::strncmp(reinterpret_cast<const char*>(d.makerShown), reinterpret_cast<const char*>(d.makerPlanned),
                      sizeof d.makerShown) == 0;
}

void Show(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, on ? SW_SHOW : SW_HIDE);
}
void Enable(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, on ? TRUE : FALSE);
}

// The symbol's name of the data segment's element, at most 36 characters.
void NameRead(const PlaceSymbolSource& s, char (&name)[36]) {
  char read[40] = "";
  if (DataBaseNameRead(s.unit, s.level, s.element, read, 36) < 0 || read[0] == '\0') return;
  std::memset(name, 0, sizeof name);
  std::memcpy(name, read, strnlen(read, sizeof name));
}

}  // namespace

bool IsDevicePlace(const PlaceData& place) { return place.device != 0; }

int32_t PlaceManufacturerKind(const PlaceData& place) {
  if (!IsDevicePlace(place)) return 4;
  return place.symbolShown == 5000 || place.symbolShown == 10000 ? 5 : 3;
}

PlaceSymbolSource PlaceSymbolOpen(const PlaceData& d) {
  PlaceSymbolSource s;
  const int32_t n = d.symbolShown;
  if (n <= 0) return s;
  const FixedCatalogue* fixed = &kCabinets;
  if (IsDevicePlace(d)) {
    if (n == 5000) {
      fixed = &kDevices;
      s.level = 3, s.element = d.device, s.dataSegment = 9, s.graphicsSegment = 10;
    } else if (n == 10000) {
      fixed = &kDevices;
      s.level = 4, s.element = d.deviceType, s.dataSegment = 7, s.graphicsSegment = 8;
    } else {
      fixed = &kPlaceSymbols;
      s.level = 1, s.element = n >= 5001 && n <= 7048 ? n - 5000 : n, s.dataSegment = 2, s.graphicsSegment = 1;
    }
  } else {
    s.level = 1, s.element = n, s.dataSegment = 2, s.graphicsSegment = 1;
  }
  int32_t unit = -1;
  if (d.makerShown[0] != 0) {
    const ManufacturerReference r = Reference(d.makerShown);
    char name[sizeof r.Name + 1] = "";
    std::memcpy(name, r.Name, strnlen(r.Name, sizeof r.Name));
    unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), PlaceManufacturerKind(d), name, 0);
  } else {
    char folder[MAX_PATH] = "";
    InsertDriveName(kDataFolder, folder, sizeof folder);
    if (MsfDataBaseOpen(fixed->unit, folder, fixed->kind, fixed->base, fixed->identification, 0) >= 0) {
      unit = fixed->unit;
      s.fixed = true;
    }
  }
  if (unit < 2 || unit > 127) {
    if (s.fixed) DataBaseUnitClose(fixed->unit);
    s.fixed = false;
    return s;
  }
  s.unit = unit;
  return s;
}

void PlaceSymbolClose(const PlaceSymbolSource& s) {
  if (s.fixed && s.unit >= 0) DataBaseUnitClose(s.unit);
}

void LoadPlaceSymbolGraphics() {
  RecordBufferDesc* paste = GetPasteDataAdress();
  DrawingDataAdress(0);
  grafik_layers_clear();
  const PlaceSymbolSource s = PlaceSymbolOpen(PlaceEdit().place.data);
  if (s.unit >= 0 && s.element > 0) {
    std::vector<uint8_t> drawing(kDrawingMost);
    int read = 0;
    if (DataBaseSegmensRead(s.unit, s.level, s.element, s.graphicsSegment, drawing.data(), kDrawingMost, &read) == 0 &&
        read > 0 && SymbolDrawingIntoBuffer(paste, drawing.data(), read) <= 0)
      grafik_layers_clear();
  }
  PlaceSymbolClose(s);
  DrawingDataAdress(1);
}

void ResetPlaceSymbolToPlanned() {
  PlaceData& d = PlaceEdit().place.data;
  PlaceSymbolRecord record{};
  d.symbolShown = d.symbolPlanned;
  std::memset(d.symbolName, 0, sizeof d.symbolName);
  d.symbolName[0] = '?';
  std::memcpy(d.makerShown, d.makerPlanned, sizeof d.makerShown);
  if (d.symbolShown > 0) {
    const PlaceSymbolSource s = PlaceSymbolOpen(d);
    if (s.unit >= 0 && s.element > 0) {
      int read = 0;
      if (DataBaseSegmensRead(s.unit, s.level, s.element, s.dataSegment, &record, sizeof record, &read) != 0)
        record = PlaceSymbolRecord{};
      NameRead(s, d.symbolName);
    }
    PlaceSymbolClose(s);
  }
  d.sizeX = record.sizeX;
  d.sizeY = record.sizeY;
  d.sizeZ = record.sizeZ;
  if (d.cableAllowance <= 0) d.cableAllowance = d.sizeZ;
}

void ShowPlaceSymbolStatus(HWND dialog) {
  const PlaceAttribEditState& e = PlaceEdit();
  const PlaceData& d = e.place.data;
  const StatusTexts& t = Texts();
  const bool device = IsDevicePlace(d);
  const bool symbol = d.symbolShown > 0;
  if (e.sample) {
    SetDlgItemTextA(dialog, 32122, "<?>");
    SetDlgItemTextA(dialog, 32124, "<?>");
    SetDlgItemTextA(dialog, 4102, "<?>");
    Show(dialog, 32125, false);
    Show(dialog, 1615, false);
    Enable(dialog, 1616, false);
    Show(dialog, 4103, false);
    Show(dialog, 4104, false);
    return;
  }
  SetDlgItemTextA(dialog, 32122, device ? t.device : t.cabinet);
  char name[sizeof d.symbolName + 1] = "";
  std::memcpy(name, d.symbolName, strnlen(d.symbolName, sizeof d.symbolName));
  SetDlgItemTextA(dialog, 32124, symbol ? name : "?");
  std::string state;
  if (!symbol) state = t.none;
  else if (SameReference(d) && d.symbolShown != d.symbolPlanned) state = t.differs;
  else if (device && d.symbolShown != 5000 && d.symbolShown != 10000)
    state = d.symbolShown >= 5001 && d.symbolShown <= 7048 ? "Adathoz rendelve."_cp.c_str() : "Típushoz rendelve."_cp.c_str();
  SetDlgItemTextA(dialog, 32125, state.c_str());
  Show(dialog, 32125, true);
  const bool differs = symbol && (d.symbolShown != d.symbolPlanned || !SameReference(d));
  Show(dialog, 1615, differs);
  Enable(dialog, 1616, true);
  char maker[64] = "";
  GetManufacturerNameText(Reference(d.makerShown), d.symbolShown, maker, sizeof maker);
  SetDlgItemTextA(dialog, 4102, maker);
  for (int id : {4103, 4104}) {
    Show(dialog, id, true);
    Enable(dialog, id, true);
  }
  DrawManufacturerLogoButton(dialog, 4104, Reference(d.makerShown), PlaceManufacturerKind(d), 1);
}

int32_t SelectPlaceSymbol(HWND owner) {
  PlaceData& d = PlaceEdit().place.data;
  SymbolPlaceState& pick = SymbolPlace();
  const int32_t keptKind = pick.kind, keptRead = pick.readPlaceRecord;
  pick.kind = IsDevicePlace(d) ? kSymbolPlace : kSymbolCabinet;
  pick.readPlaceRecord = 1;
  PressedToolBar(kPickButton);
  // A place shows the symbol itself, none of a cabinet's views.
  const int32_t picked = PlaceSymbolSelectViaCatpicker(owner, 0, 0, 0, 0, 0);
  EnabledToolBarAll();
  if (picked == 1) {
    std::memcpy(d.makerShown, &pick.manufacturer, sizeof d.makerShown);
    std::memset(d.symbolName, 0, sizeof d.symbolName);
    std::memcpy(d.symbolName, pick.name, strnlen(pick.name, sizeof d.symbolName));
    d.symbolShown = static_cast<int16_t>(pick.number);
    d.sizeX = pick.placeRecord.sizeX;
    d.sizeY = pick.placeRecord.sizeY;
    d.sizeZ = pick.placeRecord.sizeZ;
  }
  pick.kind = keptKind;
  pick.readPlaceRecord = keptRead;
  return picked == 1 ? 1 : 0;
}

void SelectPlaceSymbolForEntry() {
  PlaceEntryArray& t = PlaceTable();
  if (t.selected < 0 || t.selected >= t.count) return;
  PlaceEntry& entry = t.entries[t.selected];
  PlaceAttribEditState& e = PlaceEdit();
  e.sample = false;
  e.place = entry.data;
  e.standard.graphics = entry.data.graphics;
  e.standard.consign = entry.data.consign;
  HWND list = PlaceListWindow();
  PlaceListButtons(list, 0, t.selected);
  if (SelectPlaceSymbol(list ? list : ModuleMainWindow()) == 1) {
    PlaceData& d = entry.data.data;
    const PlaceData& picked = e.place.data;
    std::memcpy(d.makerShown, picked.makerShown, sizeof d.makerShown);
    std::memcpy(d.symbolName, picked.symbolName, sizeof d.symbolName);
    d.symbolShown = picked.symbolShown;
    d.sizeX = picked.sizeX;
    d.sizeY = picked.sizeY;
    d.sizeZ = picked.sizeZ;
    if (d.cableAllowance <= 0) d.cableAllowance = d.sizeZ;
    PlaceListRowRedraw(t.selected);
  }
  PlaceListButtons(list, 1, t.selected);
}
