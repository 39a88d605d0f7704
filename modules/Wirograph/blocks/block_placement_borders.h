// The raster at the border of a block that landed on a page or moved on it: the links
// that cross its edges cut, the bus wires its edges interrupted joined again, the
// cells a block moved along one axis leaves with their wires stretched through, and
// the place-border flag of a cell kept right.
#pragma once

#include <cstdint>

namespace circuit {

// Sides of a cell whose crossing links are cut.
constexpr int32_t kSideTop = 1;
constexpr int32_t kSideRight = 2;
constexpr int32_t kSideBottom = 8;
constexpr int32_t kSideLeft = 128;
constexpr int32_t kSideInside = 16;
// Move kinds: 1 the block moves vertically (vertical links stay), 2 horizontally.
constexpr int32_t kMoveVertical = 1;
constexpr int32_t kMoveHorizontal = 2;

void CutCellBorderLinks(int32_t drawMode, int32_t column, int32_t row, int32_t sides, int32_t moveKind);
void CutAreaBorderLinks(int32_t inside, int32_t drawMode, int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                        int32_t lastRow, int32_t moveKind);
// The borders of a freshly pasted area cut (terminal cells kept), then the drawn wires
// touching it entered into the raster again.
void CutPastedAreaBorderLinks(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow);
// 1 the cell's bit 0 equals the wanted link, 2 the wanted link is 2 and bit 1 is set;
// else 0 stop-marked, 3 occupied, 4 free.
int32_t CellLinkClass(int32_t wantedLink, int32_t column, int32_t row);
// The bus wires the landed block's edges interrupted joined to the same bus wire beyond.
void JoinBorderBusWires(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow);
// The same for the left and right edges only: the wires of a row that a stretched
// block's edges meet go on through it.
void BlockEdgeWireJoin(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow);
// The area's cells moved along one axis on the current page; the vacated cells take the
// place of the cells beyond them and the wires that ran into the block run through.
void MoveBlockCells(int32_t moveKind, int32_t newFirstColumn, int32_t newLastRow, int32_t newLastColumn,
                    int32_t newFirstRow, int32_t oldFirstColumn, int32_t oldFirstRow, int32_t oldLastColumn,
                    int32_t oldLastRow);
// The cell's place and rail stored again with the place-border flag set when a
// neighbour has another place code and the reference code is not the cell's own.
void SetCellPlaceBorder(int32_t referencePlaceCode, int32_t column, int32_t row);
// The place-border flags of an area's cells recomputed from their neighbours.
void RecomputeAreaPlaceBorders(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);

}  // namespace circuit
