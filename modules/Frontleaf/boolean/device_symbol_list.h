// The logic symbols of the device of a physical input or output as the list that its
// connection point choice shows in the symbol palette and the symbol combo box: one
// entry per symbol with its item code, its text and its cell colour.
#pragma once

#include <cstdint>
#include <string>

#include "frame/name_lists.h"
#include "stores/apparatus.h"

// Item codes: 2 + index for a symbol with connection points, 32001 + index without.
constexpr int32_t kSymbolWithPointsCode = 2, kSymbolWithoutPointsCode = 32001;

struct DeviceSymbolListState {
  int32_t count = 0;
  // The first and the last entry the palette shows.
  int32_t first = 0, last = 1;
  int32_t current = -1;      // the chosen symbol's index, -1 none
  int32_t currentCode = -1;  // its entry's item code, the palette's current item
  modulekit::SymbolIndexEntry entries[modulekit::kApparatusSymbols]{};
  int32_t colours[modulekit::kApparatusSymbols]{};
};
DeviceSymbolListState& DeviceSymbolList();

// The list made again for the device in the apparatus store: as many entries as the
// device has logic symbols, none chosen, their item codes, texts and colours, and the
// symbol palette started over them.
void DeviceSymbolListReset();
// The name of the device's symbol `index`: after its terminal group's name and the group
// separator (":" when the settings have none) when it belongs to a group.
std::string DeviceSymbolName(int32_t index);
// Each entry's text and colour from its symbol: its name (after its terminal group's name
// and the group separator), cut to 20 characters, and for a placed symbol " :" and its
// page reference; the current symbol's item code becomes the palette's current item.
void DeviceSymbolComboTexts();
