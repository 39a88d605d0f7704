// Command 25008: the selected block moved to a picked place of the page shown with its
// drawing and its logical data, from the same page or from another page of the field
// (that page is loaded for the block to be taken and again for it to be deleted, and
// stored); its cells are emptied at the source and its symbols entered in their devices
// where they now stand.
#pragma once

#include <cstdint>

namespace circuit {

void MoveBlockCommand();
void PrepareBlockMove();
void BlockMoveStart();
int32_t BlockMoveStep();
// 0 moved, 1 the target is occupied.
int32_t PlaceMovedBlock(int32_t leftColumn, int32_t bottomRow);
// Every symbol origin of a device part in the rectangle entered in its device with the
// current page and its cell; a box's origin goes into its device's box record.
void BlockSymbolsRegister(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);
// The same after a turned placement: each symbol also takes its cell's turn, and each
// terminal symbol (box) is entered once, with its origin cell, all its cells marked.
void BlockSymbolsRegisterTurned(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);

}  // namespace circuit
