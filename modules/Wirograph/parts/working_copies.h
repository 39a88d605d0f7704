// Whether the device dialogs' working copies of the symbol parts and terminals differ
// from the device being edited in the circuit module's edit state, over its counts.
#pragma once

#include <algorithm>
#include <cstring>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"

inline bool WorkingSymbolsDiffer() {
  const ApparatusStore& d = circuit::DeviceEdit().device;
  const size_t count = static_cast<size_t>(std::clamp<int>(d.record.symbolCount, 0, kApparatusSymbols));
  return std::memcmp(DeviceWorking().symbols, d.symbols.symbol, count * sizeof(ApparatusSymbolRecord)) != 0;
}

inline bool WorkingTerminalsDiffer() {
  const ApparatusStore& d = circuit::DeviceEdit().device;
  const size_t count = static_cast<size_t>(std::clamp<int>(d.record.terminalCount, 0, kApparatusTerminals));
  return std::memcmp(DeviceWorking().terminals, d.terminals.point, count * sizeof(TerminalPointRecord)) != 0;
}
