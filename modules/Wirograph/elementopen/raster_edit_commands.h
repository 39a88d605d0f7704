// The pick commands that act on whatever lies in the picked raster cell and hand it to
// the feature that owns that content: the mark command (13035, 10102), the element
// delete command (13036, 10103), the symbol delete command (10115) and the box pin
// removal (10116); with the two operations that belong to no other feature, the
// removal of a box pin and the deletion of a placed symbol.
#pragma once

#include <cstdint>

void CellMarkStart();
int32_t CellMarkPick(void);
// The mark command at a cell: a place identifier, a bus wire name, a cable mark or a
// link point set or removed by what the cell holds; 1 when the command is to end.
int32_t CellMarkAt(int32_t column, int32_t row);
void ElementDeleteStart();
int32_t ElementDeletePick(void);
void SymbolDeleteStart();
int32_t SymbolDeletePick(void);
void BoxPinRemoveStart();
int32_t BoxPinRemovePick(void);

// An occupied pin of a box element.
int32_t IsBoxPin(int32_t column, int32_t row);
// 1 when the pin was removed (after question 365).
int32_t BoxPinRemove(int32_t column, int32_t row);
// A cell of a placed element (not a special mark).
int32_t IsPlacedSymbolAt(int32_t column, int32_t row);
// 1 when the element was deleted (after question 365): its cells freed, the wires
// through it joined again, a device part also taken from its device.
int32_t SymbolDelete(int32_t column, int32_t row);
