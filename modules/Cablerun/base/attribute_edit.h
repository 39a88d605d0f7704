// Editing one line, fill or text attribute of a channel or place standard through the
// graphic base's line, fill or text dialog, from a button of a dialog or page.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

// The button shows pressed while the base's dialog is open; `guard` (1 = free) keeps a
// second dialog of the same owner from opening (result 0). 1 when the attribute was
// changed. The base's own attribute is restored afterwards.
int32_t LineAttribEdit(LineAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
int32_t BrushAttribEdit(BrushAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);
int32_t EditTextAttribByBox(TextAttrib* attribute, HWND dialog, uint8_t* guard, int32_t buttonId);

// The colour of the drawing's colour table entry (0..31).
COLORREF DrawingColour(int32_t index);
// The brush a dialog paints a fill attribute with: solid (kind 0), the base's pattern
// bitmap in the colour (kind 2; the text colour of `dc` set to it), the drawing
// background (kind 3), else a hatch of the base's table. Null with `beyond` set for a
// pattern number past the base's patterns, null alone when the base gives none. The
// caller deletes it.
HBRUSH FillAttribBrush(HDC dc, const BrushAttrib& fill, bool& beyond);
