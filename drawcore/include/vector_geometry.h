// 2-D vector routines on points given as pairs of doubles (unit vectors, distances,
// projections, line and segment crossings, sweep tests) with the tolerance 2^-23, and
// the outline tests of the work-area polyline against a group frame.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT int32_t EgysegVektor(const double* vector, double* outUnit);
TARVO_EXPORT int32_t EgysegVektor_2Pt(const double* a, const double* b, double* outUnit);
TARVO_EXPORT double KetPontTav_2D(const double* a, const double* b);
TARVO_EXPORT int32_t PontVetiteseSzakaszra(const double* a, const double* b, const double* p, double* outFoot);
TARVO_EXPORT int32_t PontVetiteseSzakaszra_2D(const double* a, const double* b, const double* p, double* outFoot);
TARVO_EXPORT int32_t Ket2PontosEgyenesMetsz_2D(const double* lineA, const double* lineB, double* out);
TARVO_EXPORT int32_t KetSzakaszMetsz_2D(const double* segmentA, const double* segmentB, double* out);
TARVO_EXPORT int32_t KetVektEgyenesMetsz_2D(const double* p1, const double* d1, const double* p2, const double* d2, double* out);
TARVO_EXPORT int32_t OrderArcEndsThroughPoint(double* startX, double* startY, double* endX, double* endY, double x, double y, int32_t swap);
TARVO_EXPORT int32_t DirectionOutsideSweep(const double* a, const double* b, const double* c);
TARVO_EXPORT int32_t VectorOutsideSweep(const double* a, const double* b, const double* c);
TARVO_EXPORT int32_t IsLineIn(const double* frame10, double x1, double y1, double x2, double y2, double originX, double originY, double angle);
TARVO_EXPORT int32_t PointInFrameRect(const double* point, double x1, double y1, double x2, double y2, double originX, double originY, double angle);
TARVO_EXPORT int32_t IsBlockElementCover(int32_t graphicType);
TARVO_EXPORT void GetTextFrameLine(int32_t count, double* out);
