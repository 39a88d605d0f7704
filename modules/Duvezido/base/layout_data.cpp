// The layout data of the current mounting place.
#include "base/layout_data.h"

#include <cstring>
#include <string>

#include "cableentry/cable_entry_list.h"
#include "base/duvezido_module_state.h"
#include "cableentry/field_material_list.h"
#include "cableentry/gland_table.h"
#include "frame/module_shell.h"
#include "docfiles/plan_kinds.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNoPlaceMessage = 64;
constexpr int32_t kStopIcon = 16;
constexpr int kProjectUnit = 0;

bool PlaceUsable(int number) {
  const PlaceStore& places = Places();
  return number >= 1 && number <= places.count && places.records[static_cast<size_t>(number - 1)].order > 0;
}

// The place to work on: the current one while it is in use, else the first place in use.
int PlaceToOpen(int current) {
  if (PlaceUsable(current)) return current;
  for (int number = 1; number <= Places().count; ++number)
    if (PlaceUsable(number)) return number;
  return 0;
}

}  // namespace

std::vector<uint8_t>& LayoutDatabaseState() { return cableentry::GlandTable().databaseState; }

void LayoutPlaceSelect(int place) {
  FieldStateRecord& state = CurrentFieldState();
  const int16_t page = state.kept[kLayoutPageWord] >= 1 ? state.kept[kLayoutPageWord] : int16_t{1};
  if (state.pageNumber != page || state.pageKind != kPlanKindLayout || state.placeNumber != place) state.changed = 1;
  state.kept[kLayoutPageWord] = page;
  state.pageNumber = page;
  Places().currentPlace = place;
  Places().currentIndex = place - 1;
  SelectLayoutPlanPages(place);
}

int LayoutPlaceOpen() {
  FieldStateRecord& state = CurrentFieldState();
  // The field titles name the place's field in the layout's texts and lists.
  if (FieldTitlesRead(kProjectUnit) != 0) return 1;
  if (PlacesRead(state.placeNumber, 0) < 0) return 1;
  const int place = PlaceToOpen(state.placeNumber);
  if (place == 0) {
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoPlaceMessage, FieldProject().projectName,
                       kStopIcon, 0);
    return 1;
  }
  LayoutPlaceSelect(place);
  // The strips of the place name their terminals' bus wires and take their types' sizes
  // from the field's records.
  BusWireDataRead();
  TerminalTypesRead();
  // The database state of the installation: the look and the defaults the layout's
  // placed symbols and plans start from, the plate template among them.
  cableentry::DatabaseStateLoad();
  // The place's working blocks: its placed apparatus, its cable entries and its own
  // materials; the module cannot work on the place without them.
  std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
  if (cableentry::CableEntryListAlloc() != 0 || cableentry::FieldMaterialListAlloc() != 0) return 1;
  // The table just cleared holds nothing of the place to be stored.
  PlaceAparatsChangedRestore(false);
  return 0;
}
