// The corner of two polyline segments cut by a straight segment (chamfer) or rounded
// by a tangent arc (fillet), with the radius dialog that other commands share.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT INT_PTR CALLBACK BoxLekerekites(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The radius dialog for another command: its help topic (291 without the measure
// button), variant 1 the rounding title and label; the radius in and, after OK, out.
// 1 OK, 2 measure, 0 cancel.
TARVO_EXPORT int32_t RadiusDialogAsk(HWND owner, int32_t helpTopic, int32_t variant, double* radius);
// Commands 501 (chamfer) and 502 (fillet): the dialog, then the corner picks.
TARVO_EXPORT int32_t ChamferCommand(HWND owner);
TARVO_EXPORT int32_t FilletCommand(HWND owner);
// Parameter 1 chamfer, 0 fillet, plus 10 while the second segment is awaited.
TARVO_EXPORT void CornerPickStart(int32_t parameter);
TARVO_EXPORT int32_t CornerPickStep(void);
TARVO_EXPORT void TreatCorner(int32_t rec1, int32_t k1, int32_t s1, int32_t rec2, int32_t k2, int32_t s2,
                              int32_t parameter);
// 0 and the point T on C-P at distance R from C; 1 when R exceeds |CP| or C equals P.
TARVO_EXPORT int32_t CornerSetback(const double* P, const double* C, double R, double* T);
// 0 with the tangent points, the centre and the side flag; 1 on failure (message 100
// or 101 when a segment is too short for R).
TARVO_EXPORT int32_t FilletPoints(const double* P1, const double* C, const double* P2, double R, double* T1,
                                  double* T2, double* M, int32_t* side);
}
