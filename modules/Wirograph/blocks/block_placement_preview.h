// Where a block lands while it is placed, moved or saved: the block area record, the
// element tests its selection makes at the border, the rubber frames at the cursor
// and of a block moved on its page, the element writers that put the block's drawing
// into a drawing at the paste offset, the layer each pasted element takes, and the
// drawing elements taken away inside or across an area.
#pragma once

#include <cstdint>

#include "blockfiles/block_shared_operations.h"

namespace circuit {

// The block area record filled for a rectangle: the previous block work released,
// extent and mode set; show 1 takes the current page and redraws, show 0 with the
// stretch mode keeps the area for any page (-2).
void SetBlockArea(int32_t show, int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow);
// The area's marking redrawn with the draw mode when the area lies on the current page.
void RedrawBlockAreaIfOnPage(int32_t drawMode);

// 1 for a cell outside the page or one holding a part of an element (part code below
// 249).
int32_t IsCellElementPart(int32_t column, int32_t row);
// 1 when a cell lies outside the page or both cells belong to the same element part.
int32_t CellsSameElement(int32_t column1, int32_t row1, int32_t column2, int32_t row2);

// The paste offset and the turned extent the frame and the writers use.
struct BlockPlacementView {
  double offsetX = 0.0;
  double offsetY = 0.0;
  int32_t lastColumnIndex = 0;  // of the block as it is placed (after turning)
  int32_t lastRowIndex = 0;
  int32_t frameColumn = 0;      // the bottom-left cell of the last frame drawn
  int32_t frameRow = 0;
};
BlockPlacementView& BlockPlacement();

// The bottom-left cell of a block of the extent whose bottom-left corner is at the
// point, kept on the page; a block whose upper-left cell would be the page's first
// cell moves one column right (one row down when it spans all columns): true then.
bool BlockFrameCell(double x, double y, int32_t lastColumnIndex, int32_t lastRowIndex, int32_t* column,
                    int32_t* row);
// A picked cell fitted as the frame at the cursor shows the block there: its bottom-left
// cell for the extent the copy lands with (`BlockPlacementExtent`), kept on the page and
// off its first cell.
void BlockPickFit(int32_t* column, int32_t* row);
// The rubber frame of the block being placed at the raster point of the cursor; the
// snapped cell is kept in `BlockPlacement()`.
void DrawBlockFrameAtCursor(const double* point);
// The distances of a block moved on its page, from the selection's bottom-left cell to
// (left, bottom), in the rubber's tool window: "dX=" and "dY=" each only when not 0.
void BlockMoveDistancesShow(int32_t left, int32_t bottom);
// The block's graphics of the placement record buffer drawn on the screen only, at the
// point of cell (left, bottom).
void PlacementGraphicsScreenDraw(int32_t left, int32_t bottom);
// The same drawing into the virtual display, so that the placed copy is there before the
// window is next refreshed from it.
void PlacementGraphicsVirtualDraw(int32_t left, int32_t bottom);
// The page a block comes from when it is moved from another page, in the rubber's tool
// window: string 398 with the page's number as the designer sees it.
void BlockMoveSourcePageShow(int32_t page);
// The same between any two cells.
void RubberCellDistancesShow(int32_t c1, int32_t r1, int32_t c2, int32_t r2);
// The frame of the block moved on its page at a cell, with the corner cross when asked.
void DrawMovedBlockFrame(int32_t column, int32_t row, int32_t corner);
// The move's target cell for a picked cell: along one axis only, measured from the
// area's first column and last row, kept on the page and off its first cell.
bool BlockMoveCell(int32_t pickColumn, int32_t pickRow, int32_t* column, int32_t* row);
// The rubber point of the move command made the block's target cell.
void SnapBlockMovePoint(int32_t* column, int32_t* row, int32_t* nudged);

// The element writers: the element of the work area appended to the drawing data at
// the paste offset. The draw mode is passed through and not used.
void WriteBlockEllipse(int32_t mode);
void WriteBlockFilledArc(int32_t mode);
void WriteBlockFilledEllipse(int32_t mode);
void WriteBlockFilledPolyline(int32_t mode);
void WriteBlockPolyline(int32_t mode);
void WriteBlockSymbol(int32_t mode);
void WriteBlockText(int32_t mode);
// The logical page's output operations made the writers (the paste one `PreviewPaste`)
// and put back.
void InstallBlockWriters(void (*previewPaste)(int32_t a, int32_t b, int32_t mode));
void RemoveBlockWriters();

// The layer an element of the graphic type takes on a paste, by the four paste layers
// (`PasteLayers`).
void BlockLayerPairing(int32_t graphicType, int32_t* layer);

// In the save modes every text whose graphic type has bit 26 is marked deleted.
void RemoveMarkedBlockTexts();
// The wire polylines crossing the area's edges deleted (sides 0 all, 1 left and right
// only, 2 top and bottom only), with `inside` also those ending within the area.
void EraseWiresCrossingArea(int32_t inside, int32_t drawMode, int32_t firstColumn, int32_t firstRow,
                            int32_t lastColumn, int32_t lastRow, int32_t sides);
// The current record deleted when a segment of its points meets the segment (x1, y1,
// x2, y2); drawn with the draw mode first when that is above 0. 1 when deleted.
int32_t EraseRecordCrossingSegment(const double* segment, int32_t drawMode);
// The stop-marked cells of an element's extent drawn as connection dots.
void DrawAreaTerminalMarks(int32_t drawMode, int32_t element, int32_t column, int32_t row);

}  // namespace circuit
