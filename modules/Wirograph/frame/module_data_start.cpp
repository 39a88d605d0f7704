// The data start of the circuit diagram module on a field.
#include "frame/module_data_start.h"

#include <string>

#include "frame/module_shell.h"
#include "docfiles/plan_kinds.h"
#include "raster/wires/circuit_pages.h"
#include "logical/logical_page.h"
#include "plans/bus_wire_editing.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"
#include "logical/symbol_buffer.h"
#include "raster/wires/logical_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlacesUnreadable = -1;
// The project's data file, which holds the field titles.
constexpr int32_t kProjectUnit = 0;

// The remembered circuit page becomes the current page of the circuit plan kind; the
// field state is saved again when that changed it.
void PageStateSet() {
  FieldStateRecord& state = CurrentFieldState();
  const int16_t page = state.pageNumber;
  const uint8_t kind = state.pageKind;
  raster::CircuitPagesSelect();
  state.pageKind = kPlanKindCircuit;
  if (state.pageNumber != page || kind != kPlanKindCircuit) state.changed = 1;
}

}  // namespace

int32_t WirographDataStart() {
  FieldTitlesRead(kProjectUnit);
  const FieldStateRecord& state = CurrentFieldState();
  if (PlacesRead(state.placeNumber, state.placeMark) == kPlacesUnreadable) return 1;
  BusWireDataRead();
  IndexBusWireGroups();
  TerminalTypesRead();
  if (OpenQualifiedDataBase_Symbol(ModuleMainWindow(), 0) < 0) return 1;
  if (raster::LogicalSymbolDataBaseOpen(FieldProject().dataDirectory) != 0) return 1;
  // The raster draws bare symbols from the logical symbol database.
  logical::SymbolDatabaseUnit() = raster::LogicalSymbolDataBaseUnit();
  PageStateSet();
  if (!logical::LogicalPageReady() && !logical::LogicalPageAllocate()) return 1;
  WireTypesRead();
  return 0;
}
