// The strip editor's maker table and terminal type table, filled from the field's
// terminal types and the manufacturers' qualified terminal databases when it starts.
#include <cstring>

#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "strip_assignments.h"
#include "strip_editor.h"
#include "terminal_data_state.h"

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
    int32_t item = 0;
    std::memcpy(&item, &field.catalogueId1[t], sizeof item);
    if (field.typeNumber[t] < 1 || item < 1) continue;  // not in use: its unit stays -1
    char name[QUALIFIED_NAME_SIZE + 1] = {};
    std::memcpy(name, field.manufacturer[t], QUALIFIED_NAME_SIZE);
    entry.maker = MakerOfName(name);
    std::memcpy(entry.database.Name, name, QUALIFIED_NAME_SIZE);
    entry.catalogueUnit = 0;  // in use, its database not opened yet
  }
}

void TerminalTypeUnitsOpen(HWND owner) {
  StripEditorTables& tables = StripTables();
  bool makerUsed[kStripMakers] = {};
  for (int32_t t = 0; t < kStripCatalogues && t < kTerminalTypes; ++t) {
    StripCatalogueEntry& entry = tables.catalogues[t];
    if (entry.catalogueUnit != 0) continue;
    char name[QUALIFIED_NAME_SIZE + 1] = {};
    std::memcpy(name, entry.database.Name, QUALIFIED_NAME_SIZE);
    const int32_t maker = entry.maker;
    if (!name[0]) {
      entry.catalogueUnit = kGeneralTerminalUnit;
      continue;
    }
    entry.catalogueUnit = OpenQualifiedDataBase_Manufacturer(owner, kTerminalDatabaseKind, name, 1);
    // The database's version number goes into the maker references the editor writes.
    entry.database.VersionNumber = GetOpenedQualifiedDataBase_Manufacturer(owner, kTerminalDatabaseKind, name);
    if (maker == 0 || makerUsed[maker]) continue;
    makerUsed[maker] = true;
    StripMakerEntry& m = tables.makers[maker];
    m.catalogueUnit = entry.catalogueUnit;
    m.database = entry.database;
    std::memcpy(m.databaseName, name, sizeof m.databaseName);
    m.qualifiedSlot = GetQualifiedDataBase_Manufacturer_ListaNumber(owner, kTerminalDatabaseKind, name);
  }
  for (int32_t m = 1; m < kStripMakers; ++m)
    if (makerUsed[m] && tables.makers[m].catalogueUnit < kGeneralTerminalUnit)
      tables.makers[m].catalogueUnit = kGeneralTerminalUnit;
  // The makers' state files as they are on disk (none is made here: a maker without one
  // gets it at its first write), so that the stored rail choices and accessories are
  // what the editor, its check and the settings dialog start from.
  for (int32_t m = 1; m < kStripMakers; ++m) {
    StripMakerEntry& maker = tables.makers[m];
    if (makerUsed[m] && maker.stateUnit < kFirstStateUnit)
      maker.stateUnit = TerminalDataStateOpen(ManufacturerFileName(m), 0);
  }
  for (int32_t t = 0; t < kStripCatalogues; ++t) {
    StripCatalogueEntry& entry = tables.catalogues[t];
    entry.stateUnit = entry.maker > 0 ? tables.makers[entry.maker].stateUnit : -1;
  }
}

void TerminalTypeUnitsClose() {
  StripEditorTables& tables = StripTables();
  for (int32_t m = 0; m < kStripMakers; ++m) {
    const int32_t unit = tables.makers[m].stateUnit;
    if (unit >= kFirstStateUnit) DataBaseUnitClose(unit);
    tables.makers[m].stateUnit = -1;
  }
  for (StripCatalogueEntry& entry : tables.catalogues) entry.stateUnit = -1;
  for (AssignmentType& type : AssignmentDialog().types) type.stateUnit = -1;
  // What was read through the closed units is read again at the next start.
  AssignmentsSavedForget();
}
