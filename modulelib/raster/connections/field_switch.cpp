// The field switch of the circuit diagram module over the library's field change: what
// the module keeps per field (its numbers, places, circuit wires with their group index,
// wire types and terminal types) is written before the switch and read for the new field;
// the project's field states are read again from the project data file.
#include "raster/connections/field_switch.h"

#include "raster/wires/circuit_pages.h"
#include "plans/bus_wire_editing.h"
#include "plans/plan_pages.h"
#include "raster/wires/page_links.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "view.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kLastField = 254;
constexpr int32_t kPageLimit = 512;

void FieldRecordsRead() {
  FieldStateRecord& state = CurrentFieldState();
  PlacesRead(state.placeNumber, state.placeMark);
  BusWireDataRead();
  IndexBusWireGroups();
  // The wire types are the field's own: a list kept from the field left behind would be
  // shown here and stored over this field's at the next store.
  WireTypesRead();
  TerminalTypesRead();
  NumberMapRead();
  // The field states are the project's, kept in the project data file, not the field's.
  FieldStatesRead(0);
}

}  // namespace

int32_t SwitchCurrentField(int32_t field, int32_t page) {
  if (field == FieldUnit().currentField) return 0;
  if (field < 1 || field > kLastField) return 1;
  NumberMapWrite();
  WireTypesWrite();
  const int32_t previous = FieldUnit().currentField;
  CurrentFieldChange(field, page >= 1 && page <= kPageLimit ? page : 1);
  // A field that did not open left the previous one open again.
  FieldRecordsRead();
  if (FieldUnit().currentField != field || !FieldUnit().fieldOpen) {
    if (FieldUnit().currentField == previous) CurrentPageSet(CurrentFieldState().pageNumber);
    return 1;
  }
  // Every jump into another field shows that field's circuit links, the cross-reference
  // jump's as well.
  raster::LoadFieldLinks("CURRENT-LOGICAL", field);
  if (page < 1 || page > kPageLimit) CircuitPagesSelect();
  CurrentPageSet(CurrentFieldState().pageNumber);
  CurrentFieldState().changed = 1;
  return 0;
}

int32_t CircuitFieldSwitch(int32_t field) {
  if (SwitchCurrentField(field, 0) != 0) return 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
  return 0;
}

namespace {

void FieldChangeOfJump(int32_t field, int32_t page) { SwitchCurrentField(field, page); }

}  // namespace

void CircuitFieldSwitchInstall(bool install) {
  ProjectServiceProcs& services = ProjectServices();
  if (install) {
    services.currentFieldChange = FieldChangeOfJump;
    return;
  }
  if (services.currentFieldChange == FieldChangeOfJump)
    services.currentFieldChange = CurrentFieldChange;
}

}  // namespace raster
