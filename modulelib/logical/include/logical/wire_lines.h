// The wire lines of a circuit page (polylines of graphic types 800000-800127) met at a
// cell of the logical page, as the circuit diagram module deletes them: the line through
// a cell, the lines ending at a cell, and the page connectors at their ends; and the
// leader lines ending at a cell collected for a sample or a move.
#pragma once

#include <cstdint>
#include <vector>

#include "grafik_record.h"

namespace logical {

constexpr int32_t kWireLineFirstType = 800000;
constexpr int32_t kWireLineLastType = 800127;

// A live wire line of the drawing: its record address, layer, graphic type, points
// (x, y pairs) and line attribute.
struct WireLine {
  int32_t address;
  int32_t layer;
  int32_t graphicType;
  std::vector<double> points;
  LineAttrib attrib{};
};
// Every live wire line of the current drawing, in record order; the record walk's
// group filter is kept off meanwhile.
std::vector<WireLine> WireLines();
// The same of the current record buffer (the paste buffer or a module's own).
std::vector<WireLine> CurrentBufferWireLines();
// The live polylines of the current drawing, or of the current record buffer, whose
// graphic type lies in first..last (rails 30000-30064, for one), in record order.
std::vector<WireLine> DrawingPolylinesOfTypes(int32_t first, int32_t last);
std::vector<WireLine> CurrentBufferPolylinesOfTypes(int32_t first, int32_t last);

// 1 when a wire line passes the cell (drawn in `mode` when asked, deleted with its
// page connectors when asked), 0 when none does.
int32_t FindWireLineAtCell(int32_t column, int32_t row, int32_t redraw, int32_t mode, int32_t deleteFlag);
// The number of wire lines whose first or last point lies at the cell.
int32_t DeleteWireLinesEndingAtCell(int32_t mode, int32_t deleteFlag, int32_t column, int32_t row);
// The page connectors at the two ends of the work-area polyline: drawn in `mode` when
// asked, then cleared from the grid (only drawn when `clear` is 0).
void LogicalConnectorsAtLineEnds(int32_t mode, int32_t draw, int32_t clear);

// A collected line: attributes, point count, points relative to a new cell.
struct CollectedPolyline {
  LineAttrib attrib;
  int32_t count;
  double points[MAX_WORK_POINTS * 2];
};
static_assert(sizeof(CollectedPolyline) == 4112);
// The wire lines of the drawing with their first or last point at the cell's point (the
// leader lines of what stands there), at most `most`, their points relative to the
// point of the new cell.
void TerminalLeaderLinesCollect(int32_t column, int32_t row, int32_t newColumn, int32_t newRow, int32_t most,
                                int32_t* count, CollectedPolyline* shapes);

}  // namespace logical
