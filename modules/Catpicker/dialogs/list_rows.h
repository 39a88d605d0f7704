// Owner-drawn rows of the report lists of the selection dialogs: every cell's text in its
// column over the row's colours.
#pragma once

#include <cstdint>

#include "win32.h"

namespace catpicker {

constexpr COLORREF kRowSelectedBack = RGB(0x00, 0x78, 0xD7);
constexpr COLORREF kRowFocusBack = RGB(0x7F, 0x7F, 0x7F);
constexpr COLORREF kRowLifeCycleBack = RGB(0xFF, 0xD4, 0xA8);
constexpr COLORREF kRowEmptyBack = RGB(0xC0, 0xC0, 0xC0);

// The usual colours of a row: selected white on blue, focused on grey, a row whose
// item has life-cycle bits on light orange, else the window's.
void RowColours(UINT itemState, bool lifeCycle, COLORREF* back, COLORREF* fore);
// Paints a row of a report list with the texts its cells hold; `cells` limits how many
// cells are drawn (-1 all columns); `alignment` per column (0 left, 1 centred, other
// right), all left without.
void ListRowDraw(const DRAWITEMSTRUCT* item, COLORREF back, COLORREF fore, int cells = -1,
                 const int32_t* alignment = nullptr);
// Paints one text over the whole row (an empty list's row, a damaged row).
void ListRowTextDraw(const DRAWITEMSTRUCT* item, const char* text, COLORREF back, COLORREF fore);

}  // namespace catpicker

