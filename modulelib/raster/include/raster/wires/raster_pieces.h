// The straight pieces of a wire on the page's logical raster: a piece between two points
// of the work polyline is drawn, tested, laid (its link bits set) or removed (its links
// cleared and the marks it passes cleaned). A piece is vertical, horizontal or one
// diagonal step.
// Laying and removing a piece keep the potentials and the bus-wire bookkeeping of its
// cells in step.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace raster {

// Refusals of a piece: it runs into a symbol (from above, or inside its run), or it
// starts downwards on or ends on an element cell that a wire may not cross.
constexpr int32_t kPieceIntoSymbol = 1;
constexpr int32_t kPieceOntoElement = 2;

// What the last removed cable mark of part code 252 held, for the box placing that
// puts it back.
struct RemovedCableMark {
  int32_t set = 0;
  int32_t numberBit0 = 0, numberBit1 = 0, numberBit2 = 0;
  int32_t cable = 0;
  int32_t core = 0;
  int32_t numberBits3to8 = 0;
  int32_t referenceField = 0;
  int32_t rotation = 0;
};
RemovedCableMark& RasterRemovedCableMark();
// While set, removing a piece keeps the potential records of its cells.
int32_t& RasterPotentialDeleteOff();
// The current drawing's choice between the two base pens of bus-wire pieces.
int32_t& RasterBusWirePageSwitch();

// The pen of a piece: the wire pen, or with style 16 the page's bus-wire pen, replaced
// by the own line of the bus wire's group.
LineAttrib RasterPiecePen(int32_t style, int32_t busWire);

// The piece from point index - 1 to point index of the work polyline. Draw mode: low byte
// 1 screen, 2 virtual display, 3 both, 0 or negative none; edit mode 0 draws or tests,
// 1 changes the raster, 2 as 1 but keeps page connectors; style 16 a bus-wire piece;
// busWire its number + 1; add 1 lays, 0 removes. 0 done, 1 or 2 refused.
int32_t RasterSegmentDispatch(int32_t drawMode, int32_t pointIndex, int32_t editMode, int32_t style,
                              int32_t busWire, int32_t add);
int32_t RasterVerticalPiece(int32_t drawMode, int32_t column, int32_t row1, int32_t row2, int32_t editMode,
                            int32_t style, int32_t busWire, int32_t add);
int32_t RasterHorizontalPiece(int32_t drawMode, int32_t column1, int32_t column2, int32_t row, int32_t editMode,
                              int32_t style, int32_t busWire, int32_t add);
int32_t RasterDiagonalStep(int32_t drawMode, int32_t column, int32_t row, int32_t direction, int32_t editMode,
                           int32_t style, int32_t busWire, int32_t add);
// Draws and cleans one cell that a piece passes in the direction (1 or 2, or 4, 8).
void RasterCellEdit(int32_t drawMode, int32_t row, int32_t column, int32_t editMode, int32_t direction);
// Sets (add 1) or clears one of the cell's own link bits with its bus-wire bookkeeping.
void RasterLinkEdit(int32_t row, int32_t column, int32_t style, int32_t direction, int32_t busWireByte,
                    int32_t add);

}  // namespace raster
