// Command 14625: the dialog "IEC_61850_Blokk_Box" over the field's single-line pages held
// in memory, with the preview of the page chosen and its tool bar (page steps, view,
// the area tools), the look and placement of the new block; its OK places the block on
// the cover page with the area rubber band and marks the area on its page.
#pragma once

#include <cstdint>

#include "win32.h"

void AreaCopyCommand(HWND main);
INT_PTR CALLBACK AreaCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The area tools of the dialog's tool bar (23651 rectangle, 23652 polygon, 23653 the
// reference point, 23654 discard, each started by the command's id) and the end of the
// one running. Starting a tool ends the running one; the reference point needs a marked
// area and the discard beeps without one.
void AreaToolCommand(int32_t command);
void RectangleAreaToolStart();
void PolygonAreaToolStart();
// The polygon input's rubber band: the side from the outline's last point to the moving
// point in the point input's line, and the coordinate differences as the tool text.
void LineSegmentRubber(int32_t flags);
void ReferencePointToolStart();
void DiscardMarkedArea();
void AreaToolEnd();
// The placement command's step after the insertion point.
int32_t AreaPlacementStep();
