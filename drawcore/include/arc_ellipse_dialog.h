// Circles, arcs, ellipses and elliptic arcs from a dialog of their radius or half
// axes and angles, placed by clicks at their centre; the "Mod" variant changes the
// arc or ellipse of the element work area.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// arcMode 1 arc or circle, 0 ellipse; isNew 0 changes the work-area element. Returns
// 1 OK, 2 measure a distance, 3 measure an angle, 0 cancel or refused.
TARVO_EXPORT int32_t ArcEllipseDialog(HWND owner, int32_t arcMode, int32_t isNew);
TARVO_EXPORT INT_PTR CALLBACK BoxArcDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The return step of the dialog's measurements.
TARVO_EXPORT int32_t ReopenArcEllipseDialog(void);
TARVO_EXPORT int32_t ArcEllipsePlaceStep(void);
TARVO_EXPORT void ArcEllipseRubber(int32_t flags);
// The dialog's arc or ellipse around (x, y) in the work area, drawn to target 0 (the
// current device context) or 3 (screen and virtual display, records appended).
TARVO_EXPORT void ArcEllipseAtPoint(int32_t target, double x, double y);
// The 24 preset angles 180, 165 ... -165 with the angle unit.
TARVO_EXPORT void FillAngleCombo(HWND combo);
}
