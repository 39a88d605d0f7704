// The circuit data open of the modules that work on circuit pages.
#include "raster/wires/circuit_data.h"

#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "qualified_db.h"
#include "raster/wires/circuit_pages.h"
#include "raster/wires/logical_symbols.h"
#include "stores/field_records.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace raster {

uint8_t* CircuitDataState() {
  static uint8_t state[kCircuitDataStateSize] = {};
  return state;
}

int32_t CircuitDataOpen() {
  LoadDataBaseState(FieldProject().dataDirectory, CircuitDataState());
  BusWireDataRead();
  if (OpenQualifiedDataBase_Symbol(ModuleMainWindow(), 0) < 0) return 1;
  if (LogicalSymbolDataBaseOpen(FieldProject().dataDirectory) != 0) return 1;
  CircuitPagesSelect();
  if (!logical::LogicalPageReady() && !logical::LogicalPageAllocate()) return 1;
  return 0;
}

}  // namespace raster
