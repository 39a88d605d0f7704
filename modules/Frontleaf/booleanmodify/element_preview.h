// What a Boolean element looks like while it is modified: its preview in a page's
// control 1673, its floating image at the rubber-band point, and the pages of the
// input/output property dialog created by tab position.
#pragma once

#include <cstdint>

#include "win32.h"

void BooleanElementPreviewPaint(HWND dialog, int32_t controlId);
// Flag 0 (after an edit on a page): the old image erased and this made the host's redraw
// overlay hook again; any other flag only draws.
void BooleanElementRubberImage(int32_t flag);
// The page of a tab position (0-4) as a modeless child of `parent`; null outside 0-4.
HWND CreateBooleanModifyInOutPages(HWND parent, int32_t position);
// The same for the gate and box dialog.
HWND CreateBooleanModifyGatePages(HWND parent, int32_t position);
// The template name of a tab position of the input/output dialog for an element kind.
const char* BooleanInOutPageTemplate(int32_t position, int32_t kind);
