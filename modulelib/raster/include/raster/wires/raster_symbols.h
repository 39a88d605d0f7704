// Symbols placed on the page's logical raster: whether a symbol's frame fits at a cell
// (inside the page, on free cells of one mounting place, no wire crossing its border
// but at its pins), the cells it takes over, the links under it cleared, and the wires
// joined again across the rectangle of a removed element; the raster's error box.
#pragma once

#include <cstdint>

#include "win32.h"
#include "raster/wires/raster_point_input.h"

namespace modulekit {
struct SymbolDataRecord;
}  // namespace modulekit

namespace raster {


// Raster cell flag bits of plane 1 and the content word of plane 3.
constexpr uint32_t kCellOccupied = 1u << 0;
constexpr uint32_t kCellFlagged = 1u << 1;
constexpr int32_t kCellPlaceShift = 2;
constexpr uint32_t kCellPlaceMask = 0xFFu << kCellPlaceShift;
constexpr uint32_t kCellStopMark = 1u << 16;
constexpr uint32_t kCellOrigin = 1u << 17;
constexpr int32_t kCellRotationShift = 18;
constexpr uint32_t kCellRotationMask = 3u << kCellRotationShift;
constexpr int32_t kCellPartShift = 1;
constexpr int32_t kCellElementShift = 9;

// Page extent of the raster in drawing units.
constexpr double kRasterWidth = 400.0;
constexpr double kRasterHeight = 245.0;
constexpr double kRasterStep = 5.0;

// Where the frame of rotation r of the symbol lies when its reference point is (x, y),
// ordered x1 <= x2, y1 <= y2.
struct RasterFrame {
  double x1, y1, x2, y2;
};
RasterFrame SymbolFrameAt(const modulekit::SymbolDataRecord& record, int32_t rotation, double x, double y);

// Why the symbol does not fit with its origin at the cell: 0 it fits, else the message
// id: 453 it leaves the page, 390 a cell of another mounting place, 389 a cell on a
// place frame line, 370 an occupied cell or a connection point, 385 a wire crossing the
// border outside a pin, 455 a bus wire at the border.
int32_t RasterSymbolMisfit(const modulekit::SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row);
// 0 when it fits; 1 after the raster error box.
int32_t RasterSymbolPlaceCheck(const modulekit::SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row);
// 0 when every cell of the rectangle (drawing units) is free, 1 after the error box.
int32_t RasterAreaFreeCheck(double x1, double y1, double x2, double y2);
// 0 when no wire crosses the rectangle's border but at a pin of the symbol inserted at
// (x, y), 1 after the error box.
int32_t RasterBorderWireCheck(const modulekit::SymbolDataRecord& record, int32_t rotation, double x, double y, double x1,
                              double y1, double x2, double y2);
// 2 when a pin of the symbol inserted at (x, y) lies at (px, py), else 1.
int32_t RasterConnectionPointAt(const modulekit::SymbolDataRecord& record, int32_t rotation, double x, double y, double px,
                                double py);

// The message of the module's string table over the saved parent (or the main window),
// which it then forgets; a beep while messages are off.
void RasterErrorBox(int32_t messageId);
void RasterErrorParentSet(HWND parent);
// Draws base symbol `symbol` (scale 4) at the cell's point on screen and virtual display.
void RasterCellSymbolDraw(int32_t column, int32_t row, int32_t symbol);
// The list callback of the cable core dialogs: WM_COMMAND 10215 posted to the dialog.
void ListRowCommandPost(HWND dialog);

// One cell of a placed element: the flag word keeps its place, rail and frame bits.
void RasterWriteCell(int32_t element, int32_t part, int32_t origin, int32_t border, int32_t box, int32_t rotation,
                     int32_t column, int32_t row);
void RasterSetConnectionPoint(int32_t column, int32_t row);
// The cells of a device's box between two corner cells: each the box's cell of the
// element, its lower left corner the origin, its edge cells marked as the box's border.
void RasterBoxCellsWrite(int32_t element, int32_t box, int32_t left, int32_t bottom, int32_t right, int32_t top);
// What the drawn wires of the module answer to: the cells of a rectangle (drawing
// units) taken over by a symbol whose links under it were cleared, so that the drawn
// wires passing it get their gaps at the new pins; and the wires of a freed rectangle
// joined again across a column (direction 1, from row1 to row2) or a row (direction 2,
// from column1 to column2), so that the drawn wires ending there are joined too. Unset
// while no module keeps drawn wires.
struct RasterDrawnWireHooks {
  void (*areaTaken)(double x1, double y1, double x2, double y2) = nullptr;
  void (*acrossJoined)(int32_t column1, int32_t column2, int32_t row1, int32_t row2, int32_t direction) = nullptr;
};
RasterDrawnWireHooks& RasterDrawnWires();

// Takes over the cells of the symbol placed with its origin at the cell: its frame's
// cells, the border cells' outline bit, the origin, the pins; with clearLinks the wire
// links inside the frame go first.
void RasterSymbolOccupy(const modulekit::SymbolDataRecord& record, int32_t element, int32_t part, int32_t rotation,
                        int32_t column, int32_t row, int32_t clearLinks);
// Removes the links inside the rectangle (drawing units), erasing their lines; links
// that leave it outwards stay.
void RasterAreaLinksClear(double x1, double y1, double x2, double y2);
void RasterLinkRemove(int32_t column, int32_t row, int32_t direction);
// The wire from the cell in the direction erased up to its next stop, its links cleared.
void RasterWireRemove(int32_t column, int32_t row, int32_t direction);
// A straight wire laid from cell to cell into the raster and drawn.
void RasterStraightWireLay(int32_t c1, int32_t r1, int32_t c2, int32_t r2);
// After the cells of a removed element were freed: the wires that met its rectangle
// from opposite sides are joined across it, the others removed up to their next stop.
void RasterAreaWiresRejoin(int32_t firstColumn, int32_t bottomRow, int32_t lastColumn, int32_t topRow);

}  // namespace raster
