// The terminal lists of a manufacturer's (qualified) terminal database: after the
// ordinary terminals the manufacturer's terminals with their technical data, its
// accessories with the items each is assigned to, and its ten function lists, each under
// a title with the manufacturer's name. The accessory catalogue and the function lists
// are read into memory by the counting pass of a run and printed by the writing pass.
#pragma once

#include <cstdint>

#include "lists/catalogue_walks.h"

// The list sections the line writers are in: 5 manufacturer terminals, 6 accessories,
// 7 functions (0 outside them).
struct MakerListState {
  int32_t makerNumber = 0;  // above 0 only for a manufacturer's terminal database
  int32_t section = 0;
};
MakerListState& MakerList();

// The terminal catalogue's walk with the manufacturer's sections behind it, for the
// element list (its line writer), the cost list (its cost item) or the counting pass
// (none). The walk's unit is open.
void TerminalCatalogueListWalk(CatalogueLineWriter writer);

// Empties the accessory catalogue and the ten function lists.
void ClearManufacturerCatalogue();
// Reads the accessories below level-0 element `listElement` of the unit; a stop request
// keeps the groups completed so far.
void LoadAccessoryCatalogue(int32_t unit, int32_t listElement);
// Mode 1 the accessory list lines, 2 every accessory item into the cost list, 3 only the
// progress.
void WriteAccessoryList(int32_t mode, int32_t unit);
// The item callback of the manufacturer terminal list.
void WriteTerminalList(int index);

// The ten function lists of the terminal database into memory (the counting pass).
void LoadFunctionLists(int32_t unit);
// Mode 1 prints the ten lists; another mode advances the progress by their entries.
void WriteFunctionLists(int32_t mode);
