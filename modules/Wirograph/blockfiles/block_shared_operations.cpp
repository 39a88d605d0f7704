// The shared block operations.
#include "blockfiles/block_shared_operations.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "blocks/block_work.h"
#include "blocks/symbol_turn.h"
#include "drawing_settings_record.h"
#include "raster/wires/logical_symbols.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "logical/logical_page.h"
#include "plans/device_edit.h"
#include "plans/device_symbol_grid.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kFirstLayerString = 236;
constexpr int32_t kManufacturerKind = 5;
constexpr int32_t kDeviceTypeLevel = 3;
constexpr int32_t kTypeDataSegment = 12;
constexpr int32_t kSymbolTerminals = 16;
constexpr int32_t kBoxBit = 1 << 22;

}  // namespace

void CatalogueRepresentationTake(ApparatusRecord& r, int16_t& symbols, int16_t& terminals, bool either) {
  if (symbols <= 0 || terminals <= 0) {
    r.kindBits = 0;
    return;
  }
  if (!either) return;
  const uint8_t bits = r.kindBits;
  if (bits & 1) {
    if ((bits & 3) == 3) terminals = 0;
    else if ((bits & 5) == 5) symbols = 0;
    else symbols = terminals = 0;
    return;
  }
  if (symbols > 0) {
    terminals = 0;
    r.kindBits = 3;
  } else if (terminals > 0) {
    r.kindBits = 5;
  } else {
    r.kindBits = 0;
  }
}

int32_t FindLayerByName(const char* name) {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d || !name || !name[0]) return 0;
  int32_t highest = 0;
  for (int32_t n = LAYER_COUNT; n >= 1 && !highest; --n)
    if (d->Layers.Names[n - 1][0] != '\0') highest = n;
  for (int32_t n = 4; n <= highest; ++n)
    if (std::strncmp(d->Layers.Names[n - 1], name, LAYER_NAME_SIZE) == 0) return n;
  return 0;
}

BlockPasteLayers& PasteLayers() {
  static BlockPasteLayers layers;
  return layers;
}

void FindPasteLayers() {
  BlockPasteLayers& p = PasteLayers();
  if (!p.requested) return;
  int32_t* const layers[4] = {&p.alternative1, &p.alternative2, &p.wires, &p.type20004};
  for (int32_t i = 0; i < 4; ++i) {
    char name[LAYER_NAME_SIZE + 1] = {};
    PlanString(kFirstLayerString + i, name, LAYER_NAME_SIZE);
    *layers[i] = FindLayerByName(name);
  }
  p.requested = 0;
}

int32_t LoadCatalogueTypeLists(const char* manufacturer, int32_t type) {
  if (!manufacturer || !manufacturer[0]) return 0;
  char name[25] = {};
  std::strncpy(name, manufacturer, 24);
  const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kManufacturerKind, name, 1);
  if (unit < 17 || unit > 127) return 1;
  DeviceTypeList248Read(unit, type);
  DeviceTypeListRead(unit, type);
  DeviceTypeSymbolList& symbolList = CatalogueRecords().symbols;
  const uint8_t* terminalList = DeviceTypeTerminalList();
  int16_t terminals = 0;
  std::memcpy(&terminals, terminalList, sizeof terminals);
  int16_t symbols = std::clamp<int16_t>(symbolList.count, 0, kApparatusSymbols);
  terminals = std::clamp<int16_t>(terminals, 0, kApparatusTerminals);
  ApparatusStore& a = Apparatus();
  bool either = false;
  if (symbols > 0 && terminals > 0) {
    uint8_t data[39] = {};
    DataRecordV10Read(unit, kDeviceTypeLevel, type, kTypeDataSegment, data);
    either = (data[6] & 1) != 0;
  }
  CatalogueRepresentationTake(a.record, symbols, terminals, either);
  a.record.symbolCount = symbols;
  a.record.terminalCount = terminals;
  for (int16_t i = 0; i < terminals; ++i)
    TerminalEntryToRecord(terminalList + 8 + 123 * static_cast<size_t>(i), a.terminals.point[i]);
  for (int16_t i = 0; i < symbols; ++i) SymbolEntryToRecord(symbolList.entry[i], a.symbols.symbol[i]);
  return 0;
}

void StoreDeviceSymbolTurn(int32_t column, int32_t row, int32_t value) {
  if (!logical::LogicalCellInside(column, row)) return;
  const int32_t flags = logical::LogicalWord(1, column, row), content = logical::LogicalWord(3, column, row);
  const int32_t part = logical::CellContentPart(content), element = logical::CellContentElement(content);
  if (!(flags & raster::kCellSymbolOrigin) || part < 1 || part > kApparatusSymbols || element < 1 || element > 4090 ||
      (content & kBoxBit))
    return;
  const int unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, element, 1, 0) < 0) return;
  ApparatusSymbolRecord& s = Apparatus().symbols.symbol[part - 1];
  const int32_t turn = (flags & raster::kCellRotation) >> 18;
  s.placed = static_cast<int16_t>(value);
  s.rotation = static_cast<int16_t>(turn);
  if (SymbolFrameRecordLoad(raster::kLogicalSymbolUnit, s.symbolNumber) == 0) SetSymbolTurnGeometry(column, row, part - 1, turn);
  ApparatusRecordWrite(unit, element, 1, 1, 0);
}

}  // namespace circuit
