// Qualified manufacturer and symbol databases: opened on free Segbase units, identified
// by their head element, registered in the table of `Ell`, reopened, closed, detected
// in the data folder and selected per kind. A database that fails its identification
// is closed again and refused, so that no caller works on an unchecked unit.
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "manufacturer_logos.h"
#include "qualified_db.h"
#include "qualified_format.h"
#include "segbase.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

const char* const kAreaSymbol = "Minősített szimbólum adatbázis"_cp.c_str();
const char* const kAreaManufacturer = "Minősített gyártói adatbázis"_cp.c_str();
const char* const kOpening = "adatbázis megnyitása"_cp.c_str();
const char* const kNoUnit = "Nincs több szabad logikai egység az adatbázis kezelőben!"_cp.c_str();
const char* const kVersionError = "Adatbázis verzió hiba! [%s]"_cp.c_str();
constexpr int kFirstUnit = 17;
constexpr int kLastUnit = 127;

QualifiedDatabaseTable& Table() { return *reinterpret_cast<QualifiedDatabaseTable*>(EllRecord().QualifiedTable); }
bool TableReady() { return EllRecord().QualifiedTable != nullptr; }
bool ManufacturerKind(int32_t kind) { return kind >= 3 && kind <= 8; }
bool SymbolKind(int32_t kind) { return kind >= 0 && kind <= 2; }
bool UnitOpen(int32_t unit) { return unit >= kFirstUnit && unit <= kLastUnit; }
QualifiedDatabaseEntry& Slot(int32_t kind, int32_t slot) { return Table().Manufacturer[kind - 3][slot]; }

void Log(int32_t number, const char* area, const char* action, const char* detailFormat, const char* argument) {
  char detail[400];
  std::snprintf(detail, sizeof detail, detailFormat, argument ? argument : "");
  LogSystemError(number, nullptr, area, action, detail);
}

// A box of the open functions: a string of the resources or a text, with the argument.
void Box(HWND window, int32_t id, const char* format, const char* argument) {
  if (!window) return;
  char text[1024];
  if (id > 0) {
    VolmarkBoxQuestion(window, ShellResources(), id, argument, 16, 0);
    return;
  }
  std::snprintf(text, sizeof text, format, argument);
  VolmarkBoxQuestion(window, nullptr, 0, text, 16, 0);
}

void DataFolder(char* out, int32_t size) {
  char folder[kPathsFolderSize + 1] = {};
  std::memcpy(folder, SystemPathsRecord() + kPathsDataFolder, kPathsFolderSize);
  std::snprintf(out, static_cast<size_t>(size), "%s", folder);
}

void PathOf(int32_t kind, const char* name, char* path, int32_t size) {
  char folder[MAX_PATH] = {};
  DataFolder(folder, sizeof folder);
  std::snprintf(path, static_cast<size_t>(size), "%s%s-%s.Msf", folder, name, kQualifiedKinds[kind].word);
}

// What identifying a new database found.
enum class Identity { Good, WrongName, NoSegments, FewSegments, NotCertified, ReadFailed };

Identity HeadCheck(int unit, int32_t kind) {
  char name[65] = {};
  if (DataBaseNameRead(unit, 0, 1, name, 64) != 0) return Identity::ReadFailed;
  if (std::strcmp(name, kQualifiedKinds[kind].identification) != 0) return Identity::WrongName;
  int count = 0;
  int lengths[512] = {};
  if (DataBaseGetSegmens(unit, 0, 1, &count, lengths, 512) != 0) return Identity::NoSegments;
  if (count < QUALIFIED_HEAD_SEGMENTS) return Identity::FewSegments;
  char certification[QUALIFIED_CERTIFICATION_SIZE] = {};
  int got = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 6, certification, sizeof certification, &got) != 0)
    return Identity::ReadFailed;
  if (got != QUALIFIED_CERTIFICATION_SIZE ||
      std::memcmp(certification, QUALIFIED_CERTIFICATION, QUALIFIED_CERTIFICATION_SIZE) != 0)
    return Identity::NotCertified;
  return Identity::Good;
}

struct SheetRead {
  bool read = false;
  char mark[QUALIFIED_MARK_SIZE + 1] = {};
  uint8_t sheet[QUALIFIED_DATA_SHEET_SIZE + 1] = {};
};

// Segments 7 and 8 with their texts restored.
SheetRead SheetLoad(int unit) {
  SheetRead r;
  int got = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 7, r.mark, QUALIFIED_MARK_SIZE, &got) != 0) return r;
  got = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 8, r.sheet, QUALIFIED_DATA_SHEET_SIZE, &got) != 0) return r;
  r.read = true;
  return r;
}

void SheetTextsRestore(SheetRead& r) {
  ConvertStringBytes(r.mark, QUALIFIED_MARK_SIZE, -1);
  ConvertStringBytes(reinterpret_cast<char*>(r.sheet + QDS_IDENTIFICATION), QUALIFIED_NAME_SIZE, -1);
  ConvertStringBytes(reinterpret_cast<char*>(r.sheet + QDS_FIRST_TEXT), 128, -1);
  ConvertStringBytes(reinterpret_cast<char*>(r.sheet + QDS_SECOND_TEXT), 128, -1);
}

int32_t SheetInt(const SheetRead& r, int offset) {
  int32_t v = 0;
  std::memcpy(&v, r.sheet + offset, 4);
  return v;
}

void EntryFill(QualifiedDatabaseEntry& e, const SheetRead& r, const char* name) {
  std::memset(e.Name, 0, sizeof e.Name);
  std::snprintf(e.Name, sizeof e.Name, "%s", name);
  std::memcpy(e.Mark, r.mark, QUALIFIED_MARK_SIZE);
  std::memset(e.FirstText, 0, sizeof e.FirstText);
  std::memset(e.SecondText, 0, sizeof e.SecondText);
  std::memcpy(e.FirstText, r.sheet + QDS_FIRST_TEXT, 127);
  std::memcpy(e.SecondText, r.sheet + QDS_SECOND_TEXT, 127);
  e.VersionNumber = SheetInt(r, QDS_VERSION_NUMBER);
  e.Writable = 0;
}

void UnitClose(int unit) {
  DataBaseSetNoError(12);
  DataBaseUnitClose(unit);
}

// The first free unit, or -1 after the box and the log entry.
int FreeUnit(HWND window, bool report, int32_t number, const char* area) {
  const int unit = GetFirstFreeUnit();
  if (UnitOpen(unit)) return unit;
  if (report) {
    Box(window, 1668, nullptr, "");
    Log(number, area, kOpening, "%s", kNoUnit);
  }
  return -1;
}

int32_t ReOpen(HWND window, QualifiedDatabaseEntry& e, int32_t kind, const char* name, int32_t* write,
               int32_t notInUse, int32_t noUnit, const char* area) {
  if (!e.InUse) {
    if (window) VolmarkBoxQuestion(window, nullptr, 0, "Adatbázis kijelölési hiba!"_cp.c_str(), 16, 0);
    Log(notInUse, area, kOpening, "%s", "Adatbázis kijelölési hiba!"_cp.c_str());
    return 1;
  }
  const int32_t wanted = write ? *write : 0;
  int unit = e.Unit;
  if (!UnitOpen(unit)) {
    unit = FreeUnit(window, true, noUnit, area);
    if (unit < 0) return -1;
  } else {
    if (!wanted || e.Writable) return unit;
    UnitClose(unit);
  }
  char path[MAX_PATH] = {};
  PathOf(kind, name, path, sizeof path);
  const int result = DataBaseUnitOpen(unit, path, wanted);
  if (result != 0 && result != 200) {
    e.Unit = 0;
    e.Writable = 0;
    if (write) *write = 0;
    return -1;
  }
  if (result == 200 && write) *write = 0;
  e.Unit = unit;
  e.Writable = write ? *write : 0;
  return unit;
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void ConvertString(char* text, int32_t count, int32_t direction) {
  ConvertStringBytes(text, count, direction);
}

TARVO_EXPORT int32_t SetQualifiedDataBase_Name(HWND, int32_t kind, const char* name, char* path,
                                               int32_t pathLength) {
  if (kind < 0 || kind > 8 || !path || pathLength <= 0) return 0;
  PathOf(kind, SymbolKind(kind) ? QUALIFIED_SYMBOL_NAME : (name ? name : ""), path, pathLength);
  return 1;
}

TARVO_EXPORT int32_t OpenQualifiedDataBase_Symbol(HWND window, int32_t kind) {
  if (!SymbolKind(kind) || !TableReady()) return -1;
  QualifiedDatabaseEntry& e = Table().Symbol[kind];
  if (e.InUse && e.Unit > 16) return e.Unit;
  char path[MAX_PATH] = {};
  PathOf(kind, QUALIFIED_SYMBOL_NAME, path, sizeof path);
  const int unit = FreeUnit(window, true, 12, kAreaSymbol);
  if (unit < 0) return -1;
  DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(unit, path, 0);
  if (opened != 0 && opened != 200) {
    if (window && opened == -10) {
      char folder[MAX_PATH] = {};
      DataFolder(folder, sizeof folder);
      const char* word = kQualifiedKinds[kind].word;
      char text[1024];
      std::snprintf(text, sizeof text,
                    "Nincs 'Minősített %s' szimbólum adatbázis\naz '%s' könyvtárban!\nEllenőrizze a telepített minősített szimbólum adatbázisokat!\nVagy telepítse ide a 'Minősített %s' adatbázist!"_cp.c_str(),
                    word, folder, word);
      VolmarkBoxQuestion(window, nullptr, 0, text, 16, 0);
    }
    return -1;
  }
  if (e.InUse) {
    e.Unit = unit;
    e.Writable = 0;
    return unit;
  }
  const Identity identity = HeadCheck(unit, kind);
  SheetRead sheet;
  int32_t number = 0;
  switch (identity) {
    case Identity::Good:
      sheet = SheetLoad(unit);
      if (!sheet.read) break;
      if (std::memcmp(sheet.sheet, QUALIFIED_DATA_SHEET_VERSION, 6) != 0) {
        Box(window, 0, "A '%s'\nadatbázisban a szimbólum adatlap verziója hibás, vagy konverzió szükséges!!!"_cp.c_str(), path);
        number = 17;
        break;
      }
      SheetTextsRestore(sheet);
      if (std::strncmp(reinterpret_cast<const char*>(sheet.sheet + QDS_IDENTIFICATION), QUALIFIED_SYMBOL_NAME,
                       QUALIFIED_NAME_SIZE) != 0) {
        Box(window, 0, "A '%s'\nadatbázisban nem azonosítható a minősített fájl azonosító!\nVagy hibás adatok!"_cp.c_str(), path);
        number = 18;
        break;
      }
      EntryFill(e, sheet, QUALIFIED_SYMBOL_NAME);
      e.InUse = 1;
      e.Unit = unit;
      return unit;
    case Identity::WrongName: Box(window, 70, nullptr, path); number = 13; break;
    case Identity::NoSegments: Box(window, 70, nullptr, path); number = 14; break;
    case Identity::FewSegments: Box(window, 0, "A '%s'\nadatbázis nem minősített adatbázis!!!"_cp.c_str(), path); number = 15; break;
    case Identity::NotCertified:
      Box(window, 0, "A '%s'\nadatbázisban az azonosítójel nem található, vagy eltér!!!"_cp.c_str(), path);
      number = 16;
      break;
    case Identity::ReadFailed: break;  // Segbase has reported it
  }
  static const char* const kActions[] = {"", "", "", "", "", "", "", "", "", "", "", "", "", kOpening, kOpening,
                                         "nem minősített adatbázis"_cp.c_str(), "az azonosítójel nem található, vagy eltér"_cp.c_str(),
                                         "adatlap verziója hibás"_cp.c_str(), "nem azonosítható a minősített fájl azonosító"_cp.c_str()};
  if (number) Log(number, kAreaSymbol, kActions[number], kVersionError, path);
  UnitClose(unit);
  return -1;
}

TARVO_EXPORT int32_t GetDataQualifiedDataBase_Manufacturer(HWND window, int32_t unit, const char* name,
                                                           int32_t kindIndex, int32_t slot,
                                                           const char* messageText) {
  if (!TableReady() || kindIndex < 0 || kindIndex > 5 || slot < 0 || slot >= QUALIFIED_SLOTS || !name) return 1;
  SheetRead sheet = SheetLoad(unit);
  if (!sheet.read) return 1;
  const char* text = messageText ? messageText : name;
  if (std::memcmp(sheet.sheet, QUALIFIED_DATA_SHEET_VERSION, 6) != 0) {
    Box(window, 0, "A '%s'\nadatbázisban a gyártói adatlap verziója hibás, vagy konverzió szükséges!!!"_cp.c_str(), text);
    Log(31, kAreaManufacturer, "adatlap verziója hibás"_cp.c_str(), kVersionError, text);
    return 1;
  }
  SheetTextsRestore(sheet);
  if (std::strncmp(reinterpret_cast<const char*>(sheet.sheet + QDS_IDENTIFICATION), name, QUALIFIED_NAME_SIZE) != 0) {
    Box(window, 0, "A '%s'\nadatbázisban nem azonosítható a gyártói fájl azonosító!\nVagy hibás adatok!"_cp.c_str(), text);
    Log(32, kAreaManufacturer, "nem azonosítható a minősített fájl azonosító"_cp.c_str(), kVersionError, text);
    return 1;
  }
  QualifiedDatabaseEntry& e = Table().Manufacturer[kindIndex][slot];
  EntryFill(e, sheet, name);
  e.LogoSlot = 0;
  e.LogoWidth = 0;
  e.LogoHeight = 0;
  ManufacturerLogoSet(kindIndex, slot, nullptr);
  const int32_t logoLength = SheetInt(sheet, QDS_LOGO_LENGTH);
  if (logoLength > 0) {
    HBITMAP logo = LoadLogoQualifiedDataBase_Manufacturer(window, unit, text, logoLength);
    if (logo) {
      ManufacturerLogoSet(kindIndex, slot, logo);
      e.LogoWidth = SheetInt(sheet, QDS_LOGO_WIDTH);
      e.LogoHeight = SheetInt(sheet, QDS_LOGO_HEIGHT);
    }
  }
  return 0;
}

TARVO_EXPORT int32_t OpenQualifiedDataBase_Manufacturer(HWND window, int32_t kind, const char* name,
                                                        int32_t report) {
  if (!ManufacturerKind(kind) || !TableReady() || !name || !name[0]) return -1;
  int32_t slot = -1;
  for (int32_t i = 0; i < QUALIFIED_SLOTS && slot < 0; ++i) {
    const QualifiedDatabaseEntry& e = Slot(kind, i);
    if (e.InUse && std::strncmp(e.Name, name, QUALIFIED_NAME_SIZE) == 0) {
      if (e.Unit > 16) return e.Unit;
      slot = i;
    }
  }
  for (int32_t i = 0; i < QUALIFIED_SLOTS && slot < 0; ++i)
    if (!Slot(kind, i).InUse) slot = i;
  if (slot < 0) return -1;
  QualifiedDatabaseEntry& e = Slot(kind, slot);
  char path[MAX_PATH] = {};
  PathOf(kind, name, path, sizeof path);
  const int unit = FreeUnit(window, report != 0, 25, kAreaManufacturer);
  if (unit < 0) return -1;
  if (!e.InUse) DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(unit, path, 0);
  if (opened != 0 && opened != 200) {
    if (report) {
      Box(window, 0,
          "A '%s'\ngyártói adatbázist nem lehet megnyitni!\nEllenőrizze a telepített gyártói adatbázisokat!\nVagy telepítse ide a gyártói adatbázisokat!"_cp.c_str(),
          path);
      Log(26, kAreaManufacturer, kOpening, "Adatbázis:%s!"_cp.c_str(), path);
    }
    return -1;
  }
  if (e.InUse) {
    e.Unit = unit;
    e.Writable = 0;
    return unit;
  }
  int32_t number = 0;
  const char* action = kOpening;
  switch (HeadCheck(unit, kind)) {
    case Identity::Good:
      if (GetDataQualifiedDataBase_Manufacturer(window, unit, name, kind - 3, slot, path) == 0) {
        e.InUse = 1;
        e.Unit = unit;
        return unit;
      }
      break;  // reported by the data sheet reader
    case Identity::WrongName: Box(window, 70, nullptr, path); number = 27; break;
    case Identity::NoSegments: Box(window, 70, nullptr, path); number = 28; break;
    case Identity::FewSegments:
      Box(window, 0, "A '%s'\nadatbázis nem minősített gyártói adatbázis!!!"_cp.c_str(), path);
      number = 28;
      action = "nem minősített adatbázis"_cp.c_str();
      break;
    case Identity::NotCertified:
      Box(window, 0, "A '%s'\nadatbázisban az azonosítójel nem található, vagy eltér!!!"_cp.c_str(), path);
      number = 30;
      action = "az azonosítójel nem található, vagy eltér"_cp.c_str();
      break;
    case Identity::ReadFailed: break;
  }
  if (number) Log(number, kAreaManufacturer, action, kVersionError, path);
  UnitClose(unit);
  return -1;
}

TARVO_EXPORT int32_t ReOpenQualifiedDataBase_Symbol(HWND window, int32_t kind, int32_t* write) {
  if (!SymbolKind(kind) || !TableReady()) return -1;
  return ReOpen(window, Table().Symbol[kind], kind, QUALIFIED_SYMBOL_NAME, write, 20, 21, kAreaSymbol);
}

TARVO_EXPORT int32_t ReOpenQualifiedDataBase_Manufacturer(HWND window, int32_t kind, int32_t slot, int32_t* write) {
  if (!ManufacturerKind(kind) || !TableReady() || slot < 0 || slot >= QUALIFIED_SLOTS) return -1;
  QualifiedDatabaseEntry& e = Slot(kind, slot);
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, e.Name, QUALIFIED_NAME_SIZE);
  return ReOpen(window, e, kind, name, write, 40, 41, kAreaManufacturer);
}

TARVO_EXPORT void CloseQualifiedDataBase_Symbol(HWND, int32_t kind) {
  if (!SymbolKind(kind) || !TableReady()) return;
  QualifiedDatabaseEntry& e = Table().Symbol[kind];
  if (UnitOpen(e.Unit)) UnitClose(e.Unit);
  e.Unit = 0;
}

TARVO_EXPORT void CloseQualifiedDataBase_Manufacturer(HWND, int32_t kind, int32_t slot) {
  if (!ManufacturerKind(kind) || !TableReady() || slot < 0 || slot >= QUALIFIED_SLOTS) return;
  QualifiedDatabaseEntry& e = Slot(kind, slot);
  if (UnitOpen(e.Unit)) UnitClose(e.Unit);
  e.Unit = 0;
  e.Writable = 0;
}

TARVO_EXPORT void CloseAllQualifiedDataBase(HWND window) {
  for (int32_t kind = 0; kind < 3; ++kind) CloseQualifiedDataBase_Symbol(window, kind);
  for (int32_t kind = 3; kind <= 8; ++kind)
    for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) CloseQualifiedDataBase_Manufacturer(window, kind, slot);
}

TARVO_EXPORT int32_t DetectionQualifiedDataBaseType_Manufacturer(HWND window, int32_t kind) {
  if (!ManufacturerKind(kind)) return 0;
  char folder[MAX_PATH] = {};
  DataFolder(folder, sizeof folder);
  char pattern[MAX_PATH + 32];
  std::snprintf(pattern, sizeof pattern, "%s*-%s.Msf", folder, kQualifiedKinds[kind].word);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return 1;
  do {
    if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL))) continue;
    char name[33] = {};
    const char* dash = found.cFileName[0] ? std::strchr(found.cFileName + 1, '-') : nullptr;
    const size_t length = dash ? static_cast<size_t>(dash - found.cFileName) : 0;
    std::memcpy(name, found.cFileName, length < 32 ? length : 32);
    if (name[0]) OpenQualifiedDataBase_Manufacturer(window, kind, name, 1);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return 1;
}

TARVO_EXPORT int32_t SetQualifiedDataBaseType_Manufacturer(HWND window, int32_t kind, int32_t* number,
                                                           char* name, int32_t nameLength, int32_t* write) {
  if (!ManufacturerKind(kind) || !TableReady()) return 0;
  QualifiedKindState& state = Table().Kind[kind];
  if (!state.Detected) {
    state.Detected = 1;
    DetectionQualifiedDataBaseType_Manufacturer(window, kind);
  }
  GetQualifiedDataBaseStateType_Manufacturer(window, kind);
  state.SelectedSlot = 0;
  auto take = [&](int32_t slot) -> int32_t {
    QualifiedDatabaseEntry& e = Slot(kind, slot);
    if (name && nameLength > 0) std::snprintf(name, static_cast<size_t>(nameLength), "%.*s", QUALIFIED_NAME_SIZE, e.Name);
    const int32_t unit = ReOpenQualifiedDataBase_Manufacturer(window, kind, slot, write);
    if (unit < kFirstUnit) return 0;
    if (number) *number = e.VersionNumber;
    state.SelectedSlot = slot;
    std::memcpy(state.Name, e.Name, QUALIFIED_NAME_SIZE);
    return 2;
  };
  if (state.Name[0]) {
    for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
      const QualifiedDatabaseEntry& e = Slot(kind, slot);
      if (e.InUse && std::strncmp(e.Name, state.Name, QUALIFIED_NAME_SIZE) == 0) return take(slot);
    }
    std::memset(state.Name, 0, sizeof state.Name);
  }
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot)
    if (Slot(kind, slot).InUse) return take(slot);
  return 0;
}

TARVO_EXPORT int32_t GetQualifiedDataBase_Manufacturer_ListaNumber(HWND, int32_t kind, const char* name) {
  if (!ManufacturerKind(kind) || !TableReady() || !name) return -1;
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
    const QualifiedDatabaseEntry& e = Slot(kind, slot);
    if (e.InUse && std::strncmp(e.Name, name, QUALIFIED_NAME_SIZE) == 0) return slot;
  }
  return -1;
}

TARVO_EXPORT int32_t GetOpenedQualifiedDataBase_Manufacturer(HWND window, int32_t kind, const char* name) {
  const int32_t slot = GetQualifiedDataBase_Manufacturer_ListaNumber(window, kind, name);
  return slot < 0 ? 0 : Slot(kind, slot).VersionNumber;
}

namespace {

// The selected slot of a kind, or -1 after the log entry; 12 when the kind is not qualified.
int32_t SelectedSlot(HWND window, int32_t kind, ManufacturerReference* out, int32_t kindError, int32_t slotError) {
  if (out) std::memset(out, 0, sizeof *out);
  if (!ManufacturerKind(kind) || !TableReady()) {
    LogSystemError(kindError, window, kAreaManufacturer, "adatbázis kiválasztás"_cp.c_str(), "Adatbázis azonosító hiba!"_cp.c_str());
    return -1;
  }
  const QualifiedKindState& state = Table().Kind[kind];
  if (state.Qualified != 1) return -2;
  if (state.SelectedSlot < 0 || state.SelectedSlot >= QUALIFIED_SLOTS) {
    LogSystemError(slotError, window, kAreaManufacturer, "adatbázis kiválasztás"_cp.c_str(), "Kiválasztási hiba!"_cp.c_str());
    return -1;
  }
  return state.SelectedSlot;
}

void ReferenceFill(ManufacturerReference* out, const QualifiedDatabaseEntry& e) {
  if (!out) return;
  std::memcpy(out->Name, e.Name, QUALIFIED_NAME_SIZE);
  out->VersionNumber = e.VersionNumber;
}

}  // namespace

TARVO_EXPORT int32_t GetSelectedQualifiedDataBase_ManufacturerUnit(HWND window, int32_t kind,
                                                                   ManufacturerReference* out) {
  const int32_t slot = SelectedSlot(window, kind, out, 49, 50);
  if (slot == -2) return QUALIFIED_OWN_CATALOGUE_UNIT;
  if (slot < 0) return -1;
  const QualifiedDatabaseEntry& e = Slot(kind, slot);
  if (!UnitOpen(e.Unit)) {
    LogSystemError(51, window, kAreaManufacturer, "adatbázis kiválasztás"_cp.c_str(), "Logikai egységszám hiba!"_cp.c_str());
    return -1;
  }
  ReferenceFill(out, e);
  return e.Unit;
}

TARVO_EXPORT int32_t GetSelectedQualifiedDataBase_ManufacturerData(HWND window, int32_t kind,
                                                                   ManufacturerReference* out) {
  const int32_t slot = SelectedSlot(window, kind, out, 52, 53);
  if (slot == -2) return 1;
  if (slot < 0) return 0;
  ReferenceFill(out, Slot(kind, slot));
  return 1;
}

TARVO_EXPORT int32_t UnitNumber_From_ManufacturerName(HWND window, const char* name, int32_t defaultUnit,
                                                      int32_t kind) {
  if (!name || !name[0]) return defaultUnit;
  return OpenQualifiedDataBase_Manufacturer(window, kind, name, 1);
}

TARVO_EXPORT int32_t UnitNumber_From_SymbolNumber(int32_t unit, int32_t symbolNumber, int32_t kind) {
  if (symbolNumber <= 2048 || !SymbolKind(kind) || !TableReady()) return unit;
  const int32_t symbolUnit = Table().Symbol[kind].Unit;
  if (!UnitOpen(symbolUnit))
    LogSystemError(57, nullptr, kAreaSymbol, "szimbólum betöltése"_cp.c_str(), "Logikai egységszám hiba!"_cp.c_str());
  return symbolUnit;
}

TARVO_EXPORT int32_t SymbolNumber_From_SymbolNumber(int32_t symbolNumber) {
  return symbolNumber > 2048 ? symbolNumber - 2048 : symbolNumber;
}

TARVO_EXPORT int32_t GetFromModul_Manufacturer(int32_t moduleKind) {
  switch (moduleKind) {
    case 3: return 1;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    case 12: return 2;
    default: return 0;
  }
}

TARVO_EXPORT void GetManufacturerNameText(ManufacturerReference reference, int32_t show, char* out,
                                          int32_t length) {
  if (!out || length <= 0) return;
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, reference.Name, QUALIFIED_NAME_SIZE);
  const Ell& ell = EllRecord();
  const char* text = " ---";
  if (show > 0) {
    if (name[0])
      text = name;
    else if (ell.SingleLineProjectKind == 1 && ell.UtilityCentreFolder[0])
      text = "<DUNO adatbázis>"_cp.c_str();
    else if (ell.SingleLineProjectKind == 2 && ell.UtilityCentreFolder[0])
      text = "<PELO adatbázis>"_cp.c_str();
    else
      text = "<Létesítmény>"_cp.c_str();
  }
  std::snprintf(out, static_cast<size_t>(length), "%s", text);
}
