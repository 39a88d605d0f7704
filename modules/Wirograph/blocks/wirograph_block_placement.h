// A block placed onto the current page cell by cell: the placement command with its
// point input, the pick step and one placed copy. The placement repeats until the user
// ends it or a whole-page block was placed.
#pragma once

#include <cstdint>

namespace circuit {

// fromSelection nonzero: the block is first built from the current selection.
void StartBlockPlacement(int32_t fromSelection);
void StartBlockPointInput();
// Command 29233: the selected block placed again.
void RePlaceSelectedBlock();
// One copy with its bottom-left cell at the cell; 0 placed, 1 the place is occupied,
// 2 the user ended the command at the occupied place.
int32_t PlaceBlockAt(int32_t leftColumn, int32_t bottomRow);
int32_t BlockPlacementStep();
void BlockPlacementRubber(int32_t flags);

}  // namespace circuit
