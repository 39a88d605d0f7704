// The data catalogue of the logical node the GOOSE maintenance box shows: the catalogue
// dialog run over the node with what the configuration already holds of it, and the data
// objects and attributes chosen there created in the project database, the
// configuration's tables and its device tree.
#pragma once

#include <cstdint>

#include "win32.h"

// The catalogue dialog for the current logical node (mode 0 add, 1 pick): 1 after OK.
int32_t LNodeCatalogueBoxRun(HWND dialog, uint8_t mode);
// After a run that returned 1 in add mode: the chosen objects created, new data under the
// node's item of the tree. True when only attributes were added and one of them belongs
// to the data object the box shows.
bool LNodeCatalogueCreateData(HWND parent, HWND tree);
