// Empty catalogue templates.
#include "catalogue_templates.h"

#include <cstring>

#include "segbase.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace {

// The element slots are those the field copy's merge raises a catalogue to, so that a
// new project's copies take a merge without being rebuilt first.
constexpr CatalogueTemplate kTemplates[] = {
    {"Keszulek", kCatalogueApparatus, {129, 512, 2048, 8192, 16000}, "AparatDataBase for TarvoCAD VOLMARK V9.3"},
    {"Kabelek", kCatalogueCables, {8, 128, 8192, 0, 0}, "KabelDataBase for TarvoCAD VOLMARK V9.3"},
    {"Sorkapoc", kCatalogueSwitchingPoints, {8, 256, 4096, 8192, 0}, "SwichPointDataBase for TarvoCAD VOLMARK V9.1"},
    {"Anyagok", kCatalogueMaterials, {8, 64, 4096, 8192, 0}, "MaterialDataBase for TarvoCAD VOLMARK V9.3"},
    {"Duvezido", 4, {8, 2048, 0, 0, 0}, "PlaceSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Szekreny", 5, {8, 2048, 0, 0, 0}, "FieldSymbolData for TarvoCAD VOLMARK V9.3"},
};

}  // namespace

const CatalogueTemplate* CatalogueTemplates(int* count) {
  if (count) *count = static_cast<int>(sizeof kTemplates / sizeof kTemplates[0]);
  return kTemplates;
}

int CatalogueTemplateWrite(int unit, const char* folder, const char* base) {
  for (const CatalogueTemplate& t : kTemplates) {
    if (std::strcmp(t.base, base) != 0) continue;
    const int kindBefore = Catalogues().requestKind;
    Catalogues().requestKind = t.kind;
    const int made = MsfDataBaseCreate(unit, folder, t.base, t.levels, t.identification);
    Catalogues().requestKind = kindBefore;
    const bool closed = DataBaseUnitClose(unit) == 0;
    return made >= 0 && closed ? 0 : 1;
  }
  return 1;
}
