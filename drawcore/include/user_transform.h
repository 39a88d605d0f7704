// The user transformation: four nested placements (origin and clockwise angle) through
// which every deliverable places the element of the work area, and the point
// transforms under it.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void SetTranszform(int32_t level, const double* x, const double* y, const double* angle);
TARVO_EXPORT void UserPointTransz(double* x, double* y, const double* originX, const double* originY, const double* angle);
TARVO_EXPORT void UserPointTransz_2D(const double* origin, const double* direction, const double* point, double* out);
TARVO_EXPORT void LineTranszformacio(void);
TARVO_EXPORT void ArcTranszformacio(void);
TARVO_EXPORT void EllipseTranszformacio(void);
TARVO_EXPORT void SymbolTranszformacio(void);
TARVO_EXPORT void TextTranszformacio(void);
// The paste buffer's group record moved by the current level: its frame corners, and
// with them its reference point and angle.
TARVO_EXPORT void DbKeretTranszform(void);
TARVO_EXPORT void DbReferenciaEsKeretTranszform(void);
// The work area's record of the type placed by the user transformation, as the paste
// buffer places its records: a picture's anchor point by the placement of
// `pictureLevel` (0-3; -1: the current level), every other kind by its own transform.
TARVO_EXPORT void WorkAreaTransformByType(uint8_t type, int32_t pictureLevel);
