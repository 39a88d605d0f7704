// Internal seams of record rendering and the window redraw (not exported): the symbol
// drawer, the interruption test of long redraws, and the neighbours built in other
// units (point symbols, stretch and mirror transforms, the selection);
// until one of them is linked into the base its call does nothing.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

namespace drawrender {

// RecordPlaceView and DeleteNextRecord draw only while it is non-zero.
extern int32_t g_ScreenDrawFlag;
// The work-area symbol drawn through the current user transformation with one more
// level made of its insertion point and angle.
void SymbolDraw();
// Non-zero when the user pressed a button or a key since the redraw began.
int32_t Interrupted();
// A pen of the given style, width and colour, made once and kept for the records after
// it that draw with the same one, instead of made and deleted for each record. The
// caller selects it and puts its DC's previous pen back before the next record; the pen
// is never deleted by the caller.
HPEN RedrawPen(int style, int width, COLORREF color);
// A font of the given description, kept as the pens are: a text's fit measures it at
// several sizes and draws it at the last, each size made once and kept for the texts
// after it. The caller selects it and puts the DC's previous font back before the next
// text; the font is never deleted by the caller.
HFONT RedrawFont(const LOGFONTA& font);

}  // namespace drawrender

