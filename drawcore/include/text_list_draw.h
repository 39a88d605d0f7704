// The rows of the result lists of the text search and replace dialogs: one found text
// with its replacement state, attributes, layer, page and position, painted on
// WM_DRAWITEM.
#pragma once

#include "list_control.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// states: the replace list's strip of state pictures, null for the search list.
TARVO_EXPORT void TextListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* d, HBITMAP states);

// The hover tooltip of the result lists. Arm: the dialog's WM_SETCURSOR (window under
// the cursor, hit test in the low and mouse message in the high word of hitMessage);
// a move over the list starts the tooltip timer, anything else stops it. Stop: the timer
// killed and a shown tip closed.
#define FOUND_TEXT_TIP_TIMER 32400
TARVO_EXPORT void TextToolTipArm(HWND dialog, HWND list, HWND underCursor, LPARAM hitMessage);
TARVO_EXPORT void TextToolTipStop(HWND dialog);
// The timer's handler: the tip explaining the cell under the cursor. replaceList: the
// list has the state and replacement columns; ownFonts: the entries carry their own face
// and character set (page-wide lists).
TARVO_EXPORT void FoundTextToolTip(HWND dialog, HWND list, ListControlDesc* desc, int32_t replaceList,
                                   int32_t ownFonts);
}
