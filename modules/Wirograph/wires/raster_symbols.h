// The symbols of the page's logical raster: the check that a symbol's frame fits at a
// cell, and the marking of its frame in the page's logical grid.
#pragma once

#include <cstdint>

#include "win32.h"
#include "wires/raster_point_input.h"

struct SymbolDataRecord;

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
RasterFrame SymbolFrameAt(const SymbolDataRecord& record, int32_t rotation, double x, double y);

// Why a frame does not fit at a cell: 0 it fits, else the message id (453 outside the
// page, 370 over an occupied cell or stop mark, 390 over another mounting place, 389
// over a flagged cell).
int32_t RasterSymbolMisfit(const SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row);
// 0 when it fits; 1 after the message (to the owner set below, else the main window).
int32_t RasterSymbolFits(const SymbolDataRecord& record, int32_t rotation, int32_t column, int32_t row);
void RasterMessageOwnerSet(HWND owner);

// Marks every cell of the frame as occupied by the element's part in the rotation, the
// reference cell as its origin and the connection points' cells with the stop mark, and
// marks the page changed.
void MarkSymbolFrameCells(const SymbolDataRecord& record, int32_t element, int32_t partCode, int32_t rotation,
                          int32_t column, int32_t row);
