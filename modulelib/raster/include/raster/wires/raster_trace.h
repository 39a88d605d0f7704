// Tracing on the page's logical raster: the link directions between neighbouring cells,
// following a wire from cell to cell until it ends, turning a traced wire back into its
// straight pieces, and finding, renaming and freeing the cells of a placed element part.
// Everything here works on the current page's raster in memory; the wire and element
// commands call these routines instead of walking the link bits themselves.
#pragma once

#include <cstdint>

namespace raster {

// What a trace meets where the wire does not go on straight.
constexpr int32_t kTraceConnectionPoint = 100;  // a pin or a logical terminal
constexpr int32_t kTraceSymbol = 300;           // a cell of a placed element part
constexpr int32_t kTraceTurn = 400;             // a turn point or a free end
constexpr int32_t kTraceJunction = 500;         // more links go on, or a page connector
// Hands the trace over to the free drawn lines through the start cell.
constexpr int32_t kTraceDrawnLines = 0x8000;

// Cell bits the tracing reads (flag word, link word, content word).
constexpr int32_t kCellConnectionPoint = 0x10000;
constexpr int32_t kCellElementBits = 0x1F0000;  // bits 16-20 go with the placed element
constexpr int32_t kLinkBusWire = 0x10;
constexpr int32_t kLinkBusWireVertical = 0x80;
constexpr int32_t kContentBox = 0x400000;
constexpr int32_t kContentOutline = 0x800000;

inline bool IsRasterDirection(int32_t direction) {
  switch (direction) {
    case 1: case 2: case 4: case 8: case -1: case -2: case -4: case -8: return true;
    default: return false;
  }
}

// The points the last RasterLineToDrawing emitted: its start and the end of every piece.
constexpr int32_t kTracePointsMax = 256;
struct RasterTracePointList {
  int32_t count = 0;
  double x[kTracePointsMax] = {};
  double y[kTracePointsMax] = {};
};
RasterTracePointList& RasterTracePoints();

// The wire commands' polyline: piece i runs from point i - 1 to point i.
constexpr int32_t kWorkLinePoints = 64;
struct RasterWorkPolyline {
  int32_t count = 0;
  double x[kWorkLinePoints] = {};
  double y[kWorkLinePoints] = {};
};
RasterWorkPolyline& RasterWorkLine();

// One step in the direction; any other value leaves the cell as it is.
void RasterStep(int32_t* column, int32_t* row, int32_t direction);
// The cell's first link: its own 1, 2, 4, 8 as stored, then -1, -2, -4, -8; 0 none.
int32_t RasterFirstLink(int32_t column, int32_t row);
// At a cell entered in the direction: 100, the direction when the wire goes on
// straight, 500 at a page connector, 300 in a symbol, else 400.
int32_t RasterLinkGoesOn(int32_t column, int32_t row, int32_t direction);
// The other link by which the wire leaves a cell entered in the direction: 100 at a
// connection point, 500 when more than one goes on, 300 in a symbol, 400 none.
int32_t RasterNextLink(int32_t column, int32_t row, int32_t direction);
// Follows the wire from the start cell to its end, left in the two values; returns the
// direction in which the end cell was entered.
int32_t RasterFollowLine(int32_t* column, int32_t* row, int32_t direction);
// Traces the wire from the start cell and hands every straight piece to
// RasterSegmentDispatch (drawn by the draw mode, removed with edit mode 1 or 2);
// direction 0x8000 hands the cell to the drawn wire lines ending there and returns
// their count.
int32_t RasterLineToDrawing(int32_t drawMode, int32_t editMode, int32_t column, int32_t row, int32_t direction);

// Rectangles are first column, bottom row (the larger), last column, top row, inclusive.
// The cells of the placed part whose origin cell is (column, row): 0, or 1 after module
// error 122 when the cell holds no such origin.
int32_t RasterSymbolExtent(int32_t element, int32_t part, int32_t column, int32_t row, int32_t* firstColumn,
                           int32_t* bottomRow, int32_t* lastColumn, int32_t* topRow);
// From any cell of a placed part its origin cell, box bit, element and part: 0 found;
// 1 a free cell or a special mark; 2 not found (message 109 when showError is set).
int32_t RasterSymbolOrigin(int32_t column, int32_t row, int32_t* originColumn, int32_t* originRow, int32_t* box,
                           int32_t* element, int32_t* part, int32_t showError);
// Gives every cell of the part placed at (column, row) the new element and part; the
// outline bits stay, the box bit follows boxFlag. 1 when the part was not found.
int32_t RasterSymbolReassign(int32_t column, int32_t row, int32_t element, int32_t part, int32_t newElement,
                             int32_t newPart, int32_t boxFlag);
int32_t RasterAreaReassign(int32_t element, int32_t part, int32_t firstColumn, int32_t bottomRow,
                           int32_t lastColumn, int32_t topRow);
void RasterAreaClear(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);

// 1 when the cell has a link of its own or a neighbour's link ends in it; each such
// run is drawn on screen and virtual display and, with `cut`, removed. With `count`
// the drawn wires through the cell's point count (and go with `cut`) too.
int32_t TestCellLinks(int32_t count, int32_t cut, int32_t column, int32_t row);

// The run leaving the cell in the direction, traced from its far end: with a draw
// mode above 0 drawn and then removed; without one removed, and a mounting-place mark
// or a code-251 cell at the far end dropped with it.
void RemoveRasterLink(int32_t drawMode, int32_t column, int32_t row, int32_t direction);

}  // namespace raster
