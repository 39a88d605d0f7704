// The measures of identification, one per element type, applied to the element in the
// work area against a search point: each lowers the best distance so far when the
// element is strictly nearer. Shared by the identification, the snap of point input
// and the hit test of the point symbols.
#pragma once

#include <cstdint>

#include "grafik_record.h"

namespace drawrender {

// The characteristic point that the arc and ellipse measures found, and its kind.
enum : uint8_t { SNAP_CENTRE = 0, SNAP_START = 5, SNAP_END = 6 };
struct IdentSnapPoint {
  double point[2];
  uint8_t kind;
};
IdentSnapPoint& IdentSnap();

// The work-area polyline: segments that see q at a right or obtuse angle measure the
// distance from their line; *segment gets the first point of the nearest one.
bool PolylineRuleHit(const double* q, double* best, int32_t* segment = nullptr);
// The work-area arc measured as its circle, where q's projection lies on the arc.
bool ArcCircleHit(const double* q, double* best);
// The arc measure with its characteristic point (centre, start or end).
bool ArcRuleHit(const double* q, double* best);
// The work-area ellipse through its polyline, with its characteristic point.
bool EllipseRuleHit(const double* q, double* best);
// The work-area symbol: inside its frame, then its drawing.
bool SymbolRuleHit(const double* q, double* best);
// The work-area text's box enlarged by one pixel; sizes too small are written back.
bool TextRuleHit(const double* q);

// The same measures on given geometry, for a walk that keeps off the work area: the
// polyline's points, the arc's block, and the text's attribute, characters and
// insertion point (viewTurn: the angle by which the view is turned; the text's sizes
// must not be zero).
// The points lie as in a record: x and y doubles one after the other, unaligned.
bool PolylinePointsHit(const uint8_t* points, int32_t n, const double* q, double* best,
                       int32_t* segment);
bool ArcBlockHit(const ArcBlock& arc, const double* q, double* best);
bool TextBoxHit(const TextAttrib& attrib, const char* characters, int32_t count,
                const double* position, double viewTurn, double drawingScale, double pixel,
                const double* q);

}  // namespace drawrender
