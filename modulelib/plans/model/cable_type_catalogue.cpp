// The default cable type against its cable catalogue.
#include "plans/cable_type_catalogue.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kCableKind = 6;
constexpr int32_t kCableUnit = 8;
constexpr int32_t kTypeLevel = 1, kConstructionLevel = 2;
// Type and construction names run on into the bytes behind their fields: 25 characters
// each, as the cable catalogue names them.
constexpr size_t kNameSize = 25;
static_assert(offsetof(ProjectSettingsRecord, cableGroup) + kNameSize == offsetof(ProjectSettingsRecord, cableType));
static_assert(offsetof(ProjectSettingsRecord, cableType) + kNameSize <= offsetof(ProjectSettingsRecord, cableLevel1));
// Within the catalogue block: the manufacturer database's number and the version of its
// cable catalogue when the type was chosen.
constexpr size_t kCatalogueNumberAt = 0, kCatalogueVersionAt = 8;
constexpr size_t kCoreNameSize = 16;
constexpr int32_t kStoredCores = 126;
constexpr uint8_t kDefaultCores = 48;
constexpr uint8_t kDefaultChosenCore = 2;

int32_t CatalogueInt(const ProjectSettingsRecord& r, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, r.cableCatalogue + at, sizeof value);
  return value;
}

std::string Stored(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void Line(const CableTypeCheckWay& way, const char* text) {
  if (way.line) way.line(text);
}
void Message(const CableTypeCheckWay& way, int32_t id) {
  if (way.message) way.message(id);
}
std::string Text(int32_t id, const char* utf8) { return ModuleString(id, cp1250::FromUtf8(utf8).c_str()); }

// "   -<label>: <text>" / "   -<label>: <n>".
void Labelled(const CableTypeCheckWay& way, int32_t id, const char* fallback, const std::string& text) {
  Line(way, ("   -" + Text(id, fallback) + ": " + text).c_str());
}
void Labelled(const CableTypeCheckWay& way, int32_t id, const char* fallback, int32_t n) {
  Labelled(way, id, fallback, std::to_string(n));
}
void TypeLine(const CableTypeCheckWay& way, const ProjectSettingsRecord& r) {
  Labelled(way, 500, "Kábeltípus", Stored(r.cableGroup, kNameSize) + " / " + Stored(r.cableType, kNameSize));
}

// The element's name in the catalogue; false when the element is gone (no segments in the
// whole check, a name that cannot be read in either).
bool ElementName(const CableTypeCheckWay& way, int32_t unit, int32_t level, int32_t element, std::string& name) {
  if (element <= 0) return false;
  if (way.whole) {
    int count = 0;
    DataBaseSetNoError(10);
    DataBaseGetSegmens(unit, level, element, &count, nullptr, 0);
    DataBaseSetNoError(0);
    if (count <= 0) return false;
  }
  char text[kNameSize + 1] = {};
  if (DataBaseNameRead(unit, level, element, text, static_cast<int>(kNameSize)) != 0) return false;
  name = Stored(text, kNameSize);
  return true;
}

// The stored cores made the construction's: their count, the chosen core below it and
// their names, the record marked changed where one differed.
void CoresFollow(ProjectSettingsRecord& r, const CableTypeRecord& type, int32_t cores) {
  if (r.cableCores != cores) {
    r.cableCores = static_cast<uint8_t>(cores);
    r.changed = 1;
  }
  if (r.cableSecondCount >= r.cableCores) {
    r.cableSecondCount = kDefaultChosenCore < r.cableCores ? kDefaultChosenCore : 0;
    r.changed = 1;
  }
  for (int32_t i = 1; i <= cores; ++i) {
    char* stored = r.coreDesignations + static_cast<size_t>(i - 1) * kCoreNameSize;
    const std::string now = Stored(type.core[i - 1][0], kCoreNameSize);
    if (now == Stored(stored, kCoreNameSize)) continue;
    std::memset(stored, 0, kCoreNameSize);
    std::memcpy(stored, now.data(), now.size());
    r.changed = 1;
  }
}

// Steps on the open catalogue: the type and construction by name, then the cores.
int32_t TypeInCatalogue(const CableTypeCheckWay& way, ProjectSettingsRecord& r, int32_t unit) {
  std::string name;
  if (!ElementName(way, unit, kTypeLevel, r.cableLevel1, name)) {
    way.reset(way.whole ? 687 : 688);
    return kCableTypeCheckStopped;
  }
  if (name != Stored(r.cableGroup, kNameSize)) {
    way.reset(688);
    if (way.whole) Labelled(way, 498, "Katalógus szerint", name);
    return kCableTypeCheckStopped;
  }
  if (!ElementName(way, unit, kConstructionLevel, r.cableLevel2, name)) {
    way.reset(way.whole ? 742 : 689);
    return kCableTypeCheckStopped;
  }
  if (name != Stored(r.cableType, kNameSize)) {
    way.reset(689);
    if (way.whole) Labelled(way, 499, "Katalógus szerint", name);
    return kCableTypeCheckStopped;
  }
  if (CableTypeRecordRead(unit, r.cableLevel2) < 0) return kCableTypeCheckEnded;
  const CableTypeRecord& type = CatalogueRecords().cableType;
  const int32_t cores = type.coreCount;
  if (cores < 0 || cores > kStoredCores) return kCableTypeCheckEnded;
  if (way.coresFollow && !way.whole) {
    CoresFollow(r, type, cores);
    return kCableTypeCheckEnded;
  }
  if (!way.whole) {
    // The circuit diagram module holds a type to the construction's cores only downwards.
    if (cores >= r.cableCores) return kCableTypeCheckEnded;
    r.cableCores = static_cast<uint8_t>(cores);
    if (r.cableSecondCount >= cores) r.cableSecondCount = kDefaultChosenCore < cores ? kDefaultChosenCore : 0;
    r.changed = 1;
    return kCableTypeCheckEnded;
  }
  if (r.cableCores != cores) {
    Message(way, 745);
    TypeLine(way, r);
    Labelled(way, 501, "Tárolt erek száma", r.cableCores);
    Labelled(way, 502, "Katalógus szerinti erek száma", cores);
    r.cableCores = static_cast<uint8_t>(cores);
    r.changed = 1;
  }
  if (r.cableSecondCount >= r.cableCores) {
    Message(way, 746);
    TypeLine(way, r);
    Labelled(way, 501, "Tárolt erek száma", r.cableCores);
    Labelled(way, 503, "Kiválasztott ér", r.cableSecondCount);
    r.cableSecondCount = kDefaultChosenCore < r.cableCores ? kDefaultChosenCore : 0;
    r.changed = 1;
    Labelled(way, 504, "Új kiválasztott ér", r.cableSecondCount);
  }
  bool reported = false;
  for (int32_t i = 1; i <= cores; ++i) {
    char* stored = r.coreDesignations + static_cast<size_t>(i - 1) * kCoreNameSize;
    const std::string now = Stored(type.core[i - 1][0], kCoreNameSize);
    const std::string old = Stored(stored, kCoreNameSize);
    if (now == old) continue;
    if (!reported) Message(way, 775);
    reported = true;
    char line[128];
    std::snprintf(line, sizeof line, " -> %3i.%s: '%s' -> '%s'", i, "ér.......", old.c_str(), now.c_str());
    Line(way, cp1250::FromUtf8(line).c_str());
    std::memset(stored, 0, kCoreNameSize);
    std::memcpy(stored, now.data(), now.size());
    r.changed = 1;
  }
  return kCableTypeCheckEnded;
}

}  // namespace

void CableTypeStoredReset(const char* noType) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  r.cableLevel1 = r.cableLevel2 = -1;
  std::memset(r.cableGroup, 0, kNameSize);
  std::memcpy(r.cableGroup, noType, strnlen(noType, kNameSize - 1));
  std::memset(r.cableType, 0, kNameSize);
  std::memcpy(r.cableType, "(48x?.?mm2)", sizeof "(48x?.?mm2)");
  r.cableCores = kDefaultCores;
  // The manufacturer reference is 33 bytes: the name, the catalogue's number and version
  // at the time of choice, and its flag.
  std::memset(r.cableManufacturer, 0, sizeof r.cableManufacturer);
  std::memset(r.cableCatalogue, 0, sizeof r.cableCatalogue);
  r.cableCatalogueFlag = 0;
  std::memset(r.coreDesignations, 0, sizeof r.coreDesignations);
  r.changed = 1;
}

int32_t CableTypeCatalogueCheck(const CableTypeCheckWay& way) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  const int32_t stored = way.whole || way.coresFollow ? r.cableLevel1 : CatalogueInt(r, kCatalogueNumberAt);
  if (stored <= 0 && r.cableLevel2 <= 0) return kCableTypeCheckEnded;
  char manufacturer[sizeof r.cableManufacturer + 1] = {};
  std::memcpy(manufacturer, r.cableManufacturer, sizeof r.cableManufacturer);
  if (manufacturer[0]) {
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kCableKind, manufacturer, 0);
    if (unit < 17 || unit > 127) {
      Message(way, 562);
      Line(way, Text(way.unopenedText, "Az alapértelmezett kábeltípus törölve.").c_str());
      way.reset(-1);
      DataBaseUnitCloseQuiet(kCableUnit);
      return kCableTypeCheckStopped;
    }
    const int32_t chosen = CatalogueInt(r, kCatalogueVersionAt);
    const int32_t version = GetOpenedQualifiedDataBase_Manufacturer(ModuleMainWindow(), kCableKind, manufacturer);
    if (version < chosen) {
      Message(way, 563);
      way.reset(-2);
      Line(way, Text(564, "A kábeltípus megmaradt.").c_str());
      char line[128];
      const auto format = cp1250::FromUtf8("   -Kábel megadáskori verzió: %i <---> Kábel adatbázis verzió= %i");
      std::snprintf(line, sizeof line, format.c_str(), chosen, version);
      Line(way, line);
    }
    return TypeInCatalogue(way, r, unit);
  }
  DataBaseSetNoError(10);
  const int opened = MsfDataBaseOpen(kCableUnit, way.catalogueFolder, kCatalogueCables, "Kabelek",
                                     "KabelDataBase for TarvoCAD VOLMARK V9.3", 0);
  DataBaseSetNoError(0);
  if (opened < 0) return kCableTypeCheckStopped;
  const int32_t result = TypeInCatalogue(way, r, kCableUnit);
  DataBaseUnitCloseQuiet(kCableUnit);
  return result;
}

}  // namespace modulelib
