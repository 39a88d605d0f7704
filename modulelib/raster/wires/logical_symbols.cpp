// The logical symbol database of the project.
#include "raster/wires/logical_symbols.h"

#include <string>

#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/store_messages.h"

using namespace modulekit;

namespace raster {

namespace {

constexpr char kLogicalSymbolBase[] = "Rezevovo";
constexpr char kLogicalSymbolIdentification[] = "LogikalSymbolData for TarvoCAD VOLMARK V8.4";

}  // namespace

int32_t& LogicalSymbolDataBaseUnit() {
  static int32_t unit = -1;
  return unit;
}

int32_t LogicalSymbolDataBaseOpen(const char* folder) {
  int32_t& unit = LogicalSymbolDataBaseUnit();
  unit = -1;
  const std::string path = std::string(folder ? folder : "") + kLogicalSymbolBase + ".Msf";
  if (DataBaseUnitOpen(kLogicalSymbolUnit, path.c_str(), 0) < 0) return 0;
  char name[65] = {};
  if (DataBaseNameRead(kLogicalSymbolUnit, 0, 1, name, 64) >= 0 &&
      CatalogueFormatMark(kCatalogueCircuitSymbols, kLogicalSymbolIdentification, name) >= 0) {
    unit = kLogicalSymbolUnit;
    return 0;
  }
  StoreMessageShow(70, path.c_str());
  DataBaseUnitClose(kLogicalSymbolUnit);
  return 1;
}

}  // namespace raster
