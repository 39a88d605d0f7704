// Drawn wires: polylines of the drawing whose graphic type names a wire type of the
// field's list (800000 + slot). They are pictures of connections laid from raster point
// to raster point and are not kept in the raster; the writer breaks them at every
// connection point on their way, with a gap before a terminal and none at a pin, and
// draws nothing between two pins of one element. Everything that writes a drawn wire
// goes through DrawnWireWrite.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace raster {

constexpr int32_t kDrawnWireBaseType = 800000;
constexpr int32_t kDrawnWireSlots = 128;

inline bool IsDrawnWireType(int32_t graphicType) {
  return graphicType >= kDrawnWireBaseType && graphicType < kDrawnWireBaseType + kDrawnWireSlots;
}

// What the writer gives new records: the line attribute, the wire type slot and the
// layer for drawn wires (1-255) with its name, remembered per user and project.
struct DrawnWireState {
  LineAttrib line{0, 7, 0};
  int32_t currentType = 0;
  int32_t wireLayer = 1;
  char wireLayerName[33] = {};
};
DrawnWireState& DrawnWires();

// The step s in which the writer walks a piece, and the gap it leaves before a
// terminal whose symbol value is 0 or 1 (s for any other).
double DrawnWireStepLength();
double DrawnWireGap(int32_t symbol);

// Classifies a point on the way: 0 when it is not within 0.5 of a raster point, else 1
// with the kind (the terminal symbol value, 1 for 0, 100 or -1 at a pin), whether it is
// a mark (a pin, or a half of a two-cell terminal), the element and part that make up
// one obstacle, and the gap before it.
int32_t DrawnWireCrossing(double x, double y, int32_t* kind, int32_t* mark, int32_t* element, int32_t* part,
                          double* gap);
// Forgets the two-cell terminal that the last crossing met.
void DrawnWireCrossingReset();
// Moves the point by the distance in the direction from `from` to `to`.
void StepAlongPiece(const double* from, double* point, const double* to, double distance);
// 1 when x or y differs from the cell's drawing point by the tolerance or more.
int32_t IsOffRasterPoint(double tolerance, double x, double y, int32_t column, int32_t row);
// Puts the corners (x1, y1, x2, y2) in order and says whether a point of the work-area
// polyline lies outside the rectangle (borders inside).
int32_t PolylineLeavesRect(double* rectangle);

// Writes the work polyline record as drawn wire records with the current graphic type,
// write layer and line attribute, each drawn when asked.
void DrawnWireWrite(int32_t draw);
// The work polyline as a drawn wire of the type on the layer.
void DrawnWireRecordWrite(int32_t layer, int32_t type, int32_t draw);
// The end of the typed-wire command: the wire of the current type on the wire layer,
// one undo step. The terminals chosen for its ends belong to the module's terminal
// placing, so the command places them at the two cells after this.
void DrawnWireCommit(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow);
// The points of the polyline in the element work area into the work polyline record.
void DrawnWireReadPoints();
// The potentials of the raster points along the work-area polyline, drawn to the
// target and, when asked, their potential data updated.
void DrawnWirePotentialsShow(int32_t target, int32_t update);

}  // namespace raster
