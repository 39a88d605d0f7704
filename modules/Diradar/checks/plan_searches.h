// The plan searches: which mounting places and rails, bus wires and terminal types the
// field's pages (and placed devices, and spare terminals of the rails) really use, and
// the removal of the bus wires and terminal types that nothing uses.
#pragma once

#include <cstdint>

// The use tables of a search run, 0xFF = unused, 2 = used.
struct SearchUsage {
  uint8_t busWires[255];
  uint8_t terminalTypes[32];  // by terminal type code 0-31 (type i has code i + 2)
};
SearchUsage& SearchUsageTables();
// Every use table filled with 0xFF, the place table too.
void SearchUsageClear();

// The status texts of the searches, loaded when the search dialog opens.
void SearchTextsLoad();

void SearchPagePlaces();
void SearchPageBusWires();
void SearchPageTerminals();
void MarkDevicePlaces();
void RemoveDeletedBusWires();
void SearchSpareTerminals();
void RemoveDeletedTerminalTypes();
