// The logical elements of a circuit page in the graphic base's designation: every element
// inside a window the user drew, the characteristic points of one element, and a wire
// traced over the raster with its bend points kept in the traced point list (drawn at once
// when a drawing handle is given).
#pragma once

#include <cstdint>

#include "win32.h"
#include "raster/wires/raster_trace.h"

// The traced points have the layout of the wire commands' polyline, in an instance of
// their own.
using TracedPointList = raster::RasterWorkPolyline;
constexpr int32_t kTracedPointsMax = raster::kWorkLinePoints;
TracedPointList& TracedPoints();

// The cable mark a trace passed: 0 none, 1 a cable core mark, 2 a field connection cable
// mark, with its cell.
struct TracedCableMark {
  int32_t kind = 0;
  int32_t column = 0;
  int32_t row = 0;
};
TracedCableMark& TracedMark();

// The designation point numbers of a terminal's partner cell.
constexpr int8_t kPartnerPointIndex = 10;

void DesignateElementsInWindow();
// The same for the cells between two corners, the wires decided by the point (x, y).
void DesignateElementsInCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2, double x, double y);
void DesignateElementPoints(int32_t kind, int32_t position);
// Traces the wire from the start cell in the direction; with handle 0 the bends go to the
// designation point list (when markFlag is set), otherwise they are drawn at once.
void TraceWirePoints(int32_t target, int32_t handle, int32_t column, int32_t row, int32_t direction,
                     int32_t markFlag);
// The cell marker of a traced wire: cable marks, potential names and page connectors on
// the way are drawn highlighted and marked, the cable mark passed remembered.
void MarkCableMarkAtCell(int32_t target, int32_t drawFlag, int32_t column, int32_t row);

struct ListControlDesc;
// One row of an attribute list for the drawing point (x, y): the cell's label and
// description, the row's item data the given flags with the description's own.
void AddRasterPositionRow(HWND list, ListControlDesc* record, double x, double y, int32_t flags);
