// The target column of the block's mounting place list: for each mounting place that
// came with a block, the place of the current field it goes to, chosen by the user or
// found by its name, or the new place it will make.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/list_ctrl.h"
#include "win32.h"

namespace circuit {

// The text of block place `index`'s target (the block's places with their targets are
// the redirection state's); empty when it matches a field place whole.
void BlockPlaceTargetText(int32_t index, char* out, size_t size);
// The list record of the block's mounting place list "SetPlaceSetList"; its last column
// is the target column.
ListControlDesc& BlockPlaceListRecord();
// The target text of block place `index` drawn in the current text colour into the
// column that follows `item` (from its right edge, the target column's width wide),
// shortened until it fits.
void BlockPlaceTargetDraw(HDC dc, const RECT* item, int32_t index);

}  // namespace circuit
