// Glands and cabinets to the mounting places of a field, over the cable entry services
// of the module library.
#include "glands_to_places.h"

#include <cstdio>
#include <string>

#include "cableentry/cable_entry_list.h"
#include "cableentry/field_material_list.h"
#include "cableentry/field_material_updates.h"
#include "cableentry/gland_auto_select.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "settings/gland_box.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDesignedTable = 1, kCustomTable = 2;

bool g_settingsLoaded = false;

void PlaceStatus(int32_t place) {
  if (!WorkerShowTexts()) return;
  char sign[96] = "";
  PlaceFullSignText(1, place, 0, sign);
  char text[160];
  std::snprintf(text, sizeof text, cp1250::FromUtf8("Szereléshely: %s").c_str(), sign);
  ProgressStatusText(text);
}

// A list of the place the field's database would not take: an error of the run, and the
// stored list stays as it was.
void NotStored(int32_t place, const char* list) {
  char sign[96] = "";
  PlaceFullSignText(1, place, 0, sign);
  const std::string line = cp1250::FromUtf8("   A(z) ") + sign + cp1250::FromUtf8(" szerelési hely ") +
                           cp1250::FromUtf8(list) +
                           cp1250::FromUtf8(" nem írható vissza a mező adatbázisába: a régi lista maradt.");
  HibaNaplo(kErrorWithoutCode, line.c_str());
}

// Entry 0 of the device table just read names a cabinet: a catalogue element, a type
// name or a placed front view.
bool TableNamesCabinet() {
  const PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
  return cabinet.typeElement > 0 || cabinet.symbolNumber > 0 || cabinet.text267[0] != '\0' || cabinet.page > 0;
}

// The cabinet of the table just read into the place's materials. A place without a
// cabinet (its table's entry 0 holds only the place's designation) adds none to a list
// that holds no cabinet: the list would otherwise show a cabinet that is not there, and
// every cost list would report it as missing from the catalogue. Into a list that holds
// cabinets the entry goes as it is, so that a cabinet taken off the place leaves it.
void TableCabinetAdd(int table) {
  const cableentry::FieldMaterialList* list = cableentry::FieldMaterials().list;
  if (list && list->count == 0 && !TableNamesCabinet()) return;
  cableentry::CabinetMaterialEntryBuild(nullptr, table);
}

// One place's lists: its materials with the cabinets of its two device tables, its
// cable entries gathered afresh with their diameters and glands, and both written when
// they changed.
void PlaceRefresh(int32_t place) {
  cableentry::CableEntryState& s = cableentry::CableEntries();
  PlaceStatus(place);
  cableentry::FieldMaterialListRead(place);
  ReadFieldPlaceAparats(place, 0, kDesignedTable);
  TableCabinetAdd(kDesignedTable);
  ReadFieldPlaceAparats(place, 0, kCustomTable);
  TableCabinetAdd(kCustomTable);
  if (!WorkerKeepRunning()) return;
  s.placeBlock = s.generalBlock;
  cableentry::GlandSelectionBlockRead(place, s.placeBlock);
  if (!s.placeBlock.glandsOn) s.placeBlock.record = s.generalBlock.record;
  s.blockPlace = place;
  cableentry::CableEntryListRead(place);
  cableentry::PlaceCablesCollect(place);
  if (!WorkerKeepRunning()) return;
  cableentry::CableDiametersRefresh(nullptr);
  cableentry::GlandRuleMismatchClear();
  cableentry::GlandAutoAssignPending();
  // A run ended while the cables got their diameters and glands writes neither list.
  if (!WorkerKeepRunning()) return;
  cableentry::PlaceGlandMaterialsUpdate(nullptr);
  if (s.changed && cableentry::CableEntryListWrite(place) != 0) NotStored(place, "kábelbevezetési listája");
  if (cableentry::FieldMaterials().changed && cableentry::FieldMaterialListWrite(place) != 0) NotStored(place, "anyaglistája");
}

// The phase's two list buffers let go; the cable entry defaults loaded at the first run
// stay for the later runs.
void ListBuffersFree() {
  cableentry::CableEntryState& s = cableentry::CableEntries();
  const cableentry::GlandSelectionBlock general = s.generalBlock, copy = s.generalCopy;
  cableentry::CableEntryListFree();
  s.generalBlock = general;
  s.generalCopy = copy;
  cableentry::FieldMaterialListFree();
}

}  // namespace

int32_t CollectGlandsCabinetsToPlaces(int32_t, int32_t) {
  ProgressInfoText(cp1250::FromUtf8("Tömszelencék és szekrények szereléshelyre gyűjtése").c_str());
  // A new unit whose name cannot be written is closed without a message.
  if (PlaceAparatWorkUnitOpen(false) != -1) return 0;
  if (cableentry::CableEntryListAlloc() != 0 || cableentry::FieldMaterialListAlloc() != 0) {
    ListBuffersFree();
    DataBaseUnitCloseQuiet(kPlaceAparatWorkUnit);
    return 0;
  }
  if (!g_settingsLoaded) {
    g_settingsLoaded = true;
    settings::GlandSettingsLoad();
    cableentry::CableEntryState& s = cableentry::CableEntries();
    cableentry::GlandSelectionBlockDefault(s.generalBlock, 0, settings::Gland().ip);
    cableentry::GlandSelectionRecordFromSettings(settings::Gland().current, s.generalBlock.record);
    s.generalCopy = s.generalBlock;
  }
  const PlaceStore& places = Places();
  for (int32_t a = 1; a <= places.count && WorkerKeepRunning(); ++a) {
    const PlaceRecord& p = places.records[a - 1];
    // Only a place that is active and in use.
    if (p.planned == 0 || p.order <= 0) continue;
    PlaceRefresh(a);
    if (!WorkerKeepRunning()) break;
    PageProgressAdvance(1);
  }
  ListBuffersFree();
  DataBaseUnitCloseQuiet(kPlaceAparatWorkUnit);
  return 0;
}
