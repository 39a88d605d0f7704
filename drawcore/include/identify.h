// Identification of the element under the cursor within the capture distance, the
// identified element that many commands work on afterwards, its deletion, and the
// snapping of an entered point onto an existing element.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// The nearest element of any type at the last entered point, made current and read
// into the work area; its record type (248 for a group), 0 when nothing is in reach.
TARVO_EXPORT uint8_t IdSearchExistItem(void);
// The nearest element of one record type: 1 when found (current and read), else 0.
TARVO_EXPORT int32_t SearchExistItem(int32_t type);
TARVO_EXPORT void SetIndentJel(int32_t address);
TARVO_EXPORT int32_t GetIndentJel(void);
// The record hit inside the identified group, 0 when the element is not a group.
TARVO_EXPORT int32_t GetIndentJelInDb(void);
// The first point of the hit segment of an identified polyline, else 0.
TARVO_EXPORT int32_t GetIndentPont(void);
// Erases the identified element from the screen (while screen drawing is on), marks
// it dead and stores the undo mark of the running command.
TARVO_EXPORT void DeleteNextRecord(void);
// 1 when B lies no farther from A and from C than A from C; without allowEnds a B on
// A or on C gives 0.
TARVO_EXPORT int32_t PointBetweenPoints(double* ax, double* ay, double* bx, double* by, double* cx,
                                        double* cy, int32_t allowEnds);

// Internal to Drawcore32.
