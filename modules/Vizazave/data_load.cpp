// The fitting module's data load at its start.
#include "data_load.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "docfiles/plan_kinds.h"
#include "qualified_db.h"
#include "raster/wires/logical_symbols.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kNoPlaceMessage = 64;
constexpr size_t kBufferSizes[] = {14609, 631414, 149850, 797159, 22840};

std::vector<std::vector<uint8_t>>& WorkBuffers() {
  static std::vector<std::vector<uint8_t>> buffers;
  return buffers;
}

}  // namespace

int FittingWorkBuffersTake() {
  std::vector<std::vector<uint8_t>>& b = WorkBuffers();
  b.clear();
  try {
    for (size_t size : kBufferSizes) b.emplace_back(size, 0);
  } catch (...) {
    b.clear();
    return 1;
  }
  return 0;
}

void FittingWorkBuffersFree() { WorkBuffers().clear(); }

void FittingPageStoreSelect() { SelectFittingPlanPages(fittingplans::FittingGeneration().currentPlace); }

int LoadFittingModuleData() {
  FieldTitlesRead(FieldUnit().unit);
  FieldStateRecord& state = CurrentFieldState();
  if (PlacesRead(state.placeNumber, 0) < 0) return 1;
  PlaceStore& places = Places();
  fittingplans::FittingPlacesUse(places.records.data(), places.count);
  int place = state.placeNumber;
  auto usable = [&](int number) {
    return number >= 1 && number <= places.count && places.records[static_cast<size_t>(number - 1)].order > 0;
  };
  if (!usable(place)) {
    place = 0;
    for (int k = 0; k < kPlaceMaximum && place == 0; ++k)
      if (places.order[k] >= 0 && usable(places.order[k] + 1)) place = places.order[k] + 1;
    if (place == 0) {
      VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoPlaceMessage, FieldProject().projectName, 16, 0);
      return 1;
    }
  }
  fittingplans::SelectFittingPlace(place, 0);
  BusWireDataRead();
  TerminalTypesRead();
  fittingplans::FittingDatabaseStateLoad();
  if (OpenQualifiedDataBase_Symbol(ModuleMainWindow(), 0) < 0) return 1;
  if (raster::LogicalSymbolDataBaseOpen(FieldProject().dataDirectory) != 0 || raster::LogicalSymbolDataBaseUnit() < 0) return 1;
  int16_t kept = state.kept[fittingplans::kFittingPageWord];
  if (kept < 1) kept = 1;
  state.kept[fittingplans::kFittingPageWord] = kept;
  if (state.pageNumber != kept || state.pageKind != fittingplans::kFittingPageKind) state.changed = 1;
  state.pageNumber = kept;
  state.pageKind = fittingplans::kFittingPageKind;
  if (FittingWorkBuffersTake() != 0) return 1;
  WireTypesRead();
  FittingPageStoreSelect();
  return 0;
}
