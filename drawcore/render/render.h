// What the renderer offers the layers above it inside the base beyond its
// exports. The exported face of each unit is in include/, beside this.
#pragma once

#include <cstdint>
#include <string>

#include "identify.h"
#include "paste_buffer.h"
#include "status_line.h"
#include "view.h"
#include "window_redraw.h"

namespace drawrender {

// The capture distance in drawing units: 9 pixels, or the user's track size when the
// wheel zoom and the floating menu are both on.
double IdentCaptureDistance();

// Passing over elements that are already selected (the pick of the selection).
void SetIdentExcludeSelected(int32_t on);
// The selection answers with the kind under which it holds a record, 0 when it does
// not hold it; until the selection registers itself nothing is selected.
using SelectedKindLookup = int32_t (*)(int32_t address);
void SetIdentSelectionLookup(SelectedKindLookup lookup);
// The identified element found by a search of its own (the element tool's): the
// record or group start, the record hit inside the group (0 none) and the segment.
void SetIdentifiedFound(int32_t address, int32_t inGroup, int32_t segment);

}  // namespace drawrender

namespace drawrender {

// The paste layer summary: -2 before the first taken record, then the layer of the
// taken records, -1 once two layers were taken.
int32_t PasteLayerSummary();
void PasteLayerSummaryAdd(int32_t layer);
// 1 after DbEFromDrawToPaste copied a group; its bounding rectangle (x1, y1, x2, y2, 0,
// 0) and its frame corners shifted to the reference point.
int32_t CopiedGroupMark();
void CopiedGroupMarkClear();
void CopiedGroupRect(double out6[6]);
void CopiedGroupFrame(double out8[8]);

}  // namespace drawrender

namespace drawrender {
// A status panel's text as it fits into width pixels of the device context: the first
// number in it shortened (fewer decimals, then fewer digits in exponent form) while
// that helps; a text that still does not fit ends in "..." at the edge.
std::string StatusFieldText(HDC dc, const char* text, int32_t width);
// The angle unit of the host's text table, as the coordinate texts end.
void AngleUnitText(char* out, size_t size);
}  // namespace drawrender

namespace drawrender {

// Called by the main window procedure: the layout at every size change, and the scroll
// messages (low word the scroll code, high word the thumb position).
void LayoutDrawingWindow();
void HorizontalScrollCommand(int32_t command);
void VerticalScrollCommand(int32_t command);
void ClampViewToDrawing();
// 1 when the thumb position leaves the view where it is, 0 when the view moved.
int32_t ThumbToViewX(int32_t position);
int32_t ThumbToViewY(int32_t position);
void SmoothScroll(UINT message, int32_t direction);
void DragScroll(UINT message, int32_t position);
void PostDeferredMessage();

}  // namespace drawrender

namespace drawrender {

// 1 completed, 0 broken off by user input.
int32_t WindowRedrawBody();
void GridDraw();
void AxesDraw();
// Called by the main window procedure at a size change and at a paint message.
void SizePaint();
void WindowPaint(HWND window);
// 1 while WindowRedraw or FastWindowRedraw paints the virtual display.
int32_t RedrawInProgress();
// Set by the start-up once it has read the system data and cleared at its shutdown:
// nothing is drawn before.
void SystemDataReadySet(bool ready);
bool SystemDataReady();
// The floating cursor drawn anew at the mouse's place in the main window.
void DrawFloatingCursorAtMouse();

}  // namespace drawrender
