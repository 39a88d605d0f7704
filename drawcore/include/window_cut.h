// Window cutting of records: every element of the work area taken into the paste
// buffer only as far as it lies inside the cut window. Lines, polygons, arcs and
// ellipses are cut at the window border; texts, symbols, pictures and database element
// groups are taken whole or not at all by the "Blokk" settings of the host record.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Each routine takes the record type, the two window corners and the reference point;
// what it takes goes into the paste buffer shifted to the reference point.
TARVO_EXPORT void CutPolyline(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutFilledPolyline(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x,
                                    double* y);
TARVO_EXPORT void CutArc(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutFilledArc(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutEllipse(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutText(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutSymbol(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutPicture(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
TARVO_EXPORT void CutGroupStart(int32_t type, double* x1, double* y1, double* x2, double* y2, double* x, double* y);
// 1 when the work-area arc lies wholly inside the window.
TARVO_EXPORT int32_t ArcInWindow(double* x1, double* y1, double* x2, double* y2);
// 1 when the quadrilateral (four points) and the cut window (four corners, counter-
// clockwise) overlap or touch.
TARVO_EXPORT int32_t QuadOverlapsWindow(const double* points8, const double* window8);
// Writes the first count points of the work-area polyline as a record of the type.
TARVO_EXPORT void WritePolylinePiece(int32_t type, double* x, double* y, int32_t count);

// Internal to the base: the cut window of the collecting loop and the group-taking
// state of the cutting routines.
