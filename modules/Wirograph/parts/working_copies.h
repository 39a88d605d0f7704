// Whether the device dialogs' working copies of the symbol parts and terminals differ
// from the device being edited in the circuit module's edit state, over its counts.
#pragma once

#include <algorithm>
#include <cstring>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"

inline bool WorkingSymbolsDiffer() {
  const modulekit::ApparatusStore& d = circuit::DeviceEdit().device;
  const size_t count = static_cast<size_t>(std::clamp<int>(d.record.symbolCount, 0, modulekit::kApparatusSymbols));
  return std::memcmp(DeviceWorking().symbols, d.symbols.symbol, count * sizeof(modulekit::ApparatusSymbolRecord)) != 0;
}

inline bool WorkingTerminalsDiffer() {
  const modulekit::ApparatusStore& d = circuit::DeviceEdit().device;
  const size_t count = static_cast<size_t>(std::clamp<int>(d.record.terminalCount, 0, modulekit::kApparatusTerminals));
  return std::memcmp(DeviceWorking().terminals, d.terminals.point, count * sizeof(modulekit::TerminalPointRecord)) != 0;
}
