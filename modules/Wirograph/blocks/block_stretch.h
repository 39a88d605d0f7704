// The stretch move (command 25006): the selected block moved along its row or its
// column within its page, the wires that meet it stretched so that its connections
// stay, and the drawing lines that cross its border stretched with it.
#pragma once

#include <cstdint>

namespace circuit {

void StretchBlockCommand();
void PrepareBlockStretch();
void BlockStretchStart();
void BlockStretchRubber(int32_t flags);
int32_t BlockStretchStep();
// The block moved with its bottom-left cell to (left, bottom); 0 moved or nothing to
// move, 1 the swept area is occupied (nothing changed), 2 the user ended the command.
int32_t BlockStretchApply(int32_t left, int32_t bottom);

// The cell on the source's row or column nearest to the cell under the point, kept on
// the page.
void StretchTargetCell(int32_t pointColumn, int32_t pointRow, int32_t* left, int32_t* bottom);
}  // namespace circuit
