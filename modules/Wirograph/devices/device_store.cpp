// The device store: the module library's placement store with what a circuit device adds
// to it, the rail of a terminal-type device.
#include "devices/device_store.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/part_renumber.h"
#include "frame/module_shell.h"
#include "plans/device_appended_types.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNewDevice = -1000;
// The default rail of terminal-type devices in the project settings.
constexpr size_t kDefaultRailPosition = 221, kDefaultRailIndex = 225;
constexpr int32_t kDeviceLevel = 3;

// Where appended type `slot`'s rows begin in the device's flat arrays: behind the main
// type's and those of the types before it.
struct TypeRows {
  int32_t firstSymbol, symbols, firstTerminal, terminals;
};
TypeRows RowsOf(const ApparatusRecord& r, int32_t slot) {
  int32_t symbol = r.tableAStart, terminal = r.tableBStart;
  for (int32_t k = 0; k < slot && r.groupType[k] > 0; ++k) {
    symbol += r.tableA[k];
    terminal += r.tableB[k];
  }
  const int32_t firstSymbol = std::clamp<int32_t>(symbol, 0, kApparatusSymbols);
  const int32_t firstTerminal = std::clamp<int32_t>(terminal, 0, kApparatusTerminals);
  return {firstSymbol, std::clamp<int32_t>(r.tableA[slot], 0, kApparatusSymbols - firstSymbol), firstTerminal,
          std::clamp<int32_t>(r.tableB[slot], 0, kApparatusTerminals - firstTerminal)};
}

}  // namespace

DeviceRailRef DeviceRail() {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  return DeviceRailRef{e.railPosition, e.railNumber, e.option};
}

void DeviceRailApply(DeviceRailFields& rail, bool terminalType, int32_t place, int16_t defaultPosition,
                     uint8_t defaultIndex) {
  if (!terminalType) {
    rail.position = -1;
    rail.number = static_cast<uint8_t>(place & 0xFF);
    return;
  }
  if (rail.position != -1) return;
  rail.number = static_cast<uint8_t>(place > 0 ? place : defaultIndex + 1);
  rail.position = defaultPosition;
}

uint8_t DefaultRailNumber(int32_t place) {
  return static_cast<uint8_t>(place > 0 ? place : SymbolSettingsGet<uint8_t>(kDefaultRailIndex) + 1);
}

void ApplyDefaultRail(DeviceRailFields& rail, bool terminalType, int32_t place) {
  if (!terminalType) return;
  DeviceRailApply(rail, true, place, SymbolSettingsGet<int16_t>(kDefaultRailPosition),
                  SymbolSettingsGet<uint8_t>(kDefaultRailIndex));
}

void ApplyDefaultRail(const DeviceRailRef& rail, bool terminalType, int32_t place) {
  DeviceRailFields value = rail;
  ApplyDefaultRail(value, terminalType, place);
  rail = value;
}

void DeviceRailDefaultsApply(bool terminalType, int32_t place) {
  if (terminalType) return ApplyDefaultRail(DeviceRail(), true, place);
  DeviceRailFields rail = DeviceRail();
  DeviceRailApply(rail, false, place, 0, 0);
  DeviceRail() = rail;
}

int32_t StoreDevice(int32_t column, int32_t row, int32_t symbol, int32_t box, int32_t full) {
  const DeviceEditState& d = DeviceEdit();
  if (d.device < 0 && d.device != kNewDevice) return 0;
  const DeviceRailRef rail = DeviceRail();
  // A new device takes the rail of the cell it is placed on.
  if (d.device == kNewDevice && d.rail > 0) rail.number = static_cast<uint8_t>(d.rail);
  ApparatusRecord& r = Apparatus().record;
  r.railPosition = rail.position;
  r.railNumber = rail.number;
  r.oppositeSide = rail.option;
  const int32_t stored = StoreDevicePlacement(column, row, symbol, box, full);
  // Every device dialog that stores through here edits a device whose row of the project
  // database follows it; a device new to the field has no row yet, and keeps none.
  if (stored == 1) {
    const ApplDllVezMu* host = ModuleHost();
    circuit::UpdatePhysicalDeviceRow(host ? host->MainWindowHandle : nullptr, d.device, Apparatus().record);
  }
  return stored;
}

PlacedRowsCleared DevicePlacedRowsClear(int32_t device, int32_t firstSymbol, int32_t symbols, int32_t firstTerminal,
                                        int32_t terminals) {
  ApparatusStore& s = Apparatus();
  const ApparatusRecord& r = s.record;
  PlacedRowsCleared cleared;
  for (int32_t i = firstSymbol; i < firstSymbol + symbols; ++i) {
    ApparatusSymbolRecord& part = s.symbols.symbol[i];
    if (part.placed <= 0) continue;
    if (r.typeNumber > 0) {
      part.placed = 0;
      part.kept4 = 0;
      part.kept6 = 0;
      part.page = part.column = part.row = 0;
    } else {
      std::memset(&part, 0, sizeof part);
    }
    DeviceGraphicsSegmentEmpty(device, circuit::kDeviceSymbolGraphicsSegment + i);
    cleared.symbols = true;
  }
  for (int32_t i = firstTerminal; i < firstTerminal + terminals; ++i) {
    TerminalPointRecord& point = s.terminals.point[i];
    if (point.placement <= 0) continue;
    const int32_t box = point.placement - 1;
    if (box < kApparatusSymbols && s.terminals.placement[box].state > 0) {
      std::memset(&s.terminals.placement[box], 0, sizeof s.terminals.placement[box]);
      DeviceGraphicsSegmentEmpty(device, circuit::kDeviceBoxGraphicsSegment + box);
    }
    point.placement = point.x = point.y = 0;
    cleared.boxes = true;
  }
  return cleared;
}

bool DeviceDeleteWhenUnplaced(int32_t unit, int32_t device) {
  if (DeviceHasPlacedParts()) return false;
  const ApparatusRecord& r = Apparatus().record;
  const char code[4] = {r.letterCode[0], r.letterCode[1], r.letterCode[2], 0};
  DataBaseDeleteElem(unit, kDeviceLevel, device);
  RemoveDeviceFromSignList(code, device);
  return true;
}

int32_t RemoveAppendedTypeFromDevice(int32_t device) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& s = Apparatus();
  ApparatusRecord& r = s.record;
  const int32_t slot = e.movedAppendedType;
  if (device <= 0 || slot < 0 || slot >= kApparatusGroups || r.groupType[slot] <= 0) return 1;
  const TypeRows rows = RowsOf(r, slot);
  const PlacedRowsCleared cleared =
      DevicePlacedRowsClear(device, rows.firstSymbol, rows.symbols, rows.firstTerminal, rows.terminals);
  bool symbolsChanged = cleared.symbols, boxesChanged = cleared.boxes;
  // A device left with nothing on the pages is gone.
  if (DeviceDeleteWhenUnplaced(FieldUnit().unit, device)) return 0;
  const int32_t count = std::clamp<int32_t>(r.symbolCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < count; ++i)
    s.symbols.symbol[i].symbolIndex = static_cast<uint8_t>(s.symbols.symbol[i].placed > 0 ? i + 1 : 0);
  bool recordChanged = false;
  if (e.movedTypeRemoved && SaveDevicePartsBackup() == 0) {
    AppendedTypes().current = slot;
    const bool removed = AppendedTypeRemove(nullptr) == 0;
    FreeDevicePartsBackup();
    if (removed) {
      recordChanged = symbolsChanged = boxesChanged = true;
      // The parts behind the removed type moved up: their cells take the new codes.
      DeviceEdit().device = device;
      e.partsRearranged = true;
      RenumberPlacedParts();
      e.partsRearranged = false;
    }
  }
  for (int32_t i = 0; i < kApparatusSymbols; ++i) s.symbols.symbol[i].symbolIndex = 0;
  return ApparatusRecordWrite(FieldUnit().unit, device, recordChanged || symbolsChanged || boxesChanged, symbolsChanged,
                              boxesChanged) < 0
             ? 1
             : 0;
}
