// Vertex edits of existing polylines (move, insert, delete, continue) and the regular
// polygon of the polygon dialog.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// Commands 503 (move a vertex), 504 (insert), 505 (continue), 506 (delete) and 509
// (free point entry). 505 is left set up; the others start at once.
TARVO_EXPORT void PolylineEditCommand(int32_t commandId);
// 1 when the work-area polyline's last point equals its first within 0.01.
TARVO_EXPORT int32_t ZartAVonalLanc(void);
// Command 513: the polygon dialog, then the placement.
TARVO_EXPORT int32_t PolygonCommand(HWND owner);
TARVO_EXPORT int32_t ReopenPolygonDialog(void);
TARVO_EXPORT INT_PTR CALLBACK BoxSokszogSzerkesztes(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT int32_t PolygonPlaceStep(void);
TARVO_EXPORT void PolygonRubber(int32_t flags);
// The dialog's polygon around (x, y): target 0 draws it, 3 also writes it.
TARVO_EXPORT void PolygonAtPoint(int32_t target, double x, double y);
TARVO_EXPORT void RubberTwoSegments(int32_t flags);
}
