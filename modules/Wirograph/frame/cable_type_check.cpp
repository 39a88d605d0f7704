// The default cable type check against its cable database.
#include "frame/cable_type_check.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

namespace {

constexpr int32_t kCableKind = 6;
constexpr int32_t kCableUnit = 8;
constexpr int32_t kGroupLevel = 1, kTypeLevel = 2;
// Group and construction names run on into the bytes behind their fields: 25 characters
// each, as the cable database names them.
constexpr size_t kNameSize = 25;
static_assert(offsetof(ProjectSettingsRecord, cableGroup) + kNameSize == offsetof(ProjectSettingsRecord, cableType));
static_assert(offsetof(ProjectSettingsRecord, cableType) + kNameSize <= offsetof(ProjectSettingsRecord, cableLevel1));
// Within the catalogue block: the manufacturer database's number and the version of its
// cable catalogue when the type was chosen.
constexpr size_t kCatalogueNumberAt = 0, kCatalogueVersionAt = 8;
constexpr uint8_t kDefaultCores = 48;
constexpr uint8_t kDefaultCoreSelection = 2;

uint8_t g_checked = 0;

char* Group(ProjectSettingsRecord& r) { return r.cableGroup; }
char* Type(ProjectSettingsRecord& r) { return r.cableType; }

int32_t CatalogueInt(const ProjectSettingsRecord& r, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, r.cableCatalogue + at, sizeof value);
  return value;
}

void Log(int32_t text, const char* textFallback, int32_t detail, const char* detailFallback) {
  ModuleSystemLog(ModuleString(text, textFallback).c_str(), ModuleString(detail, detailFallback).c_str());
}

// The stored name against the element's name in the database, over 25 characters.
bool NameMatches(int32_t unit, int32_t level, int32_t element, const char* stored) {
  if (element <= 0) return false;
  char name[kNameSize + 1] = {};
  if (DataBaseNameRead(unit, level, element, name, static_cast<int>(kNameSize)) != 0) return false;
  char wanted[kNameSize + 1] = {};
  std::memcpy(wanted, stored, kNameSize);
  return std::strncmp(name, wanted, kNameSize) == 0;
}

void Reset(int32_t code, const char* detail) {
  char line[96];
  std::snprintf(line, sizeof line, "%s [%i]", "Az alapértelmezett kábeltípus törölve"_cp.c_str(), code);
  ModuleSystemLog(line, detail);
  CableTypeReset(code);
}

// The group and construction in the open database, the core count and selection held to
// the construction's cores.
void TypeInDatabase(ProjectSettingsRecord& r, int32_t unit) {
  if (!NameMatches(unit, kGroupLevel, r.cableLevel1, Group(r)))
    return Reset(688, "A kábelcsoport nem található a kábel adatbázisban, vagy más a neve."_cp.c_str());
  if (!NameMatches(unit, kTypeLevel, r.cableLevel2, Type(r)))
    return Reset(689, "A kábeltípus nem található a kábel adatbázisban, vagy más a neve."_cp.c_str());
  if (CableTypeRecordRead(unit, r.cableLevel2) < 0) return;
  const int32_t cores = CatalogueRecords().cableType.coreCount;
  if (cores < 0 || cores >= r.cableCores) return;
  r.cableCores = static_cast<uint8_t>(cores);
  if (r.cableSecondCount >= cores) r.cableSecondCount = kDefaultCoreSelection < cores ? kDefaultCoreSelection : 0;
  r.changed = 1;
}

}  // namespace

uint8_t CableTypeCheckDone() { return g_checked; }

void CableTypeReset(int32_t code) {
  if (code == -2) return;
  ProjectSettingsRecord& r = CurrentProjectSettings();
  r.cableLevel1 = r.cableLevel2 = -1;
  std::memset(Group(r), 0, kNameSize);
  std::memcpy(Group(r), "Nincs tipusa", sizeof "Nincs tipusa");
  std::memset(Type(r), 0, kNameSize);
  std::memcpy(Type(r), "(48x?.?mm2)", sizeof "(48x?.?mm2)");
  r.cableCores = kDefaultCores;
  std::memset(r.cableManufacturer, 0, sizeof r.cableManufacturer);
  std::memset(r.coreDesignations, 0, sizeof r.coreDesignations);
  r.changed = 1;
}

void CableTypeCheck(int32_t force) {
  if (g_checked && !force) return;
  g_checked = 1;
  ProjectSettingsRecord& r = CurrentProjectSettings();
  if (CatalogueInt(r, kCatalogueNumberAt) <= 0 && r.cableLevel2 <= 0) return;
  char manufacturer[sizeof r.cableManufacturer + 1] = {};
  std::memcpy(manufacturer, r.cableManufacturer, sizeof r.cableManufacturer);
  if (manufacturer[0]) {
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kCableKind, manufacturer, 0);
    if (unit < 17 || unit > 127) {
      Log(562, "Az alapértelmezett kábeltípus gyártói kábel-adatbázisa nem nyitható meg."_cp.c_str(), 744,
          "Az alapértelmezett kábeltípus törölve."_cp.c_str());
      CableTypeReset(-1);
      DataBaseUnitCloseQuiet(kCableUnit);
      return;
    }
    const int32_t stored = CatalogueInt(r, kCatalogueVersionAt);
    const int32_t version = GetOpenedQualifiedDataBase_Manufacturer(ModuleMainWindow(), kCableKind, manufacturer);
    if (version < stored) {
      Log(563, "A kábel gyártói adatbázisa régebbi változatú, mint amelyből a típust kiválasztották."_cp.c_str(),
          564, "A kábeltípus megmaradt."_cp.c_str());
      CableTypeReset(-2);
      char line[128];
      const auto format = "   -Kábel megadáskori verzió: %i <---> Kábel adatbázis verzió= %i"_cp;
      std::snprintf(line, sizeof line, format.c_str(), stored, version);
      ModuleSystemLog(line, "");
    }
    TypeInDatabase(r, unit);
    return;
  }
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  DataBaseSetNoError(10);
  const int opened = MsfDataBaseOpen(kCableUnit, folder.c_str(), kCatalogueCables, "Kabelek",
                                     "KabelDataBase for TarvoCAD VOLMARK V9.3", 0);
  DataBaseSetNoError(0);
  if (opened < 0) return;
  TypeInDatabase(r, kCableUnit);
  DataBaseUnitCloseQuiet(kCableUnit);
}
