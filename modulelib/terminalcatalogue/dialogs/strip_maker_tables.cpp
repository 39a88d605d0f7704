// The strip editor's maker table and terminal type table, filled from the field's
// terminal types and the manufacturers' qualified terminal databases when it starts.
#include <algorithm>
#include <cstring>

#include "terminalcatalogue/strip_list_build.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "strip_assignments.h"
#include "terminalcatalogue/strip_editor.h"
#include "strip_settings_dialog.h"
#include "terminalcatalogue/terminal_makers.h"
#include "terminalcatalogue/terminal_data_state.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kTerminalDatabaseKind = 7, kGeneralTerminalUnit = 9, kNameCompared = 21;
constexpr int32_t kFirstStateUnit = 17;

// The maker number of a manufacturer name: 1..7 for a known one, else 0.
int32_t MakerOfName(const char* name) {
  for (int32_t m = 1; m < kStripMakers; ++m) {
    const char* known = ManufacturerFileName(m);
    if (known && known[0] && std::strncmp(name, known, kNameCompared) == 0) return m;
  }
  return 0;
}

}  // namespace

void TerminalTypeMakersBuild() {
  StripEditorTables& tables = StripTables();
  for (int32_t m = 0; m < kStripMakers; ++m) {
    const int32_t stateUnit = tables.makers[m].stateUnit;
    tables.makers[m] = StripMakerEntry{};
    tables.makers[m].stateUnit = stateUnit;
  }
  const TerminalTypesRecord& field = FieldRecords().terminalTypes;
  for (int32_t t = 0; t < kStripCatalogues && t < kTerminalTypes; ++t) {
    StripCatalogueEntry& entry = tables.catalogues[t];
    const int32_t stateUnit = entry.stateUnit;
    entry = StripCatalogueEntry{};
    entry.stateUnit = stateUnit;
    if (!TerminalTypeInUse(field, t)) continue;  // its unit stays -1
    char name[QUALIFIED_NAME_SIZE + 1] = {};
    std::memcpy(name, field.manufacturer[t], QUALIFIED_NAME_SIZE);
    entry.maker = MakerOfName(name);
    std::memcpy(entry.database.Name, name, QUALIFIED_NAME_SIZE);
    entry.catalogueUnit = 0;  // in use, its database not opened yet
  }
}

namespace {

bool SameName(const char* a, const char* b) { return std::strncmp(a, b, kNameCompared) == 0; }

// The units of a type entry opened under `name`: its manufacturer's qualified terminal
// database, its terminal data file as it is on disk (none is made here: a manufacturer
// without one gets it at its first write) and the database's open number, which goes
// into the maker references the editor writes. A file already open stays.
void EntryUnitsOpen(HWND owner, StripCatalogueEntry& entry, const char* name) {
  entry.catalogueUnit = OpenQualifiedDataBase_Manufacturer(owner, kTerminalDatabaseKind, name, 1);
  if (entry.stateUnit < kFirstStateUnit) entry.stateUnit = TerminalDataStateOpen(name, 0);
  entry.database.VersionNumber = GetOpenedQualifiedDataBase_Manufacturer(owner, kTerminalDatabaseKind, name);
}

// A type of a manufacturer outside the known ones shares its units with the later types
// in use of the same name whose units are not open yet.
bool SharesUnitsOfOther(const StripCatalogueEntry& from, const StripCatalogueEntry& to) {
  return to.maker == 0 && to.catalogueUnit >= 0 && to.catalogueUnit < kGeneralTerminalUnit &&
         SameName(to.database.Name, from.database.Name);
}

void UnitsCopy(const StripCatalogueEntry& from, StripCatalogueEntry& to) {
  to.catalogueUnit = from.catalogueUnit;
  to.stateUnit = from.stateUnit;
  to.database.VersionNumber = from.database.VersionNumber;
}

}  // namespace

void TerminalTypeUnitsOpen(HWND owner) {
  StripEditorTables& tables = StripTables();
  bool makerUsed[kStripMakers] = {};
  const int32_t types = std::min(kStripCatalogues, kTerminalTypes);
  for (int32_t t = 0; t < types; ++t) {
    StripCatalogueEntry& entry = tables.catalogues[t];
    if (entry.catalogueUnit != 0) continue;
    const int32_t maker = entry.maker;
    if (maker == 0) {
      char name[QUALIFIED_NAME_SIZE + 1] = {};
      std::memcpy(name, entry.database.Name, QUALIFIED_NAME_SIZE);
      // A type without manufacturer reads the general terminal catalogue; it has no
      // terminal data file of its own (unit 9 there would be that catalogue, which the
      // editor's writes must never reach).
      if (!name[0]) {
        entry.catalogueUnit = kGeneralTerminalUnit;
      } else {
        EntryUnitsOpen(owner, entry, name);
      }
      for (int32_t later = t + 1; later < types; ++later)
        if (SharesUnitsOfOther(entry, tables.catalogues[later])) UnitsCopy(entry, tables.catalogues[later]);
      continue;
    }
    // A known manufacturer's database and file are opened once, under its own name, for
    // all its types.
    const char* known = ManufacturerFileName(maker);
    StripMakerEntry& m = tables.makers[maker];
    if (m.stateUnit >= kFirstStateUnit) entry.stateUnit = m.stateUnit;
    EntryUnitsOpen(owner, entry, known);
    for (int32_t later = t + 1; later < types; ++later)
      if (tables.catalogues[later].maker == maker) UnitsCopy(entry, tables.catalogues[later]);
    makerUsed[maker] = true;
    m.catalogueUnit = entry.catalogueUnit;
    m.stateUnit = entry.stateUnit;
    m.database = entry.database;
    std::memcpy(m.databaseName, known, std::min(sizeof m.databaseName - 1, std::strlen(known)));
    m.qualifiedSlot = GetQualifiedDataBase_Manufacturer_ListaNumber(owner, kTerminalDatabaseKind, known);
  }
  for (int32_t m = 1; m < kStripMakers; ++m)
    if (makerUsed[m] && tables.makers[m].catalogueUnit < kGeneralTerminalUnit)
      tables.makers[m].catalogueUnit = kGeneralTerminalUnit;
}

int32_t TerminalTypeFileOpen(int32_t type) {
  if (type < 0 || type >= kStripCatalogues || type >= kTerminalTypes) return -1;
  StripEditorTables& tables = StripTables();
  StripCatalogueEntry& entry = tables.catalogues[type];
  if (entry.stateUnit >= kFirstStateUnit) return -1;  // open already
  if (entry.maker > 0) return MakerTerminalFileOpen(entry.maker);
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, entry.database.Name, QUALIFIED_NAME_SIZE);
  if (!name[0]) return -1;
  // Every type of that name takes the one file: a second opening of it under another
  // unit would let two units write one file.
  int32_t unit = -1;
  for (const StripCatalogueEntry& other : tables.catalogues)
    if (other.maker == 0 && other.stateUnit >= kFirstStateUnit && SameName(other.database.Name, name))
      unit = other.stateUnit;
  if (unit < kFirstStateUnit) unit = TerminalDataStateOpen(name, 1);
  if (unit < kFirstStateUnit) return -1;
  for (StripCatalogueEntry& other : tables.catalogues)
    if (other.maker == 0 && other.stateUnit < kFirstStateUnit && SameName(other.database.Name, name))
      other.stateUnit = unit;
  for (int32_t t = 0; t < kStripCatalogues && t < kAssignmentTypes; ++t)
    if (tables.catalogues[t].stateUnit == unit) AssignmentDialog().types[t].stateUnit = unit;
  return unit;
}

void TerminalTypeUnitsClose() {
  StripEditorTables& tables = StripTables();
  // A file shared by several types and its manufacturer is closed once.
  auto closeEverywhere = [&tables](int32_t unit) {
    DataBaseUnitClose(unit);
    for (StripCatalogueEntry& entry : tables.catalogues)
      if (entry.stateUnit == unit) entry.stateUnit = -1;
    for (StripMakerEntry& maker : tables.makers)
      if (maker.stateUnit == unit) maker.stateUnit = -1;
  };
  for (StripCatalogueEntry& entry : tables.catalogues)
    if (entry.stateUnit >= kFirstStateUnit) closeEverywhere(entry.stateUnit);
  for (StripMakerEntry& maker : tables.makers)
    if (maker.stateUnit >= kFirstStateUnit) closeEverywhere(maker.stateUnit);
  for (StripMakerEntry& maker : tables.makers) maker.stateUnit = -1;
  for (StripCatalogueEntry& entry : tables.catalogues) entry.stateUnit = -1;
  for (AssignmentType& type : AssignmentDialog().types) type.stateUnit = -1;
  // What was read through the closed units is read again at the next start.
  AssignmentsSavedForget();
}

}  // namespace terminalcatalogue
